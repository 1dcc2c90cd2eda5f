// SPDX-License-Identifier: GPL-3.0-or-later
// A sound output that listens: a clocked sink put where the loudspeaker would
// be, which notes for every stream opened on it the file it reads, when each
// buffer sounds and how loud it is. It plays in real time like a device, so
// what it notes is what a listener would have heard, and when.
#pragma once

#include <glib.h>
#include <gst/gst.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace velmora::test {

// The element's name, to be given as the program's audio output.
inline constexpr char kOutputTap[] = "velmoratap";

// Registers the element with GStreamer (initialising it first); safe to call again.
void RegisterOutputTap();

struct SoundedBuffer {
    gint64 atUs = 0;       // monotonic time at which the buffer began to sound
    GstClockTime pts = 0;  // its place in the recording
    std::uint64_t frames = 0;
    int peak = 0;  // largest sample, 0 to 32768
};

struct TapStream {
    std::string file;          // location of the stream's file reader
    gint64 openedUs = -1;      // the stream was readied to play
    gint64 firstSoundUs = -1;  // its first buffer sounded; -1 while it never did
    gint64 stoppedUs = -1;     // it last went from playing to paused
    std::vector<SoundedBuffer> buffers;

    bool Sounded() const { return firstSoundUs >= 0; }
    int Peak() const;
    // Largest sample among the buffers that began to sound at or after a moment.
    int PeakFrom(gint64 fromUs) const;
    // Time from the first sound to the last stop, in seconds.
    double PlayedSeconds() const { return (stoppedUs - firstSoundUs) / 1e6; }
};

// What the tap has noted so far, every stream in the order it was opened.
std::vector<TapStream> TapStreams();
// The streams that have sounded, in the order they did.
std::vector<TapStream> SoundedStreams();
std::size_t SoundedCount();
// Where in its recording the stream that sounded last is now, in seconds,
// as the tap hears it; negative when nothing has sounded.
double SoundingPositionSeconds();
// Forgets all but the last `keep` streams noted, so a long run does not grow.
void ForgetAllBut(std::size_t keep);
// Forgets everything noted; streams opened before are not noted any more.
void ClearTap();

}  // namespace velmora::test
