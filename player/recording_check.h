// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a fetched file is a recording worth keeping.
#pragma once

#include <cstdint>
#include <string>

namespace velmora {

// The largest file taken for one ayah's recording. The longest ayah (2:282)
// takes some six minutes in the slowest recitations; at 192 kbps, the highest
// rate the catalogue offers, that is under 9 MB, so 16 MiB leaves room for a
// slower reciter or a higher rate and still bounds what a server can make us
// write.
inline constexpr std::uint64_t kLargestRecordingBytes = 16 * 1024 * 1024;

// How large a recording may be for its length: 320 kbps, the highest rate MP3
// has, is 40,000 bytes a second; a fifth more covers padding and frame
// headers, and a fixed allowance covers tags with a cover picture. A file far
// larger than its frames say it lasts carries something else.
inline constexpr std::uint64_t kMostBytesPerSecond = 48'000;
inline constexpr std::uint64_t kTagAllowanceBytes = 256 * 1024;

// A recording is kept when GStreamer reads it as MPEG audio whose length lies
// between a tenth of a second and half an hour (the longest ayah takes a few
// minutes; anything outside that is not a recitation of one ayah), and whose
// size fits that length and kLargestRecordingBytes.
enum class RecordingVerdict { Good, Unreadable, NotAudio, ImplausibleLength, TooLargeForLength };

RecordingVerdict CheckRecording(const std::string& path);

}  // namespace velmora

extern "C" {
// CheckRecording as the sound module offers it by name (player/sound_library.h):
// the verdict as its number.
int velmora_check_recording(const char* path);
}
