// SPDX-License-Identifier: GPL-3.0-or-later
// The window that chooses a range of ayahs with surah and ayah selectors,
// how often the whole range is played, and the quick choices of the marked
// ayah's page, surah or quarter of a hizb. It returns what was chosen; the main window acts.
#pragma once

#include <gtkmm.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "mushaf/surah_facts.h"
#include "player/run_plan.h"
#include "widgets/selector.h"

namespace velmora {

class TfrmRange : public Gtk::Dialog {
public:
    // The response of the button that clears the range.
    static constexpr int kClearResponse = 1;

    explicit TfrmRange(Gtk::Window& parent);

    // The texts of the interface language and its reading direction; the
    // surah selectors take the names the language gives.
    void ApplyLanguage(const Translate& translate, const std::vector<std::string>& surahItems,
                       Gtk::TextDirection direction);
    // Shows `range` in the selectors, or the marked ayah alone when there is none.
    void ShowRange(const std::optional<AyahRange>& range, AyahRef marked);
    // What the quick choices choose: the ranges of the marked ayah's page,
    // surah and quarter of a hizb.
    void SetQuickChoices(std::function<std::optional<AyahRange>()> page,
                         std::function<std::optional<AyahRange>()> surah,
                         std::function<std::optional<AyahRange>()> quarter);
    // The range the selectors show, in order.
    AyahRange Chosen() const;

    Gtk::Grid Grid1;
    Gtk::Label lblFrom, lblTo, lblTimes;
    Selector txtFromSurah, txtFromAyah, txtToSurah, txtToAyah, txtTimes;
    Gtk::ButtonBox QuickBox;
    Gtk::Button btnThisPage, btnThisSurah, btnThisQuarter;
    Gtk::Button* btnClear = nullptr;
    Gtk::Button* btnCancel = nullptr;
    Gtk::Button* btnOK = nullptr;

private:
    // An ayah selector filled with the surah's ayahs, `ayah` chosen.
    static void FillAyahs(Selector& ayahs, int surah, int ayah);
    void Show(Selector& surah, Selector& ayah, AyahRef at);
    void ShowQuick(const std::optional<AyahRange>& range);

    std::function<std::optional<AyahRange>()> pageRange_, surahRange_, quarterRange_;
};

}  // namespace velmora
