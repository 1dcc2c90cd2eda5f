// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module, opened the first time sound is needed rather than with the
// program: GStreamer and the libraries behind it (about a dozen) would
// otherwise be loaded and linked at every start, before the first frame,
// although the first sound comes only after it.
//
// The module holds the sound output (player/audio_library.h) and the check of
// a fetched recording (player/recording_check.h); it is the only part of the
// program linked with GStreamer.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/audio_library.h"
#include "player/recording_check.h"

namespace velmora {

// The module's file name, the same in the build tree and installed.
inline constexpr std::string_view kSoundModuleName = "velmora-sound.so";

// The module's functions, found by their names.
struct SoundLibrary {
    decltype(&::BASS_Init) Init = nullptr;
    decltype(&::BASS_Free) Free = nullptr;
    decltype(&::BASS_ErrorGetCode) ErrorGetCode = nullptr;
    decltype(&::BASS_Start) Start = nullptr;
    decltype(&::BASS_Pause) Pause = nullptr;
    decltype(&::BASS_Stop) Stop = nullptr;
    decltype(&::BASS_StreamCreateFile) StreamCreateFile = nullptr;
    decltype(&::BASS_StreamFree) StreamFree = nullptr;
    decltype(&::BASS_ChannelPlay) ChannelPlay = nullptr;
    decltype(&::BASS_ChannelSeconds2Bytes) ChannelSeconds2Bytes = nullptr;
    decltype(&::BASS_ChannelBytes2Seconds) ChannelBytes2Seconds = nullptr;
    decltype(&::BASS_ChannelSetPosition) ChannelSetPosition = nullptr;
    decltype(&::BASS_ChannelGetPosition) ChannelGetPosition = nullptr;
    decltype(&::BASS_ChannelGetLength) ChannelGetLength = nullptr;
    decltype(&::BASS_ChannelSetAttribute) ChannelSetAttribute = nullptr;
    // velmora_check_recording: a RecordingVerdict as a number.
    int (*CheckRecording)(const char* path) = nullptr;
};

// The folders the program looks for the module in, in this order: the
// installed one, found from the program's own folder (lib/<multiarch>/velmora
// beside bin/); the program's own folder (the ready-to-run folder, or a copy
// of it); and, only for a program run from inside the build tree, the build
// tree's ready-to-run folder.
std::vector<std::string> SoundModuleFolders();

// Opens the module from the first of folders that holds a file of its name and
// finds every function. None when there is no such file, it cannot be opened or
// lacks a function; then problem says which and why. An opened module stays
// loaded for the rest of the run.
std::optional<SoundLibrary> LoadSoundLibrary(const std::vector<std::string>& folders, std::string& problem);

// The program's module: loaded from SoundModuleFolders on the first call, on
// whichever thread makes it, and kept; later calls give the same answer.
const SoundLibrary* OpenSoundLibrary(std::string& problem);

// CheckRecording through the program's module. Without the module nothing can
// be read: the recording counts as unreadable and problem says why.
RecordingVerdict CheckRecordingThroughModule(const std::string& path, std::string& problem);

// BASS_ErrorGetCode of the program's module; BASS_ERROR_DRIVER when there is
// no module, as when GStreamer itself cannot start.
int SoundErrorCode();

}  // namespace velmora
