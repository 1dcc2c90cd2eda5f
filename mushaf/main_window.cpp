// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include <glib.h>

#include <cmath>
#include <cstring>
#include <iostream>
#include <map>
#include <set>

#include "corpus/reference_tables.h"
#include "download/recitation_catalogue.h"
#include "download/recitations_window.h"
#include "mushaf/about_window.h"
#include "widgets/error_report.h"
#include "widgets/label_fit.h"
#include "mushaf/night_palette.h"
#include "mushaf/page_click.h"
#include "mushaf/page_mark.h"
#include "mushaf/shortcuts.h"
#include "mushaf/surah_panel.h"
#include "mushaf/window_layout.h"
#include "common/work_folder.h"
#include "player/audio_library.h"
#include "player/reciters.h"
#include "player/sound_library.h"
#include "player/translation_chooser.h"
#include "search/search_window.h"
#include "translation/written_translation.h"

namespace velmora {
namespace {

// The shipped catalogue of recitations: beside the program in a ready-to-run
// folder, in the shared data folder once installed.
std::string ShippedCataloguePath() {
    const std::string installed = InstalledDataFolder(VELMORA_SHARED_FROM_PROGRAM);
    gchar* exe = g_file_read_link("/proc/self/exe", nullptr);
    gchar* dir = exe != nullptr ? g_path_get_dirname(exe) : g_strdup(".");
    const std::string beside = std::string(dir) + "/" + std::string(kCatalogueFileName);
    g_free(dir);
    g_free(exe);
    if (g_file_test(beside.c_str(), G_FILE_TEST_IS_REGULAR) || installed.empty()) return beside;
    return installed + "/" + std::string(kCatalogueFileName);
}

// Scrolls to position, kept within the scroller's range.
void ScrollWithin(const Glib::RefPtr<Gtk::Adjustment>& scroll, double position) {
    scroll->set_value(std::clamp(position, scroll->get_lower(),
                                 std::max(scroll->get_lower(), scroll->get_upper() - scroll->get_page_size())));
}

// "&File" becomes "_File": the toolkit's access-key marker.
Glib::ustring Mnemonic(std::string_view caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        const char c = caption[i];
        if (c == '_') {
            out += "__";
        } else if (c == '&' && i + 1 < caption.size() && caption[i + 1] == '&') {
            out += '&';
            ++i;
        } else if (c == '&') {
            out += '_';
        } else {
            out += c;
        }
    }
    return out;
}

void SetCaption(Gtk::MenuItem& item, std::string_view caption) {
    item.set_label(Mnemonic(caption));
    item.set_use_underline(true);
}

// A button makes its child anew for every text or picture it is given, so
// each is given only when it changes; a new picture goes into the image it has.
void ShowOnButton(Gtk::Button& button, const std::string& text, const Glib::RefPtr<Gdk::Pixbuf>& picture) {
    if (button.get_label() != text) button.set_label(text);
    if (auto* image = dynamic_cast<Gtk::Image*>(button.get_image())) {
        if (image->get_pixbuf() != picture) image->set(picture);
    } else {
        button.set_image(*Gtk::make_managed<Gtk::Image>(picture));
    }
}

// Shows a menu item's keyboard shortcut beside its caption. The window
// handles the keys itself (FormKeyPress), so that they work whatever control
// has the focus; this is only what the menu tells the reader.
void ShowShortcut(Gtk::MenuItem& item, guint key, Gdk::ModifierType modifiers = Gdk::ModifierType(0)) {
    if (auto* label = dynamic_cast<Gtk::AccelLabel*>(item.get_child())) label->set_accel(key, modifiers);
}

// A text with "%1" in it, the value put in its place.
std::string WithValue(const std::string& text, const std::string& value) {
    const size_t at = text.find("%1");
    if (at == std::string::npos) return text;
    return text.substr(0, at) + value + text.substr(at + 2);
}

// The heading's box above the panel's rows, and the room its text leaves at
// either side.
constexpr int kHeadingBoxWidth = 199;
constexpr int kHeadingBoxHeight = 50;
constexpr int kHeadingPadding = 2;
constexpr double kHeadingTextSize = 19;
constexpr double kSmallestHeadingTextSize = 8;
// The rows of the surah facts in the information box.
constexpr int kFactWidth = 173;
constexpr int kFactRowHeight = 21;
constexpr double kFactTextSize = 11;
constexpr double kSmallestFactTextSize = 7;

// A hint that shows a whole name from a user's file stops somewhere.
constexpr std::size_t kLongestHint = 1000;

// What each caption of the translation row may take of the page area's width
// beside its selector and the gaps between them.
constexpr int kRowCaptionRoom = 100;

// The designed look: small Tahoma-like text and compact rows, so that the
// panel's rows keep their designed spacing. The drop-downs' arrow is the
// program's own picture, in the text's colour: the theme's would have the
// toolkit read the icon theme's whole index, hundreds of folders, before the
// first frame.
constexpr const char* kStyle = R"css(
window.velmora-main, window.velmora-main * { font-family: Tahoma, "DejaVu Sans", sans-serif; font-size: 11px; }
window.velmora-about, window.velmora-about * { font-family: Tahoma, "DejaVu Sans", sans-serif; font-size: 11px; }
window.velmora-main combobox button { min-height: 0; padding-top: 1px; padding-bottom: 1px; }
combobox.velmora-list { -GtkComboBox-appears-as-list: true; }
combobox arrow {
  -gtk-icon-source: none;
  background-image: -gtk-recolor(url("resource:///velmora/UI/drop-down.symbolic.png"));
  background-size: 16px 16px;
  background-repeat: no-repeat;
  background-position: left center;
}
window.velmora-main button.player { min-height: 0; padding: 0 4px; }
window.velmora-main scale { min-height: 0; padding-top: 0; padding-bottom: 0; }
.velmora-heading { background-color: rgb(140, 232, 164); }
.velmora-heading label { font-size: 19px; }
.velmora-heading.dark { background-color: rgb(28, 70, 42); }
.velmora-heading.dark label { color: rgb(230, 226, 212); }
)css";

int ToInt(const std::string& text) { return LineNumber(text); }

// The height and width a child of a Gtk::Fixed gets at the next allocation:
// its minimum, which a size request raises. Unlike the allocated size it
// already knows what the last placing asked for; and a caption cut with "…"
// takes no more than its room, however long its whole text.
int PlacedHeight(const Gtk::Widget& widget) {
    int minimum = 0, natural = 0;
    widget.get_preferred_height(minimum, natural);
    return minimum;
}

int PlacedWidth(const Gtk::Widget& widget) {
    int minimum = 0, natural = 0;
    widget.get_preferred_width(minimum, natural);
    return minimum;
}

enum class Picture { Play, Stop, Pause };

// The three button pictures: a triangle (21 x 15), a square (17 x 17) and two bars (16 x 18).
Glib::RefPtr<Gdk::Pixbuf> DrawPicture(Picture picture) {
    const int width = picture == Picture::Play ? 21 : picture == Picture::Stop ? 17 : 16;
    const int height = picture == Picture::Play ? 15 : picture == Picture::Stop ? 17 : 18;
    auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, width, height);
    auto cr = Cairo::Context::create(surface);
    cr->set_source_rgb(0.09, 0.42, 0.27);
    switch (picture) {
        case Picture::Play:
            cr->move_to(6, 1);
            cr->line_to(18, 7.5);
            cr->line_to(6, 14);
            cr->close_path();
            break;
        case Picture::Stop:
            cr->rectangle(3, 3, 11, 11);
            break;
        case Picture::Pause:
            cr->rectangle(3, 2, 4, 14);
            cr->rectangle(9, 2, 4, 14);
            break;
    }
    cr->fill();
    return Gdk::Pixbuf::create(surface, 0, 0, width, height);
}

}  // namespace

// The position bar follows playback in steps of this many pixels: each move
// costs a redraw of the bar, and a step of two is still a steady glide.
constexpr int kBarStep = 2;

// The window as the player sees it.
class MainPlayerView : public PlayerView {
public:
    explicit MainPlayerView(TfrmMain& w) : w_(w) {}
    void ColorAyah(int surah, int ayah, bool basmala) override { w_.ColorAyah(surah, ayah, 0, basmala, true); }
    void ShowPlayState(bool playing, bool paused) override { w_.ShowPlayState(playing, paused); }
    void SetPauseEnabled(bool enabled) override {
        w_.btnPause.set_sensitive(enabled);
        w_.Pause1.set_sensitive(enabled);
    }
    void SetBarEnabled(bool enabled) override { w_.TrackBar2.set_sensitive(enabled); }
    void SetBarMaximum(int maximum) override {
        w_.TrackBar2.set_range(0, std::max(maximum, 1));
        w_.MediaChanged();  // a new item, with its own length
    }
    // Near an item's end the timer reports the position every millisecond;
    // redrawing the bar that often costs more than the whole recitation. While the bar follows
    // playback it is moved when the change is kBarStep pixels and at most twenty
    // times a second (at once for 0 and the ends), while the exact position is
    // kept for the seek. A place the user pressed is shown at once: the next
    // press may come within the same twentieth of a second, and the bar must
    // show where the release will seek.
    void SetBarPosition(int position) override {
        const Glib::RefPtr<Gtk::Adjustment> bar = w_.TrackBar2.get_adjustment();
        const int clamped = std::clamp(position, static_cast<int>(bar->get_lower()), static_cast<int>(bar->get_upper()));
        exact_ = clamped;
        const double range = bar->get_upper() - bar->get_lower();
        const double step = kBarStep * range / std::max(1, w_.TrackBar2.get_allocated_width() - 22);
        const gint64 now = g_get_monotonic_time();
        const bool edge = clamped == bar->get_lower() || clamped == bar->get_upper();
        const bool chosen = !w_.State().BarFollowsPlayback;
        if (chosen || edge || (std::abs(clamped - bar->get_value()) >= step && now - lastMove_ >= 50000)) {
            lastMove_ = now;
            shown_ = clamped;
            w_.TrackBar2.set_value(clamped);
        }
    }
    int BarPosition() const override {
        const int shown = static_cast<int>(w_.TrackBar2.get_value());
        // The user has moved the bar since it was last set: that is the position.
        return shown == shown_ ? exact_ : shown;
    }
    void ResetPositionLabel() override { w_.lblPosition.set_text(w_.TranslateText("Position:")); }
    void SetTimerEnabled(bool enabled) override { w_.SetTimerEnabled(enabled); }
    void ShowUnplayable(const std::string& path) override { w_.ShowUnplayable(path); }
    void HideUnplayable() override {
        w_.unplayableFile_.clear();
        w_.InfoBar1.hide();
    }
    int VolumePosition() const override { return static_cast<int>(w_.TrackBar1.get_value()); }
    void WaitRound() override {
        g_usleep(10000);
        while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
    }
    bool FileExists(const std::string& path) const override {
        return g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR);
    }
    bool FolderExists(const std::string& path) const override {
        return g_file_test(path.c_str(), G_FILE_TEST_IS_DIR);
    }

private:
    TfrmMain& w_;
    int exact_ = 0;
    int shown_ = 0;
    gint64 lastMove_ = 0;
};

// The recitation as the desktop's media controls see it and act on it.
class MainMediaHost : public MediaPlayerHost {
public:
    explicit MainMediaHost(TfrmMain& w) : w_(w) {}
    NowPlaying Now() const override {
        const MainState& s = w_.state_;
        NowPlaying now;
        now.status = !s.IsPlaying ? NowPlaying::Status::Stopped
                     : s.IsPaused ? NowPlaying::Status::Paused
                                  : NowPlaying::Status::Playing;
        now.surah = s.CurrentSurah;
        now.ayah = s.CurrentAyah;
        now.surahName = s.CurrentSurahName;
        now.title = s.CurrentAyah == 0
                        ? s.CurrentSurahName + " - " + w_.TranslateText("In the name of Allah")
                        : s.CurrentSurahName + " " + std::to_string(s.CurrentSurah) + ":" +
                              std::to_string(s.CurrentAyah);
        now.reciter = s.ReciterName;
        now.lengthSeconds = s.IsPlaying && s.StreamHandle != 0 ? s.ItemLengthSeconds : -1;
        now.positionMs = s.IsPlaying ? s.PositionMs : 0;
        now.volume = w_.TrackBar1.get_value() / 100;
        return now;
    }
    void Command(MediaCommand command) override {
        Guarded([this, command] {
            const MainState& s = w_.state_;
            // As the buttons would: a control that is off does nothing.
            const bool canPause = s.IsPlaying && w_.btnPause.get_sensitive();
            switch (command) {
                case MediaCommand::Play:
                    if (!s.IsPlaying) {
                        w_.btnPlay.clicked();
                    } else if (s.IsPaused && canPause) {
                        w_.btnPause.clicked();
                    }
                    break;
                case MediaCommand::Pause:
                    if (!s.IsPaused && canPause) w_.btnPause.clicked();
                    break;
                case MediaCommand::PlayPause:
                    if (!s.IsPlaying) {
                        w_.btnPlay.clicked();
                    } else if (canPause) {
                        w_.btnPause.clicked();
                    }
                    break;
                case MediaCommand::Stop:
                    if (s.IsPlaying) w_.btnPlay.clicked();
                    break;
                case MediaCommand::Next:
                    w_.GoToNeighbourAyah(1);
                    break;
                case MediaCommand::Previous:
                    w_.GoToNeighbourAyah(-1);
                    break;
                case MediaCommand::Raise:
                    w_.present();
                    break;
            }
        });
    }

private:
    TfrmMain& w_;
};

// ---------------------------------------------------------------- PageView

PageView::PageView() {
    add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK);
    set_has_tooltip(false);
}

void PageView::SetPicture(cairo_surface_t* picture, int pixelRows, int shownRows) {
    picture_ = picture;
    pixelRows_ = std::max(pixelRows, 1);
    shownRows_ = std::max(shownRows, 1);
    if (picture_) {
        set_size_request(static_cast<int>(ShownLength(cairo_image_surface_get_width(picture_), pixelRows_, shownRows_)),
                         static_cast<int>(ShownLength(cairo_image_surface_get_height(picture_), pixelRows_, shownRows_)));
    }
    queue_draw();
}

bool PageView::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
    cairo_t* const c = cr->cobj();
    // What is to be painted, in the widget's units, and the picture's pixels
    // per unit.
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_clip_extents(c, &left, &top, &right, &bottom);
    const double factor = static_cast<double>(pixelRows_) / shownRows_;
    if (picture_ && beforePaint_) {
        beforePaint_(static_cast<int>(std::floor(top * factor)),
                     static_cast<int>(std::ceil(bottom * factor)));
    }
    if (!picture_) return true;
    if (pixelRows_ != shownRows_) {
        // Pixels made for the display's scale meet its pixels one for one;
        // a page that could only be loaded at its natural size is enlarged.
        const double enlarged = static_cast<double>(shownRows_) / pixelRows_;
        cairo_scale(c, enlarged, enlarged);
    }
    // Only the part of the picture in view goes to the display: given the
    // whole picture, Cairo sends all of it to the X server at every paint,
    // megabytes at a larger zoom. A margin of two pixels leaves the edges'
    // filtering, when the picture is enlarged, as it is on the whole picture.
    constexpr int kMargin = 2;
    const int width = cairo_image_surface_get_width(picture_), height = cairo_image_surface_get_height(picture_);
    const int x0 = std::clamp(static_cast<int>(std::floor(left * factor)) - kMargin, 0, width);
    const int y0 = std::clamp(static_cast<int>(std::floor(top * factor)) - kMargin, 0, height);
    const int x1 = std::clamp(static_cast<int>(std::ceil(right * factor)) + kMargin, 0, width);
    const int y1 = std::clamp(static_cast<int>(std::ceil(bottom * factor)) + kMargin, 0, height);
    if (x1 <= x0 || y1 <= y0) return true;
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> shown(
        cairo_surface_create_for_rectangle(picture_, x0, y0, x1 - x0, y1 - y0), cairo_surface_destroy);
    cairo_set_source_surface(c, shown.get(), x0, y0);
    cr->paint();
    return true;
}

// ---------------------------------------------------------------- TfrmMain

TfrmMain::TfrmMain(std::future<CorpusTables> tables)
    : txtPage("Page"),
      txtSurah("Surah"),
      txtAyah("Ayah"),
      txtJuz("Juz"),
      txtReciter("Reciter"),
      txtRepeat("Repeat"),
      txtInterval("Interval"),
      TrackBar1(Gtk::ORIENTATION_HORIZONTAL),
      TrackBar2(Gtk::ORIENTATION_HORIZONTAL),
      txtLang("Translation language"),
      txtTrans("Translation") {
    audio_ = MakeLibraryAudio(OpenSoundLibrary);
    playerView_ = std::make_unique<MainPlayerView>(*this);
    player_ = std::make_unique<Player>(state_, *audio_, *playerView_);
    // The drop-downs are made into menus just after the first frame.
    for (Selector* list : Lists()) list->HoldList();
    BuildWidgets();
    BuildMenu();
    FormCreate(std::move(tables));
    ConnectHandlers();
    mediaHost_ = std::make_unique<MainMediaHost>(*this);
}

TfrmMain::~TfrmMain() {
    prepareNeighbours_.disconnect();
    drawRest_.disconnect();
    FormDestroy();
}

void TfrmMain::BuildWidgets() {
    get_style_context()->add_class("velmora-main");
    auto css = Gtk::CssProvider::create();
    css->load_from_data(kStyle);
    Gtk::StyleContext::add_provider_for_screen(Gdk::Screen::get_default(), css,
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);

    set_title(std::string(kMainWindowTitle));
    set_default_size(kDesignedClientWidth, 492 + 26);
    move(6, 8);

    add(outer_);
    outer_.pack_start(MainMenu, Gtk::PACK_SHRINK);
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
    dynamic_cast<Gtk::Container*>(InfoBar1.get_content_area())->add(lblUnplayable);
    outer_.pack_start(client_, Gtk::PACK_EXPAND_WIDGET);

    // The translation row's labels lie under the page area until the area is shown.
    Label1.set_text("Language:");
    Label2.set_text("Translation:");
    for (Gtk::Label* label : {&Label1, &Label2}) label->set_xalign(0);
    client_.put(Label1, 13, 104);
    client_.put(Label2, 208, 104);
    Label1.set_size_request(52, 14);
    Label2.set_size_request(58, 14);
    client_.put(txtLang, 70, 101);
    txtLang.set_size_request(118, -1);
    client_.put(txtTrans, 271, 101);
    txtTrans.set_size_request(120, -1);

    ScrollBox1.set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
    ScrollBox1.get_style_context()->add_provider(pageBackground_, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    ScrollBox1.add(PageLayout);
    PageLayout.put(Image1, 0, 0);
    PageOverlay.add(ScrollBox1);
    client_.put(PageOverlay, 0, 0);
    ScrollBox1.set_size_request(kDesignedPageAreaWidth, 492);

    txtTranslation.set_editable(false);
    txtTranslation.set_wrap_mode(Gtk::WRAP_WORD_CHAR);
    txtTranslation.set_cursor_visible(false);
    MemoScroll.add(txtTranslation);
    // Never a sideways bar, yet not "never" either: with that the scroller would
    // ask for the width the wrapped text was last laid out at and not narrow
    // with the window.
    MemoScroll.set_policy(Gtk::POLICY_EXTERNAL, Gtk::POLICY_AUTOMATIC);
    MemoScroll.set_shadow_type(Gtk::SHADOW_IN);
    client_.put(MemoScroll, 0, 4);
    MemoScroll.set_size_request(531, kMemoHeight);

    client_.put(Panel1, 536, 0);
    Panel1.set_size_request(kPanelWidth, 497);

    SoraBox.get_style_context()->add_class("velmora-heading");
    SoraBox.add(lblSora);
    SoraBox.set_size_request(kHeadingBoxWidth, kHeadingBoxHeight);
    lblSora.set_justify(Gtk::JUSTIFY_CENTER);
    // A name too long even at the smallest size is cut in its middle, so the
    // ayah number at the end of the line still shows; each of the two lines
    // is cut on its own.
    lblSora.set_ellipsize(Pango::ELLIPSIZE_MIDDLE);
    Panel1.put(SoraBox, 5, 1);

    struct Row {
        Gtk::Label& label;
        const char* caption;
        int labelTop;
        Gtk::Widget& control;
        int controlTop;
    };
    const Row rows[] = {
        {lblPage, "Page:", 57, txtPage, 55},          {lblSurah, "Surah:", 84, txtSurah, 81},
        {lblAyah, "Ayah:", 111, txtAyah, 109},        {lblJuz, "Juz:", 138, txtJuz, 136},
        {lblReciter, "Reciter:", 166, txtReciter, 164}, {lblRepeat, "Repeat:", 193, txtRepeat, 191},
        {lblInterval, "Interval:", 220, txtInterval, 218},
    };
    for (const Row& row : rows) {
        row.label.set_text(row.caption);
        row.label.set_xalign(0);
        row.label.set_size_request(50, 14);
        Panel1.put(row.label, 2, row.labelTop);
        row.control.set_size_request(152, -1);
        Panel1.put(row.control, 52, row.controlTop);
    }
    lblVolume.set_text("Volume:");
    lblVolume.set_xalign(0);
    lblVolume.set_size_request(50, 14);
    Panel1.put(lblVolume, 2, 248);
    TrackBar1.set_range(0, 100);
    TrackBar1.set_increments(1, 10);
    TrackBar1.set_draw_value(false);
    TrackBar1.set_value(100);
    TrackBar1.set_size_request(152, 30);
    Panel1.put(TrackBar1, 52, 240);

    btnPause.set_label("Pause");
    btnPlay.set_label("Play");
    for (Gtk::Button* button : {&btnPause, &btnPlay}) {
        button->get_style_context()->add_class("player");
        button->set_always_show_image(true);
    }
    btnPause.set_size_request(76, 21);
    btnPlay.set_size_request(69, 21);
    btnPause.set_sensitive(false);
    Panel1.put(btnPause, 52, 277);
    Panel1.put(btnPlay, 135, 277);

    lblPosition.set_text("Position:");
    lblPosition.set_xalign(0);
    lblPosition.set_size_request(50, 14);
    Panel1.put(lblPosition, 2, 308);
    TrackBar2.set_range(0, 9999);
    // A press places the bar itself (see TrackBar2's press handler); the trough
    // must not also page it along.
    TrackBar2.set_increments(1, 0);
    TrackBar2.set_draw_value(false);
    TrackBar2.set_sensitive(false);
    TrackBar2.set_size_request(152, 30);
    Panel1.put(TrackBar2, 52, 300);

    GroupBox1.set_label("Surah info");
    GroupBox1.set_size_request(199, 156);
    GroupBox1.add(GroupFixed);
    int top = 7;
    for (Gtk::Label* label : {&lblSurahName, &lblSurahID, &lblAyaCount, &lblDescent, &lblSurahJuz, &lblRevelation}) {
        label->set_xalign(0);
        label->set_size_request(kFactWidth, 14);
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
    Panel1.put(GroupBox1, 5, 332);

    txtPage.SetItems(PageItems());
    txtSurah.SetItems(SurahItems());
    txtAyah.SetItems({"1"});
    txtJuz.SetItems(JuzItems());
    txtRepeat.SetItems(RepeatItems());
    txtInterval.SetItems(IntervalItems());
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

    show_all_children();
    LetCaptionsBeCut(*this);
    InfoBar1.hide();
    MemoScroll.hide();
    txtLang.hide();
    txtTrans.hide();
}

void TfrmMain::BuildMenu() {
    SetCaption(File1, EnglishShippedLine(43));
    SetCaption(Play1, "&Play");
    SetCaption(Pause1, "Pa&use");
    Pause1.set_sensitive(false);
    SetCaption(View1, EnglishShippedLine(44));
    SetCaption(Translation1, "Show &translation");
    ApplyViewCaptions();
    SetCaption(Language1, EnglishShippedLine(45));
    SetCaption(Tools1, EnglishShippedLine(46));
    SetCaption(Search1, EnglishShippedLine(47));
    SetCaption(Soundtranslation1, EnglishShippedLine(48));
    SetCaption(Help1, EnglishShippedLine(49));
    SetCaption(About1, EnglishShippedLine(50));
    SetCaption(GetRecitations1, EnglishShippedLine(kGetRecitationsLine));

    FileMenu.append(Play1);
    FileMenu.append(Pause1);
    File1.set_submenu(FileMenu);
    ViewMenu.append(Translation1);
    ViewMenu.append(Fullscreen1);
    ViewMenu.append(NightPalette1);
    ViewMenu.append(N2);
    for (Gtk::MenuItem* item : {&ZoomIn1, &ZoomOut1, &ActualSize1, &FitWidth1, &FitHeight1}) ViewMenu.append(*item);
    ViewMenu.append(N1);
    ViewMenu.append(Language1);
    Language1.set_submenu(LanguageMenu);
    View1.set_submenu(ViewMenu);
    ToolsMenu.append(Search1);
    ToolsMenu.append(Soundtranslation1);
    ToolsMenu.append(GetRecitations1);
    Tools1.set_submenu(ToolsMenu);
    HelpMenu.append(About1);
    Help1.set_submenu(HelpMenu);
    for (Gtk::MenuItem* item : {&File1, &View1, &Tools1, &Help1}) MainMenu.append(*item);
    ShowShortcut(Play1, GDK_KEY_space);
    ShowShortcut(Search1, GDK_KEY_f, Gdk::CONTROL_MASK);
    ShowShortcut(Fullscreen1, GDK_KEY_F11);
    ShowShortcut(ZoomIn1, GDK_KEY_plus, Gdk::CONTROL_MASK);
    ShowShortcut(ZoomOut1, GDK_KEY_minus, Gdk::CONTROL_MASK);
    ShowShortcut(ActualSize1, GDK_KEY_0, Gdk::CONTROL_MASK);
    MainMenu.show_all();
    LetCaptionsBeCut(MainMenu);
}

void TfrmMain::ConnectHandlers() {
    const auto guarded = [this](void (TfrmMain::*handler)()) { return GuardedHandler(this, handler); };
    txtPage.signal_user_changed().connect(guarded(&TfrmMain::txtPageChange));
    txtSurah.signal_user_changed().connect(guarded(&TfrmMain::txtSurahChange));
    txtAyah.signal_user_changed().connect(guarded(&TfrmMain::txtAyahChange));
    txtJuz.signal_user_changed().connect(guarded(&TfrmMain::txtJuzChange));
    txtReciter.signal_user_changed().connect(guarded(&TfrmMain::txtReciterChange));
    txtRepeat.signal_user_changed().connect(guarded(&TfrmMain::txtRepeatChange));
    txtInterval.signal_user_changed().connect(guarded(&TfrmMain::txtIntervalChange));
    txtLang.signal_user_changed().connect(guarded(&TfrmMain::txtLangChange));
    txtTrans.signal_user_changed().connect(guarded(&TfrmMain::txtTransChange));
    TrackBar1.signal_value_changed().connect(guarded(&TfrmMain::TrackBar1Change));
    btnPlay.signal_clicked().connect(guarded(&TfrmMain::btnPlayClick));
    btnPause.signal_clicked().connect(guarded(&TfrmMain::btnPauseClick));
    Play1.signal_activate().connect([this] { btnPlay.clicked(); });
    Pause1.signal_activate().connect([this] { btnPause.clicked(); });
    Translation1.signal_activate().connect(guarded(&TfrmMain::Translation1Click));
    Search1.signal_activate().connect(guarded(&TfrmMain::Search1Click));
    Fullscreen1.signal_activate().connect(guarded(&TfrmMain::Fullscreen1Click));
    NightPalette1.signal_toggled().connect(guarded(&TfrmMain::NightPalette1Click));
    ZoomIn1.signal_activate().connect(guarded(&TfrmMain::ZoomIn1Click));
    ZoomOut1.signal_activate().connect(guarded(&TfrmMain::ZoomOut1Click));
    ActualSize1.signal_activate().connect(guarded(&TfrmMain::ActualSize1Click));
    FitWidth1.signal_activate().connect(guarded(&TfrmMain::FitWidth1Click));
    FitHeight1.signal_activate().connect(guarded(&TfrmMain::FitHeight1Click));
    // Control and the wheel zoom the page instead of scrolling it.
    ScrollBox1.add_events(Gdk::SCROLL_MASK | Gdk::SMOOTH_SCROLL_MASK);
    ScrollBox1.signal_scroll_event().connect(
        [this](GdkEventScroll* event) {
            if ((event->state & GDK_CONTROL_MASK) == 0) return false;
            int step = 0;
            if (event->direction == GDK_SCROLL_UP) step = 1;
            if (event->direction == GDK_SCROLL_DOWN) step = -1;
            if (event->direction == GDK_SCROLL_SMOOTH) {
                // A touchpad scrolls in small amounts: a step each whole unit,
                // as a wheel's notch gives.
                wheelZoom_ -= event->delta_y;
                if (wheelZoom_ >= 1 || wheelZoom_ <= -1) {
                    step = wheelZoom_ > 0 ? 1 : -1;
                    wheelZoom_ = 0;
                }
            }
            if (step != 0) Guarded([&] { SetZoom(step > 0 ? ZoomIn(zoomRows_) : ZoomOut(zoomRows_)); });
            return true;
        },
        false);
    // Moved to a display of another scale, the page is made again for it.
    property_scale_factor().signal_changed().connect([this] {
        if (pagePixels_) Guarded([this] { SetZoom(zoomRows_); });
    });
    // A dark desktop theme, chosen now or later, darkens the heading too.
    signal_style_updated().connect([this] { FollowDarkness(); });
    InfoBar1.signal_response().connect([this](int) {
        unplayableFile_.clear();
        InfoBar1.hide();
    });
    // Before the controls: the shortcuts work whatever has the focus.
    signal_key_press_event().connect([this](GdkEventKey* event) { return FormKeyPress(*event); }, false);
    Soundtranslation1.signal_activate().connect(guarded(&TfrmMain::Soundtranslation1Click));
    GetRecitations1.signal_activate().connect(guarded(&TfrmMain::GetRecitations1Click));
    About1.signal_activate().connect(guarded(&TfrmMain::About1Click));
    Image1.signal_button_press_event().connect([this](GdkEventButton* event) {
        if (event->type == GDK_BUTTON_PRESS) {
            Guarded([&] { Image1MouseDown(static_cast<int>(event->button), static_cast<int>(event->x),
                                          static_cast<int>(event->y)); });
        }
        return true;
    });
    TrackBar2.add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK);
    // The scale handles a press too: it warps its slider under the pointer by
    // its own measure of the trough and starts a drag from there. The press is
    // placed once the scale is done with it, so the bar's own margins decide
    // where it lands, and a drag still moves it from there as usual.
    TrackBar2.signal_event_after().connect([this](GdkEvent* event) {
        if (event->type != GDK_BUTTON_PRESS) return;
        Guarded([&] {
            player_->BarPressed(static_cast<int>(event->button.button), static_cast<int>(event->button.x),
                                TrackBar2.get_allocated_width(),
                                static_cast<int>(TrackBar2.get_adjustment()->get_lower()),
                                static_cast<int>(TrackBar2.get_adjustment()->get_upper()),
                                TrackBar2.get_sensitive());
        });
    });
    TrackBar2.signal_button_release_event().connect(
        [this](GdkEventButton* event) {
            Guarded([&] {
                player_->BarReleased(static_cast<int>(event->button), TrackBar2.get_sensitive());
                WakeTimer1();
            });
            return false;
        },
        false);
    property_is_active().signal_changed().connect([this] {
        if (is_active()) Guarded([this] { FormActivate(); });
    });
    client_.signal_size_allocate().connect([this](Gtk::Allocation& allocation) {
        if (allocation.get_width() == lastClientWidth_ && allocation.get_height() == lastClientHeight_) return;
        lastClientWidth_ = allocation.get_width();
        lastClientHeight_ = allocation.get_height();
        // Re-placing children inside an allocation is left to the next cycle.
        Glib::signal_idle().connect_once([this] { Guarded([this] { FormResize(); }); });
    });
    signal_window_state_event().connect([this](GdkEventWindowState* event) {
        fullScreen_ = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
        Guarded([this] { FormResize(); });
        return false;
    });
    signal_delete_event().connect([this](GdkEventAny*) {
        // Closing stops all sound; the settings are written when the window goes.
        Guarded([this] {
            if (audioReady_) player_->StopOutput();
        });
        return false;
    });
}

// ---------------------------------------------------------------- start-up

void TfrmMain::FormCreate(std::future<CorpusTables> tables) {
    // Every step reports its own failure and the sequence goes on, so that one
    // unreadable file does not cost the user the rest of their settings.
    // The sound output and the desktop's media controls are made ready just
    // after the window's first frame, so the page does not wait for them; Play
    // pressed before then readies the sound at once.
    // The drop-downs get their whole lists at once after that frame, before any
    // input can reach them.
    auto firstDraw = std::make_shared<sigc::connection>();
    *firstDraw = signal_draw().connect(
        [this, firstDraw](const Cairo::RefPtr<Cairo::Context>&) {
            firstDraw->disconnect();
            listsShown_ = Glib::signal_idle().connect(
                [this] {
                    for (Selector* list : Lists()) list->ShowList();
                    return false;
                },
                Glib::PRIORITY_HIGH);
            audioStart_ = Glib::signal_idle().connect([this] {
                // The desktop's media controls reach the window from here on.
                if (!mediaControls_) mediaControls_ = std::make_unique<MediaControls>(*mediaHost_);
                StartAudio();
                return false;
            });
            return false;
        },
        true);
    playPicture_ = DrawPicture(Picture::Play);
    stopPicture_ = DrawPicture(Picture::Stop);
    pausePicture_ = DrawPicture(Picture::Pause);
    Image2.set(playPicture_);
    Image3.set(stopPicture_);
    Image4.set(pausePicture_);
    btnPause.set_image(*Gtk::make_managed<Gtk::Image>(pausePicture_));
    const std::string base = Glib::get_current_dir();
    state_.LanguageDir = base + "/Language/";
    state_.AudioDir = base + "/Audio/";
    state_.TranslationDir = base + "/Translation/";

    // The corpus is part of the program: without it nothing can be shown.
    btnPlay.set_image(*Gtk::make_managed<Gtk::Image>(playPicture_));
    tables_ = tables.valid() ? tables.get() : LoadCorpusTablesWithoutAyahTexts();

    frmTranslation =
        std::make_unique<TfrmTranslation>([this](const std::string& name) { state_.SoundTranslationName = name; });
    BuildSecondaryWindows(base);

    Guarded([this] {
        const AudioFolders folders = ScanAudioFolder(state_.AudioDir);
        std::vector<std::string> chooserItems = frmTranslation->txtTranslation.Items();
        chooserItems.insert(chooserItems.end(), folders.translations.begin(), folders.translations.end());
        frmTranslation->txtTranslation.SetItems(chooserItems);
        txtReciter.SetItems(folders.reciters);
        ReportFolderNames(state_.AudioDir, folders.reciters);
    });
    state_.TranslationList.clear();
    state_.TranslationProperties.clear();
    Guarded([this] {
        txtLang.SetItems(TranslationLanguageTexts(tables_, state_.TranslationDir));
        ReportFolderNames(state_.TranslationDir, txtLang.Items());
    });

    Settings = SettingsFile::Open(Glib::get_current_dir() + "/settings.ini");
    if (!Settings->OpenError().empty()) ReportError(Settings->OpenError());
    const auto read = [this](std::string_view key, std::string_view fallback) {
        return Settings->ReadString(kSettingsSection, key, fallback);
    };

    Guarded([&] {
        // Wider than int: the smallest int minus one has no int value.
        const long long surah = Settings->ReadInteger(kSettingsSection, settings_key::kSurahId, 5);
        if (surah >= 1 && surah <= kSurahCount) txtSurah.Select(static_cast<int>(surah - 1));
        txtAyah.Select(0);
        ChangeAya();
    });
    Guarded([&] {
        const int ayah = txtAyah.FindIgnoringCase(read(settings_key::kAyahId, "55"));
        txtAyah.Select(ayah >= 0 ? ayah : 0);
    });
    Guarded([&] {
        if (txtReciter.Count() > 0) {
            txtReciter.Select(txtReciter.FindIgnoringCase(read(settings_key::kReciterName, txtReciter.ItemText(0))));
        }
    });
    Guarded([&] {
        const int repeat = txtRepeat.FindIgnoringCase(read(settings_key::kRepeat, "1"));
        txtRepeat.Select(repeat >= 0 ? repeat : 0);
        txtRepeatChange();
    });
    Guarded([&] {
        const int interval = Settings->ReadInteger(kSettingsSection, settings_key::kInterval, 0);
        if (interval == -1) {
            txtInterval.SelectNone();
        } else {
            txtInterval.Select(interval);
        }
        txtIntervalChange();
    });
    Guarded([&] {
        const int language = txtLang.FindIgnoringCase(read(settings_key::kTranslationLanguage, "English"));
        if (language >= 0) {
            txtLang.Select(language);
        } else {
            txtLang.SelectNone();
        }
    });
    Guarded([&] {
        if (txtReciter.Count() > 0 && txtReciter.SelectedIndex() < 0) txtReciter.Select(0);
    });
    Guarded([this] { txtReciterChange(); });
    Guarded([this] { CreateLanguage(); });
    Guarded([&] {
        const char* lang = g_getenv("LANG");
        ChangeLanguage(read(settings_key::kLanguage, lang ? lang : ""), true);
    });
    state_.CurrentAyahIndex = 1;
    Guarded([&] {
        searchOptions_ = {ScopeOfSettingValue(read(settings_key::kSearchScope, "")),
                          Settings->ReadBool(kSettingsSection, settings_key::kSearchIgnoreLetterForms, false)};
        if (frmSearch.Built()) frmSearch->SetOptions(searchOptions_);
    });
    Guarded([this] {
        // The language's first translation, which the first activation shows,
        // is read on another core while the window is shown.
        if (txtLang.Text().empty()) return;
        const Outcome<TranslationLanguage> language =
            LoadTranslationLanguage(tables_, state_.TranslationDir, txtLang.Text());
        if (!language || language.value->names.empty()) return;
        translationAhead_.Begin(state_.TranslationDir, TranslationFolderOf(tables_, txtLang.Text()),
                                language.value->properties, language.value->names.front());
    });
    // Only a number: the first page at another size is drawn when it is shown.
    zoomRows_ = ZoomFromSetting(read(settings_key::kZoom, ""));
    Guarded([this] {
        // The first page's picture is read on another core while the window
        // is shown.
        if (zoomRows_ * DisplayScale() != kNaturalRows) return;
        const std::optional<int> found =
            AyahIndexOf(tables_, txtSurah.SelectedIndex() + 1, ToInt(txtAyah.Text()));
        if (found) drawing_.ReadAhead(ToInt(tables_.TXTPAGENO[static_cast<size_t>(*found - 1)]));
    });
    Guarded([&] {
        // Only "1" turns it on; anything else leaves the day's colours.
        nightPalette_ = read(settings_key::kNightPalette, "0") == "1";
        NightPalette1.set_active(nightPalette_);
        NightPalette1Click();
    });
    Guarded([&] {
        const int volume = Settings->ReadInteger(kSettingsSection, settings_key::kVolume, 75);
        TrackBar1.set_value(std::clamp(volume, 0, 100));
    });
    Guarded([&] {
        const std::string sound = read(settings_key::kSoundTranslation, "0");
        Selector& list = frmTranslation->txtTranslation;
        if (sound == "0") {
            list.Select(0);
        } else {
            const int index = list.FindIgnoringCase(sound);
            if (index >= 0) {
                list.Select(index);
            } else {
                list.SelectNone();
            }
        }
        frmTranslation->btnOKClick();
    });
}

void TfrmMain::FormActivate() {
    if (state_.FirstActivation) return;
    state_.FirstActivation = true;
    // The language's first translation and then the remembered one are loaded
    // in turn; when both are the same broken file, one message says so.
    const DistinctReports once;
    Guarded([this] { txtLangChange(); });
    Guarded([this] {
        if (Settings->ReadBool(kSettingsSection, settings_key::kShowTranslation, false)) Translation1.activate();
    });
    // The first translation is loaded by now; when it is also the remembered
    // one, it is not read a second time.
    const int loaded = txtTrans.SelectedIndex();
    Guarded([this] {
        if (txtTrans.Count() == 0) return;
        const int index = txtTrans.FindIgnoringCase(
            Settings->ReadString(kSettingsSection, settings_key::kTranslationName, txtTrans.ItemText(0)));
        if (index >= 0) {
            txtTrans.Select(index);
        } else {
            txtTrans.SelectNone();
        }
    });
    if (txtTrans.SelectedIndex() != loaded || loaded < 0) Guarded([this] { txtTransChange(); });
    Guarded([this] { ColorAyah(txtSurah.SelectedIndex() + 1, ToInt(txtAyah.Text()), 0, false, true); });
}

void TfrmMain::FormDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    timer1_.disconnect();
    audioStart_.disconnect();
    listsShown_.disconnect();
    mediaControls_.reset();
    if (audioReady_) {
        player_->StopOutput();
        std::string problem;
        if (const SoundLibrary* sound = OpenSoundLibrary(problem)) sound->Free();
        audioReady_ = false;
    }
    if (askedForDark_) AskForDark(false);
    if (!Settings) return;
    SettingsFile& s = *Settings;
    s.WriteInteger(kSettingsSection, settings_key::kSurahId, txtSurah.SelectedIndex() + 1);
    s.WriteInteger(kSettingsSection, settings_key::kAyahId, txtAyah.SelectedIndex() + 1);
    s.WriteString(kSettingsSection, settings_key::kReciterName, txtReciter.Text());
    s.WriteString(kSettingsSection, settings_key::kRepeat, txtRepeat.Text());
    s.WriteInteger(kSettingsSection, settings_key::kInterval, state_.IntervalLevel);
    s.WriteString(kSettingsSection, settings_key::kTranslationLanguage, txtLang.Text());
    s.WriteString(kSettingsSection, settings_key::kTranslationName, txtTrans.Text());
    s.WriteString(kSettingsSection, settings_key::kSoundTranslation, state_.SoundTranslationName);
    s.WriteBool(kSettingsSection, settings_key::kShowTranslation, IsMemoVisible());
    s.WriteInteger(kSettingsSection, settings_key::kVolume, static_cast<int>(TrackBar1.get_value()));
    s.WriteString(kSettingsSection, settings_key::kLanguage,
                  texts_.HasLanguage() ? texts_.CurrentLanguage() : languageSetting_);
    const SearchOptions search = frmSearch.Built() ? frmSearch->Options() : searchOptions_;
    s.WriteString(kSettingsSection, settings_key::kSearchScope, ScopeSettingValue(search.scope));
    s.WriteBool(kSettingsSection, settings_key::kSearchIgnoreLetterForms, search.ignoreLetterForms);
    s.WriteString(kSettingsSection, settings_key::kZoom, ZoomSetting(zoomRows_));
    s.WriteBool(kSettingsSection, settings_key::kNightPalette, nightPalette_);
    if (const std::optional<std::string> failure = s.Save()) ReportError(*failure);
}

// ---------------------------------------------------------------- navigation

void TfrmMain::ChangeAya() {
    if (txtSurah.SelectedIndex() < 0) txtSurah.Select(0);
    const int count = SurahAyahCountOf(txtSurah.SelectedIndex() + 1);
    std::vector<std::string> items;
    items.reserve(count);
    for (int i = 1; i <= count; ++i) items.push_back(std::to_string(i));
    txtAyah.SetItems(items);
    if (state_.CurrentAyah == 0) state_.CurrentAyah = 1;
    txtAyah.Select(state_.CurrentAyah <= count ? state_.CurrentAyah - 1 : 0);
}

void TfrmMain::GoTo(int surah, int ayah, bool refreshAyahList) {
    if (state_.IsPlaying) {
        // The restart starts the new run from these.
        state_.CurrentSurah = surah;
        state_.CurrentAyah = ayah;
        player_->Restart();
    } else {
        ColorAyah(surah, ayah, 0, false, refreshAyahList);
    }
}

void TfrmMain::Error(const std::string& message) {
    ReportError(message + "\r\n" + TranslateText("(Error code: ") + std::to_string(SoundErrorCode()) +
                TranslateText(")"));
}

void TfrmMain::txtPageChange() {
    ColorAyah(0, 0, ToInt(txtPage.Text()), false, true);
    // The mark has set the page's first ayah as the current one.
    if (state_.IsPlaying) player_->Restart();
}

void TfrmMain::txtSurahChange() {
    ChangeAya();
    GoTo(txtSurah.SelectedIndex() + 1, ToInt(txtAyah.Text()), false);
}

void TfrmMain::txtAyahChange() { GoTo(txtSurah.SelectedIndex() + 1, ToInt(txtAyah.Text()), true); }

void TfrmMain::txtJuzChange() {
    const AyahRef start = JuzStart(txtJuz.SelectedIndex() + 1);
    GoTo(start.surah, start.ayah, true);
}

void TfrmMain::Image1MouseDown(int button, int x, int y) {
    if (button == GDK_BUTTON_SECONDARY) return;
    const std::optional<int> index = ClickedAyahShown(tables_, state_.CurrentPage, x, y, zoomRows_);
    if (!index) return;
    GoTo(LineNumber(tables_.TXTSORANO[*index - 1]), LineNumber(tables_.TXTAYANO[*index - 1]), true);
}

// ---------------------------------------------------------------- the page and its mark

void TfrmMain::ColorAyah(int surah, int ayah, int page, bool basmala, bool refreshAyahList) {
    const std::optional<int> found =
        surah == 0 && ayah == 0 ? FirstAyahOfPage(tables_, page) : AyahIndexOf(tables_, surah, ayah);
    if (!found) return;
    const int idx = *found;
    const size_t line = static_cast<size_t>(idx - 1);
    int fl = ToInt(tables_.TXTFIRSTLINE[line]);
    int ll = ToInt(tables_.TXTLASTLINE[line]);
    int fx = ToInt(tables_.TXTFIRSTX[line]);
    int lx = ToInt(tables_.TXTLASTX[line]);

    MainState& s = state_;
    s.CurrentSurah = ToInt(tables_.TXTSORANO[line]);
    s.CurrentAyah = ToInt(tables_.TXTAYANO[line]);
    s.CurrentAyahIndex = idx;
    s.CurrentPage = ToInt(tables_.TXTPAGENO[line]);
    txtPage.Select(s.CurrentPage - 1);

    // With no translation chosen the memo shows nothing: a line left from
    // before would belong to another ayah.
    txtTranslation.get_buffer()->set_text(
        txtTrans.Text().empty() ? std::string() : TranslationLineOf(s.TranslationList, s.CurrentAyahIndex, basmala));

    LoadPagePicture(s.CurrentPage, basmala ? fl - 1 : fl, basmala ? fl - 1 : ll);

    if (s.CurrentSurah != s.PanelSurah) {
        s.CurrentSurahName = SurahName(txtSurah.Items(), s.CurrentSurah);
        s.SurahAyahCount = SurahAyahCountOf(s.CurrentSurah);
        FillSurahFacts();
        txtSurah.Select(s.CurrentSurah - 1);
    }
    txtJuz.Select(JuzOfAyah(s.CurrentSurah, s.CurrentAyah) - 1);
    SetHeading();
    if (refreshAyahList && s.CurrentSurah != s.PanelSurah) {
        ChangeAya();
    } else {
        txtAyah.Select(s.CurrentAyah - 1);
    }
    if (basmala) {
        fl -= 1;
        ll = fl;
        fx = kFullLineStart;
        lx = kFullLineEnd;
        s.CurrentAyah -= 1;
    }
    s.PanelSurah = s.CurrentSurah;
    ColorLines(fl, ll, fx, lx);
    ScrollMarkIntoView(fl, ll);
    PlaceImage();
    ScrollMarkAcross();
    MediaChanged();
}

void TfrmMain::ScrollMarkIntoView(int firstLine, int lastLine) {
    const Glib::RefPtr<Gtk::Adjustment> vertical = ScrollBox1.get_vadjustment();
    // The page was just resized, and the view may just have been given a new
    // height that the toolkit applies only at the next allocation (the
    // translation area shown at start-up): the scroll range learns both now,
    // so that the lines come into the view as it will be.
    const int viewHeight = PlacedHeight(ScrollBox1);
    vertical->set_upper(std::max<double>(vertical->get_upper(), pagePixels_ ? ShownHeight() : 0));
    vertical->set_page_size(viewHeight);
    if (const std::optional<int> position =
            ScrollToShow(static_cast<int>(vertical->get_value()), viewHeight, firstLine, lastLine, zoomRows_)) {
        ScrollWithin(vertical, *position);
    }
}

void TfrmMain::ScrollMarkAcross() {
    // The natural page is placed as it always was, centred.
    if (zoomRows_ == kNaturalRows || !shownMark_) return;
    const Glib::RefPtr<Gtk::Adjustment> horizontal = ScrollBox1.get_hadjustment();
    const int viewWidth =
        ScrollBox1.get_allocated_width() > 1 ? ScrollBox1.get_allocated_width() : PlacedWidth(ScrollBox1);
    horizontal->set_upper(std::max<double>(horizontal->get_upper(), ShownWidth()));
    horizontal->set_page_size(viewWidth);
    if (const std::optional<int> position =
            ScrollAcrossToShow(static_cast<int>(horizontal->get_value()), viewWidth, *shownMark_, zoomRows_)) {
        ScrollWithin(horizontal, *position);
    }
}

int TfrmMain::ShownWidth() const {
    return pagePixels_ ? static_cast<int>(ShownLength(pagePixels_->Width(), pixelRows_, zoomRows_)) : 0;
}

int TfrmMain::ShownHeight() const {
    return pagePixels_ ? static_cast<int>(ShownLength(pagePixels_->Height(), pixelRows_, zoomRows_)) : 0;
}

void TfrmMain::SetZoom(int rows) {
    zoomRows_ = std::clamp(rows, kSmallestRows, kLargestRows);
    if (!pagePixels_) return;
    // The page is made again at the new size and marked as before; the
    // share of the page scrolled past stays where it was.
    const Glib::RefPtr<Gtk::Adjustment> vertical = ScrollBox1.get_vadjustment();
    const double oldHeight = std::max(ShownHeight(), 1);
    const double share = vertical->get_value() / oldHeight;
    const std::optional<MarkedLines> mark = shownMark_;
    LoadPagePicture(state_.CurrentPage);
    if (mark) ColorLines(mark->firstLine, mark->lastLine, mark->firstX, mark->lastX);
    vertical->set_upper(std::max<double>(ShownHeight(), PlacedHeight(ScrollBox1)));
    vertical->set_page_size(PlacedHeight(ScrollBox1));
    ScrollWithin(vertical, share * ShownHeight());
    if (mark) ScrollMarkIntoView(mark->firstLine, mark->lastLine);
    FormResize();
    ScrollMarkAcross();
}

void TfrmMain::PrepareNeighbours(int page, int rows) {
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

void TfrmMain::ZoomIn1Click() { SetZoom(ZoomIn(zoomRows_)); }
void TfrmMain::ZoomOut1Click() { SetZoom(ZoomOut(zoomRows_)); }
void TfrmMain::ActualSize1Click() { SetZoom(kNaturalRows); }

void TfrmMain::FitWidth1Click() {
    const int box = ScrollBox1.get_allocated_width() > 1 ? ScrollBox1.get_allocated_width() : kDesignedPageAreaWidth;
    SetZoom(FitWidth(box, pagePixels_ ? static_cast<int>(PictureEdge(pagePixels_->Width(), pixelRows_)) : 0));
}

void TfrmMain::FitHeight1Click() {
    const int box = ScrollBox1.get_allocated_height() > 1 ? ScrollBox1.get_allocated_height() : PlacedHeight(ScrollBox1);
    SetZoom(FitHeight(box));
}

void TfrmMain::LoadPagePicture(int page, int firstMarkLine, int lastMarkLine) {
    state_.CurrentPage = page;
    // At the natural size on an ordinary display this is the picture itself;
    // otherwise the page drawn at the size of the display's pixels.
    const int scale = DisplayScale();
    int rows = zoomRows_ * scale;
    std::optional<RowSpan> first;
    if (firstMarkLine > 0) {
        // The rows the view will show once the mark is scrolled into it.
        const int viewHeight = PlacedHeight(ScrollBox1);
        const int now = static_cast<int>(ScrollBox1.get_vadjustment()->get_value());
        const int top =
            std::max(ScrollToShow(now, viewHeight, firstMarkLine, lastMarkLine, zoomRows_).value_or(now), 0);
        first = RowSpan{top * scale, (top + viewHeight) * scale};
    }
    // The page shown until now lends its memory to the new one.
    Image1.SetPicture(nullptr);
    std::optional<PagePixels> pixels = drawing_.DayPixels(page, rows, std::move(pagePixels_), first);
    pagePixels_.reset();
    if (!pixels && rows != kNaturalRows) {
        // Drawing failed (it said why): the picture, enlarged, still shows the page.
        rows = kNaturalRows;
        pixels = LoadPagePixels(page);
    }
    if (!pixels) throw std::runtime_error("The picture of page " + std::to_string(page) + " cannot be loaded.");
    pagePixels_ = std::move(pixels);
    pixelRows_ = rows;
    shownMark_.reset();
    drawRest_.disconnect();
    if (drawing_.Lacks(page, rows)) {
        // The rest of the page right after it is shown, and at once should
        // the view come to rows not drawn yet before that.
        Image1.SetBeforePaint([this](int top, int bottom) {
            if (drawing_.Lacks(state_.CurrentPage, pixelRows_, RowSpan{top, bottom})) DrawRestOfPage();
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
    PageLayout.set_size(std::max(ShownWidth(), ScrollBox1.get_allocated_width()), ShownHeight());
    PlaceImage();
}

const PagePixels* TfrmMain::Pixels() {
    if (pagePixels_ && drawing_.Lacks(state_.CurrentPage, pixelRows_)) DrawRestOfPage();
    return pagePixels_ ? &*pagePixels_ : nullptr;
}

void TfrmMain::DrawRestOfPage() {
    drawRest_.disconnect();
    if (!pagePixels_ || !drawing_.DrawRest(state_.CurrentPage, pixelRows_)) return;
    // The whole page again in the same memory, marked as it was.
    pagePixels_ = drawing_.DayPixels(state_.CurrentPage, pixelRows_, std::move(pagePixels_));
    if (!pagePixels_) {
        Image1.SetPicture(nullptr);
        return;
    }
    if (const std::optional<MarkedLines> mark = shownMark_) {
        ColorLines(mark->firstLine, mark->lastLine, mark->firstX, mark->lastX);
    } else {
        ShowPage();
    }
}

void TfrmMain::ShowPage() {
    if (!pagePixels_) return;
    cairo_surface_t* shown = pagePixels_->Surface();
    if (nightPalette_) {
        const int width = pagePixels_->Width(), height = pagePixels_->Height();
        if (!nightPicture_ || nightPicture_->get_width() != width || nightPicture_->get_height() != height) {
            nightPicture_ = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, width, height);
        }
        cairo_surface_flush(pagePixels_->Surface());
        nightPicture_->flush();
        PaintNight(PixelView{pagePixels_->Data(), width, height, pagePixels_->Stride()},
                   PixelView{nightPicture_->get_data(), width, height, nightPicture_->get_stride()});
        nightPicture_->mark_dirty();
        shown = nightPicture_->cobj();
    } else {
        nightPicture_.clear();
    }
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
    pageBackground_->load_from_data(Glib::ustring::compose("scrolledwindow { background-color: rgb(%1,%2,%3); }",
                                                           (background >> 16) & 0xFF, (background >> 8) & 0xFF,
                                                           background & 0xFF));
}

cairo_surface_t* TfrmMain::ShownPicture() const {
    if (nightPicture_) return nightPicture_->cobj();
    return pagePixels_ ? pagePixels_->Surface() : nullptr;
}

void TfrmMain::ColorLines(int firstLine, int lastLine, int firstX, int lastX) {
    if (!pagePixels_) return;
    cairo_surface_flush(pagePixels_->Surface());
    shownMark_ = MarkedLines{firstLine, lastLine, firstX, lastX};
    velmora::ColorLines(PixelView{pagePixels_->Data(), pagePixels_->Width(), pagePixels_->Height(),
                                  pagePixels_->Stride()},
                        *shownMark_, pixelRows_);
    pagePixels_->MarkDirty();
    ShowPage();
}

void TfrmMain::PlaceImage() {
    const int pictureWidth = ShownWidth();
    const int left = PageLeftEdge(ScrollBox1.get_allocated_width() > 1 ? ScrollBox1.get_allocated_width()
                                                                       : kDesignedPageAreaWidth,
                                  pictureWidth);
    // The layout cannot place a child left of its origin: scroll it instead.
    // A zoomed page keeps where it was scrolled to, the mark's start in view.
    PageLayout.move(Image1, std::max(left, 0), 0);
    if (left < 0 && zoomRows_ == kNaturalRows) ScrollBox1.get_hadjustment()->set_value(-left);
}

// ---------------------------------------------------------------- information panel

void TfrmMain::FillSurahFacts() {
    const SurahFacts facts = SurahFactsOf([this](std::string_view text) { return TranslateText(text); },
                                          state_.CurrentSurah, state_.CurrentSurahName, state_.SurahAyahCount);
    // A long caption or surah name is set smaller rather than cut.
    const auto show = [](Gtk::Label& label, const std::string& text) {
        SetFittingText(label, text, kFactWidth, kFactRowHeight, kFactTextSize, kSmallestFactTextSize);
    };
    show(lblAyaCount, facts.ayaCount);
    show(lblDescent, facts.descent);
    show(lblSurahID, facts.surahId);
    show(lblSurahName, facts.surahName);
    show(lblSurahJuz, facts.surahJuz);
    show(lblRevelation, facts.revelation);
}

void TfrmMain::SetHeading() {
    const std::string text = HeadingText([this](std::string_view key) { return TranslateText(key); },
                                         state_.CurrentSurahName, state_.CurrentAyah, txtJuz.SelectedIndex() + 1);
    // The whole heading shows in its box, at the designed size when it fits.
    SetFittingText(lblSora, text, kHeadingBoxWidth - 2 * kHeadingPadding, kHeadingBoxHeight, kHeadingTextSize,
                   kSmallestHeadingTextSize);
}

std::string TfrmMain::TranslateText(std::string_view text) const { return texts_.TranslateText(text); }

// ---------------------------------------------------------------- layout

bool TfrmMain::IsMemoVisible() const { return MemoScroll.get_visible(); }

const LineList& TfrmMain::TranslationLines() const {
    // Searched is what the memo shows: nothing while no translation is chosen.
    static const LineList none;
    return txtTrans.Text().empty() ? none : state_.TranslationList;
}

bool TfrmMain::TranslationReadsRightToLeft() const {
    return txtTranslation.get_direction() == Gtk::TEXT_DIR_RTL;
}

void TfrmMain::FormResize() {
    const Glib::RefPtr<Gdk::Window> window = get_window();
    LayoutInput in;
    in.clientWidth = client_.get_allocated_width();
    in.clientHeight = client_.get_allocated_height();
    in.minimised = window && (window->get_state() & Gdk::WINDOW_STATE_ICONIFIED);
    in.memoVisible = IsMemoVisible();
    // The toolkit gives a hidden widget no height, yet the translation row is
    // placed while hidden too, its labels behind the page area: measured as 0,
    // they would hang below the client area. The panel's selectors, always
    // shown, are as high.
    const Selector& measured = txtTrans.get_visible() ? txtTrans : txtPage;
    int minimumHeight = 0, naturalHeight = 0;
    measured.get_preferred_height(minimumHeight, naturalHeight);
    in.selectorHeight = minimumHeight;
    in.layoutDirection = state_.LayoutDirection;
    in.pictureWidth = ShownWidth();
    in.boxWidth = ScrollBox1.get_allocated_width();
    in.label1Width = Label1.get_allocated_width();
    in.langWidth = 118;
    in.label2Width = Label2.get_allocated_width();
    in.transWidth = 120;
    const WindowLayout layout = LayOutWindow(in);
    if (!layout.regions) {
        PlaceImage();
        return;
    }
    const RegionPlacement& r = *layout.regions;
    ScrollBox1.set_size_request(r.boxWidth, r.boxHeight);
    Panel1.set_size_request(kPanelWidth, r.panelHeight);
    client_.move(Panel1, r.panelLeft, 0);
    MemoScroll.set_size_request(r.memoWidth, kMemoHeight);
    client_.move(MemoScroll, 0, r.memoTop);
    const auto left = [this](Gtk::Widget& w) { return client_.child_property_x(w).get_value(); };
    int label1Left = left(Label1), langLeft = left(txtLang), label2Left = left(Label2), transLeft = left(txtTrans);
    if (r.rowLefts) {
        label1Left = r.rowLefts->label1;
        langLeft = r.rowLefts->lang;
        label2Left = r.rowLefts->label2;
        transLeft = r.rowLefts->trans;
    }
    client_.move(txtTrans, transLeft, r.transTop);
    client_.move(txtLang, langLeft, r.langTop);
    client_.move(Label1, label1Left, r.label1Top);
    client_.move(Label2, label2Left, r.label2Top);
    if (pagePixels_) PageLayout.set_size(std::max(ShownWidth(), r.boxWidth), ShownHeight());
    const int pictureWidth = ShownWidth();
    const int imageLeft = PageLeftEdge(r.boxWidth, pictureWidth);
    PageLayout.move(Image1, std::max(imageLeft, 0), 0);
}

// ---------------------------------------------------------------- menu commands

void TfrmMain::OpenAyah(int surah, int ayah) {
    present();
    GoTo(surah, ayah, true);
}

void TfrmMain::Search1Click() {
    frmSearch->hide();
    frmSearch->present();
}

void TfrmMain::About1Click() {
    frmAbout->hide();
    frmAbout->present();
}

void TfrmMain::NightPalette1Click() {
    nightPalette_ = NightPalette1.get_active();
    // The panel beside a dark page goes dark as well; a desktop that asked
    // for a dark interface keeps it when the night ends.
    if (nightPalette_ != askedForDark_) AskForDark(nightPalette_);
    FollowDarkness();
    ShowPage();
}

void TfrmMain::AskForDark(bool dark) {
    const Glib::RefPtr<Gtk::Settings> desktop = Gtk::Settings::get_default();
    if (!desktop) return;
    if (dark) desktopPrefersDark_ = desktop->property_gtk_application_prefer_dark_theme();
    desktop->property_gtk_application_prefer_dark_theme() = dark || desktopPrefersDark_;
    askedForDark_ = dark;
    // A text view not yet on the screen would keep the old theme's colours.
    for (Gtk::Window* window : Gtk::Window::list_toplevels()) window->reset_style();
}

void TfrmMain::FollowDarkness() {
    // A theme whose text is light is a dark one.
    const Gdk::RGBA text = get_style_context()->get_color(Gtk::STATE_FLAG_NORMAL);
    const bool dark =
        nightPalette_ || 0.2126 * text.get_red() + 0.7152 * text.get_green() + 0.0722 * text.get_blue() > 0.5;
    const Glib::RefPtr<Gtk::StyleContext> heading = SoraBox.get_style_context();
    if (dark != heading->has_class("dark")) {
        if (dark) {
            heading->add_class("dark");
        } else {
            heading->remove_class("dark");
        }
    }
}

void TfrmMain::Fullscreen1Click() {
    if (fullScreen_) {
        unfullscreen();
    } else {
        fullscreen();
    }
}

// Each moves as the matching selector does: a mark, or a restart of the recitation.
void TfrmMain::GoToNeighbourPage(int step) {
    if (const std::optional<int> page = NeighbourPage(state_.CurrentPage, step)) {
        txtPage.Select(*page - 1);
        txtPageChange();
    }
}

void TfrmMain::GoToNeighbourAyah(int step) {
    if (const std::optional<int> index = NeighbourAyah(state_.CurrentAyahIndex, state_.CurrentAyah == 0, step)) {
        const size_t line = static_cast<size_t>(*index - 1);
        GoTo(ToInt(tables_.TXTSORANO[line]), ToInt(tables_.TXTAYANO[line]), true);
    }
}

void TfrmMain::MediaChanged() {
    if (mediaControls_) mediaControls_->Changed();
}

bool TfrmMain::FormKeyPress(const GdkEventKey& event) {
    // A text entry keeps its keys: a space or an arrow there is typing.
    if (const Gtk::Widget* focus = get_focus()) {
        GtkWidget* const widget = const_cast<GtkWidget*>(focus->gobj());
        if (GTK_IS_EDITABLE(widget)) return false;
        if (GTK_IS_TEXT_VIEW(widget) && gtk_text_view_get_editable(GTK_TEXT_VIEW(widget))) return false;
    }
    const std::optional<Shortcut> shortcut = ShortcutForKey(event.keyval, event.state);
    if (!shortcut) return false;
    Guarded([this, shortcut] {
        switch (*shortcut) {
            case Shortcut::NextPage:
                GoToNeighbourPage(1);
                break;
            case Shortcut::PreviousPage:
                GoToNeighbourPage(-1);
                break;
            case Shortcut::NextAyah:
                GoToNeighbourAyah(1);
                break;
            case Shortcut::PreviousAyah:
                GoToNeighbourAyah(-1);
                break;
            case Shortcut::PlayStop:
                btnPlay.clicked();
                break;
            case Shortcut::Search:
                Search1Click();
                break;
            case Shortcut::FullScreen:
                Fullscreen1Click();
                break;
            case Shortcut::ZoomIn:
                ZoomIn1Click();
                break;
            case Shortcut::ZoomOut:
                ZoomOut1Click();
                break;
            case Shortcut::ActualSize:
                ActualSize1Click();
                break;
        }
    });
    return true;
}

// ---------------------------------------------------------------- player, translations, languages

const CorpusTables& TfrmMain::Tables() const {
    if (!ayahTextsRead_) {
        AddAyahTexts(tables_);
        ayahTextsRead_ = true;
    }
    return tables_;
}

std::vector<Selector*> TfrmMain::Lists() {
    return {&txtPage, &txtSurah, &txtAyah, &txtJuz, &txtReciter, &txtRepeat, &txtInterval, &txtLang, &txtTrans};
}

void TfrmMain::StartAudio() {
    audioStart_.disconnect();
    if (audioStarted_) return;
    audioStarted_ = true;
    Guarded([this] {
        // The sound module is opened here, after the first frame.
        std::string problem;
        const SoundLibrary* sound = OpenSoundLibrary(problem);
        if (sound == nullptr) std::cerr << "velmora: " << problem << '\n';
        audioReady_ = sound != nullptr && sound->Init(-1, 44100, 0, nullptr, nullptr) != 0;
        if (!audioReady_) Error("Error initializing audio!");
    });
}

void TfrmMain::btnPlayClick() {
    StartAudio();
    player_->btnPlayClick();
}

void TfrmMain::btnPauseClick() {
    player_->btnPauseClick();
    // Resumed, perhaps at another place: the timer's pace is reckoned anew.
    WakeTimer1();
}

void TfrmMain::txtRepeatChange() { player_->txtRepeatChange(txtRepeat.Text()); }

void TfrmMain::txtIntervalChange() { state_.IntervalLevel = txtInterval.SelectedIndex(); }

void TfrmMain::txtReciterChange() {
    state_.ReciterName = txtReciter.Text();
    state_.AudioFileExt = AudioFileExtAfterChoosing(state_.AudioDir, state_.ReciterName, state_.AudioFileExt);
    missingRecordings_ =
        state_.ReciterName.empty() ? 0 : MissingRecordingCount(state_.AudioDir, state_.ReciterName, state_.AudioFileExt);
    ShowReciterHint();
    MediaChanged();
    if (state_.IsPlaying) player_->Restart();
}

void TfrmMain::TrackBar1Change() {
    player_->TrackBar1Change();
    MediaChanged();
}

void TfrmMain::ShowPlayState(bool playing, bool paused) {
    const std::string play = TranslateText(playing ? "Stop" : "Play");
    ShowOnButton(btnPlay, play, playing ? stopPicture_ : playPicture_);
    btnPlay.set_tooltip_text(play);
    SetCaption(Play1, TranslateText(playing ? "&Stop" : "&Play"));
    const std::string pause = TranslateText(paused ? "Resume" : "Pause");
    ShowOnButton(btnPause, pause, paused ? playPicture_ : pausePicture_);
    btnPause.set_tooltip_text(pause);
    SetCaption(Pause1, TranslateText(paused ? "Res&ume" : "Pa&use"));
    // The buttons made new labels for their texts.
    LetCaptionsBeCut(btnPlay);
    LetCaptionsBeCut(btnPause);
    MediaChanged();
}

void TfrmMain::ShowUnplayable(const std::string& path) {
    unplayableFile_ = path;
    // The path runs through the reciter's folder, whose name may not be UTF-8.
    lblUnplayable.set_text(WithValue(TranslateText(kUnplayableMessage), ShownText(path)));
    InfoBar1.show();
}

void TfrmMain::ShowReciterHint() {
    std::string hint = TranslateText("Select reciter");
    if (missingRecordings_ > 0) {
        hint += '\n';
        hint += WithValue(TranslateText(kMissingRecordingsHint), std::to_string(missingRecordings_));
    }
    txtReciter.set_tooltip_text(hint);
}

void TfrmMain::SetTimerEnabled(bool enabled) {
    if (!enabled) {
        ++timer1Armings_;
        timer1_.disconnect();
    } else if (!timer1_.connected()) {
        ArmTimer1(1);
    }
}

// Timer1 is one tick at a time, each one setting the next at the pace the
// player asks for (Timer1Interval): a 1 ms timer would wake the program a
// thousand times a second for a bar that moves a few pixels.
void TfrmMain::ArmTimer1(int milliseconds) {
    const std::uint64_t arming = ++timer1Armings_;
    timer1_.disconnect();
    timer1_ = Glib::signal_timeout().connect(
        [this, arming] {
            Guarded([this] { player_->Timer1Timer(); });
            // The tick may have ended the item, and the next one's start set
            // the timer afresh, or a stop ended it: then that stands.
            if (arming == timer1Armings_) {
                const double length = TrackBar2.get_adjustment()->get_upper();
                const int pixels = std::max(1, TrackBar2.get_allocated_width() - 22);
                ArmTimer1(player_->Timer1Interval(static_cast<int>(kBarStep * length / pixels)));
            }
            return false;
        },
        milliseconds);
}

void TfrmMain::WakeTimer1() {
    if (timer1_.connected()) ArmTimer1(1);
}
void TfrmMain::txtLangChange() {
    if (txtLang.Text().empty()) return;
    txtTrans.Clear();
    const Outcome<TranslationLanguage> language =
        LoadTranslationLanguage(tables_, state_.TranslationDir, txtLang.Text());
    if (!language) {
        ReportError(language.error);
        return;
    }
    if (language.value->notice) ReportNotice(*language.value->notice);
    state_.TranslationProperties = language.value->properties;
    if (language.value->direction) {
        txtTranslation.set_direction(*language.value->direction == TextDirection::RightToLeft ? Gtk::TEXT_DIR_RTL
                                                                                             : Gtk::TEXT_DIR_LTR);
    }
    txtTrans.SetItems(language.value->names);
    txtTrans.Select(0);
    txtTransChange();
}

void TfrmMain::txtTransChange() {
    // The designed width cuts most translators' names: the whole name is one
    // pointer's rest away.
    txtTrans.set_tooltip_text(CutForDisplay(ShownText(txtTrans.Text()), kLongestHint));
    if (txtTrans.Text().empty()) {
        txtTranslation.get_buffer()->set_text("");
        return;
    }
    // A translation that cannot be read leaves the previous one shown.
    const std::string folder = TranslationFolderOf(tables_, txtLang.Text());
    std::optional<Outcome<TranslationFile>> ahead =
        translationAhead_.Take(state_.TranslationDir, folder, state_.TranslationProperties, txtTrans.Text());
    Outcome<TranslationFile> file =
        ahead ? std::move(*ahead)
              : LoadTranslationFile(state_.TranslationDir, folder, state_.TranslationProperties, txtTrans.Text());
    if (!file) {
        ReportError(file.error);
        return;
    }
    if (file.value->notice) ReportNotice(*file.value->notice);
    state_.TranslationList = std::move(file.value->lines);
    txtTranslation.get_buffer()->set_text(
        TranslationLineOf(state_.TranslationList, state_.CurrentAyahIndex, state_.CurrentAyah == 0));
}

void TfrmMain::Translation1Click() {
    const TranslationAreaToggle toggle = ToggleTranslationArea(IsMemoVisible());
    SetCaption(Translation1, TranslateText(toggle.captionKey));
    MemoScroll.set_visible(toggle.show);
    txtTrans.set_visible(toggle.show);
    txtLang.set_visible(toggle.show);
    FormResize();
}

void TfrmMain::Soundtranslation1Click() { frmTranslation->Open(); }

void TfrmMain::GetRecitations1Click() { frmRecitations->Open(); }

void TfrmMain::RefillAudioFolders() {
    const std::string reciter = txtReciter.Text();
    const int chosen = frmTranslation->txtTranslation.SelectedIndex();
    const std::string translation = frmTranslation->txtTranslation.Text();
    // The choices in force stay offered even while a download fills their folder.
    const AudioFolders folders =
        ScanAudioFolder(state_.AudioDir, {reciter, chosen > 0 ? translation : "", state_.SoundTranslationName});
    std::vector<std::string> chooserItems = {frmTranslation->txtTranslation.ItemText(0)};
    chooserItems.insert(chooserItems.end(), folders.translations.begin(), folders.translations.end());
    frmTranslation->txtTranslation.SetItems(chooserItems);
    if (chosen == 0) {
        frmTranslation->txtTranslation.Select(0);
    } else if (chosen > 0) {
        frmTranslation->txtTranslation.Select(frmTranslation->txtTranslation.FindIgnoringCase(translation));
    }
    txtReciter.SetItems(folders.reciters);
    const int kept = reciter.empty() ? -1 : txtReciter.FindIgnoringCase(reciter);
    txtReciter.Select(kept >= 0 ? kept : 0);
    // A first reciter, or one whose folder has just been filled, is taken up
    // as a choice would be; the one playing goes on undisturbed.
    if (txtReciter.Text() != state_.ReciterName || (state_.AudioFileExt.empty() && !state_.IsPlaying)) {
        txtReciterChange();
    }
}

void TfrmMain::CreateLanguage() {
    languageItems_ = ScanInterfaceLanguages(tables_, state_.LanguageDir);
    for (const LanguageMenuItem& item : languageItems_) {
        if (!IsUtf8(item.folder)) ReportNotice(NotUtf8FolderNotice(JoinPath(state_.LanguageDir, item.folder)));
    }
    for (size_t i = 0; i < languageItems_.size(); ++i) {
        auto item = std::make_unique<Gtk::RadioMenuItem>(languageGroup_, Mnemonic(languageItems_[i].caption), true);
        item->set_tooltip_text(ShownText(languageItems_[i].folder));
        item->signal_toggled().connect([this, i] {
            if (!markingLanguage_ && LanguageMenuItems[i]->get_active()) Guarded([this, i] { ClickOnLang(i); });
        });
        LanguageMenu.append(*item);
        LanguageMenuItems.push_back(std::move(item));
    }
    LanguageMenu.show_all();
    LetCaptionsBeCut(LanguageMenu);
}

void TfrmMain::ReportNotice(const std::string& notice) {
    if (noticesShown_.insert(notice).second) ReportError(notice);
}

void TfrmMain::ReportFolderNames(const std::string& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (!IsUtf8(name)) ReportNotice(NotUtf8FolderNotice(JoinPath(folder, name)));
    }
}

void TfrmMain::ClickOnLang(size_t item) { ChangeLanguage(languageItems_[item].folder, false); }

void TfrmMain::MarkLanguageItem(std::optional<size_t> item) {
    if (!item) return;
    markingLanguage_ = true;
    LanguageMenuItems[*item]->set_active(true);
    markingLanguage_ = false;
}

void TfrmMain::ChangeLanguage(const std::string& name, bool) {
    languageSetting_ = name;
    const LanguageChoice choice = ChooseLanguage(languageItems_, name);
    MarkLanguageItem(choice.marked);
    // Both files are read before anything changes, so a language that cannot
    // be read leaves the one in force whole.
    Outcome<InterfaceLanguageFiles> files = LoadInterfaceLanguage(state_.LanguageDir, choice.name);
    if (!files) {
        // Without any installed language the built-in English texts serve, as
        // they do before a language is loaded: that is no fault to report.
        if (!languageItems_.empty()) ReportError(files.error);
        // The language in force stays, and so does its mark in the menu.
        if (texts_.HasLanguage()) MarkLanguageItem(ChooseLanguage(languageItems_, texts_.CurrentLanguage()).marked);
        return;
    }
    languageSetting_ = choice.name;
    for (const std::string& notice : files.value->notices) ReportNotice(notice);
    texts_ = std::move(files.value->texts);

    const int surah = txtSurah.SelectedIndex();
    txtSurah.SetItems(files.value->surahItems);
    txtSurah.Select(surah);

    ShowPlayState(state_.IsPlaying, state_.IsPaused);
    SetCaption(Translation1, TranslateText(IsMemoVisible() ? "Hide &translation" : "Show &translation"));
    ApplyViewCaptions();

    state_.LayoutDirection = TranslateText("ltr");

    if (state_.CurrentSurah == 0) state_.CurrentSurah = 1;
    state_.CurrentSurahName = SurahName(txtSurah.Items(), state_.CurrentSurah);
    FillSurahFacts();
    SetHeading();

    set_title(TranslateText(kMainWindowTitle));
    ApplyFixedTexts();
    ShowReciterHint();
    if (!unplayableFile_.empty()) ShowUnplayable(unplayableFile_);
    LetCaptionsBeCut(*this);
    ApplyDirections();
    ApplyPositions();
    if (frmSearch.Built()) frmSearch->ApplyLanguage(state_.LayoutDirection);
    if (frmRecitations.Built()) frmRecitations->ApplyLanguage(state_.LayoutDirection);
    const ChooserButtonLefts chooser = ChooserButtonPositions(state_.LayoutDirection);
    frmTranslation->Client.move(frmTranslation->btnOK, chooser.ok, 35);
    frmTranslation->Client.move(frmTranslation->btnCancel, chooser.cancel, 35);
}

// The View menu's items added after the first table of texts; before any
// language is loaded their English captions stand.
void TfrmMain::ApplyViewCaptions() {
    const std::pair<Gtk::MenuItem*, std::string_view> items[] = {
        {&Fullscreen1, kFullScreenCaption}, {&NightPalette1, kNightPaletteCaption},
        {&ZoomIn1, kZoomInCaption},         {&ZoomOut1, kZoomOutCaption},
        {&ActualSize1, kActualSizeCaption}, {&FitWidth1, kFitWidthCaption},
        {&FitHeight1, kFitHeightCaption},
    };
    for (const auto& [item, caption] : items) SetCaption(*item, TranslateText(caption));
}

void TfrmMain::ApplyFixedTexts() {
    const auto label = [](Gtk::Label& l) { return [&l](const std::string& t) { l.set_text(t); }; };
    const auto hint = [](Gtk::Widget& w) { return [&w](const std::string& t) { w.set_tooltip_text(t); }; };
    // The translation row's captions take their whole width up to a share of
    // the page area's width; the row is laid out from what they take.
    const auto row = [](Gtk::Label& l, int designed) {
        return [&l, designed](const std::string& t) { SetCaptionWithin(l, t, designed, kRowCaptionRoom); };
    };
    const auto menu = [](Gtk::MenuItem& m) { return [&m](const std::string& t) { SetCaption(m, t); }; };
    using Setter = std::function<void(const std::string&)>;
    const std::map<std::pair<std::string_view, std::string_view>, Setter> places = {
        {{"frmMain", "lblJuz"}, label(lblJuz)},
        {{"frmMain", "lblPage"}, label(lblPage)},
        {{"frmMain", "txtPage"}, hint(txtPage)},
        {{"frmMain", "lblSurah"}, label(lblSurah)},
        {{"frmMain", "txtSurah"}, hint(txtSurah)},
        {{"frmMain", "lblAyah"}, label(lblAyah)},
        {{"frmMain", "txtAyah"}, hint(txtAyah)},
        {{"frmMain", "txtJuz"}, hint(txtJuz)},
        {{"frmMain", "lblReciter"}, label(lblReciter)},
        {{"frmMain", "txtReciter"}, hint(txtReciter)},
        {{"frmMain", "lblRepeat"}, label(lblRepeat)},
        {{"frmMain", "txtRepeat"}, hint(txtRepeat)},
        {{"frmMain", "lblInterval"}, label(lblInterval)},
        {{"frmMain", "txtInterval"}, hint(txtInterval)},
        {{"frmMain", "lblVolume"}, label(lblVolume)},
        {{"frmMain", "TrackBar1"}, hint(TrackBar1)},
        {{"frmMain", "TrackBar2"}, hint(TrackBar2)},
        {{"frmMain", "GroupBox1"}, [this](const std::string& t) { GroupBox1.set_label(t); }},
        {{"frmMain", "lblPosition"}, label(lblPosition)},
        {{"frmMain", "File1"}, menu(File1)},
        {{"frmMain", "View1"}, menu(View1)},
        {{"frmMain", "Language1"}, menu(Language1)},
        {{"frmMain", "Tools1"}, menu(Tools1)},
        {{"frmMain", "Search1"}, menu(Search1)},
        {{"frmMain", "Soundtranslation1"}, menu(Soundtranslation1)},
        {{"frmMain", "Help1"}, menu(Help1)},
        {{"frmMain", "About1"}, menu(About1)},
        {{"frmMain", "Label1"}, row(Label1, 52)},
        {{"frmMain", "Label2"}, row(Label2, 58)},
        {{"frmTranslation", ""}, [this](const std::string& t) { frmTranslation->set_title(t); }},
        {{"frmTranslation", "btnOK"}, [this](const std::string& t) { frmTranslation->btnOK.set_label(t); }},
        {{"frmTranslation", "btnCancel"}, [this](const std::string& t) { frmTranslation->btnCancel.set_label(t); }},
    };
    for (const FixedTextPlace& place : FixedTextPlaces()) {
        const std::string text = TranslateText(place.key);
        if (place.slot == TextSlot::Item) {
            Selector& list = place.window == "frmTranslation" ? frmTranslation->txtTranslation : txtInterval;
            list.ReplaceItem(place.item, text);
        } else if (const auto found = places.find({place.window, place.control}); found != places.end()) {
            found->second(text);
        }
        // The search window's texts are its own (ApplyLanguage).
    }
    SetCaption(GetRecitations1, TranslateText(kGetRecitationsText));
    if (frmAbout.Built()) ApplyAboutTexts(*frmAbout);
}

void TfrmMain::ApplyAboutTexts(TfrmAbout& about) {
    const auto text = [&about](Gtk::Label& l) { return [&about, &l](const std::string& t) { about.ShowText(l, t); }; };
    using Setter = std::function<void(const std::string&)>;
    const std::map<std::string_view, Setter> places = {
        {"", [&about](const std::string& t) { about.set_title(WithoutAccessKeys(t)); }},
        {"Label1", text(about.Label1)},
        {"Label2", text(about.Label2)},
        {"Label4", text(about.Label4)},
        {"lblText", text(about.lblText)},
    };
    for (const FixedTextPlace& place : FixedTextPlaces()) {
        if (place.window != "frmAbout" || place.slot == TextSlot::Item) continue;
        if (const auto found = places.find(place.control); found != places.end()) found->second(TranslateText(place.key));
    }
    about.Label4.set_visible(ShowsTranslatorCredit(texts_.CurrentLanguage()));
}

namespace {

// Sets a reading direction on a widget and everything inside it, except the
// widgets that keep their own. A widget without a direction of its own takes
// the default one, not its parent's, so the toolkit's internal children (a
// drop-down's button with its text and arrow) are walked too.
void SetDirectionTree(Gtk::Widget& widget, Gtk::TextDirection direction, const std::set<Gtk::Widget*>& keep) {
    if (keep.contains(&widget)) return;
    widget.set_direction(direction);
    if (auto* container = dynamic_cast<Gtk::Container*>(&widget)) {
        container->forall([direction, &keep](Gtk::Widget& child) { SetDirectionTree(child, direction, keep); });
    }
}

}  // namespace

Gtk::TextDirection TfrmMain::InterfaceDirection() const {
    return ReadsLeftToRight(state_.LayoutDirection) ? Gtk::TEXT_DIR_LTR : Gtk::TEXT_DIR_RTL;
}

void TfrmMain::ApplyDirections() {
    const Gtk::TextDirection direction = InterfaceDirection();
    if (frmAbout.Built()) SetDirectionTree(*frmAbout, direction, {});
    // The page, the reciter names and the translation keep their own direction;
    // the bars always run left to right.
    SetDirectionTree(*this, direction, {&ScrollBox1, &txtReciter, &MemoScroll, &TrackBar1, &TrackBar2});
    for (Gtk::Menu* submenu : {&FileMenu, &ViewMenu, &LanguageMenu, &ToolsMenu, &HelpMenu}) {
        SetDirectionTree(*submenu, direction, {});
    }
    TrackBar1.set_direction(Gtk::TEXT_DIR_LTR);
    TrackBar2.set_direction(Gtk::TEXT_DIR_LTR);
    SetDirectionTree(*frmTranslation, direction, {&frmTranslation->txtTranslation});
    frmTranslation->txtTranslation.set_direction(Gtk::TEXT_DIR_LTR);
}

// The search, about and recitations windows are made when first opened, as
// they would stand had they been there from the start: in the language and
// reading direction in force, with the remembered search options.
void TfrmMain::BuildSecondaryWindows(const std::string& workFolder) {
    frmSearch.SetBuild([this] {
        auto window = std::make_unique<TfrmSearch>(*this);
        window->SetOptions(searchOptions_);
        if (texts_.HasLanguage()) window->ApplyLanguage(state_.LayoutDirection);
        return window;
    });
    frmAbout.SetBuild([this] {
        auto window = std::make_unique<TfrmAbout>();
        if (texts_.HasLanguage()) {
            ApplyAboutTexts(*window);
            SetDirectionTree(*window, InterfaceDirection(), {});
        }
        return window;
    });
    frmRecitations.SetBuild([this, workFolder] {
        auto window = std::make_unique<TfrmRecitations>(RecitationsHost{
            [this](std::string_view text) { return TranslateText(text); },
            [this] { return state_.AudioDir; },
            ShippedCataloguePath(),
            workFolder + "/" + std::string(kCatalogueFileName),
            [this] { RefillAudioFolders(); },
        });
        if (texts_.HasLanguage()) window->ApplyLanguage(state_.LayoutDirection);
        return window;
    });
}

void TfrmMain::ApplyPositions() {
    const TranslationRowPlacement row = TranslationRowPositions(
        state_.LayoutDirection, {ScrollBox1.get_allocated_width() > 1 ? ScrollBox1.get_allocated_width()
                                                                      : kDesignedPageAreaWidth,
                                 PlacedWidth(Label1), 118, PlacedWidth(Label2), 120});
    const auto top = [this](Gtk::Widget& w) { return client_.child_property_y(w).get_value(); };
    client_.move(Label1, row.label1, top(Label1));
    client_.move(txtLang, row.txtLang, top(txtLang));
    client_.move(Label2, row.label2, top(Label2));
    client_.move(txtTrans, row.txtTrans, top(txtTrans));

    const std::pair<Gtk::Label*, Gtk::Widget*> rows[] = {
        {&lblPage, &txtPage},         {&lblSurah, &txtSurah},       {&lblAyah, &txtAyah},
        {&lblJuz, &txtJuz},           {&lblReciter, &txtReciter},   {&lblRepeat, &txtRepeat},
        {&lblInterval, &txtInterval}, {&lblVolume, &TrackBar1},     {&lblPosition, &TrackBar2},
    };
    const auto panelTop = [this](Gtk::Widget& w) { return Panel1.child_property_y(w).get_value(); };
    for (const auto& [label, control] : rows) {
        const PanelRowLefts lefts = PanelRowPositions(state_.LayoutDirection, kPanelWidth, PlacedWidth(*label));
        Panel1.move(*label, lefts.label, panelTop(*label));
        Panel1.move(*control, lefts.control, panelTop(*control));
    }
    const PlayButtonLefts buttons =
        PlayButtonPositions(Panel1.child_property_x(TrackBar2).get_value(), 76);
    Panel1.move(btnPause, buttons.pause, panelTop(btnPause));
    Panel1.move(btnPlay, buttons.play, panelTop(btnPlay));
}

}  // namespace velmora
