// SPDX-License-Identifier: GPL-3.0-or-later
// The khatmah's arithmetic, when a page counts as read, and which words and
// ayahs a memoriser misses most.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookmarks/khatmah_plan.h"
#include "bookmarks/missed_words.h"
#include "bookmarks/page_read_watch.h"

namespace velmora {
namespace {

using State = PlanProgress::State;

// Both ends are included: 1 to 20 gives twenty entries, all on the same day.
std::vector<PageRead> PagesOn(const std::string& day, int first, int last) {
    std::vector<PageRead> read;
    for (int page = first; page <= last; ++page) read.push_back({day, page});
    return read;
}

std::vector<PageRead> Joined(std::vector<std::vector<PageRead>> parts) {
    std::vector<PageRead> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// In each case the plan, today's date and the pages read go in, and the whole progress is
// compared. A 30-day plan has 20 pages on its first day, so day 3 is pages 41 to 60. A day counts
// as missed only once it is over with pages unread; today's portion never does. Pages read before
// the start or after today are left out.
TEST(KhatmahPlan, TodaysPortionHowFarAlongAndTheDaysKept) {
    const ReadingPlan month{"2027-01-01", ReadingPlan::Kind::Days, 30};
    const ReadingPlan twenty{"2027-01-01", ReadingPlan::Kind::PagesPerDay, 20};
    const ReadingPlan tenDays{"2027-01-01", ReadingPlan::Kind::Days, 10};
    // In the late case pages 1 to 100 and 604 are read, 101 in all, so the rest runs from 101 to
    // 603. That fills the first portion of about sixty pages but not the second, hence one day
    // done and nine missed. At 20 pages a day, 604 pages need 31 days, and the last holds only 601
    // to 604.
    const struct {
        const char* what;
        ReadingPlan plan;
        const char* today;
        std::vector<PageRead> read;
        PlanProgress expected;  // state, day, days, first, last, read, done, missed, starts in
    } cases[] = {
        {"the first day, nothing read", month, "2027-01-01", {}, {State::Reading, 1, 30, 1, 20, 0, 0, 0, 0}},
        {"the first day's portion read",
         month,
         "2027-01-01",
         PagesOn("2027-01-01", 1, 20),
         {State::Reading, 1, 30, 1, 20, 20, 1, 0, 0}},
        {"a missed day: the calendar keeps its portions",
         month,
         "2027-01-03",
         PagesOn("2027-01-01", 1, 20),
         {State::Reading, 3, 30, 41, 60, 20, 1, 1, 0}},
        {"a missed day read later counts as done",
         month,
         "2027-01-03",
         Joined({PagesOn("2027-01-01", 1, 20), PagesOn("2027-01-03", 21, 40)}),
         {State::Reading, 3, 30, 41, 60, 40, 2, 0, 0}},
        {"the start day still to come",
         ReadingPlan{"2027-01-10", ReadingPlan::Kind::Days, 30},
         "2027-01-03",
         PagesOn("2027-01-03", 1, 5),
         {State::Upcoming, 0, 30, 1, 20, 0, 0, 0, 7}},
        {"pages read before the start do not count",
         ReadingPlan{"2027-01-05", ReadingPlan::Kind::Days, 30},
         "2027-01-05",
         PagesOn("2027-01-04", 1, 20),
         {State::Reading, 1, 30, 1, 20, 0, 0, 0, 0}},
        {"the whole Mushaf read: finished, whatever the day",
         month,
         "2027-01-12",
         PagesOn("2027-01-11", 1, 604),
         {State::Finished, 12, 30, 0, 0, 604, 12, 0, 0}},
        {"finished, the last day long past",
         month,
         "2027-06-01",
         PagesOn("2027-01-20", 1, 604),
         {State::Finished, 30, 30, 0, 0, 604, 30, 0, 0}},
        {"pages a day: the last day holds what is left",
         twenty,
         "2027-01-31",
         {},
         {State::Reading, 31, 31, 601, 604, 0, 0, 30, 0}},
        {"pages a day, the second day",
         twenty,
         "2027-01-02",
         PagesOn("2027-01-01", 1, 20),
         {State::Reading, 2, 31, 21, 40, 20, 1, 0, 0}},
        {"the last day over, pages unread: the rest is the portion",
         tenDays,
         "2027-01-20",
         Joined({PagesOn("2027-01-01", 1, 100), PagesOn("2027-01-02", 604, 604)}),
         {State::Late, 10, 10, 101, 603, 101, 1, 9, 0}},
        {"the whole Mushaf in one day",
         ReadingPlan{"2027-01-01", ReadingPlan::Kind::PagesPerDay, 604},
         "2027-01-01",
         {},
         {State::Reading, 1, 1, 1, 604, 0, 0, 0, 0}},
        {"a page a day for 604 days, a leap day between",
         ReadingPlan{"2028-02-28", ReadingPlan::Kind::Days, 604},
         "2028-03-01",
         {},
         {State::Reading, 3, 604, 3, 3, 0, 0, 2, 0}},
        {"pages read after today (a clock put back) do not count",
         month,
         "2027-01-01",
         PagesOn("2027-01-02", 1, 20),
         {State::Reading, 1, 30, 1, 20, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<PlanProgress> made = ProgressOf(c.plan, c.today, c.read);
        ASSERT_TRUE(made);
        // The states are compared as numbers so that a failure prints something readable.
        EXPECT_EQ(static_cast<int>(made->state), static_cast<int>(c.expected.state));
        EXPECT_EQ(made->day, c.expected.day);
        EXPECT_EQ(made->totalDays, c.expected.totalDays);
        // Comparing the two pages as a pair shows the whole portion in a failure.
        EXPECT_EQ(std::pair(made->firstPage, made->lastPage),
                  std::pair(c.expected.firstPage, c.expected.lastPage));
        EXPECT_EQ(made->pagesRead, c.expected.pagesRead);
        EXPECT_EQ(made->daysDone, c.expected.daysDone);
        EXPECT_EQ(made->daysMissed, c.expected.daysMissed);
        EXPECT_EQ(made->startsIn, c.expected.startsIn);
    }
    // A start date that cannot be read gives no progress at all, rather than a made-up day.
    EXPECT_FALSE(ProgressOf(ReadingPlan{"someday", ReadingPlan::Kind::Days, 30}, "2027-01-01", {}));
}

// Walks the portions with the next page expected, so a gap, an overlap or an empty portion fails
// on its own day. At 7 pages a day there are 87 days: 86 full ones reach page 602, and the last
// holds 603 and 604.
TEST(KhatmahPlan, ThePortionsCoverEveryPageOnceInOrder) {
    for (const ReadingPlan::Kind kind : {ReadingPlan::Kind::Days, ReadingPlan::Kind::PagesPerDay}) {
        for (const int count : {1, 7, 29, 30, 40, 301, 603, 604}) {
            SCOPED_TRACE((kind == ReadingPlan::Kind::Days ? "days " : "pages a day ") +
                         std::to_string(count));
            const ReadingPlan plan{"2027-01-01", kind, count};
            int next = 1;
            // Days count from 0 here, while the day in PlanProgress counts from 1.
            for (int day = 0; day < PlanDays(plan); ++day) {
                const auto [first, last] = PortionOfDay(plan, day);
                EXPECT_EQ(first, next) << "day " << day;
                EXPECT_GE(last, first) << "day " << day;
                next = last + 1;
            }
            // After the last portion the next page must be 605, one past the end of the Mushaf.
            EXPECT_EQ(next, kMushafPages + 1);
        }
    }
}

// The difference is signed, and an impossible date such as 29 February 2027 gives none. From 31
// December 2027 to 1 March 2028 are 1 + 31 + 29 = 61 days, the leap day included.
TEST(KhatmahPlan, DatesCountWholeDays) {
    EXPECT_EQ(DaysBetween("2027-01-01", "2027-01-31"), 30);
    EXPECT_EQ(DaysBetween("2027-01-31", "2027-01-01"), -30);
    EXPECT_EQ(DaysBetween("2027-12-31", "2028-03-01"), 61);
    EXPECT_EQ(DaysBetween("2027-02-29", "2027-03-01"), std::nullopt);
    EXPECT_EQ(DayAfter("2028-02-28", 1), "2028-02-29");
    EXPECT_EQ(DayAfter("2027-12-31", 1), "2028-01-01");
    // Midnight may pass between the two calls, so only the form of the date is checked, not a
    // difference of 0.
    EXPECT_TRUE(DaysBetween(Today(), Today()));
}

// Times are plain numbers handed in, so no test has to wait. With page 5 shown at 0 and page 6 at
// n - 1, page 6 has had only two seconds at n + 1 and is due at 2n - 1. Reaching the full time
// exactly is enough.
TEST(PageReadWatch, APageCountsWhenItStaysShownLongEnoughOnce) {
    const double n = PageReadWatch::kPageReadSeconds;
    const struct {
        const char* what;
        std::vector<std::pair<int, double>> shown;  // page, when
        double asked;                               // when Due is asked
        std::optional<int> due;
    } cases[] = {
        {"nothing shown", {}, 1000, std::nullopt},
        {"just short of the time", {{5, 0}}, n - 0.5, std::nullopt},
        {"the full time", {{5, 0}}, n, 5},
        {"leafed past: the page after it starts afresh", {{5, 0}, {6, n - 1}}, n + 1, std::nullopt},
        {"the page after it, its own time later", {{5, 0}, {6, n - 1}}, 2 * n - 1, 6},
        {"the same page again keeps its first time", {{5, 0}, {5, n - 1}}, n, 5},
        {"back to a page counts it again", {{5, 0}, {6, 1}, {5, 2}}, n + 2, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PageReadWatch watch;
        for (const auto& [page, when] : c.shown) watch.Shown(page, when);
        // Asking has an effect: once Due has named a page, it is counted and not named again while
        // it stays shown.
        EXPECT_EQ(watch.Due(c.asked), c.due);
        if (!c.due) continue;
        // Once only while it stays.
        EXPECT_EQ(watch.Due(c.asked + 100), std::nullopt);
        // With the page counted there is nothing left to wait for, so no remaining time is given.
        EXPECT_EQ(watch.WaitFrom(c.asked + 100), std::nullopt);
    }
    PageReadWatch watch;
    watch.Shown(9, 10);
    // Shown at 10 and asked at 12, the page has used two of its n seconds.
    EXPECT_EQ(watch.WaitFrom(12), n - 2);
}

// Words are ordered by the first count, then by the second, then by their place in the Mushaf. So
// 300:2 with 3 and 1 comes before 7:2 with 3 and 0, and 9:4 is last with 0 and 5, although its
// second count is the highest.
TEST(MissedWords, TheMostMissedComeFirst) {
    const std::vector<WordMark> marks = {
        {7, 1, 1, 0, "t"}, {7, 2, 3, 0, "t"}, {9, 4, 0, 5, "t"}, {300, 2, 3, 1, "t"}, {300, 3, 1, 0, "t"},
    };
    std::vector<std::pair<int, int>> words;
    for (const WordMark& m : MostMissedWords(marks)) words.emplace_back(m.ayahIndex, m.word);
    EXPECT_EQ(words, (std::vector<std::pair<int, int>>{{300, 2}, {7, 2}, {7, 1}, {300, 3}, {9, 4}}));
    // An ayah adds up its words: 300 has 3 + 1 = 4 and 1 + 0 = 1 over two words. Ayah 7 also
    // reaches 4 but has 0 as its second sum, so it follows.
    EXPECT_EQ(MostMissedAyahs(marks), (std::vector<MissedAyah>{{300, 4, 1, 2}, {7, 4, 0, 2}, {9, 0, 5, 1}}));
}

}  // namespace
}  // namespace velmora
