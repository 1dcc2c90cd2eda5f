// SPDX-License-Identifier: GPL-3.0-or-later
// Following a khatmah: which pages are today's portion, how far along the
// reader is and which days were kept. Days are local dates ("2027-01-03").
//
// The portions are fixed by the calendar, so that the plan ends on the day
// it was meant to: in N days, day k (counted from 0) holds pages
// floor(604 k / N) + 1 to floor(604 (k + 1) / N); at N pages a day, pages
// N k + 1 to N (k + 1), the last day what is left. A page counts for the
// plan when it was read on or after the start day, whatever the day's
// portion; a day is done when every page of its portion has been read, and
// missed when it is over and it is not.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bookmarks/user_store.h"

namespace velmora {

inline constexpr int kMushafPages = 604;

struct PlanProgress {
    enum class State {
        Upcoming,  // the start day is still to come
        Reading,   // a day of the plan
        Late,      // the last day is over and pages are still unread
        Finished,  // every page has been read since the start
    };
    State state = State::Upcoming;
    int day = 0;        // today's number in the plan, from 1; 0 before the start
    int totalDays = 0;  // the plan's days
    // Today's portion; while Upcoming, the first day's; while Late, from the
    // first page still unread to the last; 0 and 0 once Finished.
    int firstPage = 0;
    int lastPage = 0;
    int pagesRead = 0;   // distinct pages read since the start
    int daysDone = 0;    // of the days up to today
    int daysMissed = 0;  // of the days before today
    int startsIn = 0;    // days to the start, while Upcoming
    friend bool operator==(const PlanProgress&, const PlanProgress&) = default;
};

// Whole days from `from` to `to` (negative when `to` comes first); none when
// either is not a date.
std::optional<int> DaysBetween(std::string_view from, std::string_view to);
// The date `days` days after `day`.
std::string DayAfter(std::string_view day, int days);
// Today's local date.
std::string Today();

int PlanDays(const ReadingPlan& plan);
// The pages of the plan's day `day` (from 0).
std::pair<int, int> PortionOfDay(const ReadingPlan& plan, int day);

// None when the plan's start is not a date.
std::optional<PlanProgress> ProgressOf(const ReadingPlan& plan, std::string_view today,
                                       const std::vector<PageRead>& read);

}  // namespace velmora
