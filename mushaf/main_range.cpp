// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/main_range.h"

#include <array>

#include "corpus/reference_tables.h"
#include "mushaf/main_menu.h"
#include "mushaf/main_window.h"
#include "mushaf/page_click.h"
#include "mushaf/page_mark.h"
#include "mushaf/range_tint.h"
#include "mushaf/range_window.h"
#include "translation/text_lookup.h"
#include "widgets/error_report.h"

namespace velmora {
namespace {

// The menus' captions, in the order of kReciteBackChoices.
constexpr std::array<std::string_view, std::size(kReciteBackChoices)> kReciteBackCaptions = {
    kNoReciteBackCaption, kAfterAyahCaption,        kAfterAyahLongerCaption, kAfterAyahTwiceCaption,
    kBeforeAyahCaption,   kBeforeAyahLongerCaption, kBeforeAyahTwiceCaption,
};

// The stop timer's choices: none, the end of the marked ayah's surah or
// page, or minutes from now.
struct StopChoice {
    std::string_view caption;
    enum class At { Never, SurahEnd, PageEnd, Minutes } at;
    // Read only for At::Minutes; the other choices leave it at 0.
    int minutes = 0;
};
// The position here is the menu position and the number ChooseStop receives. The choice not to
// stop must stay first, because RunEndedByItself goes back to the front item.
constexpr StopChoice kStopChoices[] = {
    {kDoNotStopCaption, StopChoice::At::Never},         {kStopAtSurahEndCaption, StopChoice::At::SurahEnd},
    {kStopAtPageEndCaption, StopChoice::At::PageEnd},   {kStopAfter15Caption, StopChoice::At::Minutes, 15},
    {kStopAfter30Caption, StopChoice::At::Minutes, 30}, {kStopAfter60Caption, StopChoice::At::Minutes, 60},
};

}  // namespace

MainRange::MainRange(TfrmMain& window) : w_(window) {}

MainRange::~MainRange() = default;

// Needs the menu bar to exist already, as Submenu throws for an unknown name. Items are stored in
// the order of their choice tables, so one index serves item, caption and choice in ApplyLanguage,
// Restore and the handlers.
void MainRange::Build() {
    Gtk::RadioMenuItem::Group reciteGroup;
    Gtk::Menu& reciteMenu = w_.menus_.Submenu("ReciteBack1");
    for (size_t i = 0; i < std::size(kReciteBackChoices); ++i) {
        auto item = std::make_unique<Gtk::RadioMenuItem>(reciteGroup);
        SetCaption(*item, kReciteBackCaptions[i]);
        // Toggled fires for the radio item switched off as well as for the one switched on, so
        // only the active one acts. The reference stays good after the move below, which hands
        // over the pointer and not the item.
        item->signal_toggled().connect([this, i, &shown = *item] {
            if (shown.get_active() && !choosingFromCode_) Guarded([this, i] { ChooseReciteBack(i); });
        });
        reciteMenu.append(*item);
        ReciteBackItems.push_back(std::move(item));
    }
    Gtk::RadioMenuItem::Group stopGroup;
    Gtk::Menu& stopMenu = w_.menus_.Submenu("StopTimer1");
    for (size_t i = 0; i < std::size(kStopChoices); ++i) {
        auto item = std::make_unique<Gtk::RadioMenuItem>(stopGroup);
        SetCaption(*item, kStopChoices[i].caption);
        item->signal_toggled().connect([this, i, &shown = *item] {
            if (shown.get_active() && !choosingFromCode_) Guarded([this, i] { ChooseStop(i); });
        });
        stopMenu.append(*item);
        StopTimerItems.push_back(std::move(item));
    }
    reciteMenu.show_all();
    stopMenu.show_all();
    // Runs at each paint of the page, so the tinted blocks are kept in tint_ and worked out again
    // only when the page or the range differs from the last ones drawn.
    w_.Image1.AddAfterPaint([this](cairo_t* cr, int pixelRows) {
        const std::optional<AyahRange>& range = w_.recitation_.Recitation().Plan().Range();
        if (!range) return;
        const int page = w_.state_.CurrentPage;
        if (tint_.page != page || !tint_.range || !SameRange(*tint_.range, *range)) {
            tint_ = {page, range, RangeBlocks(w_.tables_, page, *range, kFullLineStart)};
        }
        // The blocks are scaled by the painted height over the natural one: a picture painted with
        // twice kNaturalRows rows gets a factor of 2.
        DrawRangeTint(cr, tint_.blocks, static_cast<double>(pixelRows) / kNaturalRows, w_.page_.Night());
    });
}

// Must come after Build, since it indexes ReciteBackItems.
void MainRange::Restore(const StartSettings& start) {
    Set(start.range);
    for (size_t i = 0; i < std::size(kReciteBackChoices); ++i) {
        if (kReciteBackChoices[i] == start.reciteBack) {
            // The flag silences the toggled handler, and ChooseReciteBack is then called directly.
            // Relying on the signal would miss the first choice: a new radio group starts with its
            // first item active, so activating it again emits nothing.
            choosingFromCode_ = true;
            ReciteBackItems[i]->set_active(true);
            choosingFromCode_ = false;
            ChooseReciteBack(i);
        }
    }
}

void MainRange::ApplyLanguage() {
    for (size_t i = 0; i < ReciteBackItems.size(); ++i)
        SetCaption(*ReciteBackItems[i], w_.TranslateText(kReciteBackCaptions[i]));
    for (size_t i = 0; i < StopTimerItems.size(); ++i)
        SetCaption(*StopTimerItems[i], w_.TranslateText(kStopChoices[i].caption));
    // Set also calls ApplyLanguage, so this is where the range line is refreshed after a change of
    // range. With no range the line is emptied.
    const std::optional<AyahRange>& range = w_.recitation_.Recitation().Plan().Range();
    w_.panel_.ShowRange(
        range ? RangeCaption(*range, [this](std::string_view text) { return w_.TranslateText(text); }) : "");
    // The window exists only after Choose has first opened it.
    if (window_) {
        window_->ApplyLanguage([this](std::string_view text) { return w_.TranslateText(text); },
                               w_.txtSurah.Items(), w_.InterfaceDirection());
    }
}

const std::optional<AyahRange>& MainRange::Range() const {
    return w_.recitation_.Recitation().Plan().Range();
}

const Gtk::Label& MainRange::RangeLine() const {
    return w_.panel_.lblRange;
}

AyahRef MainRange::Marked() const {
    // Raises 0 to 1 in both numbers: before any ayah is marked, and on the basmala, which is ayah
    // 0. Surah 2 on its basmala gives 2:1.
    return {std::max(w_.state_.CurrentSurah, 1), std::max(w_.state_.CurrentAyah, 1)};
}

// Lets a range picked from the page, surah or quarter keep the repeat count of the range it
// replaces, or 1 if there was none.
int MainRange::Times() const {
    const std::optional<AyahRange>& range = w_.recitation_.Recitation().Plan().Range();
    return range ? range->times : 1;
}

void MainRange::Set(std::optional<AyahRange> range) {
    // A range with either end not a real ayah is dropped whole, which clears any range set before.
    if (range && (!IsAyah(range->first) || !IsAyah(range->last))) range.reset();
    // The player's plan holds the range, so it must be updated before ApplyLanguage reads it back
    // for the caption and before the redraw tints it.
    w_.recitation_.Recitation().SetRange(range);
    ApplyLanguage();
    w_.Image1.queue_draw();
}

void MainRange::StartsHere() {
    Set(WithFirst(w_.recitation_.Recitation().Plan().Range(), Marked(), 1));
}

void MainRange::EndsHere() {
    Set(WithLast(w_.recitation_.Recitation().Plan().Range(), Marked(), 1));
}

void MainRange::OfPage() {
    // If no range can be made for the page, the present one stays; OfQuarter does the same.
    if (const std::optional<AyahRange> page = PageRange(w_.tables_, w_.state_.CurrentPage, Times()))
        Set(page);
}

void MainRange::OfSurah() {
    Set(SurahRange(Marked().surah, Times()));
}

void MainRange::OfQuarter() {
    if (const std::optional<AyahRange> quarter =
            QuarterRange(w_.tables_, w_.state_.CurrentAyahIndex, Times()))
        Set(quarter);
}

void MainRange::Clear() {
    Set(std::nullopt);
}

void MainRange::Choose() {
    // Built once and then reused. The quick choices are functions, so they follow the page and
    // mark of the moment, not those at the first opening. ApplyLanguage comes after window_ is
    // set, or it would pass the new window by.
    if (!window_) {
        window_ = std::make_unique<TfrmRange>(w_);
        window_->SetQuickChoices([this] { return PageRange(w_.tables_, w_.state_.CurrentPage, 1); },
                                 [this] { return SurahRange(Marked().surah, 1); },
                                 [this] { return QuarterRange(w_.tables_, w_.state_.CurrentAyahIndex, 1); });
        ApplyLanguage();
    }
    window_->ShowRange(w_.recitation_.Recitation().Plan().Range(), Marked());
    // Blocks until the reader answers. Closing or cancelling matches neither test below, so the
    // range stays as it was.
    const int response = window_->run();
    window_->hide();
    if (response == Gtk::RESPONSE_OK) {
        Set(window_->Chosen());
    } else if (response == TfrmRange::kClearResponse) {
        Clear();
    }
}

std::optional<int> MainRange::AyahUnder(int x, int y) const {
    return ClickedAyahShown(w_.tables_, w_.state_.CurrentPage, x, y, w_.Zoom());
}

// Begins a possible drag over ayahs, which PageReleased completes. It returns true only when Shift
// made a range at once, and false when the press is still free for other uses.
bool MainRange::PagePressed(const GdkEventButton& event) {
    // Cleared before any test, so a press with another button, a double click or a press outside
    // the ayahs cannot leave an old starting point for the next release.
    pressedOn_.reset();
    if (event.type != GDK_BUTTON_PRESS || event.button != GDK_BUTTON_PRIMARY) return false;
    const std::optional<int> index = AyahUnder(static_cast<int>(event.x), static_cast<int>(event.y));
    if (!index) return false;
    if ((event.state & GDK_SHIFT_MASK) != 0) {
        // With Shift the range runs between the marked ayah and the pressed one, and no drag is
        // begun.
        Set(OrderedRange(Marked(), AyahAt(w_.tables_, *index), Times()));
        return true;
    }
    pressedOn_ = index;
    return false;
}

void MainRange::PageReleased(const GdkEventButton& event) {
    // Taking the start out also empties it, so one press can give at most one range.
    const std::optional<int> from = std::exchange(pressedOn_, std::nullopt);
    if (!from || event.button != GDK_BUTTON_PRIMARY) return;
    const std::optional<int> to = AyahUnder(static_cast<int>(event.x), static_cast<int>(event.y));
    // Releasing on the ayah that was pressed is a plain click and sets no range.
    if (!to || *to == *from) return;
    Set(OrderedRange(AyahAt(w_.tables_, *from), AyahAt(w_.tables_, *to), Times()));
}

void MainRange::ChooseReciteBack(size_t choice) {
    reciteBack_ = kReciteBackChoices[choice];
    w_.recitation_.Recitation().SetReciteBack(reciteBack_);
}

void MainRange::ChooseStop(size_t choice) {
    Player& player = w_.recitation_.Recitation();
    const StopChoice& stop = kStopChoices[choice];
    switch (stop.at) {
        case StopChoice::At::Never:
            // Zero minutes stands for no timer.
            player.SetStopAfterMinutes(0);
            break;
        case StopChoice::At::SurahEnd:
            // The end is fixed when chosen: with the mark in surah 2 it is 2:286, and moving the
            // mark later does not change it.
            player.SetStopAfterAyah(AyahRef{Marked().surah, SurahAyahCountOf(Marked().surah)});
            break;
        case StopChoice::At::PageEnd:
            // Only the last ayah matters here, so the repeat count of 1 has no effect.
            if (const std::optional<AyahRange> page = PageRange(w_.tables_, w_.state_.CurrentPage, 1))
                player.SetStopAfterAyah(page->last);
            break;
        case StopChoice::At::Minutes:
            player.SetStopAfterMinutes(stop.minutes);
            break;
    }
}

void MainRange::RunEndedByItself() {
    // While the player still has a stop timer set, the menu must go on showing it. The list is
    // also empty until Build has run.
    if (w_.recitation_.Recitation().StopTimerSet() || StopTimerItems.empty()) return;
    // Only the tick goes back to the first choice; the flag keeps ChooseStop from running and
    // touching the player.
    choosingFromCode_ = true;
    StopTimerItems.front()->set_active(true);
    choosingFromCode_ = false;
}

}  // namespace velmora

namespace velmora {

// This and the handlers below hold no logic of their own; changes to the range go through
// MainRange::Set.
void TfrmMain::RangeStartsHere1Click() {
    range_.StartsHere();
}
void TfrmMain::RangeEndsHere1Click() {
    range_.EndsHere();
}
void TfrmMain::RangeOfPage1Click() {
    range_.OfPage();
}
void TfrmMain::RangeOfSurah1Click() {
    range_.OfSurah();
}
void TfrmMain::RangeOfQuarter1Click() {
    range_.OfQuarter();
}
void TfrmMain::ChooseRange1Click() {
    range_.Choose();
}
void TfrmMain::ClearRange1Click() {
    range_.Clear();
}

}  // namespace velmora
