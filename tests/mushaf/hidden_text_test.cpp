// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/hidden_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "render/word_box_table.h"

namespace velmora {
namespace {

// A page of three ayahs, 2:1 to 2:3, of 2, 3 and 2 words, each with its
// ornament, the words side by side on one line from the right.
std::vector<WordBox> Page() {
    // Boxes are stored in reading order, so the tests can name them by index: 0 and 1 are 2:1's
    // words and 2 its sign, 3 to 5 and 6 are 2:2, 7 and 8 and 9 are 2:3.
    std::vector<WordBox> page;
    int right = 500;
    const auto add = [&](int ayah, int word) {
        // Each box is 20 columns wide and the next starts 30 further left, which leaves a gap of
        // 10. Box 4 therefore spans 500 - 4 * 30 - 20 = 360 to 380.
        page.push_back({2, static_cast<std::uint16_t>(ayah), static_cast<std::uint16_t>(word), 3,
                        static_cast<std::int16_t>(right - 20), 130, static_cast<std::int16_t>(right), 170});
        right -= 30;
    };
    for (const auto& [ayah, words] : {std::pair{1, 2}, {2, 3}, {3, 2}}) {
        for (int word = 1; word <= words; ++word) add(ayah, word);
        // Word number 0 makes the box the ayah's sign, and it follows the ayah's last word.
        add(ayah, 0);
    }
    return page;
}

// The page's words as the reader sees them: "2:1.1" for each one shown, "-" for a hidden one.
std::string Shown(const HiddenText& text) {
    std::string out;
    // The boxes are built afresh here, so IsHidden has to judge by a box's numbers and not by its
    // address in the page a step was given.
    for (const WordBox& box : Page()) {
        if (box.IsSign()) continue;
        if (!out.empty()) out += ' ';
        out += text.IsHidden(box) ? "-" : std::to_string(box.ayah) + "." + std::to_string(box.word);
    }
    return out;
}

// Each case replays its steps on a HiddenText of its own and compares the seven words as one
// string, so a failure shows at once which words differ.
TEST(HiddenText, TheMarkTheKeysAndTheRecitationRevealWhatTheyPass) {
    const std::vector<WordBox> page = Page();
    using Step = std::function<void(HiddenText&)>;
    const auto mark = [](int ayah, bool running = false, bool basmala = false) {
        // The arguments are captured by copy, because the step runs long after this call has
        // returned.
        return Step([=](HiddenText& t) { t.MarkMoved(2, ayah, 2, running, basmala); });
    };
    // The page is captured by reference and must outlive the steps. The key goes by what is hidden
    // at that moment, so the same step can stand twice in a list.
    const auto word = Step([&](HiddenText& t) { t.RevealNextWord(page); });
    const auto rest = Step([&](HiddenText& t) { t.RevealRestOfAyah(page); });
    const auto finished = [](int ayah) { return Step([=](HiddenText& t) { t.AyahFinished(2, ayah); }); };
    const auto click = [&](size_t box) {
        // The index is copied, as it belongs to the finished call, while the page is still
        // referred to. click(6) is the sign of 2:2 and click(7) the first word of 2:3.
        return Step([&, box](HiddenText& t) { t.RevealThrough(page[box]); });
    };
    const HideOptions fromMark{.on = true};
    const HideOptions wholePage{.on = true, .wholePage = true};
    const HideOptions cue{.on = true, .cue = true};
    const HideOptions selfTest{.on = true, .revealAfter = true};
    // Order matters within the steps: with cues kept, mark(1) leaves 2.1 showing, so the word step
    // after it uncovers 2.2.
    const struct {
        const char* what;
        HideOptions options;
        std::vector<Step> steps;
        std::string shown;
    } cases[] = {
        {"off: all shows", {}, {mark(1)}, "1.1 1.2 2.1 2.2 2.3 3.1 3.2"},
        {"the marked ayah and what is before it show", fromMark, {mark(2)}, "1.1 1.2 2.1 2.2 2.3 - -"},
        {"the next word", fromMark, {mark(1), word}, "1.1 1.2 2.1 - - - -"},
        {"two words", fromMark, {mark(1), word, word}, "1.1 1.2 2.1 2.2 - - -"},
        {"the rest of the next ayah", fromMark, {mark(1), word, rest}, "1.1 1.2 2.1 2.2 2.3 - -"},
        {"a press on a word shows up to it", fromMark, {mark(1), click(7)}, "1.1 1.2 2.1 2.2 2.3 3.1 -"},
        {"up to an ayah's sign is the whole ayah", fromMark, {mark(1), click(6)}, "1.1 1.2 2.1 2.2 2.3 - -"},
        {"a press behind what shows hides nothing", fromMark, {mark(2), click(0)}, "1.1 1.2 2.1 2.2 2.3 - -"},
        {"the mark moving forward shows what it passes",
         fromMark,
         {mark(1), mark(3)},
         "1.1 1.2 2.1 2.2 2.3 3.1 3.2"},
        {"the mark moving back hides again", fromMark, {mark(3), mark(1)}, "1.1 1.2 - - - - -"},
        {"the first word of each ayah as a cue", cue, {mark(1)}, "1.1 1.2 2.1 - - 3.1 -"},
        {"a cue is passed over by the next word", cue, {mark(1), word}, "1.1 1.2 2.1 2.2 - 3.1 -"},
        {"the whole page, the marked ayah too", wholePage, {mark(2)}, "- - - - - - -"},
        {"the whole page: the mark shows what it passed",
         wholePage,
         {mark(1), mark(3)},
         "1.1 1.2 2.1 2.2 2.3 - -"},
        {"the whole page: the next word is the page's first", wholePage, {mark(2), word}, "1.1 - - - - - -"},
        {"listening: each ayah as it begins",
         fromMark,
         {mark(1, true), mark(2, true)},
         "1.1 1.2 2.1 2.2 2.3 - -"},
        {"listening over the whole page",
         wholePage,
         {mark(1, true), mark(2, true)},
         "1.1 1.2 2.1 2.2 2.3 - -"},
        {"self-test: a run from the marked ayah hides it",
         selfTest,
         {mark(2), mark(2, true)},
         "1.1 1.2 - - - - -"},
        {"self-test: a run from before what was revealed hides it again",
         selfTest,
         {mark(1), word, word, mark(1, true)},
         "- - - - - - -"},
        {"listening: a run from the marked ayah shows it",
         fromMark,
         {mark(2), mark(2, true)},
         "1.1 1.2 2.1 2.2 2.3 - -"},
        {"self-test: the ayah begun stays hidden",
         selfTest,
         {mark(1, true), finished(1), mark(2, true)},
         "1.1 1.2 - - - - -"},
        {"self-test: shown when recited",
         selfTest,
         {mark(1, true), finished(1), mark(2, true), finished(2)},
         "1.1 1.2 2.1 2.2 2.3 - -"},
        {"the basmala before an ayah leaves it hidden", fromMark, {mark(1, true, true)}, "- - - - - - -"},
        {"a finished ayah far ahead shows all before it",
         fromMark,
         {mark(1), finished(3)},
         "1.1 1.2 2.1 2.2 2.3 3.1 3.2"},
    };
    for (const auto& c : cases) {
        HiddenText text;
        // The options come before the steps, since what a mark hides or shows depends on them.
        text.SetOptions(c.options);
        for (const Step& step : c.steps) step(text);
        EXPECT_EQ(Shown(text), c.shown) << c.what;
        // Shown() leaves the signs out of its string, so they are checked here, in every case and
        // whatever is hidden around them.
        for (const WordBox& box : page) {
            if (box.IsSign()) {
                EXPECT_FALSE(text.IsHidden(box)) << c.what << ": the signs show";
            }
        }
    }
}

TEST(HiddenText, NothingLeftToRevealAndTheWordUnderThePointer) {
    const std::vector<WordBox> page = Page();
    HiddenText text;
    text.SetOptions({.on = true});
    // With the mark on the page's last ayah nothing follows it to hide, so both reveal calls have
    // to report false.
    text.MarkMoved(2, 3, 2, false);
    EXPECT_FALSE(text.HidesAny(page));
    EXPECT_FALSE(text.RevealNextWord(page));
    EXPECT_FALSE(text.RevealRestOfAyah(page));
    // Moving the mark back to 2:1 hides 2:2 and 2:3 again, which gives the presses below something
    // to find.
    text.MarkMoved(2, 1, 2, false);
    ASSERT_TRUE(text.HidesAny(page));
    // Box 4 is 2:2's second word, columns 360 to 380 and rows 130 to 170;
    // an ornament and a shown word are not hidden.
    const struct {
        int x, y;
        // The result points into the page passed in, so it is compared by address and is good only
        // as long as that vector lives.
        const WordBox* found;
    } presses[] = {{370, 150, &page[4]}, {360, 130, &page[4]}, {380, 170, &page[4]}, {370, 129, nullptr},
                   {370, 171, nullptr},  {430, 150, nullptr},  {470, 150, nullptr},  {5, 150, nullptr}};
    // All four edges belong to the box: (360, 130) and (380, 170) hit, rows 129 and 171 miss.
    // Column 430 lies on 2:1's sign, 470 on the edge of its shown second word, and 5 on no box.
    for (const auto& p : presses) {
        EXPECT_EQ(text.HiddenWordAt(page, p.x, p.y), p.found) << p.x << "," << p.y;
    }
    // Default options have hiding off, and the same press then finds nothing although the mark has
    // not moved.
    text.SetOptions({});
    EXPECT_EQ(text.HiddenWordAt(page, 370, 150), nullptr) << "shown once hiding is off";
}

TEST(WordBoxTable, ReadsBackWhatItWritesAndRefusesWhatIsNotATable) {
    // One entry for each of the 604 pages, with page n at index n - 1. Those not filled in below
    // stay empty and must survive the round trip too.
    std::vector<std::vector<WordBox>> pages(604);
    pages[0] = {{1, 1, 1, 2, 300, 70, 400, 110}, {1, 1, 0, 2, 270, 72, 298, 108}};
    pages[603] = {{114, 6, 1, 15, 10, 845, 60, 899}};
    // The last number is an offset to a neighbour in the same page's list: 1 names the box after
    // this one and -1 the box before, so these two name each other.
    pages[49] = {{3, 1, 1, 3, 0, 121, 509, 179, 1}, {3, 2, 1, 4, 450, 181, 500, 239, -1}};
    layout::WordBoxTable table(pages);
    const std::string bytes = table.Bytes();
    const std::optional<layout::WordBoxTable> read = layout::WordBoxTable::Parse(bytes);
    ASSERT_TRUE(read);
    // Page 2 was left empty, and the pages are asked for out of order.
    for (const int page : {1, 50, 604, 2}) {
        const std::vector<WordBox> got(read->Page(page).begin(), read->Page(page).end());
        EXPECT_EQ(got, pages[static_cast<size_t>(page - 1)]) << "page " << page;
    }
    // Numbers outside 1 to 604 give an empty page instead of reading past the table.
    EXPECT_TRUE(read->Page(0).empty());
    EXPECT_TRUE(read->Page(605).empty());

    // 114:6 is the only box of the last page, so its fields are the final bytes. Each copy changes
    // one of them and leaves the rest valid, so only that check can refuse it.
    std::string outsideBand = bytes;
    outsideBand[bytes.size() - 3] = 61;  // 114:6's top, 61 rows into its band
    std::string wide = bytes;
    // This is the high byte of the right edge: 2 * 256 + 60 = 572, past the page's 510 columns.
    wide[bytes.size() - 4] = 2;  // 114:6's right edge 60 + 512
    std::string strayNeighbour = bytes;
    strayNeighbour[bytes.size() - 1] = 1;  // reached by a box after the page's last
    const struct {
        const char* what;
        std::string bytes;
    } bad[] = {
        {"empty", ""},
        {"another kind of file", "GIF89a" + bytes.substr(4)},
        {"cut short", bytes.substr(0, bytes.size() - 1)},
        {"more after the last page", bytes + "x"},
        {"a box beyond its band", outsideBand},
        {"a box beyond the page's width", wide},
        {"a neighbour that is not on the page", strayNeighbour},
    };
    for (const auto& b : bad) EXPECT_FALSE(layout::WordBoxTable::Parse(b.bytes)) << b.what;
}

TEST(WordBoxTable, NumbersEachAyahsWordsAcrossLinesAndPages) {
    std::vector<std::vector<WordBox>> pages(604);
    // 2:6 runs over two lines and on to the next page, its words coming in as 1, 1 and 2. Counting
    // has to carry on across both breaks and give 1, 2 and 3.
    pages[1] = {{2, 5, 1, 14, 400, 781, 500, 839},
                {2, 5, 0, 14, 380, 781, 398, 839},
                {2, 6, 1, 14, 300, 781, 370, 839},
                {2, 6, 1, 15, 400, 841, 500, 899}};
    pages[2] = {{2, 6, 1, 2, 400, 61, 500, 119}, {2, 6, 0, 2, 380, 61, 398, 119}};
    layout::WordBoxTable table(pages);
    table.NumberWords();
    std::vector<int> numbers;
    for (const int page : {2, 3}) {
        for (const WordBox& box : table.Page(page)) numbers.push_back(box.word);
    }
    // 2:5 gives 1 and its sign 0, then 2:6 starts again at 1. Signs keep 0 and take no number from
    // the count.
    EXPECT_EQ(numbers, (std::vector<int>{1, 0, 1, 2, 3, 0}));
}

}  // namespace
}  // namespace velmora
