// SPDX-License-Identifier: GPL-3.0-or-later
// The Mushaf window: the page with its marked ayah, the selectors, the player
// controls and the surah information, and the start-up that restores them.
#pragma once

#include <gtkmm.h>

#include <algorithm>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "corpus/ayah_tables.h"
#include "corpus/page_picture.h"
#include "widgets/built_on_first_use.h"
#include "common/main_state.h"
#include "mushaf/page_drawing.h"
#include "mushaf/page_mark.h"
#include "mushaf/page_zoom.h"
#include "widgets/selector.h"
#include "mushaf/settings_file.h"
#include "widgets/shrinkable_fixed.h"
#include "player/media_controls.h"
#include "player/playback.h"
#include "search/search_host.h"
#include "search/search_modes.h"
#include "translation/interface_languages.h"
#include "translation/text_lookup.h"
#include "translation/translation_read_ahead.h"

namespace velmora {

class TfrmAbout;
class TfrmRecitations;
class TfrmSearch;
class TfrmTranslation;

// Shows the page's pixels at the zoom and reports presses on it. The picture
// is made at `pixelRows` rows per text line, the page is shown at
// `shownRows` rows per line of the window's own (unscaled) units: on a
// display of scale 2 pixels made at twice the rows fill the device's pixels
// one for one.
class PageView : public Gtk::DrawingArea {
public:
    PageView();
    // An image surface, not owned; redrawn on every call.
    void SetPicture(cairo_surface_t* picture, int pixelRows = kNaturalRows, int shownRows = kNaturalRows);
    // Called before the picture is painted with the rows of its pixels that
    // are about to be shown, top to bottom - 1.
    void SetBeforePaint(std::function<void(int top, int bottom)> beforePaint) {
        beforePaint_ = std::move(beforePaint);
    }

protected:
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

private:
    cairo_surface_t* picture_ = nullptr;
    int pixelRows_ = kNaturalRows;
    int shownRows_ = kNaturalRows;
    std::function<void(int, int)> beforePaint_;
};

class TfrmMain : public Gtk::Window, public SearchHost {
public:
    // `tables`, when given, are the corpus's tables being read elsewhere
    // (startup_reads.h); otherwise they are read here.
    explicit TfrmMain(std::future<CorpusTables> tables = {});
    ~TfrmMain() override;

    // Releases what start-up took and writes the settings; runs once, when
    // the program ends (also from the destructor if nobody called it).
    void FormDestroy();

    // Every change of position ends here (surah and ayah, or page with both 0).
    void ColorAyah(int surah, int ayah, int page, bool basmala, bool refreshAyahList);
    void ChangeAya();
    // With the lines of the mark to be scrolled into view, a page drawn anew
    // is drawn first as far as the view will show it, the rest right after.
    void LoadPagePicture(int page, int firstMarkLine = 0, int lastMarkLine = 0);
    void FormResize();

    // Handlers, public so that the secondary windows and tests can act as a user would.
    void FormActivate();
    void txtPageChange();
    void txtSurahChange();
    void txtAyahChange();
    void txtJuzChange();
    void Image1MouseDown(int button, int x, int y);
    void Search1Click();
    void About1Click();
    void Fullscreen1Click();
    // Shows the page in the night colours, or in the day's again, at once.
    void NightPalette1Click();
    // The View menu's zoom: a step in or out, the natural size, the page's
    // width or its whole height fitted to the page area.
    void ZoomIn1Click();
    void ZoomOut1Click();
    void ActualSize1Click();
    void FitWidth1Click();
    void FitHeight1Click();
    // Shows the page at `rows` pixel rows per text line (page_zoom.h), the mark
    // kept and brought into view.
    void SetZoom(int rows);
    int Zoom() const { return zoomRows_; }
    // Pixel rows per text line of the page's pixels: the zoom times the
    // display's scale.
    int PixelRows() const { return pixelRows_; }

    // Calls into the player, the translations and the interface languages.
    void btnPlayClick();
    void btnPauseClick();
    void txtRepeatChange();
    void txtIntervalChange();
    void txtReciterChange();
    void TrackBar1Change();
    void txtLangChange();
    void txtTransChange();
    void Translation1Click();
    void Soundtranslation1Click();
    void GetRecitations1Click();
    // The Audio folder changed (a download ended): the reciter list and the
    // spoken-translation chooser are filled again, keeping the choices made.
    void RefillAudioFolders();
    void CreateLanguage();
    void ChangeLanguage(const std::string& name, bool atStartup);
    // Marks a language item as a choice made from code, which changes no language.
    void MarkLanguageItem(std::optional<size_t> item);

    // The player's message: the text, a line break and the audio layer's error code.
    void Error(const std::string& message);
    Player& Recitation() { return *player_; }

    std::string TranslateText(std::string_view text) const override;
    // The ayah texts, which only the search reads, are read the first time the
    // tables are asked for from outside the window.
    const CorpusTables& Tables() const override;
    const std::vector<std::string>& SurahSelectorItems() const override { return txtSurah.Items(); }
    const LineList& TranslationLines() const override;
    bool TranslationReadsRightToLeft() const override;
    // A found ayah opened in the search window: marked, or the recitation restarted there.
    void OpenAyah(int surah, int ayah) override;
    MainState& State() { return state_; }
    // The shown page's pixels, whole: lines left to draw after the page came
    // up are drawn first.
    const PagePixels* Pixels();
    // The picture on the screen: the marked page itself by day, its night copy by night.
    cairo_surface_t* ShownPicture() const;

    // The windows' controls, named as the design names them.
    Gtk::MenuBar MainMenu;
    // Names a recording that cannot be played, over the foot of the page,
    // without interrupting: the recitation halts there as before.
    Gtk::InfoBar InfoBar1;
    Gtk::Label lblUnplayable;
    Gtk::MenuItem File1, Play1, Pause1, View1, Translation1, Fullscreen1, Language1, Tools1, Search1,
        Soundtranslation1, Help1, About1, GetRecitations1;
    Gtk::CheckMenuItem NightPalette1;
    Gtk::MenuItem ZoomIn1, ZoomOut1, ActualSize1, FitWidth1, FitHeight1;
    Gtk::SeparatorMenuItem N1, N2;
    Gtk::Menu FileMenu, ViewMenu, LanguageMenu, ToolsMenu, HelpMenu;
    // One per language folder, in scan order, each hinted with its folder's name.
    std::vector<std::unique_ptr<Gtk::RadioMenuItem>> LanguageMenuItems;

    Gtk::Overlay PageOverlay;  // the page area, with the info bar laid over it
    Gtk::ScrolledWindow ScrollBox1;
    Gtk::Layout PageLayout;
    PageView Image1;

    Gtk::Fixed Panel1;
    Gtk::EventBox SoraBox;
    Gtk::Label lblSora;
    Gtk::Label lblPage, lblSurah, lblAyah, lblJuz, lblReciter, lblRepeat, lblInterval, lblVolume, lblPosition;
    Selector txtPage, txtSurah, txtAyah, txtJuz, txtReciter, txtRepeat, txtInterval;
    Gtk::Scale TrackBar1, TrackBar2;
    Gtk::Button btnPause, btnPlay;
    Gtk::Image Image2, Image3, Image4;  // the play, stop and pause pictures
    Gtk::Frame GroupBox1;
    Gtk::Fixed GroupFixed;
    Gtk::Label lblSurahName, lblSurahID, lblAyaCount, lblDescent, lblSurahJuz, lblRevelation;

    Gtk::ScrolledWindow MemoScroll;
    Gtk::TextView txtTranslation;
    Gtk::Label Label1, Label2;
    Selector txtLang, txtTrans;

    std::unique_ptr<TfrmTranslation> frmTranslation;
    // Made when first opened (or first asked for), in the language in force.
    BuiltOnFirstUse<TfrmSearch> frmSearch;
    BuiltOnFirstUse<TfrmAbout> frmAbout;
    BuiltOnFirstUse<TfrmRecitations> frmRecitations;

private:
    void BuildWidgets();
    void StartAudio();
    std::vector<Selector*> Lists();
    void BuildSecondaryWindows(const std::string& workFolder);
    void ApplyAboutTexts(TfrmAbout& about);
    void ApplyViewCaptions();
    Gtk::TextDirection InterfaceDirection() const;
    void BuildMenu();
    void ConnectHandlers();
    void FormCreate(std::future<CorpusTables> tables);
    // Marks surah:ayah; while a recitation runs, restarts it there instead.
    void GoTo(int surah, int ayah, bool refreshAyahList);
    // The keyboard: false lets the key go on to the control that has the focus.
    bool FormKeyPress(const GdkEventKey& event);
    // One page or one ayah on (1) or back (-1), as the page and ayah selectors move.
    void GoToNeighbourPage(int step);
    void GoToNeighbourAyah(int step);
    // The desktop's media controls learn what changed.
    void MediaChanged();
    void ColorLines(int firstLine, int lastLine, int firstX, int lastX);
    // Scrolls the marked lines into the view, as far as the page allows.
    void ScrollMarkIntoView(int firstLine, int lastLine);
    // On a zoomed page wider than its box, scrolls the start of the marked
    // ayah into the view.
    void ScrollMarkAcross();
    // The display's pixels per window unit, 1 on an ordinary display.
    int DisplayScale() const { return std::max(get_scale_factor(), 1); }
    // The page's size as shown, in the window's units.
    int ShownWidth() const;
    int ShownHeight() const;
    void FillSurahFacts();
    void SetHeading();
    void ApplyFixedTexts();
    void ApplyDirections();
    void ApplyPositions();
    void ClickOnLang(size_t item);
    bool IsMemoVisible() const;
    // Tells the user once per run that a file or folder name is not UTF-8.
    void ReportNotice(const std::string& notice);
    void ReportFolderNames(const std::string& folder, const std::vector<std::string>& names);
    void PlaceImage();
    // Puts the marked page on the screen, in the night colours when they are chosen.
    void ShowPage();
    // The panel's heading in the colours that suit the page and the desktop.
    void FollowDarkness();
    // Asks the toolkit for the dark variant of the desktop's theme, or gives
    // the desktop its own choice back.
    void AskForDark(bool dark);
    void ShowPlayState(bool playing, bool paused);
    void ShowUnplayable(const std::string& path);
    // The reciter selector's hint, with how many recordings the chosen reciter lacks.
    void ShowReciterHint();
    void SetTimerEnabled(bool enabled);
    void ArmTimer1(int milliseconds);
    // Ticks at once, when the timer runs: the pace may have changed.
    void WakeTimer1();
    friend class MainPlayerView;
    friend class MainMediaHost;

    Gtk::Box outer_{Gtk::ORIENTATION_VERTICAL};
    ShrinkableFixed client_;  // lets the window be smaller than its design, cutting it off

    MainState state_;
    mutable CorpusTables tables_;  // mutable only for reading in the ayah texts on first need
    TranslationReadAhead translationAhead_;
    mutable bool ayahTextsRead_ = false;
    std::optional<PagePixels> pagePixels_;
    // The marked page in the night colours, while they are chosen.
    Cairo::RefPtr<Cairo::ImageSurface> nightPicture_;
    bool nightPalette_ = false;
    // The desktop's own wish for a dark interface, given back when the night ends.
    bool desktopPrefersDark_ = false;
    bool askedForDark_ = false;
    // The colour the page box shows around the page, once one is shown.
    std::optional<std::uint32_t> shownBackground_;
    // The zoom, and the rows per line the shown pixels were made at; the
    // pages at other sizes than the pictures' are drawn there.
    int zoomRows_ = kNaturalRows;
    int pixelRows_ = kNaturalRows;
    PageDrawing drawing_;
    // What the page's mark covers, for showing it again at another zoom.
    std::optional<MarkedLines> shownMark_;
    // Draws the pages either side of the shown one while the program is idle.
    void PrepareNeighbours(int page, int rows);
    sigc::connection prepareNeighbours_;
    // Draws the lines of the shown page that were left for later, and shows them.
    void DrawRestOfPage();
    sigc::connection drawRest_;
    double wheelZoom_ = 0;  // a touchpad's scrolling with Control not yet a zoom step
    // The page view's background, the shown page's own colour.
    Glib::RefPtr<Gtk::CssProvider> pageBackground_ = Gtk::CssProvider::create();
    std::optional<SettingsFile> Settings;
    InterfaceTexts texts_;
    std::string languageSetting_;
    // The Language submenu's items, one per language folder, in scan order.
    std::vector<LanguageMenuItem> languageItems_;
    Gtk::RadioMenuItem::Group languageGroup_;
    std::set<std::string> noticesShown_;
    bool markingLanguage_ = false;
    bool destroyed_ = false;
    bool fullScreen_ = false;
    std::string unplayableFile_;  // named by the info bar while it is shown
    int missingRecordings_ = 0;   // of the chosen reciter
    bool audioReady_ = false;
    bool audioStarted_ = false;
    sigc::connection audioStart_;
    sigc::connection listsShown_;  // the idle that gives the drop-downs their whole lists  // the idle that readies the sound output after the first frame
    SearchOptions searchOptions_;  // the search window's, until it is made
    std::unique_ptr<AudioOutput> audio_;
    std::unique_ptr<PlayerView> playerView_;
    std::unique_ptr<Player> player_;
    std::unique_ptr<MediaPlayerHost> mediaHost_;
    std::unique_ptr<MediaControls> mediaControls_;
    sigc::connection timer1_;
    std::uint64_t timer1Armings_ = 0;  // each setting of Timer1 and each stop counts
    Glib::RefPtr<Gdk::Pixbuf> playPicture_, stopPicture_, pausePicture_;
    int lastClientWidth_ = -1;
    int lastClientHeight_ = -1;
};

}  // namespace velmora
