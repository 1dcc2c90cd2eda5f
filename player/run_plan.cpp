// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/run_plan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace velmora {
namespace {

// Reads ranges and waits from their remembered texts, writes them back, and decides where a run
// goes after each ayah. Parsing gives nothing rather than half a result. In RunPlan, BeginRun
// settles whether the range is followed and clears the pass count, After works out a step without
// changing anything, and Take records it, so each step followed must also be taken or the passes
// are miscounted.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The number must fill the text: "12a" stops early, and "+12" or a value too large for int is
    // an error. "-3" passes and is left to the callers' bounds.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

bool IsAyah(AyahRef ayah) {
    // The surah is checked first, so SurahAyahCountOf is asked only about 1 to 114.
    return ayah.surah >= 1 && ayah.surah <= 114 && ayah.ayah >= 1 &&
           ayah.ayah <= SurahAyahCountOf(ayah.surah);
}

bool Contains(const AyahRange& range, AyahRef ayah) {
    return !ComesBefore(ayah, range.first) && !ComesBefore(range.last, ayah);
}

std::optional<AyahRef> ParseAyahRef(std::string_view text) {
    text = Trimmed(text);
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::optional<int> surah = WholeNumber(text.substr(0, colon));
    const std::optional<int> ayah = WholeNumber(text.substr(colon + 1));
    if (!surah || !ayah || !IsAyah({*surah, *ayah})) return std::nullopt;
    return AyahRef{*surah, *ayah};
}

std::string AyahRefText(AyahRef ayah) {
    return std::to_string(ayah.surah) + ":" + std::to_string(ayah.ayah);
}

std::string RangeTimesText(int times) {
    return times == kEndlessRange ? "∞" : std::to_string(times);
}

std::optional<AyahRange> RangeFromTexts(std::string_view first, std::string_view last,
                                        std::string_view times) {
    const std::optional<AyahRef> a = ParseAyahRef(first);
    const std::optional<AyahRef> b = ParseAyahRef(last);
    const std::optional<int> n = WholeNumber(Trimmed(times));
    if (!a || !b || !n || ComesBefore(*b, *a)) return std::nullopt;
    // Unlike OrderedRange, which clamps, this refuses: 21 plays give no range here but 20 there.
    // Both let kEndlessRange through before applying the limit.
    if (*n != kEndlessRange && (*n < 1 || *n > kMostRangeTimes)) return std::nullopt;
    return AyahRange{*a, *b, *n};
}

AyahRange OrderedRange(AyahRef a, AyahRef b, int times) {
    if (ComesBefore(b, a)) std::swap(a, b);
    if (times != kEndlessRange) times = std::clamp(times, 1, kMostRangeTimes);
    return {a, b, times};
}

ReciteBack ReciteBackFromText(std::string_view text) {
    text = Trimmed(text);
    for (const ReciteBack& choice : kReciteBackChoices) {
        // Matching against the written form keeps reading and writing in step; "after 1.0" is not
        // a form ReciteBackText writes, so it falls through to Never.
        if (ReciteBackText(choice) == text) return choice;
    }
    return {};
}

std::string ReciteBackText(const ReciteBack& wait) {
    if (wait.when == ReciteBack::When::Never) return "0";
    std::string factor = wait.factor == 1.5 ? "1.5" : std::to_string(static_cast<int>(wait.factor));
    return (wait.when == ReciteBack::When::After ? "after " : "before ") + factor;
}

int ReciteBackMs(const ReciteBack& wait, double seconds) {
    if (wait.when == ReciteBack::When::Never || seconds <= 0) return 0;
    return static_cast<int>(std::lround(1000 * seconds * wait.factor));
}

void RunPlan::SetRange(std::optional<AyahRange> range) {
    range_ = std::move(range);
    // A run under way does not follow the new range until Take brings it to an ayah inside, or
    // BeginRun starts there.
    following_ = false;
    passes_ = 0;
}

AyahRef RunPlan::StartOf(AyahRef marked) const {
    if (range_ && !Contains(*range_, marked)) return range_->first;
    return marked;
}

void RunPlan::BeginRun(AyahRef start) {
    following_ = range_ && Contains(*range_, start);
    passes_ = 0;
}

RunPlan::Step RunPlan::After(AyahRef current, int surahAyahCount) const {
    // Checked before the range, so a stop on the range's last ayah ends the run even with passes
    // left.
    if (current.ayah != 0 && stopAfter_ && SameAyah(*stopAfter_, current)) return {current, true, false};
    if (following_ && current.ayah != 0 && SameAyah(current, range_->last)) {
        // passes_ does not yet count the play now ending. With times 2, the first end has 0 + 1 <
        // 2 and wraps, Take makes passes_ 1, and the second end has 1 + 1 >= 2 and ends.
        if (range_->times != kEndlessRange && passes_ + 1 >= range_->times) return {current, true, false};
        return {range_->first, false, true};
    }
    AyahRef next = current;
    if (next.ayah == surahAyahCount) {
        next.surah = next.surah == 114 ? 1 : next.surah + 1;
        // Zero here becomes 1 below: 1:7 leads to 2:1 and 114:6 to 1:1. A basmala, ayah 0,
        // likewise leads to ayah 1 of its own surah.
        next.ayah = 0;
    }
    ++next.ayah;
    return {next, false, false};
}

void RunPlan::Take(const Step& step) {
    if (step.ends) return;
    if (step.wraps) {
        ++passes_;
        return;
    }
    // A run that came in from outside (a restart elsewhere) follows the
    // range from the moment it reaches it.
    if (!following_ && range_ && Contains(*range_, step.next)) {
        following_ = true;
        passes_ = 0;
    }
}

}  // namespace velmora
