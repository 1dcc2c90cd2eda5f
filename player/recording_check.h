// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a fetched file is a recording worth keeping.
#pragma once

#include <string>

namespace velmora {

// A recording is kept when GStreamer reads it as MPEG audio whose length lies
// between a tenth of a second and half an hour (the longest ayah takes a few
// minutes; anything outside that is not a recitation of one ayah).
enum class RecordingVerdict { Good, Unreadable, NotAudio, ImplausibleLength };

RecordingVerdict CheckRecording(const std::string& path);

}  // namespace velmora

extern "C" {
// CheckRecording as the sound module offers it by name (player/sound_library.h):
// the verdict as its number.
int velmora_check_recording(const char* path);
}
