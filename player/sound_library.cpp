// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/sound_library.h"

#include <glib.h>
#include <gmodule.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "common/opened_library.h"
#include "common/work_folder.h"

namespace velmora {
namespace {

// Whether path lies inside folder (both absolute).
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // Compares by path elements, without touching the disk or following links. Against /b/tree,
    // /b/tree/bin/x gives bin/x and is inside, while /b/tree2/x gives ../tree2/x and is not,
    // though its text begins the same. The folder itself gives "." and counts as inside.
    const std::filesystem::path inside =
        path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !inside.empty() && *inside.begin() != "..";
}

}  // namespace

std::vector<std::string> SoundModuleFolders() {
    std::vector<std::string> folders;
    // The link names the running executable whatever the current directory or the way it was
    // started. If it cannot be read the list stays empty, and LoadSoundLibrary then reports the
    // module as found nowhere.
    const std::unique_ptr<gchar, decltype(&g_free)> program(g_file_read_link("/proc/self/exe", nullptr),
                                                            g_free);
    if (!program) return folders;
    const std::string installed = InstalledDataFolder(VELMORA_SOUND_FROM_PROGRAM);
    // An empty folder must not enter the list: joined with the module's name it would be a
    // relative path, looked up in the current directory.
    if (!installed.empty()) folders.push_back(installed);
    folders.push_back(std::filesystem::path(program.get()).parent_path().string());
    // The build tree's ready-to-run folder only for a program (or test) run
    // from inside that build tree: an installed program never opens code from
    // wherever it happened to be built.
    if (IsWithin(program.get(), VELMORA_BUILD_TREE)) folders.emplace_back(VELMORA_SOUND_BUILD_FOLDER);
    return folders;
}

std::optional<SoundLibrary> LoadSoundLibrary(const std::vector<std::string>& folders, std::string& problem) {
    // Only the first folder holding the name is used. If that file fails to open or lacks a
    // function, later folders are not tried.
    const auto holder = std::find_if(folders.begin(), folders.end(), [](const std::string& folder) {
        return g_file_test((std::filesystem::path(folder) / kSoundModuleName).c_str(), G_FILE_TEST_EXISTS);
    });
    if (holder == folders.end()) {
        problem = std::string(kSoundModuleName) + " is in none of:";
        for (const std::string& folder : folders) problem += " " + folder;
        return std::nullopt;
    }
    const std::string path = (std::filesystem::path(*holder) / kSoundModuleName).string();
    // Local: the module's names are reached only through this table.
    GModule* module =
        g_module_open(path.c_str(), static_cast<GModuleFlags>(G_MODULE_BIND_LAZY | G_MODULE_BIND_LOCAL));
    if (module == nullptr) {
        problem = g_module_error();
        return std::nullopt;
    }
    SoundLibrary l;
    // The chain stops at the first lookup that returns false, so a later one cannot overwrite its
    // problem. The names must match the module's exported C names exactly.
    const bool found =
        FindFunction(module, path, "BASS_Init", l.Init, problem) &&
        FindFunction(module, path, "BASS_Free", l.Free, problem) &&
        FindFunction(module, path, "BASS_ErrorGetCode", l.ErrorGetCode, problem) &&
        FindFunction(module, path, "BASS_Start", l.Start, problem) &&
        FindFunction(module, path, "BASS_Pause", l.Pause, problem) &&
        FindFunction(module, path, "BASS_Stop", l.Stop, problem) &&
        FindFunction(module, path, "BASS_StreamCreateFile", l.StreamCreateFile, problem) &&
        FindFunction(module, path, "BASS_StreamFree", l.StreamFree, problem) &&
        FindFunction(module, path, "BASS_ChannelPlay", l.ChannelPlay, problem) &&
        FindFunction(module, path, "BASS_ChannelSeconds2Bytes", l.ChannelSeconds2Bytes, problem) &&
        FindFunction(module, path, "BASS_ChannelBytes2Seconds", l.ChannelBytes2Seconds, problem) &&
        FindFunction(module, path, "BASS_ChannelSetPosition", l.ChannelSetPosition, problem) &&
        FindFunction(module, path, "BASS_ChannelGetPosition", l.ChannelGetPosition, problem) &&
        FindFunction(module, path, "BASS_ChannelGetLength", l.ChannelGetLength, problem) &&
        FindFunction(module, path, "BASS_ChannelSetAttribute", l.ChannelSetAttribute, problem) &&
        FindFunction(module, path, "velmora_check_recording", l.CheckRecording, problem);
    if (!found) {
        // Closing must come before the module is made resident below, after which it could no
        // longer be unloaded. The pointers already found are dropped with the local table.
        g_module_close(module);
        return std::nullopt;
    }
    // GStreamer keeps threads and types of its own that outlive any caller:
    // the module is never unloaded.
    g_module_make_resident(module);
    return l;
}

const SoundLibrary* OpenSoundLibrary(std::string& problem) {
    // The static is initialised once, and threads calling meanwhile wait for it. A failed attempt
    // is kept as well, with its problem, so a module put in place later is not seen until the
    // program starts again.
    static const OpenedLibrary<SoundLibrary> opened = [] {
        OpenedLibrary<SoundLibrary> tried;
        tried.table = LoadSoundLibrary(SoundModuleFolders(), tried.problem);
        return tried;
    }();
    return opened.Get(problem);
}

RecordingVerdict CheckRecordingThroughModule(const std::string& path, std::string& problem) {
    const SoundLibrary* sound = OpenSoundLibrary(problem);
    if (sound == nullptr) return RecordingVerdict::Unreadable;
    // Reverses the cast in velmora_check_recording, so the program and the module must be built
    // with the same order of RecordingVerdict values. Unreadable can therefore mean a bad file or
    // no module; problem tells them apart.
    return static_cast<RecordingVerdict>(sound->CheckRecording(path.c_str()));
}

int SoundErrorCode() {
    std::string problem;
    // This may be the call that first loads the module; the reason for a failure is discarded, as
    // the caller gets only a code.
    const SoundLibrary* sound = OpenSoundLibrary(problem);
    return sound != nullptr ? sound->ErrorGetCode() : BASS_ERROR_DRIVER;
}

}  // namespace velmora
