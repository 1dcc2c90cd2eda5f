// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/side_panel.h"

#include "corpus/reference_tables.h"
#include "mushaf/window_layout.h"
#include "translation/interface_languages.h"
#include "widgets/label_fit.h"
#include "widgets/placed_size.h"
#include "widgets/text_scale.h"

namespace velmora {
namespace {

// The heading's box above the panel's rows, and the room its text leaves at
// either side.
constexpr int kHeadingBoxWidth = 199;
constexpr int kHeadingBoxHeight = 50;
// Taken off both sides, which leaves the heading's text 199 - 2 x 2 = 195 of the box's width.
constexpr int kHeadingPadding = 2;
constexpr double kHeadingTextSize = 19;
constexpr double kSmallestHeadingTextSize = 8;
// The surah information box and the rows of its facts.
constexpr int kInfoBoxWidth = 199;
constexpr int kInfoBoxHeight = 156;
// Narrower than the box by 26, since the facts start 12 from the left of the area inside it.
constexpr int kFactWidth = 173;
// Seven rows: the six surah facts and the marked ayah's hizb and quarter;
// eight, closer together, when the range line is shown.
constexpr int kFactRowHeight = 18;
// With seven rows at this step the range line starts at 7 + 7 x 16 = 119 and ends at 133; at a
// step of 18 it would end at 147.
constexpr int kRangeFactRowHeight = 16;
constexpr double kFactTextSize = 11;
constexpr double kSmallestFactTextSize = 7;
// The room a link button leaves its caption.
constexpr int kLinkPadding = 20;
// With the padding off both sides, a caption has 152 - 2 x 20 = 112 by 20 to fit into.
constexpr int kLinkTextHeight = 20;
// A row's caption and its control.
constexpr int kCaptionWidth = 50;
constexpr int kCaptionHeight = 14;
constexpr int kControlWidth = 152;
constexpr int kBarHeight = 30;
constexpr int kButtonHeight = 21;

enum class Picture { Play, Stop, Pause };

// The three button pictures: a triangle (21 x 15), a square (17 x 17) and two bars (16 x 18).
Glib::RefPtr<Gdk::Pixbuf> DrawPicture(Picture picture) {
    // The surface is only as large as the picture, so the coordinates below hold for these sizes
    // alone; change both together.
    const int width = picture == Picture::Play ? 21 : picture == Picture::Stop ? 17 : 16;
    const int height = picture == Picture::Play ? 15 : picture == Picture::Stop ? 17 : 18;
    auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, width, height);
    auto cr = Cairo::Context::create(surface);
    cr->set_source_rgb(0.09, 0.42, 0.27);
    switch (picture) {
        case Picture::Play:
            // The tip at 7.5 is half of the height of 15, so the triangle is symmetrical, with a
            // margin of 1 above and below.
            cr->move_to(6, 1);
            cr->line_to(18, 7.5);
            cr->line_to(6, 14);
            cr->close_path();
            break;
        case Picture::Stop:
            cr->rectangle(3, 3, 11, 11);
            break;
        case Picture::Pause:
            // The bars cover 3 to 7 and 9 to 13 of the width of 16, leaving 3 free at either side
            // and 2 between them.
            cr->rectangle(3, 2, 4, 14);
            cr->rectangle(9, 2, 4, 14);
            break;
    }
    // The cases only lay down a path; this one call paints whichever was chosen.
    cr->fill();
    return Gdk::Pixbuf::create(surface, 0, 0, width, height);
}

// A button makes its child anew for every text or picture it is given, so
// each is given only when it changes; a new picture goes into the image it has.
void ShowOnButton(Gtk::Button& button, const std::string& text, const Glib::RefPtr<Gdk::Pixbuf>& picture) {
    // Setting an equal text again would still replace the button's child, and with it what was set
    // on the label inside.
    if (button.get_label() != text) button.set_label(text);
    // A button without an image gives null here, so the first call takes the else branch and makes
    // one.
    if (auto* image = dynamic_cast<Gtk::Image*>(button.get_image())) {
        // Compares the picture objects and not their pixels, so callers should pass the same
        // pixbuf each time, as ShowPlayState does with those held by the Image members.
        if (image->get_pixbuf() != picture) image->set(picture);
    } else {
        button.set_image(*Gtk::make_managed<Gtk::Image>(picture));
    }
}

// The left edge of 2 is only a starting place: ApplyPositions moves the caption sideways for the
// layout direction and keeps this top.
void PlaceCaption(Gtk::Fixed& panel, Gtk::Label& label, const char* caption, int top) {
    label.set_text(caption);
    label.set_xalign(0);
    label.set_size_request(kCaptionWidth, kCaptionHeight);
    panel.put(label, 2, top);
}

}  // namespace

SidePanel::SidePanel()
    : txtPage("Page"),
      txtSurah("Surah"),
      txtAyah("Ayah"),
      txtJuz("Juz"),
      txtReciter("Reciter"),
      txtRepeat("Repeat"),
      txtInterval("Interval"),
      TrackBar1(Gtk::ORIENTATION_HORIZONTAL) {
    // The drop-downs are made into menus just after the window's first frame
    // (TfrmMain::FormCreate): until then each holds only its choice.
    for (Selector* list : Lists()) list->HoldList();
    Panel1.set_size_request(kPanelWidth, kDesignedPanelHeight);

    SoraBox.get_style_context()->add_class("velmora-heading");
    SoraBox.add(lblSora);
    SoraBox.set_size_request(kHeadingBoxWidth, kHeadingBoxHeight);
    lblSora.set_justify(Gtk::JUSTIFY_CENTER);
    // A name too long even at the smallest size is cut in its middle, so the
    // ayah number at the end of the line still shows; each of the two lines
    // is cut on its own.
    lblSora.set_ellipsize(Pango::ELLIPSIZE_MIDDLE);
    Panel1.put(SoraBox, 5, 1);

    // Holds references, since widgets cannot be copied; the table only serves the loop below.
    struct Row {
        Gtk::Label& label;
        const char* caption;
        int labelTop;
        Gtk::Widget& control;
        int controlTop;
    };
    // Each caption starts 2 or 3 below the top of its control, to stand level with the text inside
    // it.
    const Row rows[] = {
        {lblPage, "Page:", 57, txtPage, 55},
        {lblSurah, "Surah:", 84, txtSurah, 81},
        {lblAyah, "Ayah:", 111, txtAyah, 109},
        {lblJuz, "Juz:", 138, txtJuz, 136},
        {lblReciter, "Reciter:", 166, txtReciter, 164},
        {lblRepeat, "Repeat:", 193, txtRepeat, 191},
        {lblInterval, "Interval:", 220, txtInterval, 218},
    };
    for (const Row& row : rows) {
        PlaceCaption(Panel1, row.label, row.caption, row.labelTop);
        row.control.set_size_request(kControlWidth, -1);
        Panel1.put(row.control, 52, row.controlTop);
    }
    lnkGetRecitations.set_size_request(kControlWidth, -1);
    // The same place as the reciter list (52, 164), so the two would overlap if both were shown.
    // ApplyPositions keeps them together.
    Panel1.put(lnkGetRecitations, 52, 164);
    PlaceCaption(Panel1, lblVolume, "Volume:", 248);
    TrackBar1.set_range(0, 100);
    TrackBar1.set_increments(1, 10);
    TrackBar1.set_draw_value(false);
    // Must follow set_range: a bar limits its value to its range, and a new one's range is empty,
    // so 100 would end up as 0.
    TrackBar1.set_value(100);
    TrackBar1.set_size_request(kControlWidth, kBarHeight);
    Panel1.put(TrackBar1, 52, 240);

    // These three hold the pictures, each drawn once, and ShowPlayState takes them from here for
    // the buttons.
    Image2.set(DrawPicture(Picture::Play));
    Image3.set(DrawPicture(Picture::Stop));
    Image4.set(DrawPicture(Picture::Pause));
    btnPause.set_label("Pause");
    btnPlay.set_label("Play");
    for (Gtk::Button* button : {&btnPause, &btnPlay}) {
        button->get_style_context()->add_class("player");
        // Without this the desktop's setting for images on buttons could hide the pictures.
        button->set_always_show_image(true);
    }
    btnPause.set_size_request(kPauseWidth, kButtonHeight);
    btnPlay.set_size_request(kPlayWidth, kButtonHeight);
    // Nothing plays when the panel is built, so Pause starts disabled, as does the position bar
    // below.
    btnPause.set_sensitive(false);
    Panel1.put(btnPause, 52, 277);
    Panel1.put(btnPlay, 135, 277);

    PlaceCaption(Panel1, lblPosition, "Position:", 308);
    TrackBar2.set_range(0, 9999);
    // A press places the bar itself (see TrackBar2's press handler); the trough
    // must not also page it along.
    TrackBar2.set_increments(1, 0);
    TrackBar2.set_sensitive(false);
    TrackBar2.set_size_request(kControlWidth, kBarHeight);
    Panel1.put(TrackBar2, 52, 300);

    GroupBox1.set_label("Surah info");
    GroupBox1.set_size_request(kInfoBoxWidth, kInfoBoxHeight);
    GroupBox1.add(GroupFixed);
    // Seven rows 18 apart start at 7, 25 and so on to 115; PlaceFacts repeats this start and step,
    // so change them together.
    int top = 7;
    for (Gtk::Label* label :
         {&lblSurahName, &lblSurahID, &lblAyaCount, &lblDescent, &lblSurahJuz, &lblRevelation, &lblHizb}) {
        label->set_xalign(0);
        label->set_size_request(kFactWidth, kCaptionHeight);
        label->set_ellipsize(Pango::ELLIPSIZE_END);
        GroupFixed.put(*label, 12, top);
        top += kFactRowHeight;
    }
    lblSurahName.set_text("Surah name: ");
    lblSurahID.set_text("Surah ID: 0");
    lblAyaCount.set_text("Aya Count: 0");
    lblDescent.set_text("Descent: Makki");
    lblSurahJuz.set_text("Juz: ");
    lblRevelation.set_text("Revelation order:");
    lblRange.set_xalign(0);
    lblRange.set_size_request(kFactWidth, kCaptionHeight);
    lblRange.set_ellipsize(Pango::ELLIPSIZE_END);
    // Keeps a show_all on the window from revealing the empty line; ShowRange alone shows and
    // hides it.
    lblRange.set_no_show_all(true);
    // The eighth place at the closer spacing, 7 + 7 x 16 = 119. It never moves, because ShowRange
    // closes up the other rows whenever this line is shown.
    GroupFixed.put(lblRange, 12, 7 + 7 * kRangeFactRowHeight);
    Panel1.put(GroupBox1, 5, 332);

    txtPage.SetItems(PageItems());
    txtSurah.SetItems(SurahItems());
    // The ayah list holds a single entry at first, so that the selection below has something to
    // select.
    txtAyah.SetItems({"1"});
    txtJuz.SetItems(JuzItems());
    txtRepeat.SetItems(RepeatItems());
    txtInterval.SetItems(IntervalItems());
    // The reciter list is left out, as it has been given no items here.
    for (Selector* s : {&txtPage, &txtSurah, &txtAyah, &txtJuz, &txtRepeat, &txtInterval}) s->Select(0);
    txtPage.set_tooltip_text("Select page");
    txtSurah.set_tooltip_text("Select surah");
    txtAyah.set_tooltip_text("Select ayah");
    txtJuz.set_tooltip_text("Select juz");
    txtReciter.set_tooltip_text("Select reciter");
    txtRepeat.set_tooltip_text("Repeat");
    txtInterval.set_tooltip_text("Interval");
    TrackBar1.set_tooltip_text("Set volume");
    TrackBar2.set_tooltip_text("Set position");
    btnPlay.set_tooltip_text("Play");
    btnPause.set_tooltip_text("Pause");
}

// The pointers lead to the panel's own members, so they must not outlive it. The order is that of
// the rows from top to bottom.
std::vector<Selector*> SidePanel::Lists() {
    return {&txtPage, &txtSurah, &txtAyah, &txtJuz, &txtReciter, &txtRepeat, &txtInterval};
}

// Moves the seven permanent facts to the given step: at 18 the last stands at 115, at 16 it stands
// at 103 and leaves 119 free for the range line.
void SidePanel::PlaceFacts(int rowHeight) {
    int top = 7;
    for (Gtk::Label* label :
         {&lblSurahName, &lblSurahID, &lblAyaCount, &lblDescent, &lblSurahJuz, &lblRevelation, &lblHizb}) {
        GroupFixed.move(*label, 12, top);
        top += rowHeight;
    }
}

// An empty text means no range: the line is hidden and the other facts spread out again. Otherwise
// they close up before the line appears, so it never lies over the hizb row.
void SidePanel::ShowRange(const std::string& text) {
    if (text.empty()) {
        lblRange.hide();
        lblRange.set_text("");
        PlaceFacts(kFactRowHeight);
        return;
    }
    SetFittingText(lblRange, text, kFactWidth, kRangeFactRowHeight, kFactTextSize, kSmallestFactTextSize);
    // The line may still be cut at its smallest size, so the tooltip carries the whole text.
    lblRange.set_tooltip_text(text);
    PlaceFacts(kRangeFactRowHeight);
    lblRange.show();
}

// Sets the six facts that belong to the surah. The seventh row, the hizb, is left to ShowWhere.
void SidePanel::ShowFacts(const SurahFacts& facts) {
    // A long caption or surah name is set smaller rather than cut.
    const auto show = [this](Gtk::Label& label, const std::string& text) {
        // The room and both text sizes grow by the same factor, so a text shrinks as much at one
        // scale as at another: at scale 2 it goes from 22 down to 14 instead of 11 to 7.
        SetFittingText(label, text, Scaled(kFactWidth, scale_), Scaled(kFactRowHeight, scale_),
                       kFactTextSize * scale_, kSmallestFactTextSize * scale_);
    };
    show(lblAyaCount, facts.ayaCount);
    show(lblDescent, facts.descent);
    show(lblSurahID, facts.surahId);
    show(lblSurahName, facts.surahName);
    show(lblSurahJuz, facts.surahJuz);
    show(lblRevelation, facts.revelation);
}

// Kept apart from ShowFacts so that the row can follow the marked ayah without the surah's facts
// being set again.
void SidePanel::ShowWhere(const std::string& text) {
    SetFittingText(lblHizb, text, kFactWidth, kFactRowHeight, kFactTextSize, kSmallestFactTextSize);
}

// The text starts at size 19 and may shrink to 8, both times the scale, to fit 195 by 50; what is
// still too long is cut in the middle by the label.
void SidePanel::ShowHeading(const std::string& text) {
    SetFittingText(lblSora, text, Scaled(kHeadingBoxWidth - 2 * kHeadingPadding, scale_),
                   Scaled(kHeadingBoxHeight, scale_), kHeadingTextSize * scale_,
                   kSmallestHeadingTextSize * scale_);
}

// Text sizes are worked out from scale_ when a Show method runs, and none is run here, so texts
// that depend on the scale have to be given again after a change.
void SidePanel::SetScale(double scale) {
    scale_ = scale;
    Panel1.SetScale(scale);
    GroupFixed.SetScale(scale);
}

// The order matters: the captions go in first, then their widths are measured and shared out, and
// only then can the buttons be placed.
void SidePanel::ShowPlayState(const std::string& play, const std::string& pause, bool playing, bool paused) {
    // The picture shows what a press will do: Stop while playing, Play otherwise. In the same way
    // the pause button below shows Play while paused.
    ShowOnButton(btnPlay, play, (playing ? Image3 : Image2).get_pixbuf());
    btnPlay.set_tooltip_text(play);
    ShowOnButton(btnPause, pause, (paused ? Image2 : Image4).get_pixbuf());
    btnPause.set_tooltip_text(pause);
    // The buttons made new labels for their texts.
    LetCaptionsBeCut(btnPlay);
    LetCaptionsBeCut(btnPause);
    // What each caption needs is measured without the width it was given,
    // which a button never asks for less than.
    const auto needs = [](Gtk::Button& button) {
        // This leaves the button without a width of its own, so both widths must be set again once
        // the shares are known.
        button.set_size_request(-1, kButtonHeight);
        int minimum = 0, natural = 0;
        button.get_preferred_width(minimum, natural);
        // The natural width has room for the whole caption, while the minimum may be that of a cut
        // one.
        return natural;
    };
    const PlayButtonWidths widths = SharePlayButtons(needs(btnPause), needs(btnPlay));
    btnPause.set_size_request(widths.pause, kButtonHeight);
    btnPlay.set_size_request(widths.play, kButtonHeight);
    // Kept because ApplyPositions also calls PlaceButtons, without measuring the captions again.
    buttonGap_ = widths.gap;
    PlaceButtons();
}

// Starts from the position bar's left edge, so that bar must already be in its place. Play follows
// Pause by its width and the gap: with Pause at 52, a width of 80 and a gap of 3, Play stands at
// 135. The tops are read back and stay as they were.
void SidePanel::PlaceButtons() {
    const auto top = [this](Gtk::Widget& w) { return Panel1.child_property_y(w).get_value(); };
    const int pauseWidth = PlacedWidth(btnPause);
    const PlayButtonLefts buttons =
        PlayButtonPositions(Panel1.child_property_x(TrackBar2).get_value(), pauseWidth);
    Panel1.move(btnPause, buttons.pause, top(btnPause));
    Panel1.move(btnPlay, buttons.pause + pauseWidth + buttonGap_, top(btnPlay));
}

void SidePanel::SetDark(bool dark) {
    const Glib::RefPtr<Gtk::StyleContext> heading = SoraBox.get_style_context();
    // The style class itself is the record of the current state, so a call that changes nothing
    // ends here.
    if (dark == heading->has_class("dark")) return;
    if (dark) {
        heading->add_class("dark");
    } else {
        heading->remove_class("dark");
    }
}

void SidePanel::ShowGetRecitations(const std::string& caption, const std::string& hint) {
    lnkGetRecitations.set_label(caption);
    // Fetched only after set_label, which may have put a new label into the button; a child of
    // another kind is left unfitted.
    if (auto* label = dynamic_cast<Gtk::Label*>(lnkGetRecitations.get_child())) {
        SetFittingText(*label, caption, Scaled(kControlWidth - 2 * kLinkPadding, scale_),
                       Scaled(kLinkTextHeight, scale_), kFactTextSize * scale_,
                       kSmallestFactTextSize * scale_);
    }
    lnkGetRecitations.set_tooltip_text(hint);
}

// Moves captions and controls sideways only, for the given direction; each keeps its top from the
// constructor. It is needed again when a caption's width changes, since that width enters the
// calculation.
void SidePanel::ApplyPositions(std::string_view layoutDirection) {
    const std::pair<Gtk::Label*, Gtk::Widget*> rows[] = {
        {&lblPage, &txtPage},         {&lblSurah, &txtSurah},     {&lblAyah, &txtAyah},
        {&lblJuz, &txtJuz},           {&lblReciter, &txtReciter}, {&lblRepeat, &txtRepeat},
        {&lblInterval, &txtInterval}, {&lblVolume, &TrackBar1},   {&lblPosition, &TrackBar2},
    };
    const auto top = [this](Gtk::Widget& w) { return Panel1.child_property_y(w).get_value(); };
    for (const auto& [label, control] : rows) {
        const PanelRowLefts lefts = PanelRowPositions(layoutDirection, kPanelWidth, PlacedWidth(*label));
        Panel1.move(*label, lefts.label, top(*label));
        Panel1.move(*control, lefts.control, top(*control));
    }
    // After the loop, since the buttons take their left edge from the position bar, which the last
    // row has just moved.
    PlaceButtons();
    // The link takes the reciter list's new place, so this too has to follow the loop.
    Panel1.move(lnkGetRecitations, Panel1.child_property_x(txtReciter).get_value(), top(txtReciter));
}

}  // namespace velmora
