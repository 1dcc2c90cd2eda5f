// SPDX-License-Identifier: GPL-3.0-or-later
// Recordings made for the tests, and what a decoder makes of them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "test_folder.h"

namespace velmora::test {

struct ToneSpec {
    double seconds = 1.0;
    int rate = 44100;
    int channels = 2;
    int kbps = 128;
    int frequency = 440;
    // A header at the start stating the frame count, as most encoders write:
    // the length is read from it rather than estimated from the file's size.
    bool lengthHeader = false;
};

// An MP3 of a sine tone, encoded by a GStreamer pipeline. Throws on failure.
void MakeToneMp3(const std::filesystem::path& path, const ToneSpec& spec);

// A WAV of a sine tone.
void MakeToneWav(const std::filesystem::path& path, const ToneSpec& spec);

// Runs the lame encoder on a WAV with extra arguments; false when lame is not installed.
bool EncodeWithLame(const std::filesystem::path& wav, const std::filesystem::path& mp3,
                    const std::string& args);

// Decodes the whole file at its own rate and returns the byte count it makes
// as 16-bit stereo at 44100 Hz.
std::uint64_t DecodedBytesAt44100Stereo(const std::filesystem::path& path);

}  // namespace velmora::test
