// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the first activation and the end: the order in which the window
// restores what the settings keep, and writes it back.
#include <glib.h>

#include "corpus/reference_tables.h"
#include "mushaf/main_window.h"
#include "mushaf/start_settings.h"
#include "player/reciters.h"
#include "player/translation_chooser.h"
#include "search/search_window.h"
#include "translation/written_translation.h"
#include "widgets/error_report.h"

namespace velmora {

void TfrmMain::FormCreate(std::future<CorpusTables> tables) {
    // Every step reports its own failure and the sequence goes on, so that one
    // unreadable file does not cost the user the rest of their settings.
    // The sound output and the desktop's media controls are made ready just
    // after the window's first frame, so the page does not wait for them; Play
    // pressed before then readies the sound at once.
    // The drop-downs get their whole lists at once after that frame, before any
    // input can reach them.
    firstDraw_ = signal_draw().connect(
        [this](const Cairo::RefPtr<Cairo::Context>&) {
            firstDraw_.disconnect();
            listsShown_ = Glib::signal_idle().connect(
                [this] {
                    for (Selector* list : Lists()) list->ShowList();
                    return false;
                },
                Glib::PRIORITY_HIGH);
            audioStart_ = Glib::signal_idle().connect([this] {
                // The desktop's media controls reach the window from here on.
                if (!mediaControls_) mediaControls_ = std::make_unique<MediaControls>(*mediaHost_);
                recitation_.StartAudio();
                return false;
            });
            return false;
        },
        true);
    btnPause.set_image(*Gtk::make_managed<Gtk::Image>(Image4.get_pixbuf()));
    const std::string base = Glib::get_current_dir();
    state_.LanguageDir = base + "/Language/";
    state_.AudioDir = base + "/Audio/";
    state_.TranslationDir = base + "/Translation/";
    btnPlay.set_image(*Gtk::make_managed<Gtk::Image>(Image2.get_pixbuf()));

    // The corpus is part of the program: without it nothing can be shown.
    tables_ = tables.valid() ? tables.get() : LoadCorpusTablesWithoutAyahTexts();

    frmTranslation = std::make_unique<TfrmTranslation>(
        [this](const std::string& name) { state_.SoundTranslationName = name; });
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

    Settings = SettingsFile::Open(base + "/settings.ini");
    if (!Settings->OpenError().empty()) ReportError(Settings->OpenError());
    RemoveLeftoverCopies(Settings->Path());
    const char* lang = g_getenv("LANG");
    const StartSettings start =
        ReadStartSettings(*Settings, DefaultReciter(txtReciter.Items()), lang ? lang : "");

    Guarded([&] {
        txtSurah.Select(start.surah - 1);
        txtAyah.Select(0);
        ChangeAya();
    });
    Guarded([&] { txtAyah.Select(AyahOfSetting(txtSurah.SelectedIndex() + 1, start.ayah) - 1); });
    // Only a number: the first page at another size is drawn when it is shown.
    page_.SetZoom(start.zoomRows, DisplayScale());
    Guarded([this] {
        // The first page's picture is read on another core while the rest of
        // the window is made and shown: it is wanted for the first frame.
        if (Zoom() * DisplayScale() != kNaturalRows) return;
        const std::optional<int> found =
            AyahIndexOf(tables_, txtSurah.SelectedIndex() + 1, LineNumber(txtAyah.Text()));
        if (found) page_.ReadAhead(LineNumber(tables_.TXTPAGENO[static_cast<size_t>(*found - 1)]));
    });
    Guarded([&] {
        if (const auto reciter = SelectReciter(txtReciter.Items(), start.reciter)) {
            txtReciter.Select(static_cast<int>(*reciter));
        }
    });
    Guarded([&] {
        txtRepeat.Select(start.repeat);
        txtRepeatChange();
    });
    Guarded([&] {
        if (start.interval == -1) {
            txtInterval.SelectNone();
        } else {
            txtInterval.Select(start.interval);
        }
        txtIntervalChange();
    });
    Guarded([&] {
        const int language = txtLang.FindIgnoringCase(start.translationLanguage);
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
        ChangeLanguage(start.languageRemembered ? start.language : StartLanguageOfDesktop(start.language),
                       true);
    });
    Guarded([&] { OpenStore(base); });
    state_.CurrentAyahIndex = 1;
    searchOptions_ = start.search;
    if (frmSearch.Built()) frmSearch->SetOptions(searchOptions_);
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
    ShowZoom();
    Guarded([&] {
        NightPalette1.set_active(start.nightPalette);
        NightPalette1Click();
    });
    Guarded([&] {
        SkipMissing1.set_active(start.skipMissingRecordings);
        SkipMissing1Click();
    });
    Guarded([&] { SetHiding(start.hiding); });
    Guarded([&] { TrackBar1.set_value(start.volume); });
    Guarded([&] { range_.Restore(start); });
    Guarded([&] { SetSpeed(start.speed); });
    Guarded([&] { CopyAyahEnd1.set_active(start.copyAyahEnd); });
    Guarded([&] {
        TwoPages1.set_active(start.twoPages);
        TwoPages1Click();
    });
    Guarded([&] {
        Selector& list = frmTranslation->txtTranslation;
        if (start.soundTranslation == "0") {
            list.Select(0);
        } else {
            const int index = list.FindIgnoringCase(start.soundTranslation);
            if (index >= 0) {
                list.Select(index);
            } else {
                list.SelectNone();
            }
        }
        frmTranslation->btnOKClick();
    });
    PlaceAtStart(start.window);
}

void TfrmMain::FormActivate() {
    if (state_.FirstActivation) return;
    state_.FirstActivation = true;
    // Mapped first, the window has shown its page already.
    ShowFirstPage();
    // The window now shows the page its selectors name, so a message box no
    // longer stands in front of a half-made window.
    startupReports_.Release();
}

void TfrmMain::ShowFirstPage() {
    if (firstPageShown_) return;
    firstPageShown_ = true;
    // The language's first translation and then the remembered one are loaded
    // in turn; when both are the same broken file, one message says so.
    const DistinctReports once;
    Guarded([this] { txtLangChange(); });
    const ActivationSettings activation =
        ReadActivationSettings(*Settings, txtTrans.Count() > 0 ? txtTrans.ItemText(0) : "");
    Guarded([&] {
        if (activation.showTranslation) Translation1.activate();
    });
    // The first translation is loaded by now; when it is also the remembered
    // one, it is not read a second time.
    const int loaded = txtTrans.SelectedIndex();
    Guarded([&] {
        if (txtTrans.Count() == 0) return;
        const int index = txtTrans.FindIgnoringCase(activation.translationName);
        if (index >= 0) {
            txtTrans.Select(index);
        } else {
            txtTrans.SelectNone();
        }
    });
    if (txtTrans.SelectedIndex() != loaded || loaded < 0) Guarded([this] { txtTransChange(); });
    Guarded([this] { ColorAyah(txtSurah.SelectedIndex() + 1, LineNumber(txtAyah.Text()), 0, false, true); });
}

void TfrmMain::FormDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    // A window that was never activated still tells what went wrong at its
    // start, before what its end may add.
    startupReports_.Release();
    firstDraw_.disconnect();
    audioStart_.disconnect();
    listsShown_.disconnect();
    describeIdle_.disconnect();
    refitIdle_.disconnect();
    dpiChanged_.disconnect();
    fontChanged_.disconnect();
    mediaControls_.reset();
    recitation_.Free();
    if (askedForDark_) AskForDark(false);
    if (!Settings) return;
    WriteEndSettings(*Settings,
                     {
                         .surah = txtSurah.SelectedIndex() + 1,
                         .ayah = txtAyah.SelectedIndex() + 1,
                         .reciter = txtReciter.Text(),
                         .repeat = txtRepeat.Text(),
                         .interval = state_.IntervalLevel,
                         .translationLanguage = txtLang.Text(),
                         .translationName = txtTrans.Text(),
                         .soundTranslation = state_.SoundTranslationName,
                         .showTranslation = IsMemoVisible(),
                         .volume = static_cast<int>(TrackBar1.get_value()),
                         .language = texts_.HasLanguage() ? texts_.CurrentLanguage() : languageSetting_,
                         .search = frmSearch.Built() ? frmSearch->Options() : searchOptions_,
                         .zoomRows = Zoom(),
                         .nightPalette = page_.Night(),
                         .skipMissingRecordings = SkipMissing1.get_active(),
                         .hiding = page_.Hidden().Text().Options(),
                         .range = recitation_.Recitation().Plan().Range(),
                         .reciteBack = range_.ReciteBackChoice(),
                         .speed = state_.Speed,
                         .copyAyahEnd = CopyAyahEnd1.get_active(),
                         .window = normalBox_,
                         .windowMaximised = maximised_,
                         .twoPages = TwoPages1.get_active(),
                     });
    if (const std::optional<std::string> failure = Settings->Save()) ReportError(*failure);
}

}  // namespace velmora
