// SPDX-License-Identifier: GPL-3.0-or-later
// Hiding the text to recite it from memory: the View menu's items, the mark
// and the recitation revealing what they pass, and a press on a hidden word.
#include "mushaf/main_window.h"
#include "mushaf/page_zoom.h"

namespace velmora {
namespace {

Gtk::CheckMenuItem& CheckItem(MainMenus& menus, std::string_view name) {
    return dynamic_cast<Gtk::CheckMenuItem&>(menus.Item(name));
}

}  // namespace

void TfrmMain::ApplyHiding() {
    const HideOptions options{.on = CheckItem(menus_, "HideText1").get_active(),
                              .wholePage = CheckItem(menus_, "HideWholePage1").get_active(),
                              .cue = CheckItem(menus_, "KeepFirstWord1").get_active(),
                              .revealAfter = CheckItem(menus_, "RevealAfterRecital1").get_active()};
    HiddenText& text = page_.Hidden().Text();
    if (options == text.Options()) return;
    text.SetOptions(options);
    // The ways of revealing mean something only while the text is hidden.
    menus_.Item("RevealNextWord1").set_sensitive(options.on);
    menus_.Item("RevealRestOfAyah1").set_sensitive(options.on);
    if (page_.HasPage()) page_.HiddenChanged();
}

void TfrmMain::SetHiding(const HideOptions& options) {
    CheckItem(menus_, "HideWholePage1").set_active(options.wholePage);
    CheckItem(menus_, "KeepFirstWord1").set_active(options.cue);
    CheckItem(menus_, "RevealAfterRecital1").set_active(options.revealAfter);
    CheckItem(menus_, "HideText1").set_active(options.on);
    menus_.Item("RevealNextWord1").set_sensitive(options.on);
    menus_.Item("RevealRestOfAyah1").set_sensitive(options.on);
    ApplyHiding();
}

void TfrmMain::HideText1Click() {
    ApplyHiding();
}
void TfrmMain::HideWholePage1Click() {
    ApplyHiding();
}
void TfrmMain::KeepFirstWord1Click() {
    ApplyHiding();
}
void TfrmMain::RevealAfterRecital1Click() {
    ApplyHiding();
}

void TfrmMain::RevealNextWord1Click() {
    if (page_.Hidden().Text().RevealNextWord(HiddenWords::BoxesOf(state_.CurrentPage))) page_.HiddenChanged();
}

void TfrmMain::RevealRestOfAyah1Click() {
    if (page_.Hidden().Text().RevealRestOfAyah(HiddenWords::BoxesOf(state_.CurrentPage))) {
        page_.HiddenChanged();
    }
}

void TfrmMain::AyahRecited(int surah, int ayah) {
    HiddenText& text = page_.Hidden().Text();
    if (!text.Options().on) return;
    text.AyahFinished(surah, ayah);
    page_.HiddenChanged();
}

void TfrmMain::HidingFollowsMark(int ayahIndex, bool basmala) {
    const size_t line = static_cast<size_t>(ayahIndex - 1);
    page_.Hidden().Text().MarkMoved(LineNumber(tables_.TXTSORANO[line]), LineNumber(tables_.TXTAYANO[line]),
                                    LineNumber(tables_.TXTPAGENO[line]), state_.IsPlaying, basmala);
}

bool TfrmMain::RevealClickedWord(int x, int y) {
    HiddenText& text = page_.Hidden().Text();
    if (!text.Options().on) return false;
    const WordBox* word = text.HiddenWordAt(HiddenWords::BoxesOf(state_.CurrentPage),
                                            static_cast<int>(PictureEdge(x, Zoom())),
                                            static_cast<int>(PictureEdge(y, Zoom())));
    if (!word) return false;
    text.RevealThrough(*word);
    page_.HiddenChanged();
    return true;
}

}  // namespace velmora
