// SPDX-License-Identifier: GPL-3.0-or-later
// Finding one's place: the go-to box, the next and previous surah, juz, hizb
// and quarter, the hizb menu, the panel's line on the marked ayah's hizb and
// quarter, the page number typed into the page selector, and copying the
// marked ayah from the keyboard, the Edit menu or the page's own menu.
#include <gdk/gdk.h>

#include <algorithm>

#include "corpus/reference_tables.h"
#include "corpus/where_tables.h"
#include "mushaf/ayah_copy.h"
#include "mushaf/go_to_box.h"
#include "mushaf/main_window.h"
#include "translation/written_translation.h"

namespace velmora {
namespace {

constexpr int kPageCount = 604;

}  // namespace

void TfrmMain::ConnectWhere() {
    // Before the page's own handler, which marks the ayah under a left click.
    Image1.signal_button_press_event().connect(
        [this](GdkEventButton* event) {
            // Other buttons, and the extra event GTK sends for a double click, pass on to the
            // page's own handler. A right press stops here, so that handler does not get it.
            if (event->type != GDK_BUTTON_PRESS || event->button != GDK_BUTTON_SECONDARY) return false;
            OpenPageMenu(reinterpret_cast<const GdkEvent*>(event));
            return true;
        },
        false);
    // The captions are given as functions because the interface language and the marked ayah can
    // change after this connection is made.
    PagePopup.AddItem([this] { return Filled(TranslateText(kCopyNamedCaption), {MarkedReference()}); },
                      [this] { CopyMarkedAyahs(); });
    PagePopup.AddToggle([this] { return TranslateText(kCopyAyahEndCaption); },
                        [this] { return CopyAyahEnd1.get_active(); },
                        [this] { CopyAyahEnd1.set_active(!CopyAyahEnd1.get_active()); });
    // Sixty items start-up need not make: they are made when the Go menu first opens.
    menus_.Submenu("Go1").signal_show().connect([this] {
        if (hizbItems_.empty()) Guarded([this] { FillHizbMenu(); });
    });
    // Connected ahead of the selector's own key handling: a key for which PageNumberKey returns
    // true goes no further.
    txtPage.signal_key_press_event().connect([this](GdkEventKey* event) { return PageNumberKey(*event); },
                                             false);
}

void TfrmMain::OpenPageMenu(const GdkEvent* event) {
    PagePopup.Open(event, InterfaceDirection());
}

void TfrmMain::PageMenuKey() {
    PagePopup.Open(nullptr, InterfaceDirection());
}

void TfrmMain::ShowWhere() {
    // Quarter 0 means the index lies in no quarter. The hizb part is then left out, and the panel
    // is still written to, so the line of the ayah marked before does not stay.
    const QuarterPlace place = QuarterOfAyah(state_.CurrentAyahIndex);
    std::string text;
    if (place.quarter != 0) {
        text =
            Filled(TranslateText(kHizbPlaceText), {std::to_string(place.hizb), std::to_string(place.ofHizb)});
    }
    if (IsSajdah(state_.CurrentAyahIndex)) text += " - " + TranslateText(kSajdahText);
    panel_.ShowWhere(text);
}

void TfrmMain::FillHizbMenu() {
    Gtk::Menu& menu = menus_.Submenu("Hizb1");
    // The items are made once, but the labels below are written on each call, so RefreshWhere can
    // call this again to put an open or closed menu into a new language.
    if (hizbItems_.empty()) {
        for (int hizb = 1; hizb <= kHizbCount; ++hizb) {
            auto item = std::make_unique<Gtk::MenuItem>();
            item->signal_activate().connect(
                [this, hizb] { Guarded([this, hizb] { GoToAyahIndex(HizbStart(hizb)); }); });
            menu.append(*item);
            // The menu shows the item while hizbItems_ owns it. Moving the pointer leaves the
            // widget where it is, so the reference given to the menu still holds.
            hizbItems_.push_back(std::move(item));
        }
        menu.show_all();
    }
    for (int hizb = 1; hizb <= kHizbCount; ++hizb) {
        const int start = HizbStart(hizb);
        const size_t line = static_cast<size_t>(start - 1);
        const int surah = LineNumber(tables_.TXTSORANO[line]);
        const std::string place =
            SurahName(txtSurah.Items(), surah) + " " + std::to_string(surah) + ":" + tables_.TXTAYANO[line];
        hizbItems_[hizb - 1]->set_label(Filled(TranslateText(kHizbNumberText), {std::to_string(hizb)}) +
                                        "  " + place);
    }
}

Gtk::MenuItem& TfrmMain::HizbItem(int hizb) {
    // Callers may ask before the menu was ever opened, so it is filled on demand. A hizb outside
    // the menu makes at() throw; 0 does too, as it turns into a huge unsigned index.
    if (hizbItems_.empty()) FillHizbMenu();
    return *hizbItems_.at(static_cast<size_t>(hizb - 1));
}

void TfrmMain::RefreshWhere() {
    // A menu not yet filled is left alone: its first opening will use the language then in force.
    if (!hizbItems_.empty()) FillHizbMenu();
    ShowWhere();
    // The box holds the words it was given when it opened. It is closed here, and the next
    // GoTo1Click gathers them afresh.
    if (goToBox_ && goToBox_->get_visible()) goToBox_->hide();
}

void TfrmMain::GoToAyahIndex(int ayahIndex) {
    // An index outside the Quran leaves the place as it is. GoToNeighbourQuarter relies on this,
    // as it does not check the quarter it steps to.
    if (ayahIndex < 1 || ayahIndex > kAyahCount) return;
    const size_t line = static_cast<size_t>(ayahIndex - 1);
    GoTo(LineNumber(tables_.TXTSORANO[line]), LineNumber(tables_.TXTAYANO[line]), true);
}

void TfrmMain::GoToPlaceTyped(const GoToPlace& place) {
    // A page other than 0 decides the place, and surah and ayah are then not looked at. Selecting
    // the item does not turn the page, as PageNumberKey shows, so txtPageChange is called as well;
    // page 50 is item 49.
    if (place.page != 0) {
        txtPage.Select(place.page - 1);
        txtPageChange();
    } else {
        GoTo(place.surah, place.ayah, true);
    }
}

std::string TfrmMain::DescribePlace(const GoToPlace& place) const {
    if (place.page != 0) return TranslateText("Page:") + " " + std::to_string(place.page);
    return SurahName(txtSurah.Items(), place.surah) + " " + std::to_string(place.surah) + ":" +
           std::to_string(place.ayah);
}

void TfrmMain::GoTo1Click() {
    if (!goToBox_) {
        goToBox_ = std::make_unique<GoToBox>(
            *this, [this](const GoToPlace& place) { return DescribePlace(place); },
            [this](const GoToPlace& place) { GoToPlaceTyped(place); });
    }
    // The box is kept from its first opening, but the words are gathered on each one, so that they
    // follow the interface language. In all three name lists surah n stands at n - 1.
    GoToWords words;
    std::vector<std::string> interfaceNames, builtIn;
    for (int n = 1; n <= kSurahCount; ++n) {
        interfaceNames.push_back(SurahName(txtSurah.Items(), n));
        builtIn.push_back(SurahName(SurahItems(), n));
    }
    words.surahNames = {std::move(interfaceNames), std::move(builtIn),
                        std::vector<std::string>(kArabicSurahNames.begin(), kArabicSurahNames.end())};
    // The selectors' captions and the hizb menu's items name the page, the
    // juz and the hizb in the interface language: "Page:", "Hizb %1".
    const auto word = [this](std::string_view text) {
        std::string caption = TranslateText(text);
        // "Hizb %1" is cut at the mark to "Hizb " and then trimmed to "Hizb"; "Page:" becomes
        // "Page". Whatever follows the mark goes too, and a caption with nothing before it gives
        // an empty word.
        if (const size_t mark = caption.find("%1"); mark != std::string::npos) caption.erase(mark);
        const size_t end = caption.find_last_not_of(" :");
        return end == std::string::npos ? std::string() : caption.substr(0, end + 1);
    };
    words.pageWords = {word("Page:")};
    words.juzWords = {word("Juz:")};
    words.hizbWords = {word(kHizbNumberText)};
    goToBox_->Open(
        std::move(words), [this](std::string_view text) { return TranslateText(text); },
        InterfaceDirection());
}

void TfrmMain::GoToNeighbourSurah(int step) {
    const int surah = state_.CurrentSurah + step;
    // The steps do not wrap around: one on from the last surah, or one back from the first, does
    // nothing.
    if (surah >= 1 && surah <= kSurahCount) GoTo(surah, 1, true);
}

void TfrmMain::GoToNeighbourJuz(int step) {
    // CurrentAyah can be 0, which is looked up as ayah 1. A step back leads to the start of the
    // juz before, not to the start of the present one.
    const int juz = JuzOfAyah(state_.CurrentSurah, std::max(state_.CurrentAyah, 1)) + step;
    if (juz < 1 || juz > kJuzCount) return;
    const AyahRef start = JuzStart(juz);
    GoTo(start.surah, start.ayah, true);
}

void TfrmMain::GoToNeighbourQuarter(int step, int quarters) {
    const QuarterPlace place = QuarterOfAyah(state_.CurrentAyahIndex);
    if (place.quarter == 0) return;
    // From within a hizb a step back is a step to the start of the one before.
    const int from = quarters == 1 ? place.quarter : (place.hizb - 1) * kQuartersPerHizb + 1;
    // With four quarters to a hizb, quarter 7 lies in hizb 2. By quarters it steps to 8 or 6; by
    // hizbs it counts from 5, the first of hizb 2, and steps to 9 or 1, the first quarters of
    // hizbs 3 and 1.
    GoToAyahIndex(QuarterStart(from + step * quarters));
}

void TfrmMain::NextSurahKey() {
    GoToNeighbourSurah(1);
}
void TfrmMain::PreviousSurahKey() {
    GoToNeighbourSurah(-1);
}
void TfrmMain::NextJuzKey() {
    GoToNeighbourJuz(1);
}
void TfrmMain::PreviousJuzKey() {
    GoToNeighbourJuz(-1);
}
void TfrmMain::NextHizb1Click() {
    GoToNeighbourQuarter(1, kQuartersPerHizb);
}
void TfrmMain::PreviousHizb1Click() {
    GoToNeighbourQuarter(-1, kQuartersPerHizb);
}
void TfrmMain::NextQuarter1Click() {
    GoToNeighbourQuarter(1, 1);
}
void TfrmMain::PreviousQuarter1Click() {
    GoToNeighbourQuarter(-1, 1);
}

bool TfrmMain::PageNumberKey(const GdkEventKey& event) {
    // With Ctrl or Alt held the key may be a shortcut, so it is passed on.
    if ((event.state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) != 0) return false;
    const gunichar c = gdk_keyval_to_unicode(event.keyval);
    // The digit's value is taken from the character, not the key code, so digits of other scripts
    // count as well: an Arabic-Indic three gives 3. A key without a character, or with one that is
    // no digit, gives -1.
    const int digit = c == 0 ? -1 : g_unichar_digit_value(c);
    if (event.keyval == GDK_KEY_Return || event.keyval == GDK_KEY_KP_Enter) {
        // Enter ends a number being typed without waiting for the pause; with none begun it is
        // left to the selector.
        if (!typedPage_.Typing()) return false;
        ChooseTypedPage();
        return true;
    }
    if (digit < 0) return false;
    const std::optional<int> page = typedPage_.Type(digit, g_get_monotonic_time() / 1000, kPageCount);
    // A digit that gives no page is still taken, so the selector does not act on it, and a pause
    // already running is not restarted.
    if (!page) return true;
    txtPage.Select(*page - 1);
    // The page is gone to when the typing stops, not at each digit: "50"
    // does not stop at page 5, nor restart a recitation there.
    pageTyped_.disconnect();
    pageTyped_ = Glib::signal_timeout().connect(
        [this] {
            Guarded([this] { ChooseTypedPage(); });
            return false;
        },
        TypedNumber::kPauseMs);
    return true;
}

void TfrmMain::ChooseTypedPage() {
    // Enter and the pause both lead here. Stopping the timer keeps it from firing again after
    // Enter, and the reset lets the next digit begin a new number.
    pageTyped_.disconnect();
    typedPage_.Reset();
    // Typing the number of the page already open changes nothing.
    if (txtPage.SelectedIndex() + 1 != state_.CurrentPage) txtPageChange();
}

std::string TfrmMain::MarkedReference() const {
    const std::vector<int> ayahs = AyahsToCopy();
    if (ayahs.empty()) return {};
    const auto copied = [this](int index) {
        // A reference needs just the numbers, so the two texts stay empty and the ayah texts need
        // not be read for a caption. For a single ayah, front and back are the same.
        const size_t line = static_cast<size_t>(index - 1);
        return CopiedAyah{LineNumber(tables_.TXTSORANO[line]), LineNumber(tables_.TXTAYANO[line]), {}, {}};
    };
    return velmora::AyahReference([this](int surah) { return SurahName(txtSurah.Items(), surah); },
                                  copied(ayahs.front()), copied(ayahs.back()));
}

std::vector<int> TfrmMain::AyahsToCopy() const {
    // A range set for repeating is copied whole, first to last, in place of
    // the marked ayah.
    if (const std::optional<AyahRange>& range = range_.Range()) {
        const std::optional<int> first = AyahIndexOf(tables_, range->first.surah, range->first.ayah);
        const std::optional<int> last = AyahIndexOf(tables_, range->last.surah, range->last.ayah);
        // A range with an end that is not found, or with its ends reversed, falls through to the
        // marked ayah.
        if (first && last && *first <= *last) {
            std::vector<int> ayahs;
            for (int index = *first; index <= *last; ++index) ayahs.push_back(index);
            return ayahs;
        }
    }
    if (state_.CurrentAyahIndex < 1 || state_.CurrentAyahIndex > kAyahCount) return {};
    return {state_.CurrentAyahIndex};
}

std::string TfrmMain::CopiedText() const {
    const CorpusTables& tables = Tables();  // reads the ayah texts on first need
    // The translation goes along just when the reader can see it: its area is shown and a
    // translation is chosen. Otherwise each ayah carries an empty one.
    const bool translated = IsMemoVisible() && !txtTrans.Text().empty();
    std::vector<CopiedAyah> ayahs;
    for (const int index : AyahsToCopy()) {
        const size_t line = static_cast<size_t>(index - 1);
        ayahs.push_back(
            {LineNumber(tables.TXTSORANO[line]), LineNumber(tables.TXTAYANO[line]),
             tables.TXTAYAUTHMANI[line],
             translated ? TranslationLineOf(state_.TranslationList, index, false) : std::string()});
    }
    return AyahCopyText(
        ayahs, [this](int surah) { return SurahName(txtSurah.Items(), surah); }, CopyAyahEnd1.get_active());
}

void TfrmMain::CopyMarkedAyahs() {
    const std::string text = CopiedText();
    // With nothing to copy, the clipboard keeps what it held.
    if (!text.empty()) Gtk::Clipboard::get()->set_text(text);
}

void TfrmMain::Copy1Click() {
    // A selection in the translation copies what is selected.
    const Glib::RefPtr<Gtk::TextBuffer> memo = txtTranslation.get_buffer();
    // Focus is asked for too, so that a selection left behind in the translation does not take the
    // place of the marked ayah.
    if (txtTranslation.has_focus() && memo->get_has_selection()) {
        memo->copy_clipboard(Gtk::Clipboard::get());
        return;
    }
    CopyMarkedAyahs();
}

}  // namespace velmora
