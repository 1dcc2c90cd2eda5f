// SPDX-License-Identifier: GPL-3.0-or-later
// The Mushaf window: the page with its marked ayah, the selectors, the player
// controls and the surah information, and the start-up that restores them.
// The window composes its parts (page_area.h, side_panel.h,
// translation_row.h, main_menu.h, main_recitation.h, main_media.h) and wires
// their handlers; its handlers delegate to them.
#pragma once

#include <gtkmm.h>

#include <future>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bookmarks/ayah_signs.h"
#include "bookmarks/user_store.h"
#include "common/main_state.h"
#include "corpus/ayah_tables.h"
#include "mushaf/command_line.h"
#include "mushaf/go_to_box.h"
#include "mushaf/main_marks.h"
#include "mushaf/main_menu.h"
#include "mushaf/main_range.h"
#include "mushaf/main_recitation.h"
#include "mushaf/main_speed.h"
#include "mushaf/page_area.h"
#include "mushaf/page_menu.h"
#include "mushaf/settings_file.h"
#include "mushaf/side_panel.h"
#include "mushaf/translation_row.h"
#include "mushaf/typed_number.h"
#include "mushaf/window_geometry.h"
#include "player/media_controls.h"
#include "search/search_host.h"
#include "search/search_modes.h"
#include "translation/interface_languages.h"
#include "translation/text_lookup.h"
#include "translation/translation_read_ahead.h"
#include "widgets/built_on_first_use.h"
#include "widgets/error_report.h"
#include "widgets/shrinkable_fixed.h"

namespace velmora {

class NoteDialog;
class TfrmAbout;
class TfrmBookmarks;
class TfrmRecitations;
class TfrmSearch;
class TfrmTranslation;
class ShortcutsWindow;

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

    // Handlers, public so that the secondary windows and tests can act as a
    // user would; the menus and keys run them from the table of commands
    // (main_commands.h).
    void FormActivate();
    void txtPageChange();
    void txtSurahChange();
    void txtAyahChange();
    void txtJuzChange();
    void Image1MouseDown(int button, int x, int y);
    void Play1Click();
    void Pause1Click();
    // Whether a recording that cannot be played is passed over or ends the run.
    void SkipMissing1Click();
    // The info bar's button: the run goes on from the ayah after the recording
    // that could not be played.
    void NoticeActionClick();
    void Search1Click();
    void About1Click();
    void Fullscreen1Click();
    // Shows the page in the night colours, or in the day's again, at once.
    void NightPalette1Click();
    // Shows the facing page beside the marked one, as the Mushaf lies open,
    // or the marked page alone again.
    void TwoPages1Click();
    // A press on the facing page marks the ayah under it, as one on the
    // marked page does.
    void FacingImageMouseDown(int button, int x, int y);
    // The View menu's zoom: a step in or out, the natural size, the page's
    // width or its whole height fitted to the page area.
    void ZoomIn1Click();
    void ZoomOut1Click();
    void ActualSize1Click();
    void FitWidth1Click();
    void FitHeight1Click();
    // Hiding the text to recite it from memory (main_hiding.cpp): on or off,
    // its choices, and revealing the next word or the rest of the next ayah.
    void HideText1Click();
    void HideWholePage1Click();
    void KeepFirstWord1Click();
    void RevealAfterRecital1Click();
    void RevealNextWord1Click();
    void RevealRestOfAyah1Click();
    // The recitation has finished an ayah.
    void AyahRecited(int surah, int ayah);
    // What is hidden, as the page shows it.
    const HiddenText& Hiding() { return page_.Hidden().Text(); }
    // One page or one ayah on or back, as the page and ayah selectors move:
    // a mark, or a restart of the recitation.
    void NextPageKey();
    void PreviousPageKey();
    void NextAyahKey();
    void PreviousAyahKey();
    // The File menu's range of ayahs (main_range.h): its ends at the marked
    // ayah, the marked ayah's page or surah, the range window, none.
    void RangeStartsHere1Click();
    void RangeEndsHere1Click();
    void RangeOfPage1Click();
    void RangeOfSurah1Click();
    void RangeOfQuarter1Click();
    void ChooseRange1Click();
    void ClearRange1Click();
    // The player's run ended by itself (its range played, or the stop timer).
    void RunEndedByItself() { range_.RunEndedByItself(); }
    MainRange& Memorising() { return range_; }
    MainMarks& Marks() { return marks_; }
    // The recitation one step slower or faster, or at a chosen speed, at
    // once (main_speed.cpp); the menu and the media controls show it.
    void Slower1Click();
    void Faster1Click();
    void SetSpeed(double speed);
    void ShowSpeed();
    // Finding one's place (main_where.cpp): the go-to box; a surah, juz, hizb
    // or quarter on or back, as the selectors move; the marked ayah (or a set
    // range) copied as plain text, with or without its ayah-end sign; the
    // page's menu opened from the keyboard.
    void GoTo1Click();
    void NextSurahKey();
    void PreviousSurahKey();
    void NextJuzKey();
    void PreviousJuzKey();
    void NextHizb1Click();
    void PreviousHizb1Click();
    void NextQuarter1Click();
    void PreviousQuarter1Click();
    void Copy1Click();
    void CopyAyahEnd1Click() {}
    void PageMenuKey();
    // What Copy puts on the clipboard.
    std::string CopiedText() const;
    // The go-to box, once Ctrl+G has opened it.
    GoToBox* GoToBox1() { return goToBox_.get(); }
    // The Hizb menu's item of hizb 1 to 60; an item of the menus by its name.
    Gtk::MenuItem& HizbItem(int hizb);
    Gtk::MenuItem& MenuItemNamed(std::string_view name) { return menus_.Item(name); }
    // Closes the window as its close button does.
    void Quit1Click();
    // The keys of every command, in a window of their own.
    void Shortcuts1Click();
    void LeaveFullscreenKey();
    // A place named on the command line, of this start or of a later one
    // that handed it on: before the first page it replaces the remembered
    // one, afterwards it is gone to as a choice in the selectors would be.
    void OpenAt(const StartPlace& place);
    // Shows the page at `rows` pixel rows per text line (page_zoom.h), the mark
    // kept and brought into view.
    void SetZoom(int rows);
    // The Actual size item names the zoom in force when it is not 100 %.
    void ShowZoom();
    // While a fit is chosen, the page is fitted again to a page area of another size.
    void Refit();
    int Zoom() const { return page_.Zoom(); }
    // Pixel rows per text line of the page's pixels: the zoom times the
    // display's scale.
    int PixelRows() const { return page_.PixelRows(); }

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

    // What the player shows (main_recitation.h): the buttons' state, the
    // recording that cannot be played, and the media controls told of a change.
    void ShowPlayState(bool playing, bool paused);
    void ShowUnplayable(const std::string& path, bool runEnded);
    void HideUnplayable();
    void MediaChanged();
    bool FullScreen() const { return fullScreen_; }
    // The player, for the media controls' seeks, and its timer woken.
    Player& Recitation() { return recitation_.Recitation(); }
    void WakeTimer1() { recitation_.WakeTimer1(); }
    // The player's message: the text, a line break and the audio layer's error code.
    void Error(const std::string& message);

    std::string TranslateText(std::string_view text) const override;
    // The ayah texts, which only the search reads, are read the first time the
    // tables are asked for from outside the window.
    const CorpusTables& Tables() const override;
    const std::vector<std::string>& SurahSelectorItems() const override { return txtSurah.Items(); }
    const LineList& TranslationLines() const override;
    bool TranslationReadsRightToLeft() const override;
    std::string TranslationName() const override;
    std::vector<std::string> InterfaceLanguageTranslations() const override;
    Outcome<SearchedTranslation> ReadTranslation(std::string_view name) const override;
    // What the person keeps (main_bookmarks.cpp): Ctrl+D bookmarks the marked
    // ayah, or offers to remove its bookmark; a note on it; the window that
    // lists them; the next of the positions that follow the mark.
    void Bookmark1Click();
    void Note1Click();
    void ShowBookmarks1Click();
    void SwitchPosition1Click();
    void MissedWords1Click();
    void ReadingPlan1Click();
    UserStore& Store();
    // The signs the shown page carries.
    const std::vector<AyahSign>& PageSigns() const { return pageSigns_; }
    // The ayah as the reader names it: the surah's name and surah:ayah.
    std::string AyahReference(int ayahIndex) const;

    LineList NoteLines() const override;
    bool HasNotes() const override;
    // A found ayah opened in the search window: marked, or the recitation restarted there.
    void OpenAyah(int surah, int ayah) override;
    MainState& State() { return state_; }
    // The shown page's pixels, whole: lines left to draw after the page came
    // up are drawn first.
    const PagePixels* Pixels() { return page_.Pixels(); }
    bool PageLinesWaiting() const { return page_.LinesWaiting(); }
    // The picture on the screen: the marked page itself by day, its night copy by night.
    cairo_surface_t* ShownPicture() const { return page_.ShownPicture(); }
    // The page shown beside the marked one, while two pages are shown.
    std::optional<int> FacingPageShown() const { return page_.FacingShown(); }

private:
    friend class MainRange;
    friend class MainMarks;
    // The parts, made before the names below are bound to their widgets.
    MainMenus menus_;
    PageArea page_;
    SidePanel panel_;
    TranslationRow row_;

public:
    // The windows' controls, named as the design names them.
    Gtk::MenuBar& MainMenu;
    Gtk::MenuItem &File1, &Play1, &Pause1, &View1, &Translation1, &Fullscreen1, &Language1, &Tools1, &Search1,
        &Soundtranslation1, &Help1, &About1, &GetRecitations1;
    Gtk::CheckMenuItem &NightPalette1, &SkipMissing1;
    Gtk::CheckMenuItem &HideText1, &HideWholePage1, &KeepFirstWord1, &RevealAfterRecital1;
    Gtk::MenuItem &RevealNextWord1, &RevealRestOfAyah1;
    Gtk::CheckMenuItem& CopyAyahEnd1;
    Gtk::CheckMenuItem& TwoPages1;
    Gtk::MenuItem &ZoomIn1, &ZoomOut1, &ActualSize1, &FitWidth1, &FitHeight1;
    Gtk::MenuItem& Speed1;
    SpeedMenu speedMenu_;
    Gtk::MenuItem &Quit1, &Shortcuts1;
    Gtk::Menu& LanguageMenu;
    // One per language folder, in scan order, each hinted with its folder's name.
    std::vector<std::unique_ptr<Gtk::RadioMenuItem>> LanguageMenuItems;

    Gtk::Overlay& PageOverlay;
    Gtk::InfoBar& InfoBar1;
    Gtk::Label& lblUnplayable;
    Gtk::Button& btnNoticeAction;  // "Continue from the next ayah"
    Gtk::ScrolledWindow& ScrollBox1;
    Gtk::Layout& PageLayout;
    PageView& Image1;
    PageView& FacingImage;  // the page facing the marked one, while two are shown

    Gtk::Fixed& Panel1;
    Gtk::EventBox& SoraBox;
    Gtk::Label& lblSora;
    Gtk::Label &lblPage, &lblSurah, &lblAyah, &lblJuz, &lblReciter, &lblRepeat, &lblInterval, &lblVolume,
        &lblPosition;
    Selector &txtPage, &txtSurah, &txtAyah, &txtJuz, &txtReciter, &txtRepeat, &txtInterval;
    // TrackBar1 sets the volume; TrackBar2 shows and sets the position in the recording.
    Gtk::Scale& TrackBar1;
    PositionBar& TrackBar2;
    Gtk::Button &btnPause, &btnPlay;
    Gtk::LinkButton& lnkGetRecitations;
    Gtk::Image &Image2, &Image3, &Image4;  // the play, stop and pause pictures
    Gtk::Frame& GroupBox1;
    Gtk::Label &lblSurahName, &lblSurahID, &lblAyaCount, &lblDescent, &lblSurahJuz, &lblRevelation;
    Gtk::Label& lblHizb;  // the marked ayah's hizb and quarter, and whether it is a sajdah
    // The menu a right click on the page opens; other parts add their items.
    PageMenu PagePopup;

    Gtk::ScrolledWindow& MemoScroll;
    Gtk::TextView& txtTranslation;
    Gtk::Label &Label1, &Label2;
    Selector &txtLang, &txtTrans;

    std::unique_ptr<TfrmTranslation> frmTranslation;
    // Made when first opened (or first asked for), in the language in force.
    BuiltOnFirstUse<TfrmSearch> frmSearch;
    BuiltOnFirstUse<TfrmAbout> frmAbout;
    BuiltOnFirstUse<TfrmRecitations> frmRecitations;
    BuiltOnFirstUse<TfrmBookmarks> frmBookmarks;
    // The question a second Ctrl+D asks, and the note being written, while shown.
    std::unique_ptr<Gtk::MessageDialog> RemoveBookmarkQuestion;
    std::unique_ptr<NoteDialog> frmNote;

private:
    void BuildWidgets();
    std::vector<Selector*> Lists();
    void BuildSecondaryWindows(const std::string& workFolder);
    Gtk::TextDirection InterfaceDirection() const;
    void ConnectHandlers();
    void FormCreate(std::future<CorpusTables> tables);
    // The written translation and the remembered ayah's page, once, when the
    // window is mapped: a window the desktop never activates shows them too.
    void ShowFirstPage();
    // Marks surah:ayah; while a recitation runs, restarts it there instead.
    void GoTo(int surah, int ayah, bool refreshAyahList);
    // The keyboard: false lets the key go on to the control that has the focus.
    bool FormKeyPress(const GdkEventKey& event);
    void GoToNeighbourPage(int step);
    void GoToNeighbourAyah(int step);
    void ConnectWhere();
    void OpenPageMenu(const GdkEvent* event);
    void ShowWhere();
    // Makes the hizb menu's items, the first time the Go menu opens, and
    // names them in the language in force.
    void FillHizbMenu();
    // The texts of finding one's place in the language in force.
    void RefreshWhere();
    void GoToAyahIndex(int ayahIndex);
    void GoToPlaceTyped(const GoToPlace& place);
    std::string DescribePlace(const GoToPlace& place) const;
    void GoToNeighbourSurah(int step);
    void GoToNeighbourJuz(int step);
    // `step` times `quarters` quarters on or back, a hizb being four.
    void GoToNeighbourQuarter(int step, int quarters);
    bool PageNumberKey(const GdkEventKey& event);
    void ChooseTypedPage();
    std::string MarkedReference() const;
    std::vector<int> AyahsToCopy() const;
    void CopyMarkedAyahs();
    // The desktop's side of the window (main_desktop.cpp): the page area
    // taking the focus and showing it, what a screen reader is told, the
    // language of the session, and the size and place the window keeps.
    void ConnectDesktop();
    // The design at the desktop's text scale.
    void FollowTextScale();
    void KeepPlayInView();
    std::string StartLanguageOfDesktop(const std::string& lang) const;
    void PlaceAtStart(const RememberedWindow& remembered);
    void NameControls();
    void DescribePage();
    // Whether a focused control uses a key itself (a slider's arrows, a
    // button's Space) rather than leave it to the window's shortcuts: none
    // when it does not; otherwise whether the key has been handled already
    // (true) or is still to be handed to the control (false).
    std::optional<bool> FocusTakesKey(Gtk::Widget& focus, const GdkEventKey& event);
    // The display's pixels per window unit, 1 on an ordinary display.
    int DisplayScale() const { return std::max(get_scale_factor(), 1); }
    void FillSurahFacts();
    void SetHeading();
    void ApplyFixedTexts();
    void ApplyDirections();
    void ApplyPositions();
    void ClickOnLang(size_t item);
    bool IsMemoVisible() const { return row_.Shown(); }
    // Tells the user once per run that a file or folder name is not UTF-8.
    void ReportNotice(const std::string& notice);
    void ReportFolderNames(const std::string& folder, const std::vector<std::string>& names);
    // The panel's heading in the colours that suit the page and the desktop.
    void FollowDarkness();
    // Asks the toolkit for the dark variant of the desktop's theme, or gives
    // the desktop its own choice back.
    void AskForDark(bool dark);
    // The reciter selector's hint, with how many recordings the chosen reciter lacks.
    void ShowReciterHint();
    // Play is offered only while there is a reciter to play; without one a
    // link in the reciter selector's place says where recitations come from.
    void ShowPlayAvailability();
    // The hiding options as the View menu's items have them, applied to the page.
    void ApplyHiding();
    void SetHiding(const HideOptions& options);
    // The mark has moved to the ayah of `ayahIndex`: what it passes shows.
    void HidingFollowsMark(int ayahIndex, bool basmala);
    // A press at (x, y) on a hidden word reveals up to it; false elsewhere.
    bool RevealClickedWord(int x, int y);
    // Opens velmora.db in the folder of settings.ini and lets the page show its signs.
    void OpenStore(const std::string& folder);
    // The position in use follows the mark, and the page shows its signs.
    void KeptThingsFollowMark();
    void ShowPageSigns();
    // Something kept changed: the page's signs and the bookmarks window follow.
    void KeptThingsChanged();
    void ReportStore(const StoreMessage& message);

    // What goes wrong while the window is put together and first activated is
    // shown once its page is displayed.
    HeldReports startupReports_;
    Gtk::Box outer_{Gtk::ORIENTATION_VERTICAL};
    ShrinkableFixed client_;  // lets the window be smaller than its design, cutting it off

    MainState state_;
    mutable CorpusTables tables_;  // mutable only for reading in the ayah texts on first need
    TranslationReadAhead translationAhead_;
    mutable bool ayahTextsRead_ = false;
    // The desktop's own wish for a dark interface, given back when the night ends.
    bool desktopPrefersDark_ = false;
    bool askedForDark_ = false;
    std::optional<SettingsFile> Settings;
    InterfaceTexts texts_;
    std::string languageSetting_;
    // The Language submenu's items, one per language folder, in scan order.
    std::vector<LanguageMenuItem> languageItems_;
    Gtk::RadioMenuItem::Group languageGroup_;
    std::set<std::string> noticesShown_;
    bool markingLanguage_ = false;
    bool destroyed_ = false;
    bool firstPageShown_ = false;
    bool fullScreen_ = false;
    std::string unplayableFile_;   // named by the info bar while it is shown
    int missingRecordings_ = 0;    // of the chosen reciter
    sigc::connection audioStart_;  // the idle that readies the sound output after the first frame
    sigc::connection listsShown_;  // the idle that gives the drop-downs their whole lists
    sigc::connection firstDraw_;   // the first frame, after which those two are made
    sigc::connection resizeIdle_;  // the next cycle, in which a new size places the children
    SearchOptions searchOptions_;  // the search window's, until it is made

    // The run ended at the file the info bar names, which then offers to go on.
    bool unplayableEndedRun_ = false;

    MainRecitation recitation_;
    MainRange range_{*this};
    std::unique_ptr<MediaPlayerHost> mediaHost_;
    std::unique_ptr<MediaControls> mediaControls_;
    std::optional<UserStore> store_;
    std::vector<AyahSign> pageSigns_;
    bool positionFailureShown_ = false;
    // Gone before the store it reads.
    MainMarks marks_{*this};
    int lastClientWidth_ = -1;
    int lastClientHeight_ = -1;

    std::unique_ptr<GoToBox> goToBox_;
    std::vector<std::unique_ptr<Gtk::MenuItem>> hizbItems_;
    TypedNumber typedPage_;
    sigc::connection pageTyped_;  // the pause after a digit typed into the page selector
    enum class PageFit { None, Width, Height };
    PageFit fit_ = PageFit::None;
    sigc::connection refitIdle_;  // the next cycle, in which a page area of a new size is fitted
    double textScale_ = 1;        // the desktop's text scale, 1 or more
    WindowBox normalBox_;         // the window as last seen neither maximised nor full screen
    bool maximised_ = false;
    std::unique_ptr<ShortcutsWindow> shortcuts_;
    sigc::connection describeIdle_;  // reads the ayah texts a screen reader is told
    // The desktop's text scale and font, which outlive the window.
    sigc::connection dpiChanged_, fontChanged_;
};

}  // namespace velmora
