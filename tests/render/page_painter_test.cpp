// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer with the real page font: lines set to the text width, a page
// drawn and checked.
#include "render/page_painter.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <optional>

#include "render/heading_band.h"
#include "render/kashida.h"
#include "render/line_composer.h"
#include "render/page_check.h"
#include "render/page_font.h"
#include "render/page_geometry.h"

namespace velmora::render {
namespace {

// The text size the build set its pages in: a line of print is filled at
// the size its pages have.
double PagesTextSize() {
    // A read that fails leaves text null and gives 0, and so does a style that ReadPageStyle can't
    // read. The GLib error is dropped here, because SetUpTestSuite is the place that turns a size
    // of 0 into a failure naming the path.
    gchar* text = nullptr;
    if (!g_file_get_contents(VELMORA_PAGE_STYLE_FILE, &text, nullptr, nullptr)) return 0;
    const std::optional<PageStyle> style = ReadPageStyle(text);
    g_free(text);
    return style ? style->textSize : 0;
}
// Set while the program starts, before any test runs, so a missing style file can't be reported as
// a test failure at this point; the 0 is carried on to SetUpTestSuite.
const double kSize = PagesTextSize();
constexpr int kBaselineRow = 38;

// The remaining fields of the line keep their defaults. The words are taken by value and moved in,
// so a caller that goes on adding words, such as WordsFilling, keeps its own list.
layout::LayoutLine TextLine(int page, int line, std::vector<layout::Word> words) {
    layout::LayoutLine out;
    out.page = page;
    out.line = line;
    out.kind = layout::LineKind::Text;
    out.words = std::move(words);
    return out;
}

// The fonts and the heading band are static: they are made once for the suite and shared by its
// tests, which only read them. The pointers are null until SetUpTestSuite has run, so a test that
// needs them must be a TEST_F of this class.
class PagePainterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A fatal assertion returns from this function, so no font is built at size 0.
        ASSERT_GT(kSize, 0) << "no page style at " << VELMORA_PAGE_STYLE_FILE;
        text_ = std::make_unique<PageFont>(VELMORA_PAGE_FONT, kSize);
        // Ornaments and surah names are set larger than the text in fixed proportion: at a text
        // size of 20 they would be 24 and 30.
        ornament_ = std::make_unique<PageFont>(VELMORA_PAGE_FONT, kSize * 1.2);
        name_ = std::make_unique<PageFont>(VELMORA_HEADING_FONT, kSize * 1.5);
        // The band is made from the name font, so name_ must be filled before this line
        // dereferences it.
        heading_ = std::make_unique<HeadingBand>(*name_);
    }
    static void TearDownTestSuite() {
        // The band goes before the name font it was made from. Releasing them here also means they
        // don't wait for the destruction of statics at program exit.
        heading_.reset();
        text_.reset();
        ornament_.reset();
        name_.reset();
    }
    static TextFonts Fonts() { return {*text_, *ornament_}; }
    static std::unique_ptr<PageFont> text_, ornament_, name_;
    static std::unique_ptr<HeadingBand> heading_;
};
std::unique_ptr<PageFont> PagePainterTest::text_;
std::unique_ptr<PageFont> PagePainterTest::ornament_;
std::unique_ptr<PageFont> PagePainterTest::name_;
std::unique_ptr<HeadingBand> PagePainterTest::heading_;

// Surah 112 as its own page: heading, basmala, four ayahs on two lines.
std::vector<layout::LayoutLine> Ikhlas() {
    // The fields run page, line, kind, surah, text and words. A heading and a basmala carry their
    // text whole and have no words.
    layout::LayoutLine heading{9, 1, layout::LineKind::Heading, 112, "سورة الإخلاص", {}};
    layout::LayoutLine basmala{9, 2, layout::LineKind::Basmala, 112, "بِسۡمِ ٱللَّهِ ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ", {}};
    return {heading, basmala,
            TextLine(9, 3,
                     {{"قُلۡ", 112, 1, false},
                      {"هُوَ", 112, 1, false},
                      {"ٱللَّهُ", 112, 1, false},
                      {"أَحَدٌ", 112, 1, false},
                      {"١", 112, 1, true},
                      {"ٱللَّهُ", 112, 2, false},
                      {"ٱلصَّمَدُ", 112, 2, false},
                      {"٢", 112, 2, true},
                      {"لَمۡ", 112, 3, false},
                      {"يَلِدۡ", 112, 3, false},
                      {"وَلَمۡ", 112, 3, false},
                      {"يُولَدۡ", 112, 3, false},
                      {"٣", 112, 3, true}}),
            TextLine(9, 4,
                     {{"وَلَمۡ", 112, 4, false},
                      {"يَكُن", 112, 4, false},
                      {"لَّهُۥ", 112, 4, false},
                      {"كُفُوًا", 112, 4, false},
                      {"أَحَدُۢ", 112, 4, false},
                      {"٤", 112, 4, true}})};
}

TEST_F(PagePainterTest, FillsATextLineToTheTextWidth) {
    const std::vector<layout::LayoutLine> lines = Ikhlas();
    // lines[2] is the first line of words, after the heading and the basmala. The same items are
    // composed twice, justified and then centred, so the differences come from the setting alone.
    const ComposedLine line = ComposeTextLine(Fonts(), LineItems(lines[2]), LineSetting::Justified);
    // The checks on margins and strokes below hold only for a filled line, so a centred result
    // ends the test here.
    ASSERT_FALSE(line.centred);
    EXPECT_GT(line.tatweels, 0) << "the line is lengthened with tatweel, not with spaces alone";
    EXPECT_LT(line.strokes, 5) << "a few strokes, not one in every word";
    EXPECT_GE(line.letterScale, 1.0);
    EXPECT_LE(line.letterScale, kWidestLetters);
    // Text runs from right to left: the first item stands furthest right, so its left edge plus
    // its width must reach the right margin, and the left edge of the last item must lie on the
    // left margin.
    EXPECT_NEAR(line.lefts.front() + line.WidthOf(0), kPageWidth - kSideMargin, 0.01);
    EXPECT_NEAR(line.lefts.back(), kSideMargin, 0.01);
    // The widening is added to the width of a space, and a negative value draws words closer.
    // These bounds let a space end anywhere between 0.8 and 4 times its own width.
    EXPECT_GT(line.spaceWidening, -text_->SpaceWidth() * 0.2);
    EXPECT_LT(line.spaceWidening, text_->SpaceWidth() * 3);

    const ComposedLine centred = ComposeTextLine(Fonts(), LineItems(lines[2]), LineSetting::Centred);
    EXPECT_TRUE(centred.centred);
    EXPECT_EQ(centred.tatweels, 0);
    const double right = centred.lefts.front() + centred.shapes.front().width;
    // The right end must be as far from the middle of the page as the left end. On a page 510 wide
    // the middle is 255, so a line ending at 400 on the right must end at 110 on the left, 145 on
    // either side.
    EXPECT_NEAR(right - kPageWidth / 2.0, kPageWidth / 2.0 - centred.lefts.back(), 0.01) << "centred";
}

TEST_F(PagePainterTest, DrawsAPageWhoseMarksTakeEachAyahsInk) {
    const std::vector<layout::LayoutLine> lines = Ikhlas();
    std::vector<const layout::LayoutLine*> pageLines;
    // The painter is handed pointers into lines, so that vector has to stay alive and unchanged
    // until Paint returns.
    for (const layout::LayoutLine& line : lines) pageLines.push_back(&line);
    const PagePainter painter(Fonts(), kBaselineRow, *heading_);
    const RenderedPage page = painter.Paint(9, pageLines);

    EXPECT_EQ(page.height, 900);
    // One value for each pixel, row after row, which is why inkOnLine below finds a pixel at y *
    // kPageWidth + x.
    EXPECT_EQ(page.coverage.size(), 510u * 900u);
    EXPECT_EQ(page.pieces.size(), 2u + 3u + 1u);
    // CheckPage returns its breaches as text, so comparing with an empty list prints each breach
    // when the test fails.
    EXPECT_EQ(CheckPage(9, 15, page.pieces, page.ayahs), std::vector<std::string>{});
    ASSERT_EQ(page.ayahs.size(), 4u);
    // firstX is the right edge of an ayah where it begins and lastX the left edge where it ends.
    // The marks leave no gap: the first ayah starts at the page edge, 510, the second starts where
    // the first ends, and the last on a line runs to 0.
    EXPECT_EQ(page.ayahs[0].firstX, 510);
    EXPECT_GT(page.ayahs[0].lastX, page.ayahs[1].lastX);
    EXPECT_EQ(page.ayahs[1].firstX, page.ayahs[0].lastX);
    EXPECT_EQ(page.ayahs[2].lastX, 0);
    EXPECT_EQ(page.ayahs[3].firstX, 510);
    EXPECT_EQ(page.ayahs[3].lastX, 0);

    // Ink on the lines that were drawn, paper elsewhere.
    const auto inkOnLine = [&](int line) {
        // Counts the pixels that have any ink at all; how dark they are doesn't matter.
        int ink = 0;
        for (int y = BandTop(line); y < BandTop(line) + kLineHeight; ++y) {
            for (int x = 0; x < kPageWidth; ++x)
                ink += page.coverage[static_cast<size_t>(y) * kPageWidth + x] > 0;
        }
        return ink;
    };
    for (int line = 1; line <= 4; ++line) EXPECT_GT(inkOnLine(line), 500) << line;
    EXPECT_EQ(inkOnLine(5), 0);
}

TEST_F(PagePainterTest, RefusesTextTheFontCannotDraw) {
    // One character without a glyph is enough to refuse the whole string, though the Arabic word
    // before it can be drawn.
    EXPECT_THROW(text_->Shape("قُلۡ 中"), MissingGlyph);
    // The end-of-ayah sign followed by its digits is the form in which LineItems writes an ayah
    // number, so the font has to shape the two together.
    EXPECT_NO_THROW(text_->Shape("\u06DD١٢٣"));
    // Lines are filled with tatweels and spaces; a width of zero would add nothing to a line
    // however many were used.
    EXPECT_GT(text_->TatweelWidth(), 0);
    EXPECT_GT(text_->SpaceWidth(), 0);
}

TEST(PageFont, RefusesAFileThatIsNoFont) {
    EXPECT_THROW(PageFont("/nonexistent/font.ttf", 20), std::runtime_error);
}

}  // namespace
}  // namespace velmora::render

namespace velmora::render {
namespace {

layout::Word W(const char* text, int ayah = 1) {
    // Every word belongs to surah 2 and none is an ayah number, so lines built from these words
    // hold no ornaments.
    return {text, 2, ayah, false};
}

// Words of the print, long and short, in turn until a line is as full as asked.
std::vector<layout::Word> WordsFilling(const TextFonts& fonts, double share) {
    const char* const words[] = {"ثُمَّ",  "قُلۡ",  "ٱلسَّمَٰوَٰتِ", "مَا",   "فِي",   "ٱلۡأَرۡضِ",
                                 "لِّلَّهِ", "كَتَبَ", "عَلَىٰ",    "نَفۡسِهِ", "وَإِذَا", "تُفۡسِدُواْ"};
    std::vector<layout::Word> line;
    // The loop has no bound of its own. It ends because each word adds width, so the line must at
    // some point pass the share asked for. The twelve words repeat, the thirteenth being the first
    // again.
    for (size_t i = 0;; ++i) {
        line.push_back(W(words[i % std::size(words)]));
        if (NaturalWidth(fonts, LineItems(TextLine(5, 3, line))) > share * kTextWidth) {
            // The word that went over is taken off again, so the line returned is never wider than
            // the share, and is usually a little narrower.
            line.pop_back();
            return line;
        }
    }
}

// How full lines are brought to the text width, from lines a little over
// half full to nearly full.
TEST_F(PagePainterTest, FillsLinesByKashidaAndSpaceWithoutWideningTheLetters) {
    // Even at 1.0 the line is at most full, because WordsFilling stops before the text width is
    // passed. Crowded lines have a test of their own below.
    for (const double share : {0.7, 0.8, 0.9, 0.97, 1.0}) {
        const ComposedLine composed = ComposeTextLine(
            Fonts(), LineItems(TextLine(5, 3, WordsFilling(Fonts(), share))), LineSetting::Justified);
        ASSERT_FALSE(composed.centred) << share;
        EXPECT_GE(composed.letterScale, 1.0) << share;
        EXPECT_LE(composed.letterScale, kWidestLetters)
            << share << ": letters drawn wider than the font allows";
        // The factor just above 1 leaves room for rounding, since a space may be widened by
        // exactly its own width.
        EXPECT_LE(composed.spaceWidening, text_->SpaceWidth() * (1 + 1e-9))
            << share << ": no space wider than twice its width";
        EXPECT_NEAR(composed.lefts.back(), kSideMargin, 0.01) << share;
        // A font whose letters are drawn wider to fill its lines (Amiri
        // Quran) falls shorter and needs a stroke more.
        EXPECT_LE(composed.strokes, kWidestLetters > 1 ? 4 : 3)
            << share << ": a few lengthened words, not many";
        // The items of a composed line hold the text as drawn, tatweels included, so a lengthened
        // word can be found by searching for the tatweel.
        for (size_t i = 0; i < composed.items.size(); ++i) {
            const std::string& word = composed.items[i].text;
            // LetterCount counts neither marks nor tatweels, so a two-letter word such as فِي
            // still counts as two after it has been lengthened and can't slip past this check.
            if (LetterCount(word) <= 2) {
                EXPECT_EQ(word.find("\u0640"), std::string::npos)
                    << share << ": a word of one or two letters is lengthened: " << word;
            }
        }
    }
}

// A line wider than the text width is drawn a little closer, never beyond
// what the print allows, and still fits.
TEST_F(PagePainterTest, DrawsACrowdedLineCloserWithinItsLimit) {
    std::vector<layout::Word> words;
    double natural = 0;
    // Short words, so that the last one makes the line only a little too wide.
    const char* const phrase[] = {"مِنَ", "ٱلرِّجَالِ", "فِي", "وَٱلنِّسَآءِ"};
    // natural starts at 0, so at least one word is added, and the loop stops at the first word
    // that takes the line past the text width.
    for (int i = 0; natural <= kTextWidth; ++i) {
        words.push_back(W(phrase[i % 4]));
        natural = NaturalWidth(Fonts(), LineItems(TextLine(5, 3, words)));
    }
    const ComposedLine composed =
        ComposeTextLine(Fonts(), LineItems(TextLine(5, 3, words)), LineSetting::Justified);
    EXPECT_LT(composed.letterScale, 1.0);
    // This holds only while the overrun is small. Longer words in the phrase could push the line
    // past what the narrowest letters can take in.
    EXPECT_GE(composed.letterScale, kNarrowestLetters);
    // The line is already too wide, so a tatweel could only make it worse.
    EXPECT_EQ(composed.tatweels, 0);
    EXPECT_NEAR(composed.lefts.front() + composed.WidthOf(0), kPageWidth - kSideMargin, 0.01);
    EXPECT_NEAR(composed.lefts.back(), kSideMargin, 0.01);
}

}  // namespace
}  // namespace velmora::render
