// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/mushaf_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace velmora::layout {
namespace {

const std::string kBasmala = "بِسْمِ ٱللَّهِ ٱلرَّحْمَـٰنِ ٱلرَّحِيمِ";

// One line piece of an entry: {"l": line, "t": text, "s": stretch}.
struct Row {
    int line;
    std::string text;
    // -1 marks a piece on a line that is not stretched to the full width; the parser then reports
    // the line as not full.
    double stretch = 1.0;
};

// Writes one entry, which is a heading, a basmala or an ayah, with a row for each line it touches.
// The text goes into the JSON unescaped, so it must hold no quotes or backslashes.
std::string Entry(int page, const std::vector<Row>& rows) {
    std::string out = "{\"p\":" + std::to_string(page) + ",\"r\":[";
    for (size_t i = 0; i < rows.size(); ++i) {
        out += (i ? "," : "") + std::string("{\"l\":") + std::to_string(rows[i].line) + ",\"t\":\"" +
               rows[i].text + "\",\"s\":" + std::to_string(rows[i].stretch) + "}";
    }
    return out + "]}";
}

// Order matters here: the entries' place in "ayas" is the order in which the parser meets the
// heading, the basmala and the ayahs.
std::string Surah(const std::vector<std::string>& entries) {
    std::string out = "{\"name\":\"x\",\"ayas\":[";
    for (size_t i = 0; i < entries.size(); ++i) out += (i ? "," : "") + entries[i];
    return out + "]}";
}

// A whole Mushaf in the data's form: the two opening pages as given, then a
// short surah on every page (heading, basmala and one ayah on each of the
// other thirteen lines).
std::string Book(const std::vector<std::string>& opening) {
    // The opening must fill pages 1 and 2, because the loop below starts at page 3 and the parser
    // refuses a skipped line.
    std::vector<std::string> surahs = opening;
    for (int page = 3; page <= kPageCount; ++page) {
        std::vector<std::string> entries = {Entry(page, {{1, "سورة الناس", -1}}),
                                            Entry(page, {{2, kBasmala, -1}})};
        for (int line = 3; line <= kLinesPerPage; ++line) {
            entries.push_back(Entry(page, {{line, "قُلْ \u06DD" + std::to_string(line - 2)}}));
        }
        surahs.push_back(Surah(entries));
    }
    std::string out = "{\"suras\":[";
    for (size_t i = 0; i < surahs.size(); ++i) out += (i ? "," : "") + surahs[i];
    return out + "]}";
}

// Surah 1 as the data has it (its basmala slot empty and before the
// heading), and surah 2 with a rub-el-hizb, stretched words, and an ayah end
// that opens the line after its ayah's last words.
std::vector<std::string> Opening(std::vector<std::string> surah2Ayahs = {}) {
    std::vector<std::string> fatiha = {Entry(1, {{1, ""}}), Entry(1, {{1, "سورة الفاتحة", -1}})};
    for (int line = 2; line <= 8; ++line) {
        fatiha.push_back(Entry(1, {{line, "ٱلْحَمْدُ \u06DD" + std::to_string(line - 1), -1}}));
    }
    if (surah2Ayahs.empty()) {
        surah2Ayahs = {
            Entry(2, {{3, "الٓـــمٓ \u06DD1", 1.03}}),
            Entry(2, {{3, " ذَٰلِـــكَ ٱلْكِـــتَـٰبُ", 1.03}, {4, "لَا رَيْـبَۛ", 0.99}, {5, "\u06DD2", 0.98}}),
            Entry(2, {{5, " ۞ إِنَّ ٱلَّذِينَ", 0.98}, {6, "كَفَرُوا۟ \u06DD3"}}),
            Entry(2, {{7, "هُمُ \u06DD4"}}),
            Entry(2, {{8, "ٱلْمُفْلِحُونَ \u06DD5", -1}}),
        };
    }
    std::vector<std::string> baqarah = {Entry(2, {{1, "سورة البقرة", -1}}), Entry(2, {{2, kBasmala, -1}})};
    baqarah.insert(baqarah.end(), surah2Ayahs.begin(), surah2Ayahs.end());
    return {Surah(fatiha), Surah(baqarah)};
}

// Parses the default book and checks line kinds, ayah spans and words by index. No repairs are
// expected, since each ayah in the book has its end.
TEST(MushafLayout, ReadsLinesWordsAndAyahsAsTheDataPlacesThem) {
    const MushafLayout layout = ParseMushafLayout(Book(Opening()));
    ASSERT_EQ(layout.lines.size(), static_cast<size_t>(kTotalLines));
    EXPECT_TRUE(layout.repairs.empty());

    EXPECT_EQ(layout.lines[0].kind, LineKind::Heading);
    EXPECT_EQ(layout.lines[0].text, "سورة الفاتحة");
    EXPECT_EQ(layout.lines[1].kind, LineKind::Text) << "surah 1's basmala is its first ayah";
    EXPECT_EQ(layout.lines[9].kind, LineKind::Basmala);
    EXPECT_EQ(layout.lines[9].surah, 2);
    // The two opening pages take indexes 0 to 15, so index 16 is the first line of page 3.
    EXPECT_EQ(layout.lines[16].page, 3);
    EXPECT_EQ(layout.lines[16].kind, LineKind::Heading);
    EXPECT_FALSE(layout.lines[1].full) << "a line the data leaves short";
    EXPECT_TRUE(layout.lines[10].full);

    // Ayahs are also in one flat list: surah 1 takes indexes 0 to 6, so 2:1 is at 7. The index is
    // streamed into the messages because the failing line is the same for all calls.
    const auto expectSpan = [&](size_t i, int surah, int ayah, int page, int first, int last) {
        const AyahSpan& s = layout.ayahs.at(i);
        EXPECT_EQ(s.surah, surah) << i;
        EXPECT_EQ(s.ayah, ayah) << i;
        EXPECT_EQ(s.page, page) << i;
        EXPECT_EQ(s.firstLine, first) << i;
        EXPECT_EQ(s.lastLine, last) << i;
    };
    expectSpan(0, 1, 1, 1, 2, 2);
    expectSpan(6, 1, 7, 1, 8, 8);
    expectSpan(7, 2, 1, 2, 3, 3);
    expectSpan(8, 2, 2, 2, 3, 5);  // the ornament opening line 5 makes it the ayah's last
    expectSpan(9, 2, 3, 2, 5, 6);

    // Page 2 line 3: «الٓمٓ ۝1 ذَٰلِكَ ٱلْكِتَـٰبُ», without the stretching
    // tatweels.
    const std::vector<Word>& line3 = layout.lines[10].words;
    // Stops the test here if words are missing, as the indexes below would otherwise read past the
    // end.
    ASSERT_EQ(line3.size(), 4u);
    EXPECT_EQ(line3[0].text, "الٓمٓ");
    EXPECT_TRUE(line3[1].endsAyah);
    // The ornament and its ASCII digit become one word that holds just the number, in Arabic-Indic
    // digits.
    EXPECT_EQ(line3[1].text, "١");
    EXPECT_EQ(line3[1].ayah, 1);
    EXPECT_EQ(line3[2].text, "ذَٰلِكَ");
    EXPECT_EQ(line3[3].text, "ٱلْكِتَـٰبُ") << "the tatweel that carries the dagger alef stays";

    const std::vector<Word>& line5 = layout.lines[12].words;
    ASSERT_EQ(line5.size(), 4u);
    EXPECT_TRUE(line5[0].endsAyah);
    EXPECT_EQ(line5[0].ayah, 2);
    EXPECT_EQ(line5[1].text, "۞");
    EXPECT_EQ(line5[1].ayah, 3) << "the sign belongs to the ayah it opens";
}

// A tatweel that carries a mark, such as a dagger alef or a raised hamza, has to stay, or the mark
// would move to the letter before it. Runs and single tatweels that carry nothing go. The fourth
// case has both kinds in one word.
TEST(MushafLayout, TakesOutOnlyTheTatweelsThatStretch) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The first element names Case so that the type of the braced list can be deduced; the others
    // can then leave it out.
    for (const Case c : {Case{"ذَٰلِـــكَ", "ذَٰلِكَ"},
                         {"ٱلرَّحْمَـٰنِ", "ٱلرَّحْمَـٰنِ"},
                         {"ٱلْـَٔاخِرَةِ", "ٱلْـَٔاخِرَةِ"},
                         {"أُو۟لَـٰٓئِــــكَ", "أُو۟لَـٰٓئِكَ"},
                         {"لِّلْمُتَّقِيـنَ", "لِّلْمُتَّقِينَ"},
                         {"ـ", ""}}) {
        EXPECT_EQ(WithoutStretch(c.in), c.out) << c.in;
    }
}

// A missing ornament is mended and recorded when the next ayah shows where the gap is. The faults
// in the table below it are thrown instead.
TEST(MushafLayout, MendsAMissingAyahEndAndRejectsBrokenData) {
    std::vector<std::string> unended = {
        Entry(2, {{3, "الٓمٓ \u06DD1"}}), Entry(2, {{4, "ذَٰلِكَ"}}),  // ayah 2 without its ornament
        Entry(2, {{5, "لَا \u06DD3"}}),  Entry(2, {{6, "هُمُ \u06DD4"}}),
        Entry(2, {{7, "هُمُ \u06DD5"}}),  Entry(2, {{8, "هُمُ \u06DD6"}})};
    const MushafLayout mended = ParseMushafLayout(Book(Opening(unended)));
    ASSERT_EQ(mended.repairs.size(), 1u);
    EXPECT_NE(mended.repairs[0].find("2:2"), std::string::npos);
    EXPECT_TRUE(mended.lines[11].words.back().endsAyah);

    struct Broken {
        const char* why;
        std::vector<std::string> ayahs;
    };
    const auto rest = [](int from) {
        std::vector<std::string> entries;
        for (int line = from; line <= 8; ++line)
            entries.push_back(Entry(2, {{line, "هُمُ \u06DD" + std::to_string(line - 2)}}));
        return entries;
    };
    std::vector<Broken> broken = {
        {"a line skipped", {Entry(2, {{4, "الٓمٓ \u06DD1"}})}},
        {"the wrong number", {Entry(2, {{3, "الٓمٓ \u06DD7"}})}},
        {"words after the ornament", {Entry(2, {{3, "الٓمٓ \u06DD1 هُمُ"}})}},
        {"an ayah over a page's end", {Entry(2, {{3, "الٓمٓ \u06DD1"}})}},
    };
    broken[3].ayahs.back() = Entry(2, {{3, "الٓمٓ"}, {9, "هُمُ \u06DD1"}});
    for (Broken& b : broken) {
        std::vector<std::string> ayahs = b.ayahs;
        const std::vector<std::string> more = rest(4);
        // The good ayahs complete the page, so that the named fault is the cause of the throw and
        // not a page left short.
        ayahs.insert(ayahs.end(), more.begin(), more.end());
        EXPECT_THROW(ParseMushafLayout(Book(Opening(ayahs))), std::runtime_error) << b.why;
    }
    // Well-formed JSON without lines and text that is not JSON both end in the same exception
    // type, so a caller needs one handler.
    EXPECT_THROW(ParseMushafLayout("{\"suras\":[]}"), std::runtime_error) << "no lines";
    EXPECT_THROW(ParseMushafLayout("[1, 2"), std::runtime_error) << "not JSON";
}

// The pinned data: the print's pages and lines, and the checks that would
// catch a layout that is not the print's.
TEST(MushafLayout, ThePinnedDataIsThePrintAndItsChecksSeeADifferentOne) {
    // The path is a macro set by the build.
    const MushafLayout print = ReadMushafLayout(VELMORA_LAYOUT_FILE);
    EXPECT_EQ(print.ayahs.size(), 6236u);
    // CheckPrintFigures returns its findings as text; an empty list means that the layout agrees
    // with the print.
    EXPECT_EQ(CheckPrintFigures(print), std::vector<std::string>{});
    ASSERT_EQ(print.repairs.size(), 1u) << "13:37 lacks its ayah end in the data";

    // 2:30 ends with its ornament alone at the start of page 6 line 4.
    const auto line4 = std::find_if(print.lines.begin(), print.lines.end(),
                                    [](const LayoutLine& l) { return l.page == 6 && l.line == 4; });
    // The iterator is dereferenced below, so the test must stop here if the line is not found.
    ASSERT_NE(line4, print.lines.end());
    EXPECT_TRUE(line4->words.front().endsAyah);
    EXPECT_EQ(line4->words.front().ayah, 30);

    // Each fault goes into its own copy of the sound layout, so the number of findings comes from
    // that one change.
    MushafLayout moved = print;
    // Surah 1 has 7 ayahs and the list starts at 0, so 2:286 is at 7 + 286 - 1 = 292.
    moved.ayahs[292].lastLine = 14;  // 2:286
    EXPECT_EQ(CheckPrintFigures(moved).size(), 2u) << "a telling row, and page 49 ending on line 14";

    MushafLayout shifted = print;
    for (LayoutLine& line : shifted.lines) {
        // The kind alone changes; the line's words and all the ayah spans stay as they were.
        if (line.page == 76 && line.line == 15) line.kind = LineKind::Text;
    }
    EXPECT_EQ(CheckPrintFigures(shifted).size(), 1u) << "no heading on page 76 line 15";
}

}  // namespace
}  // namespace velmora::layout

namespace velmora::layout {
namespace {

// Both ways the layouts write an ayah's end: "۝" with ASCII digits, and the
// ornate parentheses around Arabic-Indic digits.
TEST(MushafLayout, ReadsAyahEndsInEitherForm) {
    // Each end is tried as that of ayah 1. A damaged end must throw and not be mended like a
    // missing one, which would hide an error in the data.
    const struct {
        std::string end;
        bool read;
    } cases[] = {
        {"\u06DD1", true},
        {"\uFD3F\u0661\uFD3E", true},
        {"\uFD3F\u0661\u0660\uFD3E", false},              // 10, not 1: the wrong number
        {"\uFD3F\u0661", false},                          // no closing parenthesis
        {"\uFD3F\uFD3E", false},                          // no number
        {"\uFD3F\u0660\u0661\uFD3E", false},              // a leading zero
        {"\uFD3F\u0661\u0661\u0661\u0661\uFD3E", false},  // four digits
        {"\uFD3Fx\uFD3E", false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> ayahs = {Entry(2, {{3, "الٓمٓ " + c.end}})};
        const char* const numbers[] = {"\u0662", "\u0663", "\u0664", "\u0665", "\u0666"};
        for (int line = 4; line <= 8; ++line)
            ayahs.push_back(Entry(2, {{line, "هُمُ \uFD3F" + std::string(numbers[line - 4]) + "\uFD3E"}}));
        if (c.read) {
            const MushafLayout layout = ParseMushafLayout(Book(Opening(ayahs)));
            EXPECT_TRUE(layout.repairs.empty()) << c.end;
            const LayoutLine& line3 = layout.lines[10];
            ASSERT_EQ(line3.words.size(), 2u) << c.end;
            EXPECT_TRUE(line3.words[1].endsAyah) << c.end;
            // Both forms give the same word text: the number alone in Arabic-Indic digits, without
            // ornament or parentheses.
            EXPECT_EQ(line3.words[1].text, "\u0661") << c.end;
            EXPECT_EQ(layout.lines[15].words.back().text, "\u0666") << c.end;
        } else {
            EXPECT_THROW(ParseMushafLayout(Book(Opening(ayahs))), std::runtime_error) << c.end;
        }
    }
}

}  // namespace
}  // namespace velmora::layout
