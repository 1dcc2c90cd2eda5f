// SPDX-License-Identifier: GPL-3.0-or-later
// Hiding the text to recite it from memory: the View menu's items, the mark
// and the recitation revealing what they pass, and a press on a hidden word.
#include "mushaf/main_window.h"
#include "mushaf/page_zoom.h"

namespace velmora {

// Carries the hiding options from the View menu's check items to the page's HiddenText, and calls
// HiddenChanged once something shown may differ. The four toggle handlers all end in ApplyHiding,
// which reads the items afresh and stops when nothing differs from the options held. The reveal
// commands, a finished ayah and a press on a hidden word change that same HiddenText directly.
void TfrmMain::ApplyHiding() {
    const HideOptions options{.on = HideText1.get_active(),
                              .wholePage = HideWholePage1.get_active(),
                              .cue = KeepFirstWord1.get_active(),
                              .revealAfter = RevealAfterRecital1.get_active()};
    HiddenText& text = page_.Hidden().Text();
    if (options == text.Options()) return;
    text.SetOptions(options);
    // The ways of revealing mean something only while the text is hidden.
    RevealNextWord1.set_sensitive(options.on);
    RevealRestOfAyah1.set_sensitive(options.on);
    if (page_.HasPage()) page_.HiddenChanged();
}

// Hiding itself is switched on last, so the other three items already hold their values by then.
// The reveal items are set here as well, because ApplyHiding returns before reaching them when the
// options equal those already held.
void TfrmMain::SetHiding(const HideOptions& options) {
    HideWholePage1.set_active(options.wholePage);
    KeepFirstWord1.set_active(options.cue);
    RevealAfterRecital1.set_active(options.revealAfter);
    HideText1.set_active(options.on);
    RevealNextWord1.set_sensitive(options.on);
    RevealRestOfAyah1.set_sensitive(options.on);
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

// The page is recorded as read whether or not the text is hidden; only the revealing depends on
// the option.
void TfrmMain::AyahRecited(int surah, int ayah) {
    marks_.AyahRecited(surah, ayah);
    HiddenText& text = page_.Hidden().Text();
    if (!text.Options().on) return;
    text.AyahFinished(surah, ayah);
    page_.HiddenChanged();
}

void TfrmMain::HidingFollowsMark(int ayahIndex, bool basmala) {
    // Ayah indexes count from 1 and table rows from 0: index 1 reads row 0. An index of 0 would
    // wrap to a huge row number.
    const size_t line = static_cast<size_t>(ayahIndex - 1);
    page_.Hidden().Text().MarkMoved(LineNumber(tables_.TXTSORANO[line]), LineNumber(tables_.TXTAYANO[line]),
                                    LineNumber(tables_.TXTPAGENO[line]), state_.IsPlaying, basmala);
}

// True only when the press revealed a word, so the caller can tell it from a press that did
// nothing here.
bool TfrmMain::RevealClickedWord(int x, int y) {
    HiddenText& text = page_.Hidden().Text();
    if (!text.Options().on) return false;
    const WordBox* word =
        text.HiddenWordAt(HiddenWords::BoxesOf(state_.CurrentPage), static_cast<int>(PictureEdge(x, Zoom())),
                          static_cast<int>(PictureEdge(y, Zoom())));
    if (!word) return false;
    text.RevealThrough(*word);
    page_.HiddenChanged();
    return true;
}

}  // namespace velmora
