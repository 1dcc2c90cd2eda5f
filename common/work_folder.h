// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program works: the folder whose Audio, Language and Translation
// folders and settings.ini it uses, chosen and made ready before the main
// window is created.
//
// The rule:
//  - A working directory that holds a Language folder of its own (the
//    ready-to-run folder of a build, or any folder laid out like it) is used
//    as it is, and nothing in it is changed.
//  - Otherwise the program works in its per-user folder, <user data>/velmora
//    ($XDG_DATA_HOME/velmora, normally ~/.local/share/velmora). It makes the
//    folder with Audio, Language and Translation in it on the first start, and
//    on every start links each language and translation of the installed
//    share/velmora folder into it under the same name, unless the person has a
//    folder, file or working link of that name there: theirs wins. A link to a
//    shipped folder that an update has removed is taken away again.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The per-user folder's name inside the user data folder.
inline constexpr std::string_view kUserFolderName = "velmora";

// The folders that hold what the person adds; the last two also what is shipped.
inline constexpr std::string_view kAudioFolder = "Audio";
inline constexpr std::array<std::string_view, 2> kShippedFolders = {"Language", "Translation"};

struct WorkFolderChoice {
    std::string folder;
    // True for the per-user folder, which is made and linked before use.
    bool perUser = false;
};

// The folder to work in, from the working directory and the user data folder
// (both absolute). Starting inside the per-user folder itself counts as the
// per-user folder, so its links are kept up to date.
WorkFolderChoice ChooseWorkFolder(const std::string& currentDir, const std::string& userDataDir);

// Makes the per-user folder and its three folders where missing and links the
// shipped languages and translations of sharedDir into it. Returns a message
// for each thing that could not be done; the rest is done regardless. A
// missing sharedDir links nothing and is no fault.
std::vector<std::string> PreparePerUserFolder(const std::string& folder, const std::string& sharedDir);

// The installed share/velmora folder of the program at programPath, found from
// the program's own folder so that a staged or moved installation finds its own.
// fromProgramFolder is the relative way from bin/ to share/velmora.
std::string SharedDataFolder(const std::string& programPath, std::string_view fromProgramFolder);

// SharedDataFolder of the running program; empty when its path cannot be read.
std::string InstalledDataFolder(std::string_view fromProgramFolder);

// Chooses the folder from the process's working directory and user data folder,
// prepares it when it is the per-user one and makes it the working directory.
// When the per-user folder cannot be made the program stays where it was
// started. Returns the messages worth telling the person.
std::vector<std::string> EnterWorkFolder(const std::string& sharedDir);

}  // namespace velmora
