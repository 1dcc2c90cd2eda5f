// SPDX-License-Identifier: GPL-3.0-or-later
// The interface language: the Language menu, and a language's texts,
// reading direction and positions applied to the window and the windows it
// opens.
#include <functional>
#include <map>

#include "bookmarks/bookmarks_window.h"
#include "corpus/reference_tables.h"
#include "download/recitations_window.h"
#include "mushaf/about_window.h"
#include "mushaf/main_window.h"
#include "player/translation_chooser.h"
#include "search/search_window.h"
#include "translation/user_files.h"
#include "widgets/error_report.h"
#include "widgets/label_fit.h"
#include "widgets/reading_direction.h"

namespace velmora {

void TfrmMain::CreateLanguage() {
    languageItems_ = ScanInterfaceLanguages(tables_, state_.LanguageDir);
    for (const LanguageMenuItem& item : languageItems_) {
        if (!IsUtf8(item.folder))
            ReportNotice(NotUtf8FolderNotice(JoinPath(state_.LanguageDir, item.folder)));
    }
    for (size_t i = 0; i < languageItems_.size(); ++i) {
        auto item =
            std::make_unique<Gtk::RadioMenuItem>(languageGroup_, Mnemonic(languageItems_[i].caption), true);
        item->set_tooltip_text(ShownText(languageItems_[i].folder));
        item->signal_toggled().connect([this, i] {
            if (!markingLanguage_ && LanguageMenuItems[i]->get_active())
                Guarded([this, i] { ClickOnLang(i); });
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

void TfrmMain::ClickOnLang(size_t item) {
    ChangeLanguage(languageItems_[item].folder, false);
}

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
        if (texts_.HasLanguage())
            MarkLanguageItem(ChooseLanguage(languageItems_, texts_.CurrentLanguage()).marked);
        return;
    }
    languageSetting_ = choice.name;
    for (const std::string& notice : files.value->notices) ReportNotice(notice);
    texts_ = std::move(files.value->texts);
    const auto translate = [this](std::string_view text) { return TranslateText(text); };

    const int surah = txtSurah.SelectedIndex();
    txtSurah.SetItems(files.value->surahItems);
    txtSurah.Select(surah);

    ShowPlayState(state_.IsPlaying, state_.IsPaused);
    SetCaption(Translation1, TranslateText(IsMemoVisible() ? "Hide &translation" : "Show &translation"));
    menus_.ApplyCaptions(translate);
    range_.ApplyLanguage();
    ShowZoom();
    ShowSpeed();

    state_.LayoutDirection = TranslateText("ltr");

    if (state_.CurrentSurah == 0) state_.CurrentSurah = 1;
    state_.CurrentSurahName = SurahName(txtSurah.Items(), state_.CurrentSurah);
    // Before the first page the panel is filled by its display, in the
    // language then in force: filled here too, it would be measured twice.
    if (firstPageShown_) {
        FillSurahFacts();
        SetHeading();
    }
    RefreshWhere();

    set_title(TranslateText(kMainWindowTitle));
    ApplyFixedTexts();
    ShowReciterHint();
    if (!unplayableFile_.empty()) ShowUnplayable(unplayableFile_, unplayableEndedRun_);
    ShowPlayAvailability();
    LetCaptionsBeCut(*this);
    ApplyDirections();
    ApplyPositions();
    if (frmSearch.Built()) frmSearch->ApplyLanguage(state_.LayoutDirection);
    if (frmRecitations.Built()) frmRecitations->ApplyLanguage(state_.LayoutDirection);
    if (frmBookmarks.Built()) frmBookmarks->ApplyLanguage(state_.LayoutDirection);
    marks_.ApplyLanguage();
    if (frmAbout.Built())
        frmAbout->ApplyLanguage(translate, texts_.CurrentLanguage(), state_.LayoutDirection);
    frmTranslation->ApplyLanguage(translate, state_.LayoutDirection);
    NameControls();
}

void TfrmMain::ApplyFixedTexts() {
    const auto label = [](Gtk::Label& l) { return [&l](const std::string& t) { l.set_text(t); }; };
    const auto hint = [](Gtk::Widget& w) { return [&w](const std::string& t) { w.set_tooltip_text(t); }; };
    using Setter = std::function<void(const std::string&)>;
    // The menus' captions come from the table of commands; the search, about
    // and chooser windows apply their own.
    const std::map<std::string_view, Setter> places = {
        {"lblJuz", label(lblJuz)},
        {"lblPage", label(lblPage)},
        {"txtPage", hint(txtPage)},
        {"lblSurah", label(lblSurah)},
        {"txtSurah", hint(txtSurah)},
        {"lblAyah", label(lblAyah)},
        {"txtAyah", hint(txtAyah)},
        {"txtJuz", hint(txtJuz)},
        {"lblReciter", label(lblReciter)},
        {"txtReciter", hint(txtReciter)},
        {"lblRepeat", label(lblRepeat)},
        {"txtRepeat", hint(txtRepeat)},
        {"lblInterval", label(lblInterval)},
        {"txtInterval", hint(txtInterval)},
        {"lblVolume", label(lblVolume)},
        {"TrackBar1", hint(TrackBar1)},
        {"TrackBar2", hint(TrackBar2)},
        {"GroupBox1", [this](const std::string& t) { GroupBox1.set_label(t); }},
        {"lblPosition", label(lblPosition)},
    };
    std::string language, translation;
    for (const FixedTextPlace& place : FixedTextPlaces()) {
        if (place.window != "frmMain") continue;
        const std::string text = TranslateText(place.key);
        if (place.slot == TextSlot::Item) {
            txtInterval.ReplaceItem(place.item, text);
        } else if (place.control == "Label1") {
            language = text;
        } else if (place.control == "Label2") {
            translation = text;
        } else if (const auto found = places.find(place.control); found != places.end()) {
            found->second(text);
        }
    }
    row_.ShowCaptions(language, translation);
}

Gtk::TextDirection TfrmMain::InterfaceDirection() const {
    return ReadsLeftToRight(state_.LayoutDirection) ? Gtk::TEXT_DIR_LTR : Gtk::TEXT_DIR_RTL;
}

void TfrmMain::ApplyDirections() {
    const Gtk::TextDirection direction = InterfaceDirection();
    // The page, the reciter names and the translation keep their own direction;
    // the bars always run left to right.
    SetDirectionTree(*this, direction, {&ScrollBox1, &txtReciter, &MemoScroll, &TrackBar1, &TrackBar2});
    for (Gtk::Menu* submenu : menus_.Submenus()) SetDirectionTree(*submenu, direction);
    TrackBar1.set_direction(Gtk::TEXT_DIR_LTR);
    TrackBar2.set_direction(Gtk::TEXT_DIR_LTR);
}

void TfrmMain::ApplyPositions() {
    row_.ApplyPositions(
        client_, state_.LayoutDirection,
        ScrollBox1.get_allocated_width() > 1 ? ScrollBox1.get_allocated_width() : kDesignedPageAreaWidth);
    panel_.ApplyPositions(state_.LayoutDirection);
}

}  // namespace velmora
