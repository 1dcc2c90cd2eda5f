// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_drawing.h"

#include <glib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

#include "corpus/embedded_resources.h"
#include "mushaf/page_font_place.h"
#include "mushaf/page_zoom.h"
#include "render/heading_band.h"
#include "render/layout_wire.h"
#include "render/line_composer.h"
#include "render/mushaf_layout.h"
#include "render/page_font.h"
#include "render/page_geometry.h"
#include "render/page_painter.h"
#include "render/palette.h"
#include "render/word_box_table.h"

// Draws pages at any number of rows per line other than the natural one, which takes ready pixels
// from LoadPagePixels instead. Load reads the layout, style and fonts once. A page is then inked
// as coverage on a sheet, kept in a list whose front is the page last asked for, and turned into
// coloured pixels by PixelsOf. A sheet may be kept with some of its lines still undrawn;
// DrawLacking adds them later. A failure is recorded in fault_ and returned as null, nullopt or
// false.
extern "C" const char velmora_drawing[];
extern "C" const char velmora_drawing_end[];

namespace velmora {
namespace {

// End-of-ayah ornaments stand larger than the text, as in the pictures.
constexpr double kOrnamentScale = 1.2;

// Every look-up goes through here, so the bundle is registered exactly once, and before the first
// FindResource.
std::optional<ResourceBytes> ResourceBytesOf(std::string_view name) {
    static std::once_flag once;
    std::call_once(once, [] { RegisterResourceBundle(velmora_drawing, velmora_drawing_end); });
    return FindResource("Drawing", name);
}

std::optional<std::string> Resource(std::string_view name) {
    const std::optional<ResourceBytes> bytes = ResourceBytesOf(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->View());
}

// The pixel of every coverage value: the pictures' colour of its palette index.
struct CoverageColours {
    std::uint32_t byCoverage[256];
    CoverageColours() {
        std::uint32_t words[render::kPaletteSize];
        const render::Palette& palette = render::PagePalette();
        for (int i = 0; i < render::kPaletteSize; ++i) {
            const render::Rgb c = palette[static_cast<size_t>(i)];
            // Packs an opaque pixel with red above green above blue: 0x12, 0x34, 0x56 become
            // 0xFF123456.
            words[i] = 0xFF000000u | std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | c.blue;
        }
        for (int c = 0; c < 256; ++c) {
            byCoverage[c] = words[render::PaletteIndex(static_cast<std::uint8_t>(c))];
        }
    }
};

// `rows` is half-open and must lie inside both buffers, since nothing is clipped here. Both
// strides are in bytes, and row y of the coverage goes to row y of the pixels.
void PaintRows(const unsigned char* coverage, size_t stride, int width, RowSpan rows, PagePixels& pixels) {
    static const CoverageColours colours;
    const std::uint32_t clear = colours.byCoverage[0];
    for (int y = rows.top; y < rows.bottom; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(pixels.Data() + static_cast<size_t>(y) * pixels.Stride());
        const unsigned char* from = coverage + static_cast<size_t>(y) * stride;
        int x = 0;
        // Most of a page is paper: eight clear values at once take the
        // paper's colour without a look-up each.
        for (; x + 8 <= width; x += 8) {
            // Copied with memcpy because from + x need not be aligned for a 64-bit read. The test
            // for zero holds in either byte order.
            std::uint64_t eight;
            std::memcpy(&eight, from + x, sizeof eight);
            if (eight == 0) {
                std::fill_n(row + x, 8, clear);
            } else {
                for (int k = x; k < x + 8; ++k) row[k] = colours.byCoverage[from[k]];
            }
        }
        // The columns left over when the width is no multiple of eight: of 1003, the loop above
        // paints 1000 and this one the last 3.
        for (; x < width; ++x) row[x] = colours.byCoverage[from[x]];
    }
    pixels.MarkDirty();
}

// The rows of the page's pixels where line `line`'s band lies.
RowSpan BandRows(int line, int rows, int height) {
    const double scale = static_cast<double>(rows) / kNaturalRows;
    // Clamping keeps the band inside the page, so it can be painted or compared without further
    // checks; a band wholly outside becomes empty.
    return {std::clamp(render::ScaledEdge(render::BandTop(line), scale), 0, height),
            std::clamp(render::ScaledEdge(render::BandTop(line) + render::kLineHeight, scale), 0, height)};
}

// Spans are half-open, so ones that only touch do not overlap: 0 to 60 and 60 to 120 share no row.
bool Overlap(RowSpan a, RowSpan b) {
    return a.top < b.bottom && b.top < a.bottom;
}

// Rows below the page's end stand for its last ones, as a view scrolled to its
// end shows them.
RowSpan WithinPage(RowSpan shown, int height) {
    // Moves the whole span up by what hangs below the page. With a height of 900, rows 700 to 1000
    // hang over by 100 and become 600 to 900; a top that would turn negative stops at 0.
    const int below = std::max(shown.bottom - height, 0);
    return {std::max(shown.top - below, 0), shown.bottom - below};
}

// Whether a line shows in rows `shown` of a page `height` rows high drawn at
// `rows` rows per line.
auto ShowingIn(RowSpan shown, int rows, int height) {
    const RowSpan within = WithinPage(shown, height);
    return
        [=](const layout::LayoutLine* line) { return Overlap(BandRows(line->line, rows, height), within); };
}

}  // namespace

// `coverage` must hold width times height bytes with no padding between rows, as the width is also
// passed as the stride.
std::optional<PagePixels> PixelsOfCoverage(int width, int height, const unsigned char* coverage) {
    std::optional<PagePixels> pixels = PagePixels::Blank(width, height);
    if (!pixels) return pixels;
    PaintRows(coverage, static_cast<size_t>(width), width, {0, height}, *pixels);
    return pixels;
}

void PaintCoverageRows(const render::ScaledSheet& sheet, RowSpan rows, PagePixels& pixels) {
    PaintRows(sheet.PageRow(0), static_cast<size_t>(sheet.stride), sheet.width, rows, pixels);
}

// The table is parsed on the first call and lives as long as the program, so the pointer may be
// held. A failed parse is remembered too: the warning comes once, and later calls just return
// null.
const layout::WordBoxTable* PageWordBoxes() {
    static const std::optional<layout::WordBoxTable> table = []() -> std::optional<layout::WordBoxTable> {
        const std::optional<std::string> bytes = Resource("Words");
        std::optional<layout::WordBoxTable> read;
        if (bytes) read = layout::WordBoxTable::Parse(*bytes);
        if (!read)
            g_warning("The boxes of the pages' words cannot be read: hiding the text shows every word.");
        return read;
    }();
    return table ? &*table : nullptr;
}

PageDrawing::PageDrawing() = default;
PageDrawing::~PageDrawing() = default;

// Both outcomes last: a finished load returns true at once, and a failed one is not tried again.
// painter_ is tested before fault_, so a fault recorded later for a single page does not stop
// other pages from being drawn.
bool PageDrawing::Load() {
    if (painter_) return true;
    if (!fault_.empty()) return false;
    try {
        // Read where it lies in the program image, without a copy.
        const std::optional<ResourceBytes> layoutBytes = ResourceBytesOf("Layout");
        const std::optional<std::string> styleText = Resource("Style");
        if (!layoutBytes || !styleText) throw std::runtime_error("the page layout is not in the program");
        const std::optional<render::PageStyle> style = render::ReadPageStyle(*styleText);
        if (!style) throw std::runtime_error("the pages' type sizes cannot be read");
        const std::string fontFile = PageFontFile();
        if (fontFile.empty())
            throw std::runtime_error(std::string("the page font ") + VELMORA_PAGE_FONT_NAME +
                                     " is not installed");
        // The page font, the slowest to read, is read on another core while
        // this one reads the layout and the headings' font; it is used here
        // only once it is read.
        std::future<std::unique_ptr<render::PageFont>> textFont = std::async(std::launch::async, [&] {
            // The lambda uses fontFile and style by reference. That holds even if the layout below
            // throws: the future of std::async waits for its thread when destroyed, and it is
            // destroyed before those two.
            return std::make_unique<render::PageFont>(fontFile, style->textSize);
        });
        layout_ = std::make_unique<layout::MushafLayout>(layout::ReadLayoutWire(layoutBytes->View()));
        name_ = std::make_unique<render::PageFont>(VELMORA_HEADING_FONT, style->nameSize);
        heading_ = std::make_unique<render::HeadingBand>(*name_);
        // Waits for the other core. An exception thrown while reading the font comes out here and
        // lands in the catch below.
        text_ = textFont.get();
        ornament_ = std::make_unique<render::PageFont>(*text_, style->textSize * kOrnamentScale);
        // Set last on purpose: a painter_ that is not null tells Load that the layout and all the
        // fonts are there.
        painter_ = std::make_unique<render::PagePainter>(render::TextFonts{*text_, *ornament_},
                                                         style->baseline, *heading_);
        return true;
    } catch (const std::exception& fault) {
        fault_ = std::string("Pages cannot be drawn at other sizes: ") + fault.what();
        g_warning("%s", fault_.c_str());
        return false;
    }
}

void PageDrawing::Failed(int page, const std::exception& fault) {
    fault_ = std::string("Page ") + std::to_string(page) + " cannot be drawn: " + fault.what();
    g_warning("%s", fault_.c_str());
}

// The pointers lead into layout_->lines and are kept in the sheets' `lacking` lists, so layout_
// must not be replaced or changed while sheets are kept. Call only after Load has succeeded.
std::vector<const layout::LayoutLine*> PageDrawing::LinesOf(int page) const {
    std::vector<const layout::LayoutLine*> lines;
    for (const layout::LayoutLine& line : layout_->lines) {
        if (line.page == page) lines.push_back(&line);
    }
    return lines;
}

// Paints a page for the caller alone: the result is not put among the kept sheets. The arguments
// are checked before Load, so a page out of range does not set off the reading of the fonts.
std::optional<render::ScaledPage> PageDrawing::Ink(int page, int rows,
                                                   const std::function<bool(int, int)>& drawn) {
    if (page < 1 || page > layout::kPageCount || rows < 1 || !Load()) return std::nullopt;
    try {
        return painter_->PaintScaled(page, LinesOf(page), static_cast<double>(rows) / kNaturalRows, drawn);
    } catch (const std::exception& fault) {
        Failed(page, fault);
        return std::nullopt;
    }
}

void PageDrawing::DrawOn(render::ScaledSheet& sheet, int page,
                         const std::vector<const layout::LayoutLine*>& lines) {
    // Measures all the page's lines even when only some are painted, so that a line drawn later is
    // set by the same measure as those drawn first.
    if (!lines.empty()) painter_->PaintLines(sheet, page, lines, painter_->Measure(page, LinesOf(page)));
}

size_t PageDrawing::KeptBytes() const {
    size_t bytes = 0;
    for (const Kept& kept : kept_) bytes += kept.sheet.coverage.size();
    return bytes;
}

void PageDrawing::KeepOnlyZoom(int rows) {
    // The memory itself goes back, not only to this list: a reader who
    // changes the zoom may stay at the new one for the rest of the day.
    if (std::erase_if(kept_, [rows](const Kept& kept) { return kept.rows != rows; }) > 0) {
        sheetMemory_ = {};
    }
}

// Returns the new entry, or null when the page is out of range, loading or drawing fails, or a
// page made ahead does not fit. With `first`, only the lines showing in those rows are drawn and
// the others are noted as lacking. The pointer holds until the entry is dropped from kept_.
PageDrawing::Kept* PageDrawing::DrawAndKeep(int page, int rows, bool ahead, std::optional<RowSpan> first) {
    if (page < 1 || page > layout::kPageCount || rows < 1 || !Load()) return nullptr;
    KeepOnlyZoom(rows);
    const double scale = static_cast<double>(rows) / kNaturalRows;
    render::ScaledSheet sheet = render::ScaledSheetFor(page, scale, std::move(sheetMemory_));
    sheetMemory_ = {};
    if (sheet.coverage.empty()) return nullptr;

    // The pages the new one pushes out go, the oldest first: the first page
    // stays whatever its size. One of them lends its memory to the next.
    const bool behindFirst = ahead && !kept_.empty();
    // `gone` will point at the first sheet to drop. A page made ahead goes in behind the front
    // one, so the front is counted and stepped over; otherwise the new page becomes the front and
    // every older sheet may go.
    auto gone = kept_.begin();
    size_t bytes = 0;
    if (behindFirst) bytes += (gone++)->sheet.coverage.size();
    bytes += sheet.coverage.size();
    if (behindFirst && bytes > kKeptBytes) {
        // A page made ahead that would not stay is not made.
        sheetMemory_ = std::move(sheet.coverage);
        return nullptr;
    }
    while (gone != kept_.end() && (bytes += gone->sheet.coverage.size()) <= kKeptBytes) ++gone;
    // Everything from `gone` to the end is dropped. With a limit of 100, a front sheet of 40, a
    // new one of 30 and older ones of 20 and 20, the sum runs 70, 90, 110, so only the last goes.
    while (gone != kept_.end()) {
        if (sheetMemory_.empty()) sheetMemory_ = std::move(gone->sheet.coverage);
        gone = kept_.erase(gone);
    }

    std::vector<const layout::LayoutLine*> now = LinesOf(page), lacking;
    if (first) {
        const auto later =
            std::stable_partition(now.begin(), now.end(), ShowingIn(*first, rows, sheet.height));
        // The tail must be copied before the erase below removes it. The stable partition keeps
        // both parts in the page's line order.
        lacking.assign(later, now.end());
        now.erase(later, now.end());
    }
    try {
        DrawOn(sheet, page, now);
    } catch (const std::exception& fault) {
        sheetMemory_ = std::move(sheet.coverage);
        Failed(page, fault);
        return nullptr;
    }
    // A page made ahead takes second place, so the page being read stays at the front, where it is
    // not pushed out by the next one prepared.
    return &*kept_.insert(behindFirst ? std::next(kept_.begin()) : kept_.begin(),
                          Kept{page, rows, std::move(sheet), std::move(lacking)});
}

// Draws the lacking lines that show in `shown`, or all of them without it, onto the kept sheet.
// Having nothing to draw counts as success.
bool PageDrawing::DrawLacking(Kept& kept, std::optional<RowSpan> shown) {
    std::vector<const layout::LayoutLine*> now;
    if (shown) {
        std::copy_if(kept.lacking.begin(), kept.lacking.end(), std::back_inserter(now),
                     ShowingIn(*shown, kept.rows, kept.sheet.height));
    } else {
        now = kept.lacking;
    }
    if (now.empty()) return true;
    try {
        DrawOn(kept.sheet, kept.page, now);
    } catch (const std::exception& fault) {
        Failed(kept.page, fault);
        return false;
    }
    // Struck off only after the drawing succeeded; when it throws, the lines stay noted as
    // lacking.
    std::erase_if(kept.lacking, [&](const layout::LayoutLine* line) {
        return std::find(now.begin(), now.end(), line) != now.end();
    });
    return true;
}

std::optional<PagePixels> PageDrawing::PixelsOf(const Kept& kept, std::optional<PagePixels> spare) {
    std::optional<PagePixels> pixels =
        PagePixels::Reused(std::move(spare), kept.sheet.width, kept.sheet.height);
    if (!pixels) return pixels;
    // cairo wants pending drawing finished before a surface's memory is written directly, as the
    // painting below does.
    cairo_surface_flush(pixels->Surface());
    // The bands of lines not drawn yet are left as they are: they are painted
    // when the rest is drawn, before they are ever shown.
    std::vector<RowSpan> waiting;
    for (const layout::LayoutLine* line : kept.lacking)
        waiting.push_back(BandRows(line->line, kept.rows, kept.sheet.height));
    // The sweep below needs the bands from the top down, while `lacking` need not follow that
    // order.
    std::sort(waiting.begin(), waiting.end(), [](RowSpan a, RowSpan b) { return a.top < b.top; });
    int from = 0;
    for (const RowSpan band : waiting) {
        // Paints the gap before each waiting band. With bands 120 to 180 and 170 to 240 on a page
        // of 900 rows, 0 to 120 is painted, the second band leaves no gap, and 240 to 900 follows
        // after the loop. The max keeps a band inside an earlier one from moving `from` back up.
        if (band.top > from) PaintCoverageRows(kept.sheet, {from, band.top}, *pixels);
        from = std::max(from, band.bottom);
    }
    if (from < kept.sheet.height) PaintCoverageRows(kept.sheet, {from, kept.sheet.height}, *pixels);
    return pixels;
}

// At the natural size `spare` and `first` are not used and the whole page comes back. At other
// sizes the result may have unpainted bands, which Lacks reports and DrawRest fills in on the
// sheet.
std::optional<PagePixels> PageDrawing::DayPixels(int page, int rows, std::optional<PagePixels> spare,
                                                 std::optional<RowSpan> first) {
    if (rows == kNaturalRows) {
        if (readingAhead_ && readingAhead_->page == page) {
            // Waits if the reading has not finished. A future gives its value only once, so the
            // entry is dropped and a later request for the page loads it afresh.
            std::optional<PagePixels> read = readingAhead_->pixels.get();
            readingAhead_.reset();
            return read;
        }
        return LoadPagePixels(page);
    }
    KeepOnlyZoom(rows);
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if (it->page == page && it->rows == rows) {
            // Moves the entry to the front without copying its sheet, which also makes it the last
            // to be pushed out.
            kept_.splice(kept_.begin(), kept_, it);
            if (!DrawLacking(kept_.front(), first)) return std::nullopt;
            return PixelsOf(kept_.front(), std::move(spare));
        }
    }
    const Kept* drawn = DrawAndKeep(page, rows, false, first);
    if (!drawn) return std::nullopt;
    return PixelsOf(*drawn, std::move(spare));
}

void PageDrawing::ReadAhead(int page) {
    if (readingAhead_ && readingAhead_->page == page) return;
    // Replacing a reading of another page waits for that one to end, as the future of std::async
    // does when let go.
    readingAhead_ = ReadingAhead{page, std::async(std::launch::async, LoadPagePixels, page)};
}

const PageDrawing::Kept* PageDrawing::FindKept(int page, int rows) const {
    const auto it = std::find_if(kept_.begin(), kept_.end(),
                                 [&](const Kept& k) { return k.page == page && k.rows == rows; });
    return it == kept_.end() ? nullptr : &*it;
}

PageDrawing::Kept* PageDrawing::FindKept(int page, int rows) {
    // Casting const away is sound here, because this overload is only reached through a
    // PageDrawing that is not const.
    return const_cast<Kept*>(std::as_const(*this).FindKept(page, rows));
}

bool PageDrawing::IsKept(int page, int rows) const {
    return FindKept(page, rows) != nullptr;
}

// False also when the page is not kept at this zoom, so false alone does not mean that the page
// has been drawn.
bool PageDrawing::Lacks(int page, int rows, std::optional<RowSpan> shown) const {
    const Kept* kept = FindKept(page, rows);
    if (!kept) return false;
    if (!shown) return !kept->lacking.empty();
    return std::any_of(kept->lacking.begin(), kept->lacking.end(),
                       ShowingIn(*shown, rows, kept->sheet.height));
}

// True only when lines were drawn just now; false covers a page not kept, one already whole, and a
// failure. Only the sheet changes, so pixels made from it earlier must be painted again.
bool PageDrawing::DrawRest(int page, int rows) {
    Kept* kept = FindKept(page, rows);
    return kept && !kept->lacking.empty() && DrawLacking(*kept, std::nullopt);
}

void PageDrawing::Prepare(int page, int rows) {
    if (rows == kNaturalRows || rows < 1 || !Loaded()) return;
    // The surah headings' ornament at this size, for the first page with one.
    heading_->Prepare(static_cast<double>(rows) / kNaturalRows);
    // Checked after the headings' ornament is prepared, so a neighbour beyond the first or last
    // page still gets that done.
    if (page < 1 || page > layout::kPageCount || IsKept(page, rows)) return;
    // Drawn whole, as no rows are given. The result can be ignored: a page that did not fit or
    // failed is drawn when DayPixels asks for it.
    DrawAndKeep(page, rows, true);
}

}  // namespace velmora
