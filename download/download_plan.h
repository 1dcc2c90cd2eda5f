// SPDX-License-Identifier: GPL-3.0-or-later
// What a download fetches and in which order: the recordings of a range of
// surahs that are not yet complete on disk, a few at a time, each at most once
// at a time, failed ones tried again after a growing pause.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct DownloadItem {
    int surah = 0;
    int ayah = 0;
    std::string address;    // where it is fetched from
    std::string finalPath;  // the recording's own name, present only once complete and checked
    std::string partPath;   // the temporary name it is written to first
};

// The temporary name of a recording while it arrives: a hidden file beside it,
// ".SSSAAA.mp3.part", which the reciter scan and the player never take for a recording.
std::string PartPathOf(std::string_view finalPath);

// The recordings of surahs first to last (each 1 to 114, first <= last) from
// address pattern into audioDir + folder, in surah and ayah order, leaving out
// those whose file is already there: a recording under its own name is
// complete, as only a checked file is ever given that name. A range without
// surah 1 begins with 001001, the basmala the player sounds before each surah
// when the folder has none of its own, unless the range is At-Tawbah alone.
std::vector<DownloadItem> PlanDownload(std::string_view audioDir, std::string_view folder,
                                       std::string_view addressPattern, int firstSurah, int lastSurah);

// What surahs first to last take of a recitation whose whole Quran takes
// wholeBytes, in proportion to their ayahs: the ayahs of one collection are
// recorded alike, so their share of the ayahs is near enough their share of
// the bytes to tell whether a range can fit on the disk.
std::uint64_t RangeShareOf(std::uint64_t wholeBytes, int firstSurah, int lastSurah);

// Whether a file name is one PartPathOf gives: ".SSSAAA.<ext>.part", six
// digits and an extension of letters and digits.
bool IsPartFileName(std::string_view name);

// Removes the temporary files a stopped download left in the folder: regular
// files whose name IsPartFileName, nothing else; returns how many.
int RemoveLeftoverParts(const std::string& folderPath);

// RemoveLeftoverParts in every reciter folder under audioDir, for the parts a
// download cut off by a crash left; call it only while no download runs.
int RemoveLeftoverPartsUnder(const std::string& audioDir);

// How much of surahs first to last the folder holds.
struct FolderCompleteness {
    int present = 0;
    int total = 0;
    bool Complete() const { return total > 0 && present == total; }
};
FolderCompleteness CountRecordings(std::string_view audioDir, std::string_view folder, int firstSurah,
                                   int lastSurah);

// The order of work over planned items, without any input or output: which
// item starts next, when a failed one may be tried again, and when all is done.
// Times are in milliseconds from any fixed start.
class DownloadQueue {
public:
    struct Options {
        std::size_t parallel = 3;          // items fetched at the same time
        int attempts = 4;                  // tries of one item before it is reported
        std::int64_t firstPauseMs = 1000;  // pause before the second try, doubled for each further one
    };

    DownloadQueue(std::vector<DownloadItem> items, Options options);
    explicit DownloadQueue(std::vector<DownloadItem> items) : DownloadQueue(std::move(items), Options{}) {}

    // The items that may start now, marked active; none while paused.
    std::vector<std::size_t> StartNow(std::int64_t nowMs);
    // The item arrived and was kept.
    void Succeeded(std::size_t index);
    // The item failed; a retryable failure waits and is tried again until its
    // tries are used up. Returns true when the item is given up.
    bool Failed(std::size_t index, bool retryable, std::int64_t nowMs);
    // An active item stopped by a pause goes back to waiting without using a try.
    void Stopped(std::size_t index);

    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    bool Paused() const { return paused_; }

    // When the next retry becomes due, if one waits and nothing else is ready.
    std::optional<std::int64_t> NextDueMs() const;

    bool Finished() const;  // nothing waits and nothing is active
    std::size_t ActiveCount() const;
    std::size_t DoneCount() const { return done_; }
    std::size_t FailedCount() const { return failed_; }
    std::size_t Size() const { return items_.size(); }
    const DownloadItem& Item(std::size_t index) const { return items_[index]; }
    int Tries(std::size_t index) const { return states_[index].tries; }

private:
    enum class Stage { Waiting, Active, Done, GivenUp };
    struct State {
        Stage stage = Stage::Waiting;
        int tries = 0;
        std::int64_t dueMs = 0;
    };
    std::vector<DownloadItem> items_;
    std::vector<State> states_;
    Options options_;
    std::size_t done_ = 0;
    std::size_t failed_ = 0;
    bool paused_ = false;
};

// Bytes per second over the last few seconds, and the time left at that pace.
class TransferRate {
public:
    void Add(std::int64_t nowMs, std::uint64_t bytes);
    double BytesPerSecond(std::int64_t nowMs) const;
    // Seconds to fetch remainingBytes at the present pace; none before the pace is known.
    std::optional<double> SecondsLeft(std::int64_t nowMs, std::uint64_t remainingBytes) const;

private:
    struct Sample {
        std::int64_t ms;
        std::uint64_t bytes;
    };
    static constexpr std::int64_t kWindowMs = 5000;
    std::vector<Sample> samples_;
};

}  // namespace velmora
