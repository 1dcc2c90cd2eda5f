// SPDX-License-Identifier: GPL-3.0-or-later
// Moving through the Mushaf: the selectors, clicks and keys, and the one
// routine every change of position ends in, which marks the ayah.
#include <gdk/gdk.h>

#include "corpus/reference_tables.h"
#include "mushaf/main_window.h"
#include "mushaf/neighbours.h"
#include "mushaf/page_click.h"
#include "mushaf/page_pair.h"
#include "mushaf/surah_facts.h"
#include "translation/written_translation.h"

namespace velmora {
namespace {

// Resolves a selector, click or step to an ayah and then takes one of two ways. With nothing
// playing, GoTo calls ColorAyah at once; during a recitation it only writes the target into state_
// and restarts the run from there. ColorAyah looks the ayah up in tables_, updates state_, and
// then brings the selectors, page picture, panel and marks into line with it. Ayah indices, pages
// and surahs count from 1 but table rows and selector positions from 0, so index 8 is row 7.
int ToInt(const std::string& text) {
    return LineNumber(text);
}

}  // namespace

void TfrmMain::ChangeAya() {
    // With no surah selected the list is built for the first one, as the count below needs a valid
    // number.
    if (txtSurah.SelectedIndex() < 0) txtSurah.Select(0);
    const int count = SurahAyahCountOf(txtSurah.SelectedIndex() + 1);
    std::vector<std::string> items;
    items.reserve(count);
    for (int i = 1; i <= count; ++i) items.push_back(std::to_string(i));
    txtAyah.SetItems(items);
    if (state_.CurrentAyah == 0) state_.CurrentAyah = 1;
    // An ayah number beyond the surah's end falls back to the first: coming from ayah 50 to a
    // surah of 7 selects position 0, while ayah 5 stays selected at position 4.
    txtAyah.Select(state_.CurrentAyah <= count ? state_.CurrentAyah - 1 : 0);
}

void TfrmMain::GoTo(int surah, int ayah, bool refreshAyahList) {
    if (state_.IsPlaying) {
        // The restart starts the new run from these.
        state_.CurrentSurah = surah;
        state_.CurrentAyah = ayah;
        recitation_.Recitation().Restart();
    } else {
        ColorAyah(surah, ayah, 0, false, refreshAyahList);
    }
}

void TfrmMain::txtPageChange() {
    // Surah and ayah 0 together make ColorAyah look for the first ayah of the given page.
    ColorAyah(0, 0, ToInt(txtPage.Text()), false, true);
    // The mark has set the page's first ayah as the current one.
    if (state_.IsPlaying) recitation_.Recitation().Restart();
}

void TfrmMain::txtSurahChange() {
    // The ayah list must be refilled first, since the next line reads the ayah from it. That is
    // also why GoTo is told not to refill it.
    ChangeAya();
    GoTo(txtSurah.SelectedIndex() + 1, ToInt(txtAyah.Text()), false);
}

void TfrmMain::txtAyahChange() {
    GoTo(txtSurah.SelectedIndex() + 1, ToInt(txtAyah.Text()), true);
}

void TfrmMain::txtJuzChange() {
    const AyahRef start = JuzStart(txtJuz.SelectedIndex() + 1);
    GoTo(start.surah, start.ayah, true);
}

void TfrmMain::Image1MouseDown(int button, int x, int y) {
    if (button == GDK_BUTTON_SECONDARY) return;
    // A click that uncovers a hidden word ends here and leaves the mark where it is.
    if (RevealClickedWord(x, y)) return;
    const std::optional<int> index = ClickedAyahShown(tables_, state_.CurrentPage, x, y, Zoom());
    if (!index) return;
    GoTo(LineNumber(tables_.TXTSORANO[*index - 1]), LineNumber(tables_.TXTAYANO[*index - 1]), true);
}

void TfrmMain::OpenAyah(int surah, int ayah) {
    present();
    GoTo(surah, ayah, true);
}

void TfrmMain::GoToNeighbourPage(int step) {
    // Two pages shown turn together, to the next pair's right-hand page.
    const std::optional<int> page = page_.FacingShown() ? NeighbourPair(state_.CurrentPage, step)
                                                        : NeighbourPage(state_.CurrentPage, step);
    if (page) {
        txtPage.Select(*page - 1);
        // The handler is called explicitly after the selection, because it is what moves the mark
        // to the new page.
        txtPageChange();
    }
}

void TfrmMain::GoToNeighbourAyah(int step) {
    // On the basmala CurrentAyah is 0 while CurrentAyahIndex still names ayah 1, so the second
    // argument tells the two positions apart.
    if (const std::optional<int> index =
            NeighbourAyah(state_.CurrentAyahIndex, state_.CurrentAyah == 0, step)) {
        const size_t line = static_cast<size_t>(*index - 1);
        GoTo(ToInt(tables_.TXTSORANO[line]), ToInt(tables_.TXTAYANO[line]), true);
    }
}

void TfrmMain::NextPageKey() {
    GoToNeighbourPage(1);
}
void TfrmMain::PreviousPageKey() {
    GoToNeighbourPage(-1);
}
void TfrmMain::NextAyahKey() {
    GoToNeighbourAyah(1);
}
void TfrmMain::PreviousAyahKey() {
    GoToNeighbourAyah(-1);
}

void TfrmMain::ColorAyah(int surah, int ayah, int page, bool basmala, bool refreshAyahList) {
    const std::optional<int> found =
        surah == 0 && ayah == 0 ? FirstAyahOfPage(tables_, page) : AyahIndexOf(tables_, surah, ayah);
    // Both lookups come before anything is written, so an ayah or page that cannot be found leaves
    // the old position whole.
    if (!found) return;
    const std::optional<MarkedLines> mark = LinesToMark(tables_, *found, basmala);
    if (!mark) return;
    const size_t line = static_cast<size_t>(*found - 1);

    MainState& s = state_;
    s.CurrentSurah = ToInt(tables_.TXTSORANO[line]);
    s.CurrentAyah = ToInt(tables_.TXTAYANO[line]);
    s.CurrentAyahIndex = *found;
    s.CurrentPage = ToInt(tables_.TXTPAGENO[line]);
    txtPage.Select(s.CurrentPage - 1);

    // With no translation chosen the memo shows nothing: a line left from
    // before would belong to another ayah.
    row_.ShowLine(txtTrans.Text().empty()
                      ? std::string()
                      : TranslationLineOf(s.TranslationList, s.CurrentAyahIndex, basmala));

    LoadPagePicture(s.CurrentPage, mark->firstLine, mark->lastLine);

    // PanelSurah is the surah of the previous mark; the name, facts and surah selector are renewed
    // only when it changes.
    if (s.CurrentSurah != s.PanelSurah) {
        s.CurrentSurahName = SurahName(txtSurah.Items(), s.CurrentSurah);
        s.SurahAyahCount = SurahAyahCountOf(s.CurrentSurah);
        FillSurahFacts();
        txtSurah.Select(s.CurrentSurah - 1);
    }
    // SetHeading reads the juz back from this selector, so the selection has to come first.
    txtJuz.Select(JuzOfAyah(s.CurrentSurah, s.CurrentAyah) - 1);
    SetHeading();
    ShowWhere();
    // The list is rebuilt only for a new surah and only if the caller has not done so already;
    // otherwise moving the selection is enough.
    if (refreshAyahList && s.CurrentSurah != s.PanelSurah) {
        ChangeAya();
    } else {
        txtAyah.Select(s.CurrentAyah - 1);
    }
    // The basmala before ayah 1 is ayah 0 of the recitation.
    if (basmala) s.CurrentAyah -= 1;
    // Set only now, because both comparisons above need the previous surah. The basmala's step
    // down to ayah 0 also waits until the heading and the ayah selector have used the real number.
    s.PanelSurah = s.CurrentSurah;
    HidingFollowsMark(*found, basmala);
    page_.Mark(*mark);
    page_.ScrollMarkIntoView(mark->firstLine, mark->lastLine);
    page_.PlaceImage();
    page_.ScrollMarkAcross();
    MediaChanged();
    KeptThingsFollowMark();
    marks_.FollowMark();
    DescribePage();
}

void TfrmMain::LoadPagePicture(int page, int firstMarkLine, int lastMarkLine) {
    state_.CurrentPage = page;
    page_.Load(page, DisplayScale(), firstMarkLine, lastMarkLine);
}

void TfrmMain::FillSurahFacts() {
    panel_.ShowFacts(SurahFactsOf([this](std::string_view text) { return TranslateText(text); },
                                  state_.CurrentSurah, state_.CurrentSurahName, state_.SurahAyahCount));
}

void TfrmMain::SetHeading() {
    panel_.ShowHeading(HeadingText([this](std::string_view key) { return TranslateText(key); },
                                   state_.CurrentSurahName, state_.CurrentAyah, txtJuz.SelectedIndex() + 1));
}

}  // namespace velmora
