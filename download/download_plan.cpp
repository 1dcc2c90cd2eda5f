// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/download_plan.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "corpus/reference_tables.h"
#include "download/recitation_catalogue.h"
#include "player/reciters.h"
#include "translation/user_files.h"

namespace velmora {
namespace {

// Works out which recordings are still to be fetched, orders the attempts at them and measures how
// fast they arrive. PlanDownload turns a range of surahs into items, and DownloadQueue takes these
// over and moves them between waiting, active, done and given up. StartNow hands out indexes, and
// the caller reports the outcome under the same index through Succeeded, Failed or Stopped. The
// queue reads no clock: the caller passes in the time, which must come from one and the same
// start. The folder functions look at the disk alone and share no state with the queue.
constexpr std::string_view kPartSuffix = ".part";

bool IsRegularFile(const std::string& path) {
    return g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR);
}

}  // namespace

std::string PartPathOf(std::string_view finalPath) {
    // The folder keeps its slash, so the dot lands before the file name and not before the path:
    // "a/001001.mp3" becomes "a/.001001.mp3.part". A path without a slash has an empty folder.
    const auto slash = finalPath.rfind('/');
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view() : finalPath.substr(0, slash + 1);
    const std::string_view name = slash == std::string_view::npos ? finalPath : finalPath.substr(slash + 1);
    return std::string(folder) + "." + std::string(name) + std::string(kPartSuffix);
}

std::vector<DownloadItem> PlanDownload(std::string_view audioDir, std::string_view folder,
                                       std::string_view addressPattern, int firstSurah, int lastSurah) {
    std::vector<DownloadItem> items;
    const auto add = [&](int surah, int ayah) {
        DownloadItem item{surah,
                          ayah,
                          RecordingAddress(addressPattern, surah, ayah),
                          RecordingPath(audioDir, folder, surah, ayah, "mp3"),
                          {}};
        if (IsRegularFile(item.finalPath)) return;
        item.partPath = PartPathOf(item.finalPath);
        items.push_back(std::move(item));
    };
    firstSurah = std::clamp(firstSurah, 1, 114);
    // The lower bound is the first surah already clamped, so a reversed range shrinks to one
    // surah: 5 to 3 becomes 5 to 5.
    lastSurah = std::clamp(lastSurah, firstSurah, 114);
    // Per-ayah collections have no basmala of their own: the player sounds the
    // first ayah of Al-Fatiha in its place, so a range without surah 1 needs it
    // too, unless its only surah is At-Tawbah, which opens without one.
    const bool onlyAtTawbah = firstSurah == 9 && lastSurah == 9;
    if (firstSurah > 1 && !onlyAtTawbah) add(1, 1);
    for (int surah = firstSurah; surah <= lastSurah; ++surah) {
        for (int ayah = 1; ayah <= SurahAyahCountOf(surah); ++ayah) add(surah, ayah);
    }
    return items;
}

std::uint64_t RangeShareOf(std::uint64_t wholeBytes, int firstSurah, int lastSurah) {
    firstSurah = std::clamp(firstSurah, 1, 114);
    lastSurah = std::clamp(lastSurah, firstSurah, 114);
    std::uint64_t ayahs = 0;
    for (int surah = firstSurah; surah <= lastSurah; ++surah)
        ayahs += static_cast<std::uint64_t>(SurahAyahCountOf(surah));
    // In two steps, so that no size a catalogue can state overflows.
    constexpr auto kWhole = static_cast<std::uint64_t>(kAyahCount);
    // The remainder is scaled separately, so the result equals the undivided product rounded down.
    // For 10000 bytes and 7 ayahs, 1 * 7 plus 3764 * 7 / 6236 gives 7 + 4 = 11.
    return wholeBytes / kWhole * ayahs + wholeBytes % kWhole * ayahs / kWhole;
}

bool IsPartFileName(std::string_view name) {
    constexpr std::size_t kDigits = 6;
    if (!name.starts_with('.') || !name.ends_with(kPartSuffix)) return false;
    name.remove_prefix(1);
    name.remove_suffix(kPartSuffix.size());
    if (name.size() < kDigits + 2 || name[kDigits] != '.') return false;
    const std::string_view digits = name.substr(0, kDigits);
    const std::string_view extension = name.substr(kDigits + 1);
    // The ASCII tests do not depend on the locale. all_of accepts an empty range, so it is the
    // size check above that rules out an empty extension; a second dot, as in "001001.tar.gz",
    // fails here.
    return std::all_of(digits.begin(), digits.end(), [](char c) { return g_ascii_isdigit(c); }) &&
           std::all_of(extension.begin(), extension.end(), [](char c) { return g_ascii_isalnum(c); });
}

int RemoveLeftoverParts(const std::string& folderPath) {
    const std::unique_ptr<GDir, decltype(&g_dir_close)> dir(g_dir_open(folderPath.c_str(), 0, nullptr),
                                                            &g_dir_close);
    if (!dir) return 0;
    std::vector<std::string> parts;
    while (const char* name = g_dir_read_name(dir.get())) {
        // Names are gathered first and removed after the loop, so the folder does not change while
        // it is being read.
        if (IsPartFileName(name)) parts.push_back(JoinPath(folderPath, name));
    }
    int removed = 0;
    for (const std::string& path : parts) {
        // Not followed: a link of that name is not a file the download wrote.
        GStatBuf status{};
        if (g_lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && g_remove(path.c_str()) == 0)
            ++removed;
    }
    return removed;
}

int RemoveLeftoverPartsUnder(const std::string& audioDir) {
    int removed = 0;
    for (const std::string& folder : ListSubfolders(audioDir))
        removed += RemoveLeftoverParts(JoinPath(audioDir, folder));
    return removed;
}

FolderCompleteness CountRecordings(std::string_view audioDir, std::string_view folder, int firstSurah,
                                   int lastSurah) {
    FolderCompleteness counted;
    // Unlike in PlanDownload, the range is cut to 1 to 114 and not clamped: 5 to 3 counts nothing,
    // and a total of 0 is never Complete. The 001001 that a plan may add in front is not counted
    // either.
    for (int surah = std::max(1, firstSurah); surah <= std::min(114, lastSurah); ++surah) {
        for (int ayah = 1; ayah <= SurahAyahCountOf(surah); ++ayah) {
            ++counted.total;
            if (IsRegularFile(RecordingPath(audioDir, folder, surah, ayah, "mp3"))) ++counted.present;
        }
    }
    return counted;
}

DownloadQueue::DownloadQueue(std::vector<DownloadItem> items, Options options)
    : states_(items.size()), options_(options) {
    // The same file twice in one plan would be fetched twice; the first one stands.
    for (DownloadItem& item : items) {
        const bool seen = std::any_of(items_.begin(), items_.end(), [&](const DownloadItem& kept) {
            return kept.finalPath == item.finalPath;
        });
        if (!seen) items_.push_back(std::move(item));
    }
    // states_ was sized for the list before duplicates were dropped. Item and state share an
    // index, and a surplus state would stay Waiting, so Finished would never become true.
    states_.resize(items_.size());
    // With no parallel slot StartNow would never start an item.
    options_.parallel = std::max<std::size_t>(1, options_.parallel);
    options_.attempts = std::max(1, options_.attempts);
}

std::vector<std::size_t> DownloadQueue::StartNow(std::int64_t nowMs) {
    std::vector<std::size_t> started;
    if (paused_) return started;
    std::size_t active = ActiveCount();
    // The scan begins at the front each time, so an earlier item whose pause is over goes before
    // later ones not yet tried. Items still active from former calls take up slots too.
    for (std::size_t i = 0; i < states_.size() && active < options_.parallel; ++i) {
        State& state = states_[i];
        if (state.stage != Stage::Waiting || state.dueMs > nowMs) continue;
        state.stage = Stage::Active;
        ++active;
        started.push_back(i);
    }
    return started;
}

void DownloadQueue::Succeeded(std::size_t index) {
    State& state = states_.at(index);
    // A report for an item that is not active changes nothing, so a repeated one cannot raise
    // done_ twice.
    if (state.stage != Stage::Active) return;
    state.stage = Stage::Done;
    ++state.tries;
    ++done_;
}

bool DownloadQueue::Failed(std::size_t index, bool retryable, std::int64_t nowMs) {
    State& state = states_.at(index);
    // A late report leaves tries and counters alone and just tells whether the item was given up
    // before.
    if (state.stage != Stage::Active) return state.stage == Stage::GivenUp;
    ++state.tries;
    if (!retryable || state.tries >= options_.attempts) {
        state.stage = Stage::GivenUp;
        ++failed_;
        return true;
    }
    state.stage = Stage::Waiting;
    // The shift doubles the pause. With a first pause of 1000 ms, failures one, two and three wait
    // 1000, 2000 and 4000 ms; with four attempts the fourth failure gives up above.
    state.dueMs = nowMs + (options_.firstPauseMs << (state.tries - 1));
    return false;
}

void DownloadQueue::Stopped(std::size_t index) {
    State& state = states_.at(index);
    // dueMs keeps its old value, which had passed when the item started, so the item can start
    // again as soon as the queue is resumed.
    if (state.stage == Stage::Active) state.stage = Stage::Waiting;
}

std::optional<std::int64_t> DownloadQueue::NextDueMs() const {
    std::optional<std::int64_t> due;
    for (const State& state : states_) {
        // Untried items count as well, with a dueMs of 0, so the result may lie in the past.
        // Neither a pause nor full slots are considered here.
        if (state.stage == Stage::Waiting && (!due || state.dueMs < *due)) due = state.dueMs;
    }
    return due;
}

bool DownloadQueue::Finished() const {
    // Items given up count as finished, and so does a queue without items.
    return std::all_of(states_.begin(), states_.end(),
                       [](const State& s) { return s.stage == Stage::Done || s.stage == Stage::GivenUp; });
}

std::size_t DownloadQueue::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(states_.begin(), states_.end(),
                                                  [](const State& s) { return s.stage == Stage::Active; }));
}

void TransferRate::Add(std::int64_t nowMs, std::uint64_t bytes) {
    samples_.push_back({nowMs, bytes});
    // Old samples are dropped on adding, which keeps the list short. At 10000 ms a sample from
    // 5000 stays and one from 4999 goes.
    std::erase_if(samples_, [&](const Sample& s) { return s.ms < nowMs - kWindowMs; });
}

double TransferRate::BytesPerSecond(std::int64_t nowMs) const {
    std::uint64_t bytes = 0;
    std::int64_t oldest = nowMs;
    for (const Sample& s : samples_) {
        // When nothing has arrived for a while, Add has not run to drop old samples, so they are
        // passed over here and the pace falls to 0 during a stall.
        if (s.ms < nowMs - kWindowMs) continue;
        bytes += s.bytes;
        oldest = std::min(oldest, s.ms);
    }
    // Less than a second of samples is measured over a second, so one early
    // burst does not promise an absurd pace.
    const double seconds = std::max<double>(1000.0, static_cast<double>(nowMs - oldest)) / 1000.0;
    return static_cast<double>(bytes) / seconds;
}

std::optional<double> TransferRate::SecondsLeft(std::int64_t nowMs, std::uint64_t remainingBytes) const {
    const double pace = BytesPerSecond(nowMs);
    // A pace of 0 gives no estimate and would otherwise be a divisor.
    if (pace <= 0.0) return std::nullopt;
    return static_cast<double>(remainingBytes) / pace;
}

}  // namespace velmora
