// SPDX-License-Identifier: GPL-3.0-or-later
// The page area: the page in its scroll box at the zoom, in the day's or the
// night's colours, with the marked ayah brought into view, and the bar over
// its foot that names a recording that cannot be played.
#pragma once

#include <gtkmm.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "corpus/page_picture.h"
#include "mushaf/hidden_words.h"
#include "mushaf/page_drawing.h"
#include "mushaf/page_mark.h"
#include "mushaf/page_view.h"

namespace velmora {

class PageArea {
public:
    PageArea();
    ~PageArea();
    PageArea(const PageArea&) = delete;
    PageArea& operator=(const PageArea&) = delete;

    // The zoom step (1 in, -1 out) a turn of the wheel with Control asks for.
    void SetZoomWanted(std::function<void(int step)> zoomWanted) { zoomWanted_ = std::move(zoomWanted); }

    // Shows page `page` at the zoom on a display of `scale` pixels per unit,
    // unmarked. With the lines of the mark to be scrolled into view, a page
    // drawn anew is drawn first as far as the view will show it, the rest
    // right after. Throws when the page cannot be shown at all.
    void Load(int page, int scale, int firstMarkLine = 0, int lastMarkLine = 0);
    // Marks lines on the shown page.
    void Mark(const MarkedLines& lines);
    // Scrolls the marked lines into the view, as far as the page allows.
    void ScrollMarkIntoView(int firstLine, int lastLine);
    // On a zoomed page wider than its box, scrolls the start of the marked
    // ayah into the view.
    void ScrollMarkAcross();
    // Places the page in its box: centred, or scrolled where it is wider.
    void PlaceImage();
    // The box has been given `boxWidth`: the page's room follows.
    void FitLayout(int boxWidth);

    // Shows the page at `rows` rows per line, the mark kept; false while no
    // page is shown yet (the zoom is kept for the first one).
    bool SetZoom(int rows, int scale);
    int Zoom() const { return zoomRows_; }
    int PixelRows() const { return pixelRows_; }
    // The zoom that fits the page's width or its whole height to the box.
    int FitWidthZoom() const;
    int FitHeightZoom() const;

    // Shows the page in the night colours, or in the day's again, at once.
    void SetNight(bool night);
    bool Night() const { return night_; }

    bool HasPage() const { return pagePixels_.has_value(); }
    // Whether lines of the shown page are still to be drawn, after the rows
    // in view came first.
    bool LinesWaiting() const { return pagePixels_ && drawing_.Lacks(page_, pixelRows_); }
    // The shown page's pixels, whole: lines left to draw after the page came
    // up are drawn first.
    const PagePixels* Pixels();
    // The picture on the screen: the marked page itself by day, its night copy by night.
    cairo_surface_t* ShownPicture() const;
    // The words hidden for reciting from memory, drawn over the page.
    HiddenWords& Hidden() { return hidden_; }
    // Shows the page again after what is hidden changed; words only revealed
    // cost no more than their boxes.
    void HiddenChanged();
    // The page's size as shown, in the window's units.
    int ShownWidth() const;
    int ShownHeight() const;
    // Reads the picture of the page start-up will show on another core.
    void ReadAhead(int page) { drawing_.ReadAhead(page); }

    // A notice over the foot of the page, or none; with an action, a button
    // offers it and answers kNoticeAction.
    void ShowNotice(const std::string& text, const std::string& action = {});
    void HideNotice();
    static constexpr int kNoticeAction = 1;

    // Shows the page facing the marked one beside it, as the Mushaf lies
    // open, whenever the box holds both at the zoom; one page otherwise.
    void SetTwoPages(bool on);
    bool TwoPages() const { return twoPages_; }
    // The facing page shown beside the marked one, or none.
    std::optional<int> FacingShown() const;

    Gtk::Overlay PageOverlay;  // the page area, with the info bar laid over it
    Gtk::ScrolledWindow ScrollBox1;
    Gtk::Layout PageLayout;
    PageView Image1;
    // The page facing the marked one, while two pages are shown.
    PageView FacingImage;
    // Names a recording that cannot be played, over the foot of the page,
    // without interrupting: the recitation ends there, or has gone on past it.
    Gtk::InfoBar InfoBar1;
    Gtk::Label lblUnplayable;
    Gtk::Button btnNoticeAction;

private:
    // Shows page `page` as Load does, a page drawn anew drawn first as far
    // as rows `first` of its pixels when they are given.
    void LoadShowing(int page, int scale, std::optional<RowSpan> first);
    // The rows of the page's pixels the view shows where it stands now, or
    // once the marked lines are scrolled into it when they are given.
    std::optional<RowSpan> RowsToShow(int scale, int firstMarkLine, int lastMarkLine) const;
    // Puts the marked page on the screen, in the night colours when they are chosen.
    void ShowPage();
    // Draws the lines of the shown page that were left for later, and shows them.
    void DrawRestOfPage();
    // Draws the pages either side of the shown one while the program is idle.
    void PrepareNeighbours(int page, int rows);
    bool WheelTurned(const GdkEventScroll& event);
    int BoxWidth() const;
    // Shows or drops the facing page as a box `boxWidth` wide holds the
    // pair at the zoom or not; whether the pair is shown.
    bool FollowBoxWidth(int boxWidth);
    // Puts the facing page's pixels on the screen, in the night colours
    // when they are chosen.
    void ShowFacingPage();
    // Places the pair in a box `boxWidth` wide, the odd page on the right.
    void PlacePair(int boxWidth);

    Gtk::Box noticeBox_{Gtk::ORIENTATION_VERTICAL, 6};  // the notice's text, its button under it
    std::function<void(int)> zoomWanted_;
    int page_ = 0;
    std::optional<PagePixels> pagePixels_;
    // The marked page in the night colours, while they are chosen.
    Cairo::RefPtr<Cairo::ImageSurface> nightPicture_;
    bool night_ = false;
    // The colour the page box shows around the page, once one is shown.
    std::optional<std::uint32_t> shownBackground_;
    // The zoom, and the rows per line the shown pixels were made at; the
    // pages at other sizes than the pictures' are drawn there.
    int zoomRows_ = kNaturalRows;
    int pixelRows_ = kNaturalRows;
    PageDrawing drawing_;
    HiddenWords hidden_;
    cairo_surface_t* dayShown_ = nullptr;  // the day's picture as shown, hidden words painted over
    // What the page's mark covers, for showing it again at another zoom.
    std::optional<MarkedLines> shownMark_;
    sigc::connection prepareNeighbours_;
    sigc::connection drawRest_;
    double wheelZoom_ = 0;  // a touchpad's scrolling with Control not yet a zoom step
    // The page view's background, the shown page's own colour.
    Glib::RefPtr<Gtk::CssProvider> pageBackground_ = Gtk::CssProvider::create();
    bool twoPages_ = false;
    // The facing page's pixels while it is shown, the rows per line they were
    // made at, and their night copy while the night colours are chosen.
    int facingPage_ = 0;
    int facingRows_ = 0;
    std::optional<PagePixels> facingPixels_;
    // The facing page with its hidden words painted over, while any are hidden.
    std::optional<PagePixels> facingCovered_;
    Cairo::RefPtr<Cairo::ImageSurface> facingNight_;
};

}  // namespace velmora
