// SPDX-License-Identifier: GPL-3.0-or-later
// The signs on the page and the rows of the bookmarks window, without a display.
#include <gtest/gtest.h>

#include <cstdint>

#include "bookmarks/ayah_signs.h"
#include "bookmarks/bookmarks_window.h"

namespace velmora {
namespace {

// A page's worth of white pixels at `rows` rows per line, signs drawn on it.
struct Painted {
    // The width uses whole-number division, so 45 rows give 510 * 45 / 60 = 382 pixels. The
    // unique_ptr owns the cairo surface and destroys it with the struct.
    explicit Painted(int rows, std::vector<AyahSign> signs)
        : rows(rows),
          surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 510 * rows / 60, 15 * rows),
                  cairo_surface_destroy) {
        cairo_t* cr = cairo_create(surface.get());
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        DrawAyahSigns(cr, signs, rows);
        cairo_destroy(cr);
        // Pending drawing must reach the pixel buffer before White reads that memory directly.
        cairo_surface_flush(surface.get());
    }
    bool White(int x, int y) const {
        const auto* row =
            cairo_image_surface_get_data(surface.get()) + y * cairo_image_surface_get_stride(surface.get());
        // The stride is in bytes, so the row is found on the byte pointer before the cast to
        // 32-bit pixels. RGB24 leaves the top eight bits undefined, hence the mask.
        return (reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF) == 0xFFFFFF;
    }
    int rows;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface;
};

TEST(AyahSigns, EachSignFillsItsPlaceInTheMarginOfItsLineAtEveryZoom) {
    struct Case {
        int rows;
        AyahSign sign;
    };
    const std::vector<Case> cases = {
        {60, {1, SignKind::Bookmark}}, {60, {15, SignKind::Note}},     {120, {7, SignKind::Bookmark}},
        {120, {7, SignKind::Note}},    {90, {15, SignKind::Bookmark}}, {45, {2, SignKind::Note}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rows << " rows, line " << c.sign.line);
        const Painted page(c.rows, {c.sign});
        const SignBox box = SignPlace(c.sign, c.rows);
        const double scale = c.rows / 60.0;
        // Within the line, and within the margin before the text.
        EXPECT_GE(box.y, (c.sign.line - 1) * c.rows);
        EXPECT_LE(box.y + box.height, c.sign.line * c.rows);
        EXPECT_LE(box.x + box.width, kSignMarginWidth * scale);
        // Its middle is drawn, and nothing right of the margin or on other lines.
        EXPECT_FALSE(
            page.White(static_cast<int>(box.x + box.width / 2), static_cast<int>(box.y + box.height / 3)));
        const int width = cairo_image_surface_get_width(page.surface.get());
        const int height = cairo_image_surface_get_height(page.surface.get());
        for (int y = 0; y < height; ++y) {
            const bool onLine = y >= (c.sign.line - 1) * c.rows && y < c.sign.line * c.rows;
            for (int x = 0; x < width; ++x) {
                if (!onLine || x >= kSignMarginWidth * scale) {
                    // An assertion ends the test at the first stray pixel, where an expectation
                    // could report thousands.
                    ASSERT_TRUE(page.White(x, y)) << x << "," << y;
                }
            }
        }
    }
}

// The ribbon must end above the leaf or just touch it, so comparing heights is enough, whatever
// their places across the margin.
TEST(AyahSigns, ABookmarkAndANoteOnOneLineDoNotCoverEachOther) {
    const SignBox ribbon = SignPlace({4, SignKind::Bookmark}, 60);
    const SignBox leaf = SignPlace({4, SignKind::Note}, 60);
    EXPECT_LE(ribbon.y + ribbon.height, leaf.y);
}

// The second field stays empty, because these rows are sorted and filtered by ayah, date and tag
// only.
Bookmark Marked(int ayah, std::vector<std::string> tags, std::string created) {
    return {ayah, "", std::move(tags), std::move(created)};
}

// Six kept things give five rows, because the bookmark and the note on ayah 50 share one. An empty
// tag filters nothing; a tag leaves out the notes that have no bookmark to carry it.
TEST(KeptRows, BookmarksAndNotesAreListedTogetherSortedAndFiltered) {
    const std::vector<Bookmark> bookmarks = {Marked(5, {"a"}, "2026-03-01T00:00:00Z"),
                                             Marked(50, {"a", "b"}, "2026-01-01T00:00:00Z"),
                                             Marked(500, {}, "2026-02-01T00:00:00Z")};
    const std::vector<Note> notes = {{1, "first", "2026-05-01T00:00:00Z"},
                                     {50, "with its bookmark", "2026-09-01T00:00:00Z"},
                                     {6236, "last", "2026-02-01T00:00:00Z"}};
    struct Case {
        KeptOrder order;
        std::string tag;
        std::vector<int> ayahs;
    };
    // By date the newest comes first: ayah 1 from May, 5 from March, 500 and 6236 tied in
    // February, then 50 from January, although its note is from September.
    const std::vector<Case> cases = {
        {KeptOrder::Mushaf, "", {1, 5, 50, 500, 6236}},
        // A bookmark's own date counts, not its note's; equal dates keep Mushaf order.
        {KeptOrder::Date, "", {1, 5, 500, 6236, 50}},
        {KeptOrder::Mushaf, "a", {5, 50}},
        {KeptOrder::Date, "a", {5, 50}},
        {KeptOrder::Mushaf, "b", {50}},
        {KeptOrder::Mushaf, "none has it", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "tag " << c.tag << (c.order == KeptOrder::Date ? " by date" : ""));
        std::vector<int> ayahs;
        for (const KeptRow& row : KeptRows(bookmarks, notes, c.order, c.tag)) ayahs.push_back(row.ayahIndex);
        EXPECT_EQ(ayahs, c.ayahs);
    }
    const std::vector<KeptRow> rows = KeptRows(bookmarks, notes, KeptOrder::Mushaf, "");
    // Row 2 is ayah 50, which has both parts; the assertion guards the use of its note below. Row
    // 0 is ayah 1, a note alone.
    ASSERT_TRUE(rows[2].bookmark && rows[2].note);
    EXPECT_EQ(rows[2].note->text, "with its bookmark");
    EXPECT_FALSE(rows[0].bookmark);
}

// Pieces are trimmed, empty ones dropped and a repeat kept only at its first place, so the third
// case gives daily and teacher. The tags stay in the order typed; nothing is sorted here.
TEST(KeptRows, TagsAreTypedSeparatedByCommas) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {}},
        {"daily", {"daily"}},
        {" daily , teacher,daily,, ", {"daily", "teacher"}},
        // The Arabic comma separates as the Latin one does.
        {"حفظ، مراجعة, تلاوة", {"حفظ", "مراجعة", "تلاوة"}},
        {"two words, x", {"two words", "x"}},
    };
    for (const auto& [typed, tags] : cases) {
        EXPECT_EQ(TagsOfText(typed), tags) << typed;
        // Tags written out as text and read back must give the same list, or showing and saving
        // them unchanged would alter them.
        EXPECT_EQ(TagsOfText(TextOfTags(tags)), tags) << typed;
    }
}

}  // namespace
}  // namespace velmora
