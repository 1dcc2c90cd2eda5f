// SPDX-License-Identifier: GPL-3.0-or-later
// Fetching a reciter's recordings over HTTP on the GLib main loop: a few files
// at a time, each written to its temporary name, checked and only then given
// its own name, so that a stopped or failed download never leaves a partial
// file where the player looks. The folder's unfinished-download note
// (player/reciters.h) stays from the start until the whole range has been gone
// through, so a folder left half-filled is not offered before surah 1 is whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "download/download_plan.h"
#include "player/recording_check.h"

namespace velmora {

struct DownloadProblem {
    enum class Kind {
        NoNetwork,     // the server could not be reached
        NotFound,      // the server has no such file
        Refused,       // the server answered with another error
        CutShort,      // the file stopped before its end
        NotRecording,  // what arrived is no readable recording
        DiskFull,
        NotWritable,  // the folder or file could not be written
        BadAddress,
    };
    Kind kind = Kind::Refused;
    std::string file;    // the recording's name, "SSSAAA.mp3", or the folder for folder problems
    std::string detail;  // the technical reason, for the curious
};

// The English text of a problem, with "%1" where the file's name goes; passed
// through the text lookup before FillIn puts the name in.
std::string_view ProblemText(DownloadProblem::Kind kind);
std::string FillIn(std::string_view text, std::string_view value);

// Whether a problem stops the whole download rather than one file.
bool StopsDownload(DownloadProblem::Kind kind);

struct DownloadProgress {
    std::size_t filesDone = 0;   // complete in the range, those there before included
    std::size_t filesTotal = 0;  // recordings in the range
    std::size_t filesFailed = 0;
    std::uint64_t bytesDone = 0;              // fetched by this download
    std::optional<std::uint64_t> bytesTotal;  // estimated from the files fetched so far
    double bytesPerSecond = 0.0;
    std::optional<double> secondsLeft;
    bool paused = false;
};

struct DownloadOutcome {
    bool cancelled = false;
    bool stopped = false;  // a problem ended the download early
    std::size_t filesDone = 0;
    std::size_t filesTotal = 0;
    std::vector<DownloadProblem> problems;
};

struct DownloadRequest {
    std::string audioDir;        // ends with "/"
    std::string folder;          // the reciter's folder under audioDir
    std::string addressPattern;  // with "SSSAAA", see RecordingAddress
    int firstSurah = 1;
    int lastSurah = 114;
    // What the range is expected to take on disk (from the catalogue), when known:
    // a download that cannot fit in the free space is refused before it begins.
    std::optional<std::uint64_t> expectedBytes;
};

// What one file may cost, so that no server can make a download fill the disk
// or run for ever: a file announced or growing past maxFileBytes is refused
// (counting what reaches the disk, after any decoding of the transfer), and a
// file that brings no byte for stallMs, or less than minBytesPerWindow in any
// rateWindowMs, is given up and retried like a file cut short. The minimum
// rate (1 KiB a second over a minute) is far below the slowest connection
// that could fetch a recitation at all, and half a minute of silence is long
// past any server's pause.
struct TransferLimits {
    std::uint64_t maxFileBytes = kLargestRecordingBytes;
    std::int64_t stallMs = 30'000;
    std::int64_t rateWindowMs = 60'000;
    std::uint64_t minBytesPerWindow = 60 * 1024;
};

class RecitationDownload {
public:
    RecitationDownload(DownloadRequest request, DownloadQueue::Options options, TransferLimits limits = {});
    explicit RecitationDownload(DownloadRequest request) : RecitationDownload(std::move(request), {}) {}
    // Stops every transfer and removes their temporary files.
    ~RecitationDownload();
    RecitationDownload(const RecitationDownload&) = delete;
    RecitationDownload& operator=(const RecitationDownload&) = delete;

    // Begins on the thread-default main context; the outcome is reported later,
    // never from inside Start.
    void Start();
    // Stops the transfers under way (their files are fetched again on Resume)
    // and starts no more until Resume.
    void Pause();
    void Resume();
    // Stops for good; complete recordings stay.
    void Cancel();

    bool Running() const;
    bool Paused() const;

    // Called on the main loop; the download may be destroyed from onFinished.
    std::function<void(const DownloadProgress&)> onProgress;
    std::function<void(const DownloadOutcome&)> onFinished;

    class Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace velmora
