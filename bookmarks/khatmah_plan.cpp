// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmarks/khatmah_plan.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <tuple>
#include <utility>

namespace velmora {
namespace {

// A Julian day number for a date written as the store writes it.
std::optional<guint32> JulianOf(std::string_view text) {
    // The view need not end in a zero byte, which sscanf needs, hence the copy.
    int year = 0, month = 0, day = 0;
    const std::string copy(text);
    // The length test refuses what sscanf alone would let through, such as "2027-1-3" or a date
    // with a time after it.
    if (copy.size() != 10 || std::sscanf(copy.c_str(), "%4d-%2d-%2d", &year, &month, &day) != 3)
        return std::nullopt;
    // Refuses days the calendar doesn't have, such as 2027-02-30, before they reach
    // g_date_set_dmy, which requires a valid date.
    if (!g_date_valid_dmy(static_cast<GDateDay>(day), static_cast<GDateMonth>(month),
                          static_cast<GDateYear>(year)))
        return std::nullopt;
    GDate date;
    g_date_clear(&date, 1);
    g_date_set_dmy(&date, static_cast<GDateDay>(day), static_cast<GDateMonth>(month),
                   static_cast<GDateYear>(year));
    return g_date_get_julian(&date);
}

// Pads with zeros to the ten characters JulianOf insists on, so its results can be read back.
std::string Written(const GDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", g_date_get_year(&date), g_date_get_month(&date),
                  g_date_get_day(&date));
    return text;
}

}  // namespace

std::optional<int> DaysBetween(std::string_view from, std::string_view to) {
    const std::optional<guint32> a = JulianOf(from), b = JulianOf(to);
    if (!a || !b) return std::nullopt;
    // The day numbers are unsigned, so they are widened before subtracting: from 2027-01-03 to
    // 2027-01-01 gives -2 instead of wrapping round.
    return static_cast<int>(static_cast<std::int64_t>(*b) - static_cast<std::int64_t>(*a));
}

// Counts on the day number, so months and years carry over: three days after 2027-01-30 is
// 2027-02-02. A text that isn't a date is returned unchanged.
std::string DayAfter(std::string_view day, int days) {
    const std::optional<guint32> julian = JulianOf(day);
    if (!julian) return std::string(day);
    GDate date;
    g_date_clear(&date, 1);
    g_date_set_julian(&date, static_cast<guint32>(static_cast<std::int64_t>(*julian) + days));
    return Written(date);
}

std::string Today() {
    GDate date;
    g_date_clear(&date, 1);
    g_date_set_time_t(&date, time(nullptr));
    return Written(date);
}

int PlanDays(const ReadingPlan& plan) {
    const int count = std::clamp(plan.count, 1, kMushafPages);
    if (plan.kind == ReadingPlan::Kind::Days) return count;
    // Rounds up so that the remainder gets its own day: 20 pages a day gives 623 / 20 = 31 days,
    // the last with 4 pages.
    return (kMushafPages + count - 1) / count;
}

// The count is clamped as in PlanDays, so the two agree; day must be from 0 to PlanDays - 1. Over
// 30 days, day 0 is pages 1 to 20, day 1 is 21 to 40 and day 29 is 584 to 604. Each portion starts
// right after the previous one ends, and none is empty.
std::pair<int, int> PortionOfDay(const ReadingPlan& plan, int day) {
    const int count = std::clamp(plan.count, 1, kMushafPages);
    if (plan.kind == ReadingPlan::Kind::Days)
        return {kMushafPages * day / count + 1, kMushafPages * (day + 1) / count};
    return {count * day + 1, std::min(count * (day + 1), kMushafPages)};
}

std::optional<PlanProgress> ProgressOf(const ReadingPlan& plan, std::string_view today,
                                       const std::vector<PageRead>& read) {
    const std::optional<int> offset = DaysBetween(plan.start, today);
    if (!offset) return std::nullopt;
    // Indexed by page number, so slot 0 stays unused.
    std::array<bool, kMushafPages + 1> done{};
    PlanProgress made;
    for (const PageRead& page : read) {
        const std::optional<int> when = DaysBetween(plan.start, page.day);
        // Before the start day the offset is negative and no reading can pass this test, so an
        // upcoming plan has no pages read.
        if (!when || *when < 0 || *when > *offset || page.page < 1 || page.page > kMushafPages) continue;
        // The exchange returns the old mark, so a page read twice is counted once.
        if (!std::exchange(done[static_cast<size_t>(page.page)], true)) ++made.pagesRead;
    }
    made.totalDays = PlanDays(plan);
    const auto allRead = [&](std::pair<int, int> pages) {
        for (int p = pages.first; p <= pages.second; ++p) {
            if (!done[static_cast<size_t>(p)]) return false;
        }
        return true;
    };
    // Today counts as done once its portion is read, but is not yet missed while it isn't.
    for (int day = 0; day < made.totalDays && day <= *offset; ++day) {
        if (allRead(PortionOfDay(plan, day))) {
            ++made.daysDone;
        } else if (day < *offset) {
            ++made.daysMissed;
        }
    }
    // Tested first, so a plan read through early, or after its last day, is Finished and not
    // Reading or Late.
    if (made.pagesRead == kMushafPages) {
        made.state = PlanProgress::State::Finished;
        made.day = std::min(*offset + 1, made.totalDays);
        return made;
    }
    if (*offset < 0) {
        made.state = PlanProgress::State::Upcoming;
        made.startsIn = -*offset;
        std::tie(made.firstPage, made.lastPage) = PortionOfDay(plan, 0);
        return made;
    }
    made.day = *offset + 1;
    if (*offset < made.totalDays) {
        made.state = PlanProgress::State::Reading;
        std::tie(made.firstPage, made.lastPage) = PortionOfDay(plan, *offset);
        return made;
    }
    made.state = PlanProgress::State::Late;
    made.day = made.totalDays;
    // Both searches stop inside the Mushaf, because fewer than 604 pages read means at least one
    // is unread. Read pages between the two ends remain part of the range.
    made.firstPage = 1;
    while (done[static_cast<size_t>(made.firstPage)]) ++made.firstPage;
    made.lastPage = kMushafPages;
    while (done[static_cast<size_t>(made.lastPage)]) --made.lastPage;
    return made;
}

}  // namespace velmora
