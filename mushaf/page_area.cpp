// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/page_area.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>

#include "mushaf/night_palette.h"
#include "mushaf/page_pair.h"
#include "mushaf/window_layout.h"
#include "widgets/error_report.h"
#include "widgets/placed_size.h"

namespace velmora {
namespace {

// Scrolls to position, kept within the scroller's range.
void ScrollWithin(const Glib::RefPtr<Gtk::Adjustment>& scroll, double position) {
    scroll->set_value(
        std::clamp(position, scroll->get_lower(),
                   std::max(scroll->get_lower(), scroll->get_upper() - scroll->get_page_size())));
}

// The night palette's copy of a day picture, made in `night`, which is kept
// from one call to the next while the size stays; `night` is emptied by day.
cairo_surface_t* InPalette(cairo_surface_t* day, bool nightPalette,
                           Cairo::RefPtr<Cairo::ImageSurface>& night) {
    if (!nightPalette) {
        night.clear();
        return day;
    }
    const int width = cairo_image_surface_get_width(day), height = cairo_image_surface_get_height(day);
    if (!night || night->get_width() != width || night->get_height() != height) {
        night = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, width, height);
    }
    cairo_surface_flush(day);
    night->flush();
    PaintNight(
        PixelView{cairo_image_surface_get_data(day), width, height, cairo_image_surface_get_stride(day)},
        PixelView{night->get_data(), width, height, night->get_stride()});
    night->mark_dirty();
    return night->cobj();
}

}  // namespace

PageArea::PageArea() {
    // Laid over the page rather than above it: the window's rows keep their
    // places, and the panel is not pushed out of the window.
    PageOverlay.add_overlay(InfoBar1);
    InfoBar1.set_valign(Gtk::ALIGN_END);
    InfoBar1.set_message_type(Gtk::MESSAGE_WARNING);
    InfoBar1.set_show_close_button(true);
    lblUnplayable.set_xalign(0);
    lblUnplayable.set_line_wrap(true);
    lblUnplayable.set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
    lblUnplayable.set_selectable(true);
    // The button under the text, not beside it: the text keeps the bar's
    // width, and the button its whole caption in every language.
    btnNoticeAction.set_halign(Gtk::ALIGN_END);
    btnNoticeAction.signal_clicked().connect([this] { InfoBar1.response(kNoticeAction); });
    noticeBox_.pack_start(lblUnplayable, Gtk::PACK_SHRINK);
    noticeBox_.pack_start(btnNoticeAction, Gtk::PACK_SHRINK);
    dynamic_cast<Gtk::Container*>(InfoBar1.get_content_area())->add(noticeBox_);

    ScrollBox1.set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
    ScrollBox1.get_style_context()->add_provider(pageBackground_, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    ScrollBox1.add(PageLayout);
    PageLayout.put(Image1, 0, 0);
    PageLayout.put(FacingImage, 0, 0);
    FacingImage.set_no_show_all(true);
    PageOverlay.add(ScrollBox1);
    ScrollBox1.set_size_request(kDesignedPageAreaWidth, kDesignedPageAreaHeight);

    // Control and the wheel zoom the page instead of scrolling it.
    ScrollBox1.add_events(Gdk::SCROLL_MASK | Gdk::SMOOTH_SCROLL_MASK);
    ScrollBox1.signal_scroll_event().connect([this](GdkEventScroll* event) { return WheelTurned(*event); },
                                             false);
}

PageArea::~PageArea() {
    prepareNeighbours_.disconnect();
    drawRest_.disconnect();
}

bool PageArea::WheelTurned(const GdkEventScroll& event) {
    if ((event.state & GDK_CONTROL_MASK) == 0) return false;
    int step = 0;
    if (event.direction == GDK_SCROLL_UP) step = 1;
    if (event.direction == GDK_SCROLL_DOWN) step = -1;
    if (event.direction == GDK_SCROLL_SMOOTH) {
        // A touchpad scrolls in small amounts: a step each whole unit, as a
        // wheel's notch gives.
        wheelZoom_ -= event.delta_y;
        if (wheelZoom_ >= 1 || wheelZoom_ <= -1) {
            step = wheelZoom_ > 0 ? 1 : -1;
            wheelZoom_ = 0;
        }
    }
    if (step != 0 && zoomWanted_) zoomWanted_(step);
    return true;
}

int PageArea::BoxWidth() const {
    return ScrollBox1.get_allocated_width() > 1 ? ScrollBox1.get_allocated_width() : kDesignedPageAreaWidth;
}

std::optional<RowSpan> PageArea::RowsToShow(int scale, int firstMarkLine, int lastMarkLine) const {
    const int viewHeight = PlacedHeight(ScrollBox1);
    const int now = static_cast<int>(ScrollBox1.get_vadjustment()->get_value());
    const int top =
        firstMarkLine > 0
            ? std::max(ScrollToShow(now, viewHeight, firstMarkLine, lastMarkLine, zoomRows_).value_or(now), 0)
            : std::max(now, 0);
    return RowSpan{top * scale, (top + viewHeight) * scale};
}

void PageArea::Load(int page, int scale, int firstMarkLine, int lastMarkLine) {
    LoadShowing(page, scale,
                firstMarkLine > 0 ? RowsToShow(scale, firstMarkLine, lastMarkLine) : std::nullopt);
}

void PageArea::LoadShowing(int page, int scale, std::optional<RowSpan> first) {
    page_ = page;
    // At the natural size on an ordinary display this is the picture itself;
    // otherwise the page drawn at the size of the display's pixels.
    int rows = zoomRows_ * scale;
    // The page shown until now lends its memory to the new one.
    Image1.SetPicture(nullptr);
    std::optional<PagePixels> pixels = drawing_.DayPixels(page, rows, std::move(pagePixels_), first);
    pagePixels_.reset();
    if (!pixels && rows != kNaturalRows) {
        // Drawing failed (it said why): the picture, enlarged, still shows the page.
        rows = kNaturalRows;
        pixels = LoadPagePixels(page);
    }
    if (!pixels)
        throw std::runtime_error("The picture of page " + std::to_string(page) + " cannot be loaded.");
    pagePixels_ = std::move(pixels);
    pixelRows_ = rows;
    shownMark_.reset();
    drawRest_.disconnect();
    if (drawing_.Lacks(page, rows)) {
        // The rest of the page right after it is shown, and at once should
        // the view come to rows not drawn yet before that.
        Image1.SetBeforePaint([this](int top, int bottom) {
            if (drawing_.Lacks(page_, pixelRows_, RowSpan{top, bottom})) DrawRestOfPage();
        });
        drawRest_ = Glib::signal_idle().connect(
            [this] {
                Guarded([this] { DrawRestOfPage(); });
                return false;
            },
            Glib::PRIORITY_DEFAULT_IDLE);
    }
    PrepareNeighbours(page, rows);
    ShowPage();
    FollowBoxWidth(BoxWidth());
    PageLayout.set_size(std::max(ShownWidth(), ScrollBox1.get_allocated_width()), ShownHeight());
    PlaceImage();
}

const PagePixels* PageArea::Pixels() {
    if (pagePixels_ && drawing_.Lacks(page_, pixelRows_)) DrawRestOfPage();
    return pagePixels_ ? &*pagePixels_ : nullptr;
}

void PageArea::DrawRestOfPage() {
    drawRest_.disconnect();
    if (!pagePixels_ || !drawing_.DrawRest(page_, pixelRows_)) return;
    // The whole page again in the same memory, marked as it was.
    pagePixels_ = drawing_.DayPixels(page_, pixelRows_, std::move(pagePixels_));
    if (!pagePixels_) {
        Image1.SetPicture(nullptr);
        return;
    }
    if (const std::optional<MarkedLines> mark = shownMark_) {
        Mark(*mark);
    } else {
        ShowPage();
    }
}

void PageArea::PrepareNeighbours(int page, int rows) {
    prepareNeighbours_.disconnect();
    if (rows == kNaturalRows || !drawing_.Loaded()) return;
    // One page a turn of the idle loop. The next page comes last, so that
    // where only two pages fit the budget it is the one kept: reading and the
    // recitation go forward.
    prepareNeighbours_ = Glib::signal_idle().connect(
        [this, page, rows, step = -1]() mutable {
            drawing_.Prepare(page + step, rows);
            step = step == -1 ? 1 : 0;
            return step != 0;
        },
        Glib::PRIORITY_LOW);
}

void PageArea::ShowPage() {
    if (!pagePixels_) return;
    cairo_surface_t* shown = hidden_.Cover(*pagePixels_, page_, pixelRows_);
    dayShown_ = shown;
    shown = InPalette(shown, night_, nightPicture_);
    Image1.SetPicture(shown, pixelRows_, zoomRows_);
    // The box around a narrower page shows the page's own background, pixel (1, 1).
    // The scroller paints it, as the layout inside draws only its children. The
    // rule names the scroller's own node: its edge shades, drawn over the page
    // while there is more to scroll to, must stay clear.
    std::uint32_t background = 0;
    std::memcpy(&background, cairo_image_surface_get_data(shown) + cairo_image_surface_get_stride(shown) + 4,
                sizeof background);
    if (background == shownBackground_) return;
    shownBackground_ = background;
    pageBackground_->load_from_data(
        Glib::ustring::compose("scrolledwindow { background-color: rgb(%1,%2,%3); }",
                               (background >> 16) & 0xFF, (background >> 8) & 0xFF, background & 0xFF));
}

void PageArea::HiddenChanged() {
    if (!pagePixels_) return;
    ShowFacingPage();
    const std::optional<RowSpan> rows = hidden_.Uncover(*pagePixels_, page_, pixelRows_);
    if (!rows || (night_ && !nightPicture_)) {
        ShowPage();
        return;
    }
    if (rows->top >= rows->bottom) return;
    if (night_) {
        const int width = pagePixels_->Width(), stride = cairo_image_surface_get_stride(dayShown_);
        nightPicture_->flush();
        PaintNight(
            PixelView{cairo_image_surface_get_data(dayShown_) + static_cast<size_t>(rows->top) * stride,
                      width, rows->bottom - rows->top, stride},
            PixelView{
                nightPicture_->get_data() + static_cast<size_t>(rows->top) * nightPicture_->get_stride(),
                width, rows->bottom - rows->top, nightPicture_->get_stride()});
        nightPicture_->mark_dirty();
    }
    Image1.queue_draw();
}

cairo_surface_t* PageArea::ShownPicture() const {
    if (nightPicture_) return nightPicture_->cobj();
    return pagePixels_ ? dayShown_ : nullptr;
}

void PageArea::Mark(const MarkedLines& lines) {
    if (!pagePixels_) return;
    cairo_surface_flush(pagePixels_->Surface());
    shownMark_ = lines;
    ColorLines(
        PixelView{pagePixels_->Data(), pagePixels_->Width(), pagePixels_->Height(), pagePixels_->Stride()},
        *shownMark_, pixelRows_);
    pagePixels_->MarkDirty();
    ShowPage();
    ShowFacingPage();
}

void PageArea::SetNight(bool night) {
    night_ = night;
    ShowPage();
    ShowFacingPage();
}

void PageArea::ScrollMarkIntoView(int firstLine, int lastLine) {
    const Glib::RefPtr<Gtk::Adjustment> vertical = ScrollBox1.get_vadjustment();
    // The page was just resized, and the view may just have been given a new
    // height that the toolkit applies only at the next allocation (the
    // translation area shown at start-up): the scroll range learns both now,
    // so that the lines come into the view as it will be.
    const int viewHeight = PlacedHeight(ScrollBox1);
    vertical->set_upper(std::max<double>(vertical->get_upper(), pagePixels_ ? ShownHeight() : 0));
    vertical->set_page_size(viewHeight);
    if (const std::optional<int> position = ScrollToShow(static_cast<int>(vertical->get_value()), viewHeight,
                                                         firstLine, lastLine, zoomRows_)) {
        ScrollWithin(vertical, *position);
    }
}

void PageArea::ScrollMarkAcross() {
    // The natural page is placed as it always was, centred.
    if (zoomRows_ == kNaturalRows || !shownMark_) return;
    const Glib::RefPtr<Gtk::Adjustment> horizontal = ScrollBox1.get_hadjustment();
    const int viewWidth =
        ScrollBox1.get_allocated_width() > 1 ? ScrollBox1.get_allocated_width() : PlacedWidth(ScrollBox1);
    horizontal->set_upper(std::max<double>(horizontal->get_upper(), ShownWidth()));
    horizontal->set_page_size(viewWidth);
    if (const std::optional<int> position = ScrollAcrossToShow(static_cast<int>(horizontal->get_value()),
                                                               viewWidth, *shownMark_, zoomRows_)) {
        ScrollWithin(horizontal, *position);
    }
}

int PageArea::ShownWidth() const {
    return pagePixels_ ? static_cast<int>(ShownLength(pagePixels_->Width(), pixelRows_, zoomRows_)) : 0;
}

int PageArea::ShownHeight() const {
    return pagePixels_ ? static_cast<int>(ShownLength(pagePixels_->Height(), pixelRows_, zoomRows_)) : 0;
}

bool PageArea::SetZoom(int rows, int scale) {
    zoomRows_ = std::clamp(rows, kSmallestRows, kLargestRows);
    if (!pagePixels_) return false;
    // The page is made again at the new size and marked as before; the
    // share of the page scrolled past stays where it was.
    const Glib::RefPtr<Gtk::Adjustment> vertical = ScrollBox1.get_vadjustment();
    const double oldHeight = std::max(ShownHeight(), 1);
    const double share = vertical->get_value() / oldHeight;
    const std::optional<MarkedLines> mark = shownMark_;
    // The rows the view will show at the new zoom are drawn first, as for a
    // page change: those where the mark will be scrolled to, or where the
    // view stands.
    LoadShowing(page_, scale, RowsToShow(scale, mark ? mark->firstLine : 0, mark ? mark->lastLine : 0));
    if (mark) Mark(*mark);
    vertical->set_upper(std::max<double>(ShownHeight(), PlacedHeight(ScrollBox1)));
    vertical->set_page_size(PlacedHeight(ScrollBox1));
    ScrollWithin(vertical, share * ShownHeight());
    if (mark) ScrollMarkIntoView(mark->firstLine, mark->lastLine);
    return true;
}

int PageArea::FitWidthZoom() const {
    const int picture = pagePixels_ ? static_cast<int>(PictureEdge(pagePixels_->Width(), pixelRows_)) : 0;
    if (twoPages_ && picture > 0) {
        // The pair fills the width where the box holds it at all.
        const int pair = FitPairWidth(BoxWidth(), picture);
        if (PairFits(BoxWidth(), static_cast<int>(ScaledEdge(picture, pair)))) return pair;
    }
    return FitWidth(BoxWidth(), picture);
}

int PageArea::FitHeightZoom() const {
    const int height = FitHeight(ScrollBox1.get_allocated_height() > 1 ? ScrollBox1.get_allocated_height()
                                                                       : PlacedHeight(ScrollBox1));
    const int picture = pagePixels_ ? static_cast<int>(PictureEdge(pagePixels_->Width(), pixelRows_)) : 0;
    if (twoPages_ && picture > 0) {
        // The whole pair in view: no larger than the box's width holds it.
        const int pair = FitPairWidth(BoxWidth(), picture);
        if (PairFits(BoxWidth(), static_cast<int>(ScaledEdge(picture, pair)))) return std::min(height, pair);
    }
    return height;
}

void PageArea::PlaceImage() {
    if (facingPixels_) {
        PlacePair(BoxWidth());
        return;
    }
    const int left = PageLeftEdge(BoxWidth(), ShownWidth());
    // The layout cannot place a child left of its origin: scroll it instead.
    // A zoomed page keeps where it was scrolled to, the mark's start in view.
    PageLayout.move(Image1, std::max(left, 0), 0);
    if (left < 0 && zoomRows_ == kNaturalRows) ScrollBox1.get_hadjustment()->set_value(-left);
}

void PageArea::FitLayout(int boxWidth) {
    if (FollowBoxWidth(boxWidth)) {
        PlacePair(boxWidth);
        return;
    }
    if (pagePixels_) PageLayout.set_size(std::max(ShownWidth(), boxWidth), ShownHeight());
    PageLayout.move(Image1, std::max(PageLeftEdge(boxWidth, ShownWidth()), 0), 0);
}

void PageArea::ShowNotice(const std::string& text, const std::string& action) {
    lblUnplayable.set_text(text);
    btnNoticeAction.set_label(action);
    btnNoticeAction.set_visible(!action.empty());
    InfoBar1.show();
}

void PageArea::HideNotice() {
    InfoBar1.hide();
}

void PageArea::SetTwoPages(bool on) {
    twoPages_ = on;
    FitLayout(BoxWidth());
}

std::optional<int> PageArea::FacingShown() const {
    return facingPixels_ ? std::optional<int>(facingPage_) : std::nullopt;
}

bool PageArea::FollowBoxWidth(int boxWidth) {
    const std::optional<int> facing = FacingPage(page_);
    if (!twoPages_ || !pagePixels_ || !facing || !PairFits(boxWidth, ShownWidth())) {
        if (facingPixels_) {
            FacingImage.SetPicture(nullptr);
            FacingImage.hide();
            facingPixels_.reset();
            facingCovered_.reset();
            facingNight_.clear();
        }
        return false;
    }
    // Another ayah marked on the same pair leaves the facing page as it is.
    if (facingPixels_ && facingPage_ == *facing && facingRows_ == pixelRows_) return true;
    // The facing page drawn now is the one most recently kept: the marked
    // page is finished first, as a large zoom's memory may not keep both.
    if (drawing_.Lacks(page_, pixelRows_)) DrawRestOfPage();
    FacingImage.SetPicture(nullptr);
    std::optional<PagePixels> pixels = drawing_.DayPixels(*facing, pixelRows_, std::move(facingPixels_));
    facingPixels_.reset();
    if (!pixels) {
        // Drawing failed (it said why): the marked page is shown alone.
        FacingImage.hide();
        return false;
    }
    facingPixels_ = std::move(pixels);
    facingPage_ = *facing;
    facingRows_ = pixelRows_;
    ShowFacingPage();
    FacingImage.show();
    return true;
}

void PageArea::ShowFacingPage() {
    if (!facingPixels_) return;
    cairo_surface_t* shown = facingPixels_->Surface();
    // The words hidden for reciting from memory stay hidden on the facing
    // page too: the page after the marked one must not give them away.
    const std::span<const WordBox> boxes = HiddenWords::BoxesOf(facingPage_);
    if (hidden_.Text().HidesAny(boxes)) {
        facingCovered_ = facingPixels_->Copy(std::move(facingCovered_));
        if (facingCovered_) {
            cairo_surface_flush(facingCovered_->Surface());
            PaintHiddenWords(PixelView{facingCovered_->Data(), facingCovered_->Width(),
                                       facingCovered_->Height(), facingCovered_->Stride()},
                             boxes, hidden_.Text(), facingRows_);
            facingCovered_->MarkDirty();
            shown = facingCovered_->Surface();
        }
    }
    shown = InPalette(shown, night_, facingNight_);
    FacingImage.SetPicture(shown, facingRows_, zoomRows_);
}

void PageArea::PlacePair(int boxWidth) {
    const int width = ShownWidth();
    const PairEdges edges = PairLeftEdges(boxWidth, width);
    // The odd page lies on the right in every language, as in the print.
    const bool markedOnRight = page_ == RightHandPage(page_);
    PageLayout.set_size(std::max(PairWidth(width), boxWidth), ShownHeight());
    PageLayout.move(Image1, std::max(markedOnRight ? edges.right : edges.left, 0), 0);
    PageLayout.move(FacingImage, std::max(markedOnRight ? edges.left : edges.right, 0), 0);
}

}  // namespace velmora
