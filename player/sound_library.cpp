// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/sound_library.h"

#include <glib.h>
#include <gmodule.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>

#include "mushaf/work_folder.h"

namespace velmora {
namespace {

template <typename Function>
bool Find(GModule* module, const std::string& path, const char* name, Function& function,
          std::string& problem) {
    gpointer symbol = nullptr;
    if (!g_module_symbol(module, name, &symbol) || symbol == nullptr) {
        problem = path + " has no " + name;
        return false;
    }
    function = reinterpret_cast<Function>(symbol);
    return true;
}

// Whether path lies inside folder (both absolute).
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const std::filesystem::path inside = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !inside.empty() && *inside.begin() != "..";
}

struct Opened {
    std::optional<SoundLibrary> library;
    std::string problem;
};

}  // namespace

std::vector<std::string> SoundModuleFolders() {
    std::vector<std::string> folders;
    const std::unique_ptr<gchar, decltype(&g_free)> program(g_file_read_link("/proc/self/exe", nullptr), g_free);
    if (!program) return folders;
    const std::string installed = InstalledDataFolder(VELMORA_SOUND_FROM_PROGRAM);
    if (!installed.empty()) folders.push_back(installed);
    folders.push_back(std::filesystem::path(program.get()).parent_path().string());
    // The build tree's ready-to-run folder only for a program (or test) run
    // from inside that build tree: an installed program never opens code from
    // wherever it happened to be built.
    if (IsWithin(program.get(), VELMORA_BUILD_TREE)) folders.emplace_back(VELMORA_SOUND_BUILD_FOLDER);
    return folders;
}

std::optional<SoundLibrary> LoadSoundLibrary(const std::vector<std::string>& folders, std::string& problem) {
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
    const bool found = Find(module, path, "BASS_Init", l.Init, problem) &&
                       Find(module, path, "BASS_Free", l.Free, problem) &&
                       Find(module, path, "BASS_ErrorGetCode", l.ErrorGetCode, problem) &&
                       Find(module, path, "BASS_Start", l.Start, problem) &&
                       Find(module, path, "BASS_Pause", l.Pause, problem) &&
                       Find(module, path, "BASS_Stop", l.Stop, problem) &&
                       Find(module, path, "BASS_StreamCreateFile", l.StreamCreateFile, problem) &&
                       Find(module, path, "BASS_StreamFree", l.StreamFree, problem) &&
                       Find(module, path, "BASS_ChannelPlay", l.ChannelPlay, problem) &&
                       Find(module, path, "BASS_ChannelSeconds2Bytes", l.ChannelSeconds2Bytes, problem) &&
                       Find(module, path, "BASS_ChannelBytes2Seconds", l.ChannelBytes2Seconds, problem) &&
                       Find(module, path, "BASS_ChannelSetPosition", l.ChannelSetPosition, problem) &&
                       Find(module, path, "BASS_ChannelGetPosition", l.ChannelGetPosition, problem) &&
                       Find(module, path, "BASS_ChannelGetLength", l.ChannelGetLength, problem) &&
                       Find(module, path, "BASS_ChannelSetAttribute", l.ChannelSetAttribute, problem) &&
                       Find(module, path, "velmora_check_recording", l.CheckRecording, problem);
    if (!found) {
        g_module_close(module);
        return std::nullopt;
    }
    // GStreamer keeps threads and types of its own that outlive any caller:
    // the module is never unloaded.
    g_module_make_resident(module);
    return l;
}

const SoundLibrary* OpenSoundLibrary(std::string& problem) {
    static std::once_flag once;
    static Opened opened;
    std::call_once(once, [] { opened.library = LoadSoundLibrary(SoundModuleFolders(), opened.problem); });
    problem = opened.problem;
    return opened.library ? &*opened.library : nullptr;
}

RecordingVerdict CheckRecordingThroughModule(const std::string& path, std::string& problem) {
    const SoundLibrary* sound = OpenSoundLibrary(problem);
    if (sound == nullptr) return RecordingVerdict::Unreadable;
    return static_cast<RecordingVerdict>(sound->CheckRecording(path.c_str()));
}

int SoundErrorCode() {
    std::string problem;
    const SoundLibrary* sound = OpenSoundLibrary(problem);
    return sound != nullptr ? sound->ErrorGetCode() : BASS_ERROR_DRIVER;
}

}  // namespace velmora
