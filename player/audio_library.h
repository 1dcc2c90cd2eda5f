// SPDX-License-Identifier: GPL-3.0-or-later
// The sound output under the player: C entry points that open recordings as
// streams and play them, polled from the user-interface thread.
//
// Positions and lengths are bytes of 16-bit stereo PCM at 44100 Hz, whatever
// the file's own format, so bytes and seconds convert exactly. Every call sets
// the code that BASS_ErrorGetCode returns (BASS_OK on success). Nothing here
// calls back into the program, and no call is made on the caller's behalf from
// another thread.
#pragma once

#include <cstdint>

// Codes of BASS_ErrorGetCode.
inline constexpr int BASS_OK = 0;
inline constexpr int BASS_ERROR_MEM = 1;
inline constexpr int BASS_ERROR_FILEOPEN = 2;  // the file is missing or cannot be read
inline constexpr int BASS_ERROR_DRIVER = 3;    // the media framework or a core part of it is missing
inline constexpr int BASS_ERROR_HANDLE = 5;    // no such stream
inline constexpr int BASS_ERROR_POSITION = 7;  // the position lies beyond the end
inline constexpr int BASS_ERROR_INIT = 8;      // BASS_Init has not succeeded
inline constexpr int BASS_ERROR_START = 9;     // the output is paused or stopped
inline constexpr int BASS_ERROR_ALREADY = 14;  // already initialised
inline constexpr int BASS_ERROR_ILLTYPE = 19;  // unknown attribute
inline constexpr int BASS_ERROR_ILLPARAM = 20;
inline constexpr int BASS_ERROR_DEVICE = 23;    // no audio output can be opened
inline constexpr int BASS_ERROR_NOTAVAIL = 37;  // an option this output does not offer
inline constexpr int BASS_ERROR_TIMEOUT = 40;
inline constexpr int BASS_ERROR_FILEFORM = 41;  // not a recording that can be decoded
inline constexpr int BASS_ERROR_UNKNOWN = -1;

// Position mode: bytes. Attribute: volume, 0.0 (silent) to 1.0 (full).
inline constexpr std::uint32_t BASS_POS_BYTE = 0;
inline constexpr std::uint32_t BASS_ATTRIB_VOL = 2;
// Attribute: the speed, the recording's seconds heard per second, from 0.5 to
// 2.0, its pitch kept. Positions and lengths stay in the recording's own time.
inline constexpr std::uint32_t BASS_ATTRIB_SPEED = 0x10000;
inline constexpr float kSlowestSpeed = 0.5f;
inline constexpr float kFastestSpeed = 2.0f;

extern "C" {

// Opens the output. device -1 (or 1) is the default audio device, 0 plays in
// real time without sound. freq, flags, window and clsid are accepted and
// unused: the output format is fixed. Nonzero on success.
int BASS_Init(int device, std::uint32_t freq, std::uint32_t flags, void* window, const void* clsid);

// The code of the last call made on this thread.
int BASS_ErrorGetCode();

// Runs the output again; streams paused by BASS_Pause go on where they were.
int BASS_Start();
// Pauses all output.
int BASS_Pause();
// Stops all output; its streams stay stopped after BASS_Start until played again.
int BASS_Stop();
// Frees every stream and releases the output.
int BASS_Free();

// Opens a file as a stream, ready to play, its length known. Only whole files
// are offered: mem, offset, length and flags must be 0. Returns 0 on failure.
std::uint32_t BASS_StreamCreateFile(int mem, const char* file, std::uint64_t offset, std::uint64_t length,
                                    std::uint32_t flags);
// Releases a stream and everything it holds.
int BASS_StreamFree(std::uint32_t handle);

// Plays from the current position, or from the start when restart is nonzero
// or the stream has ended. Fails while the output is paused or stopped.
int BASS_ChannelPlay(std::uint32_t handle, int restart);

// Conversions; -1 (all bits set) and a negative number of seconds on failure.
std::uint64_t BASS_ChannelSeconds2Bytes(std::uint32_t handle, double seconds);
double BASS_ChannelBytes2Seconds(std::uint32_t handle, std::uint64_t bytes);

// Moves to a byte position (mode BASS_POS_BYTE), at most the length. A stream
// ends when its end sounds, not when it is merely put there: one sought to its
// end and back while the output is paused plays on when BASS_Start runs it.
int BASS_ChannelSetPosition(std::uint32_t handle, std::uint64_t position, std::uint32_t mode);
// The position being played; the length once the stream has ended. -1 on failure.
std::uint64_t BASS_ChannelGetPosition(std::uint32_t handle, std::uint32_t mode);
// The length in bytes. -1 on failure.
std::uint64_t BASS_ChannelGetLength(std::uint32_t handle, std::uint32_t mode);

// Sets BASS_ATTRIB_VOL to a value from 0.0 to 1.0, or BASS_ATTRIB_SPEED to one
// from 0.5 to 2.0 (BASS_ERROR_NOTAVAIL when the sound cannot be stretched).
int BASS_ChannelSetAttribute(std::uint32_t handle, std::uint32_t attribute, float value);

}  // extern "C"

namespace velmora {

inline constexpr std::uint32_t kAudioRate = 44100;
inline constexpr std::uint32_t kAudioBytesPerFrame = 4;  // two channels of 16 bits
inline constexpr std::uint32_t kAudioBytesPerSecond = kAudioRate * kAudioBytesPerFrame;

// When set and not empty, the default device is this GStreamer pipeline
// description instead of the machine's audio device, for example
// "fakesink sync=true" to play in real time on a machine without sound.
inline constexpr char kAudioOutputVariable[] = "VELMORA_AUDIO_OUTPUT";

}  // namespace velmora
