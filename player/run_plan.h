// SPDX-License-Identifier: GPL-3.0-or-later
// What a run plays after an ayah when a memoriser asks for more than the
// Quran read on: a range of ayahs played a number of times, a stop after a
// chosen ayah, and a wait to recite each ayah back. No audio and no window:
// the player asks it, tests drive it directly.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "corpus/reference_tables.h"

namespace velmora {

// Plays of a whole range that go on until the run is stopped.
inline constexpr int kEndlessRange = 9999;
inline constexpr int kMostRangeTimes = 20;

// Ayahs in Mushaf order; the last is not before the first.
struct AyahRange {
    AyahRef first;
    AyahRef last;
    int times = 1;  // plays of the whole range: 1 to 20, or kEndlessRange
};

inline bool SameAyah(AyahRef a, AyahRef b) {
    return a.surah == b.surah && a.ayah == b.ayah;
}
// Mushaf order.
inline bool ComesBefore(AyahRef a, AyahRef b) {
    return a.surah != b.surah ? a.surah < b.surah : a.ayah < b.ayah;
}
inline bool SameRange(const AyahRange& a, const AyahRange& b) {
    return SameAyah(a.first, b.first) && SameAyah(a.last, b.last) && a.times == b.times;
}

// Whether the surah has that ayah.
bool IsAyah(AyahRef ayah);
bool Contains(const AyahRange& range, AyahRef ayah);

// "112:1" and back; none for anything else, an ayah that does not exist included.
std::optional<AyahRef> ParseAyahRef(std::string_view text);
std::string AyahRefText(AyahRef ayah);
// "2", or "∞" for kEndlessRange.
std::string RangeTimesText(int times);

// The range remembered as its first and last ayah and its times; none when
// any of them is missing, unreadable, out of bounds, or the ayahs are in the
// wrong order.
std::optional<AyahRange> RangeFromTexts(std::string_view first, std::string_view last,
                                        std::string_view times);
// The first and last ayah and the times for a chosen range, put in order
// and within bounds.
AyahRange OrderedRange(AyahRef a, AyahRef b, int times);

// The wait to recite an ayah back: after each play of it (listen, then
// say it), or before each play (say it, then hear it to check), as long as
// the recording times `factor`.
struct ReciteBack {
    enum class When { Never, After, Before };
    When when = When::Never;
    double factor = 1.0;  // 1, 1.5 or 2

    friend bool operator==(const ReciteBack&, const ReciteBack&) = default;
};
// The choices offered, in the order the menu shows them: Never first.
inline constexpr ReciteBack kReciteBackChoices[] = {
    {ReciteBack::When::Never, 1.0},  {ReciteBack::When::After, 1.0},  {ReciteBack::When::After, 1.5},
    {ReciteBack::When::After, 2.0},  {ReciteBack::When::Before, 1.0}, {ReciteBack::When::Before, 1.5},
    {ReciteBack::When::Before, 2.0},
};
// As remembered: "0", or "after 1.5", "before 2"; an unreadable value is Never.
ReciteBack ReciteBackFromText(std::string_view text);
std::string ReciteBackText(const ReciteBack& wait);
// The wait in milliseconds for a recording of `seconds`.
int ReciteBackMs(const ReciteBack& wait, double seconds);

// Where a run goes after the last play of an ayah (and its spoken
// translation). Without a range, or while the run is outside it, the Quran
// reads on as it always has; inside the range the run goes back from its
// last ayah to its first until the range has been played its times.
class RunPlan {
public:
    void SetRange(std::optional<AyahRange> range);
    const std::optional<AyahRange>& Range() const { return range_; }
    // Stops the run once that ayah has been played; none: no such stop.
    void SetStopAfter(std::optional<AyahRef> ayah) { stopAfter_ = ayah; }
    const std::optional<AyahRef>& StopAfter() const { return stopAfter_; }

    // Where Play starts from the marked ayah: the range's first ayah when the
    // marked one lies outside it.
    AyahRef StartOf(AyahRef marked) const;
    // A run starts at `start`: the range is followed, counted from its
    // first play, when `start` is inside it.
    void BeginRun(AyahRef start);
    bool FollowsRange() const { return following_; }
    // Plays of the whole range finished in this run.
    int PassesDone() const { return passes_; }

    struct Step {
        AyahRef next;
        bool ends = false;   // the run is over; next means nothing
        bool wraps = false;  // back to the range's first ayah
    };
    // What comes after `current` (ayah 0: the surah's basmala) in a surah of
    // `surahAyahCount` ayahs; changes nothing.
    Step After(AyahRef current, int surahAyahCount) const;
    // The run takes that step.
    void Take(const Step& step);

private:
    std::optional<AyahRange> range_;
    std::optional<AyahRef> stopAfter_;
    bool following_ = false;
    int passes_ = 0;
};

}  // namespace velmora
