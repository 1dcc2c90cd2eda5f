// SPDX-License-Identifier: GPL-3.0-or-later
// Reciter folders under the Audio folder and the names of their recordings.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct AudioFolders {
    std::vector<std::string> reciters;      // every folder, by name (SortFolderNames)
    std::vector<std::string> translations;  // those also offered as spoken translations, in the same order
};

// The folders of audio_dir by name, leaving out names that begin with "." and
// folders being filled (FolderBeingFilled) unless kept names them (the
// choices in force, which a refill of the lists keeps); empty when the folder
// is missing or unreadable.
AudioFolders ScanAudioFolder(const std::string& audio_dir, const std::vector<std::string>& kept = {});

// Puts folder names in the order a reader looks for them, as a file manager
// lists them: without regard to case, numbers by their value ("Qari 2" before
// "Qari 10"), the rest by the language in force. A name that is not UTF-8 takes
// the place of its shown form; names that would tie go by their bytes, so the
// order never depends on the one the directory listing gave.
void SortFolderNames(std::vector<std::string>& names);

// A download keeps this hidden note in the folder it fills from its start
// (before any temporary file) until it has gone through its whole range; a
// download cancelled, stopped by a problem or cut off by a crash or the
// program's end leaves it behind.
inline constexpr std::string_view kUnfinishedDownloadNote = ".unfinished-download";

// The folder holds an unfinished download's note and not yet the whole of
// surah 1, so that playing it from the start would soon stop. A folder without
// the note, whatever else it holds or lacks, is never being filled.
bool FolderBeingFilled(const std::string& folder_path);

// A folder whose name holds "translat" in any case of ASCII letters.
bool IsTranslationFolder(std::string_view name);

// "SSSAAA.ext": surah and ayah numbers zero-padded to three digits.
std::string RecordingFileName(int surah, int ayah, std::string_view ext);

// audio_dir (ending with "/") + folder + "/" + SSSAAA.ext.
std::string RecordingPath(std::string_view audio_dir, std::string_view folder, int surah, int ayah,
                          std::string_view ext);

// The optional recording played before ayah 1: SSS000.ext.
std::string BasmalaPath(std::string_view audio_dir, std::string_view folder, int surah, std::string_view ext);

// The folder holds at least one entry, file or folder, whose name does not begin with ".".
bool FolderHoldsVisibleEntry(const std::string& folder_path);

// The extension after a reciter is chosen: "mp3" once a chosen folder holds
// an entry, else the one in force (which starts empty).
std::string AudioFileExtAfterChoosing(const std::string& audio_dir, const std::string& reciter,
                                      const std::string& current_ext);

// How many of the 6236 ayah recordings (SSSAAA.ext, ayah 1 onward) the
// reciter's folder lacks; all of them when the folder cannot be read.
int MissingRecordingCount(const std::string& audio_dir, const std::string& reciter, std::string_view ext);

// The reciter offered when none is remembered or the remembered one is gone:
// the first that is not a spoken translation, which would otherwise recite in
// place of the Quran; the first of all when every one is; empty when there is
// none.
std::string DefaultReciter(const std::vector<std::string>& reciters);

// The entry equal to remembered, ASCII letters compared without regard to
// case; the DefaultReciter when none is; none when the list is empty.
std::optional<std::size_t> SelectReciter(const std::vector<std::string>& reciters,
                                         std::string_view remembered);

}  // namespace velmora
