// SPDX-License-Identifier: GPL-3.0-or-later
// The written translation: choosing its language and translation, and
// showing or hiding its area.
#include <algorithm>

#include "mushaf/main_window.h"
#include "search/search_window.h"
#include "translation/user_files.h"
#include "translation/written_translation.h"
#include "widgets/error_report.h"

namespace velmora {
namespace {

// A hint that shows a whole name from a user's file stops somewhere.
constexpr std::size_t kLongestHint = 1000;

}  // namespace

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
        txtTranslation.set_direction(
            *language.value->direction == TextDirection::RightToLeft ? Gtk::TEXT_DIR_RTL : Gtk::TEXT_DIR_LTR);
    }
    txtTrans.SetItems(language.value->names);
    txtTrans.Select(0);
    txtTransChange();
}

void TfrmMain::txtTransChange() {
    // The designed width cuts most translators' names: the whole name is one
    // pointer's rest away.
    txtTrans.set_tooltip_text(CutForDisplay(ShownText(txtTrans.Text()), kLongestHint));
    // The search window names the translation it searches.
    if (frmSearch.Built()) frmSearch->RefreshScopes();
    // The selector takes the width the chosen name needs where there is room;
    // before the window's first allocation its first placing does that.
    if (lastClientWidth_ > 0) FormResize();
    if (txtTrans.Text().empty()) {
        row_.ShowLine("");
        return;
    }
    // A translation that cannot be read leaves the previous one shown.
    const std::string folder = TranslationFolderOf(tables_, txtLang.Text());
    std::optional<Outcome<TranslationFile>> ahead =
        translationAhead_.Take(state_.TranslationDir, folder, state_.TranslationProperties, txtTrans.Text());
    Outcome<TranslationFile> file = ahead
                                        ? std::move(*ahead)
                                        : LoadTranslationFile(state_.TranslationDir, folder,
                                                              state_.TranslationProperties, txtTrans.Text());
    if (!file) {
        ReportError(file.error);
        return;
    }
    if (file.value->notice) ReportNotice(*file.value->notice);
    state_.TranslationList = std::move(file.value->lines);
    row_.ShowLine(
        TranslationLineOf(state_.TranslationList, state_.CurrentAyahIndex, state_.CurrentAyah == 0));
}

void TfrmMain::Translation1Click() {
    const TranslationAreaToggle toggle = ToggleTranslationArea(IsMemoVisible());
    SetCaption(Translation1, TranslateText(toggle.captionKey));
    row_.SetShown(toggle.show);
    FormResize();
}

const LineList& TfrmMain::TranslationLines() const {
    // Searched is what the memo shows: nothing while no translation is chosen.
    static const LineList none;
    return txtTrans.Text().empty() ? none : state_.TranslationList;
}

bool TfrmMain::TranslationReadsRightToLeft() const {
    return txtTranslation.get_direction() == Gtk::TEXT_DIR_RTL;
}

std::string TfrmMain::TranslationName() const {
    return txtTrans.Text();
}

std::vector<std::string> TfrmMain::InterfaceLanguageTranslations() const {
    const Outcome<TranslationLanguage> language = LoadTranslationLanguage(
        tables_, state_.TranslationDir, TranslationFolderOfInterface(tables_, texts_.CurrentLanguage()));
    // No translation in the interface language: there is nothing more to offer, and nothing wrong.
    if (!language) return {};
    std::vector<std::string> names = language.value->names;
    if (language.value->folder == TranslationFolderOf(tables_, txtLang.Text())) {
        const auto shown = std::find(names.begin(), names.end(), txtTrans.Text());
        if (shown != names.end()) names.erase(shown);
    }
    return names;
}

Outcome<SearchHost::SearchedTranslation> TfrmMain::ReadTranslation(std::string_view name) const {
    using Read = Outcome<SearchedTranslation>;
    const Outcome<TranslationLanguage> language = LoadTranslationLanguage(
        tables_, state_.TranslationDir, TranslationFolderOfInterface(tables_, texts_.CurrentLanguage()));
    if (!language) return Read::Failure(language.error);
    Outcome<TranslationFile> file =
        LoadTranslationFile(state_.TranslationDir, language.value->folder, language.value->properties, name);
    if (!file) return Read::Failure(file.error);
    return Read::Success(
        {std::move(file.value->lines), language.value->direction == TextDirection::RightToLeft});
}

}  // namespace velmora
