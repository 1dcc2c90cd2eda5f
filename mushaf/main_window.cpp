// SPDX-License-Identifier: GPL-3.0-or-later
// The window put together from its parts, and the wiring of their signals.
#include "mushaf/main_window.h"

#include <glib.h>

#include <cmath>

#include "bookmarks/bookmarks_window.h"
#include "bookmarks/note_dialog.h"
#include "download/recitations_window.h"
#include "mushaf/about_window.h"
#include "mushaf/main_commands.h"
#include "mushaf/main_media.h"
#include "mushaf/shortcuts_window.h"
#include "mushaf/window_layout.h"
#include "mushaf/window_style.h"
#include "player/sound_library.h"
#include "player/translation_chooser.h"
#include "search/search_window.h"
#include "widgets/error_report.h"
#include "widgets/label_fit.h"
#include "widgets/text_scale.h"

namespace velmora {

TfrmMain::TfrmMain(std::future<CorpusTables> tables)
    : MainMenu(menus_.MainMenu),
      File1(menus_.Item("File1")),
      Play1(menus_.Item("Play1")),
      Pause1(menus_.Item("Pause1")),
      View1(menus_.Item("View1")),
      Translation1(menus_.Item("Translation1")),
      Fullscreen1(menus_.Item("Fullscreen1")),
      Language1(menus_.Item("Language1")),
      Tools1(menus_.Item("Tools1")),
      Search1(menus_.Item("Search1")),
      Soundtranslation1(menus_.Item("Soundtranslation1")),
      Help1(menus_.Item("Help1")),
      About1(menus_.Item("About1")),
      GetRecitations1(menus_.Item("GetRecitations1")),
      NightPalette1(dynamic_cast<Gtk::CheckMenuItem&>(menus_.Item("NightPalette1"))),
      SkipMissing1(dynamic_cast<Gtk::CheckMenuItem&>(menus_.Item("SkipMissing1"))),
      HideText1(dynamic_cast<Gtk::CheckMenuItem&>(menus_.Item("HideText1"))),
      HideWholePage1(dynamic_cast<Gtk::CheckMenuItem&>(menus_.Item("HideWholePage1"))),
      KeepFirstWord1(dynamic_cast<Gtk::CheckMenuItem&>(menus_.Item("KeepFirstWord1"))),
      RevealAfterRecital1(dynamic_cast<Gtk::CheckMenuItem&>(menus_.Item("RevealAfterRecital1"))),
      RevealNextWord1(menus_.Item("RevealNextWord1")),
      RevealRestOfAyah1(menus_.Item("RevealRestOfAyah1")),
      CopyAyahEnd1(dynamic_cast<Gtk::CheckMenuItem&>(menus_.Item("CopyAyahEnd1"))),
      TwoPages1(dynamic_cast<Gtk::CheckMenuItem&>(menus_.Item("TwoPages1"))),
      ZoomIn1(menus_.Item("ZoomIn1")),
      ZoomOut1(menus_.Item("ZoomOut1")),
      ActualSize1(menus_.Item("ActualSize1")),
      FitWidth1(menus_.Item("FitWidth1")),
      FitHeight1(menus_.Item("FitHeight1")),
      Speed1(menus_.Item("Speed1")),
      speedMenu_(menus_.Submenu("Speed1")),
      Quit1(menus_.Item("Quit1")),
      Shortcuts1(menus_.Item("Shortcuts1")),
      LanguageMenu(menus_.Submenu("Language1")),
      PageOverlay(page_.PageOverlay),
      InfoBar1(page_.InfoBar1),
      lblUnplayable(page_.lblUnplayable),
      btnNoticeAction(page_.btnNoticeAction),
      ScrollBox1(page_.ScrollBox1),
      PageLayout(page_.PageLayout),
      Image1(page_.Image1),
      FacingImage(page_.FacingImage),
      Panel1(panel_.Panel1),
      SoraBox(panel_.SoraBox),
      lblSora(panel_.lblSora),
      lblPage(panel_.lblPage),
      lblSurah(panel_.lblSurah),
      lblAyah(panel_.lblAyah),
      lblJuz(panel_.lblJuz),
      lblReciter(panel_.lblReciter),
      lblRepeat(panel_.lblRepeat),
      lblInterval(panel_.lblInterval),
      lblVolume(panel_.lblVolume),
      lblPosition(panel_.lblPosition),
      txtPage(panel_.txtPage),
      txtSurah(panel_.txtSurah),
      txtAyah(panel_.txtAyah),
      txtJuz(panel_.txtJuz),
      txtReciter(panel_.txtReciter),
      txtRepeat(panel_.txtRepeat),
      txtInterval(panel_.txtInterval),
      TrackBar1(panel_.TrackBar1),
      TrackBar2(panel_.TrackBar2),
      btnPause(panel_.btnPause),
      btnPlay(panel_.btnPlay),
      lnkGetRecitations(panel_.lnkGetRecitations),
      Image2(panel_.Image2),
      Image3(panel_.Image3),
      Image4(panel_.Image4),
      GroupBox1(panel_.GroupBox1),
      lblSurahName(panel_.lblSurahName),
      lblSurahID(panel_.lblSurahID),
      lblAyaCount(panel_.lblAyaCount),
      lblDescent(panel_.lblDescent),
      lblSurahJuz(panel_.lblSurahJuz),
      lblRevelation(panel_.lblRevelation),
      lblHizb(panel_.lblHizb),
      MemoScroll(row_.MemoScroll),
      txtTranslation(row_.txtTranslation),
      Label1(row_.Label1),
      Label2(row_.Label2),
      txtLang(row_.txtLang),
      txtTrans(row_.txtTrans),
      recitation_(*this) {
    BuildWidgets();
    FormCreate(std::move(tables));
    ConnectHandlers();
    mediaHost_ = std::make_unique<MainMediaHost>(*this);
}

TfrmMain::~TfrmMain() {
    // The page holding the focus goes before the window does, which must not
    // be left naming it.
    unset_focus();
    dpiChanged_.disconnect();
    fontChanged_.disconnect();
    resizeIdle_.disconnect();
    pageTyped_.disconnect();
    refitIdle_.disconnect();
    FormDestroy();
}

void TfrmMain::BuildWidgets() {
    get_style_context()->add_class("velmora-main");
    AddWindowStyle();
    FollowTextScale();
    set_title(std::string(kMainWindowTitle));
    set_default_size(kDesignedClientWidth, kDesignedPageAreaHeight + kDesignedMenuHeight);
    move(6, 8);

    add(outer_);
    outer_.pack_start(MainMenu, Gtk::PACK_SHRINK);
    outer_.pack_start(client_, Gtk::PACK_EXPAND_WIDGET);
    // Put in this order, the translation row lies under the page area until
    // the area is shown, and the panel over both.
    row_.PutInto(client_);
    client_.put(PageOverlay, 0, 0);
    client_.put(MemoScroll, 0, 4);
    client_.put(Panel1, 536, 0);
    Pause1.set_sensitive(false);
    range_.Build();

    show_all_children();
    LetCaptionsBeCut(*this);
    InfoBar1.hide();
    row_.SetShown(false);
}

std::vector<Selector*> TfrmMain::Lists() {
    std::vector<Selector*> lists = panel_.Lists();
    lists.push_back(&txtLang);
    lists.push_back(&txtTrans);
    return lists;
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
    // The link opens the recitations window, not an address.
    lnkGetRecitations.signal_activate_link().connect(
        [this] {
            Guarded([this] { GetRecitations1Click(); });
            return true;
        },
        false);
    menus_.Connect(
        [this](const MainCommand& command) { Guarded([this, &command] { (this->*command.handler)(); }); });
    speedMenu_.Connect([this] { Guarded([this] { Slower1Click(); }); },
                       [this] { Guarded([this] { Faster1Click(); }); },
                       [this](double speed) { Guarded([this, speed] { SetSpeed(speed); }); });
    page_.SetZoomWanted(
        [this](int step) { Guarded([&] { SetZoom(step > 0 ? ZoomIn(Zoom()) : ZoomOut(Zoom())); }); });
    // Moved to a display of another scale, the page is made again for it.
    property_scale_factor().signal_changed().connect([this] {
        if (page_.HasPage()) Guarded([this] { SetZoom(Zoom()); });
    });
    // A dark desktop theme, chosen now or later, darkens the heading too.
    signal_style_updated().connect([this] { FollowDarkness(); });
    InfoBar1.signal_response().connect([this](int response) {
        Guarded([this, response] {
            if (response == PageArea::kNoticeAction) {
                NoticeActionClick();
            } else {
                HideUnplayable();
            }
        });
    });
    marks_.NoteRightPresses();
    ConnectWhere();
    marks_.Build();
    // Before the controls, so that one place decides whether the focused
    // control or a shortcut takes a key.
    signal_key_press_event().connect([this](GdkEventKey* event) { return FormKeyPress(*event); }, false);
    Image1.signal_button_press_event().connect([this](GdkEventButton* event) {
        if (range_.PagePressed(*event)) return true;
        if (event->type == GDK_BUTTON_PRESS) {
            Guarded([&] {
                Image1MouseDown(static_cast<int>(event->button), static_cast<int>(event->x),
                                static_cast<int>(event->y));
            });
        }
        return true;
    });
    Image1.signal_button_release_event().connect([this](GdkEventButton* event) {
        Guarded([&] { range_.PageReleased(*event); });
        return false;
    });
    FacingImage.signal_button_press_event().connect([this](GdkEventButton* event) {
        if (event->type == GDK_BUTTON_PRESS) {
            Guarded([&] {
                FacingImageMouseDown(static_cast<int>(event->button), static_cast<int>(event->x),
                                     static_cast<int>(event->y));
            });
        }
        return true;
    });
    recitation_.ConnectBar(TrackBar2);
    ConnectDesktop();
    property_is_active().signal_changed().connect([this] {
        if (is_active()) Guarded([this] { FormActivate(); });
    });
    // Before the first frame, which is drawn after the window is mapped.
    signal_map().connect([this] { Guarded([this] { ShowFirstPage(); }); });
    client_.signal_size_allocate().connect([this](Gtk::Allocation& allocation) {
        if (allocation.get_width() == lastClientWidth_ && allocation.get_height() == lastClientHeight_)
            return;
        lastClientWidth_ = allocation.get_width();
        lastClientHeight_ = allocation.get_height();
        // Re-placing children inside an allocation is left to the next cycle.
        resizeIdle_.disconnect();
        resizeIdle_ = Glib::signal_idle().connect([this] {
            Guarded([this] { FormResize(); });
            return false;
        });
    });
    signal_window_state_event().connect([this](GdkEventWindowState* event) {
        fullScreen_ = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
        Guarded([this] { FormResize(); });
        MediaChanged();
        return false;
    });
    signal_delete_event().connect([this](GdkEventAny*) {
        // Closing stops all sound; the settings are written when the window goes.
        Guarded([this] { recitation_.StopOutput(); });
        return false;
    });
}

bool TfrmMain::FormKeyPress(const GdkEventKey& event) {
    Gtk::Widget* const focus = get_focus();
    // A text entry and the tree keep all their keys: a space or an arrow there is typing or moving.
    if (focus != nullptr) {
        GtkWidget* const widget = focus->gobj();
        if (GTK_IS_EDITABLE(widget) || GTK_IS_TREE_VIEW(widget)) return false;
        if (GTK_IS_TEXT_VIEW(widget) && gtk_text_view_get_editable(GTK_TEXT_VIEW(widget))) return false;
    }
    const MainCommand* command = CommandForKey(event.keyval, event.state);
    if (command == nullptr) return false;
    // The menus' keys with Control or Alt work wherever the focus is; the
    // page's reading keys go first to a focused control that uses them.
    const bool accelerator = (event.state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) != 0;
    if (!accelerator && focus != nullptr && focus != &Image1) {
        if (const std::optional<bool> handled = FocusTakesKey(*focus, event)) return *handled;
    }
    if (command->entry == Entry::Toggle) {
        // The item turns, and its toggled signal runs the handler.
        auto& item = dynamic_cast<Gtk::CheckMenuItem&>(menus_.Item(command->name));
        Guarded([&item] { item.set_active(!item.get_active()); });
        return true;
    }
    Guarded([this, command] { (this->*command->handler)(); });
    return true;
}

void TfrmMain::FormResize() {
    const Glib::RefPtr<Gdk::Window> window = get_window();
    // The rule places the design's units; at a text scale above 1 the client
    // area holds more pixels than units.
    const auto designed = [this](int pixels) { return static_cast<int>(std::lround(pixels / textScale_)); };
    LayoutInput in;
    in.clientWidth = designed(client_.get_allocated_width());
    in.clientHeight = designed(client_.get_allocated_height());
    in.minimised = window && (window->get_state() & Gdk::WINDOW_STATE_ICONIFIED);
    in.memoVisible = IsMemoVisible();
    // The toolkit gives a hidden widget no height, yet the translation row is
    // placed while hidden too, its labels behind the page area: measured as 0,
    // they would hang below the client area. The panel's selectors, always
    // shown, are as high.
    const Selector& measured = txtTrans.get_visible() ? txtTrans : txtPage;
    int minimumHeight = 0, naturalHeight = 0;
    measured.get_preferred_height(minimumHeight, naturalHeight);
    in.selectorHeight = designed(minimumHeight);
    in.layoutDirection = state_.LayoutDirection;
    in.pictureWidth = designed(page_.ShownWidth());
    in.boxWidth = designed(ScrollBox1.get_allocated_width());
    in.label1Width = designed(Label1.get_allocated_width());
    in.langWidth = kLangWidth;
    in.label2Width = designed(Label2.get_allocated_width());
    in.transWidth = kTransWidth;
    in.transWanted = row_.TransWanted();
    in.transLeft = client_.child_property_x(txtTrans).get_value();
    const WindowLayout layout = LayOutWindow(in);
    if (!layout.regions) {
        page_.PlaceImage();
        return;
    }
    const RegionPlacement& r = *layout.regions;
    // The page area is not the scaled container's own child: it is given its pixels.
    ScrollBox1.set_size_request(Scaled(r.boxWidth, textScale_), Scaled(r.boxHeight, textScale_));
    Panel1.set_size_request(kPanelWidth, r.panelHeight);
    client_.move(Panel1, r.panelLeft, 0);
    row_.Place(client_, r);
    page_.FitLayout(Scaled(r.boxWidth, textScale_));
}

// ---------------------------------------------------------------- the player

void TfrmMain::Play1Click() {
    // The key reaches here even while Play is not offered.
    if (btnPlay.get_sensitive()) btnPlay.clicked();
}

void TfrmMain::SkipMissing1Click() {
    recitation_.Recitation().SetSkipUnplayable(SkipMissing1.get_active());
}

void TfrmMain::NoticeActionClick() {
    if (!unplayableEndedRun_) return;
    recitation_.StartAudio();
    recitation_.Recitation().ContinueFromNextAyah();
}
void TfrmMain::Pause1Click() {
    // The menu item is offered only while a run is on; its key also starts one.
    if (state_.IsPlaying) {
        btnPause.clicked();
    } else {
        Play1Click();
    }
}

void TfrmMain::btnPlayClick() {
    recitation_.StartAudio();
    recitation_.Recitation().btnPlayClick();
}

void TfrmMain::btnPauseClick() {
    recitation_.Recitation().btnPauseClick();
    // Resumed, perhaps at another place: the timer's pace is reckoned anew.
    recitation_.WakeTimer1();
}

void TfrmMain::txtRepeatChange() {
    recitation_.Recitation().txtRepeatChange(txtRepeat.Text());
    MediaChanged();  // how the desktop sees the recitation repeat
}

void TfrmMain::txtIntervalChange() {
    state_.IntervalLevel = txtInterval.SelectedIndex();
}

void TfrmMain::TrackBar1Change() {
    recitation_.Recitation().TrackBar1Change();
    MediaChanged();
}

void TfrmMain::Error(const std::string& message) {
    ReportError(message + "\r\n" + TranslateText("(Error code: ") + std::to_string(SoundErrorCode()) +
                TranslateText(")"));
}

void TfrmMain::MediaChanged() {
    if (mediaControls_) mediaControls_->Changed();
}

std::string TfrmMain::TranslateText(std::string_view text) const {
    return texts_.TranslateText(text);
}

const CorpusTables& TfrmMain::Tables() const {
    if (!ayahTextsRead_) {
        AddAyahTexts(tables_);
        ayahTextsRead_ = true;
    }
    return tables_;
}

}  // namespace velmora
