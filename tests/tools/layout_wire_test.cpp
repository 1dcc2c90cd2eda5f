// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/layout_wire.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace velmora::layout {
namespace {

// Checks that a MushafLayout survives LayoutWire followed by ReadLayoutWire, and that
// ReadLayoutWire throws std::runtime_error on damaged bytes. Both tests compare lines through
// ExpectSameLines, while the ayah spans are compared only for the full layout read from
// VELMORA_LAYOUT_FILE. The second test derives its damaged inputs from a layout of one line.
void ExpectSameLines(const MushafLayout& read, const MushafLayout& print) {
    ASSERT_EQ(read.lines.size(), print.lines.size());
    for (size_t i = 0; i < print.lines.size(); ++i) {
        const LayoutLine& a = read.lines[i];
        const LayoutLine& b = print.lines[i];
        SCOPED_TRACE("page " + std::to_string(b.page) + " line " + std::to_string(b.line));
        EXPECT_EQ(a.page, b.page);
        EXPECT_EQ(a.line, b.line);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.surah, b.surah);
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.full, b.full);
        // Guards the indexing of a.words below. A mismatch returns from this helper, so later
        // lines go unchecked, but the calling test carries on.
        ASSERT_EQ(a.words.size(), b.words.size());
        for (size_t w = 0; w < b.words.size(); ++w) {
            EXPECT_EQ(a.words[w].text, b.words[w].text);
            EXPECT_EQ(a.words[w].surah, b.words[w].surah);
            EXPECT_EQ(a.words[w].ayah, b.words[w].ayah);
            EXPECT_EQ(a.words[w].endsAyah, b.words[w].endsAyah);
        }
    }
}

TEST(LayoutWire, ThePrintComesBackWhole) {
    const MushafLayout print = ReadMushafLayout(VELMORA_LAYOUT_FILE);
    const MushafLayout read = ReadLayoutWire(LayoutWire(print));
    ExpectSameLines(read, print);
    ASSERT_EQ(read.ayahs.size(), print.ayahs.size());
    for (size_t i = 0; i < print.ayahs.size(); ++i) {
        const AyahSpan& a = read.ayahs[i];
        const AyahSpan& b = print.ayahs[i];
        EXPECT_TRUE(a.surah == b.surah && a.ayah == b.ayah && a.page == b.page &&
                    a.firstLine == b.firstLine && a.lastLine == b.lastLine)
            << "ayah " << b.surah << ":" << b.ayah;
    }
}

TEST(LayoutWire, DamagedBytesAreRefused) {
    MushafLayout small;
    LayoutLine line;
    line.page = 604;
    line.line = 15;
    line.words = {{"\u0627\u0644\u0646\u0651\u064E\u0627\u0633\u0650", 114, 6, false},
                  {"\u0666", 114, 6, true}};
    small.lines = {line};
    small.ayahs = {{114, 6, 604, 15, 15}};
    const std::string good = LayoutWire(small);
    // The untouched bytes must read back first, or the throws below could come from the sample
    // itself and not from the damage.
    ExpectSameLines(ReadLayoutWire(good), small);

    MushafLayout pastLastPage = small, pastLastLine = small;
    pastLastPage.lines[0].page = 605;
    pastLastLine.ayahs[0].lastLine = 16;
    std::string otherVersion = good;
    // Index 7 is the last of the eight signature bytes, so VLAYOUT2 becomes VLAYOUT9 and the rest
    // stays intact.
    otherVersion[7] = '9';
    const struct {
        std::string bytes;
        const char* why;
    } kDamaged[] = {
        {"", "empty"},
        {otherVersion, "another version"},
        {good.substr(0, 8), "the signature alone"},
        {good.substr(0, good.size() / 2), "cut in the middle"},
        {good.substr(0, good.size() - 1), "the last number missing"},
        {good + '\0', "a byte after the end"},
        {LayoutWire(pastLastPage), "a page past the last"},
        {LayoutWire(pastLastLine), "an ayah ending past the last line"},
        {std::string("VLAYOUT2") + "\xFF\xFF\xFF\xFF\xFF\xFF", "a number that never ends"},
        {std::string("VLAYOUT2") + "\xFF\xFF\x3F", "more lines than the bytes hold"},
    };
    // In the last row the count is complete but nothing follows it, so the reader has to refuse a
    // count that the remaining bytes cannot fill.
    for (const auto& damaged : kDamaged) {
        EXPECT_THROW(ReadLayoutWire(damaged.bytes), std::runtime_error) << damaged.why;
    }
}

}  // namespace
}  // namespace velmora::layout
