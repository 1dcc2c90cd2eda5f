// SPDX-License-Identifier: GPL-3.0-or-later
// The written translation above the page: the memo with the marked ayah's
// translation and the row that chooses the language and the translation.
#pragma once

#include <gtkmm.h>

#include <string>
#include <string_view>

#include "mushaf/window_layout.h"
#include "widgets/selector.h"

namespace velmora {

// The selectors' designed widths.
inline constexpr int kLangWidth = 118;
inline constexpr int kTransWidth = 120;

class TranslationRow {
public:
    TranslationRow();

    // Puts the row and the memo into the window's client area; the row's
    // labels lie under the page area until the area is shown.
    void PutInto(Gtk::Fixed& client);
    void SetShown(bool shown);
    bool Shown() const { return MemoScroll.get_visible(); }
    void ShowLine(const std::string& text) { txtTranslation.get_buffer()->set_text(text); }
    // The captions take their whole width up to a share of the page area's
    // width; the row is laid out from what they take.
    void ShowCaptions(const std::string& language, const std::string& translation);
    // Places the row for the reading direction beside a page area `boxWidth` wide.
    void ApplyPositions(Gtk::Fixed& client, std::string_view layoutDirection, int boxWidth);
    // The width the chosen translation's name needs in txtTrans, arrow and all.
    int TransWanted() const;
    // Places the memo and the row where the window's layout puts them.
    void Place(Gtk::Fixed& client, const RegionPlacement& regions);

    Gtk::ScrolledWindow MemoScroll;
    Gtk::TextView txtTranslation;
    Gtk::Label Label1, Label2;
    Selector txtLang, txtTrans;

private:
    mutable int transChrome_ = 0;  // txtTrans's width beside its name's, once measured
};

}  // namespace velmora
