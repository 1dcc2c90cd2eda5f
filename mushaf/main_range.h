// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's part in memorising: the range of ayahs a run repeats
// (set from the marked ayah, by dragging over the page or Shift and a click,
// from the range window, or as the page or the surah), drawn on the page and
// named in the panel; the wait to recite each ayah back; and the stop timer.
#pragma once

#include <gtkmm.h>

#include <memory>
#include <optional>
#include <vector>

#include "mushaf/range_choice.h"
#include "mushaf/start_settings.h"
#include "player/run_plan.h"

namespace velmora {

class TfrmMain;
class TfrmRange;

class MainRange {
public:
    explicit MainRange(TfrmMain& window);
    ~MainRange();
    MainRange(const MainRange&) = delete;
    MainRange& operator=(const MainRange&) = delete;

    // Fills the Recite back and Stop timer menus and draws the range over the page.
    void Build();
    // The range and the recite-back wait the settings keep.
    void Restore(const StartSettings& start);
    // The captions and the panel's line in the interface language.
    void ApplyLanguage();

    // The File menu's commands.
    void StartsHere();
    void EndsHere();
    void OfPage();
    void OfSurah();
    void OfQuarter();
    void Choose();
    void Clear();
    // The range the run repeats from now on, none for the whole Quran read on.
    void Set(std::optional<AyahRange> range);
    const ReciteBack& ReciteBackChoice() const { return reciteBack_; }
    const std::optional<AyahRange>& Range() const;
    // The panel's line that names the range.
    const Gtk::Label& RangeLine() const;
    // The range window, once it has been opened.
    TfrmRange* RangeWindow() { return window_.get(); }

    // A press on the page: Shift and a click set the range from the marked
    // ayah to the clicked one (true: the press is taken); any other press
    // may start a drag, which a release on another ayah makes the range.
    bool PagePressed(const GdkEventButton& event);
    void PageReleased(const GdkEventButton& event);

    // The run ended by itself: a stop timer is spent.
    void RunEndedByItself();

    // One radio item per choice, in the order of kReciteBackChoices and of the stop choices.
    std::vector<std::unique_ptr<Gtk::RadioMenuItem>> ReciteBackItems, StopTimerItems;

private:
    AyahRef Marked() const;
    std::optional<int> AyahUnder(int x, int y) const;
    void ChooseReciteBack(size_t choice);
    void ChooseStop(size_t choice);
    int Times() const;

    TfrmMain& w_;
    std::unique_ptr<TfrmRange> window_;
    ReciteBack reciteBack_;
    std::optional<int> pressedOn_;  // the AyahIndex a press without Shift began on
    bool choosingFromCode_ = false;
    // What the page's tint covers, kept for the page and range it was found for.
    struct Tint {
        int page = 0;
        std::optional<AyahRange> range;
        std::vector<PixelBlock> blocks;
    };
    mutable Tint tint_;
};

}  // namespace velmora
