// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/translation_row.h"

#include "translation/interface_languages.h"
#include "widgets/label_fit.h"
#include "widgets/placed_size.h"

namespace velmora {
namespace {

// The captions' designed widths, and what each may take of the page area's
// width beside its selector and the gaps between them.
constexpr int kLabel1Width = 52;
constexpr int kLabel2Width = 58;
constexpr int kCaptionHeight = 14;
constexpr int kRowCaptionRoom = 100;
// The memo's text keeps clear of its frame, as a printed margin does.
constexpr int kMemoTextMargin = 6;
constexpr int kMemoTextGap = 3;  // above the first line and below the last

}  // namespace

TranslationRow::TranslationRow() : txtLang("Translation language"), txtTrans("Translation") {
    // Made into menus just after the window's first frame, as the panel's are.
    txtLang.HoldList();
    txtTrans.HoldList();
    Label1.set_text("Language:");
    Label2.set_text("Translation:");
    for (Gtk::Label* label : {&Label1, &Label2}) label->set_xalign(0);
    Label1.set_size_request(kLabel1Width, kCaptionHeight);
    Label2.set_size_request(kLabel2Width, kCaptionHeight);
    txtLang.set_size_request(kLangWidth, -1);
    txtTrans.set_size_request(kTransWidth, -1);

    txtTranslation.set_editable(false);
    txtTranslation.set_wrap_mode(Gtk::WRAP_WORD_CHAR);
    txtTranslation.set_cursor_visible(false);
    txtTranslation.set_left_margin(kMemoTextMargin);
    txtTranslation.set_right_margin(kMemoTextMargin);
    txtTranslation.set_top_margin(kMemoTextGap);
    txtTranslation.set_bottom_margin(kMemoTextGap);
    MemoScroll.add(txtTranslation);
    // Never a sideways bar, yet not "never" either: with that the scroller would
    // ask for the width the wrapped text was last laid out at and not narrow
    // with the window.
    MemoScroll.set_policy(Gtk::POLICY_EXTERNAL, Gtk::POLICY_AUTOMATIC);
    MemoScroll.set_shadow_type(Gtk::SHADOW_IN);
    // A bar that shows only under the pointer hides that a long translation
    // goes on below the memo's last line: this one stands whenever it does.
    MemoScroll.set_overlay_scrolling(false);
    MemoScroll.set_size_request(kDesignedPageAreaWidth, kMemoHeight);
}

void TranslationRow::PutInto(Gtk::Fixed& client) {
    client.put(Label1, 13, 104);
    client.put(Label2, 208, 104);
    client.put(txtLang, 70, 101);
    client.put(txtTrans, 271, 101);
}

void TranslationRow::SetShown(bool shown) {
    MemoScroll.set_visible(shown);
    txtTrans.set_visible(shown);
    txtLang.set_visible(shown);
}

void TranslationRow::ShowCaptions(const std::string& language, const std::string& translation) {
    SetCaptionWithin(Label1, language, kLabel1Width, kRowCaptionRoom);
    SetCaptionWithin(Label2, translation, kLabel2Width, kRowCaptionRoom);
}

void TranslationRow::ApplyPositions(Gtk::Fixed& client, std::string_view layoutDirection, int boxWidth) {
    const TranslationRowPlacement row = TranslationRowPositions(
        layoutDirection,
        {boxWidth, PlacedWidth(Label1), kLangWidth, PlacedWidth(Label2), PlacedWidth(txtTrans)});
    const auto top = [&client](Gtk::Widget& w) { return client.child_property_y(w).get_value(); };
    client.move(Label1, row.label1, top(Label1));
    client.move(txtLang, row.txtLang, top(txtLang));
    client.move(Label2, row.label2, top(Label2));
    client.move(txtTrans, row.txtTrans, top(txtTrans));
}

int TranslationRow::TransWanted() const {
    int minimum = 0, natural = 0;
    txtTrans.get_preferred_width(minimum, natural);
    const Gtk::Widget* shown = txtTrans.get_child();
    if (shown == nullptr) return natural;
    int shownMinimum = 0, shownNatural = 0;
    shown->get_preferred_width(shownMinimum, shownNatural);
    // The drop-down asks for at least the width it was given, so a shorter
    // name would never narrow it again: its frame and arrow are measured
    // while a name overflows it and added to the name's own width.
    int requested = 0, requestedHeight = 0;
    txtTrans.get_size_request(requested, requestedHeight);
    if (natural > requested) transChrome_ = natural - shownNatural;
    return transChrome_ > 0 ? shownNatural + transChrome_ : natural;
}

void TranslationRow::Place(Gtk::Fixed& client, const RegionPlacement& r) {
    MemoScroll.set_size_request(r.memoWidth, r.memoHeight);
    if (r.transWidth > 0 && PlacedWidth(txtTrans) != r.transWidth)
        txtTrans.set_size_request(r.transWidth, -1);
    client.move(MemoScroll, 0, r.memoTop);
    const auto left = [&client](Gtk::Widget& w) { return client.child_property_x(w).get_value(); };
    int label1Left = left(Label1), langLeft = left(txtLang), label2Left = left(Label2),
        transLeft = left(txtTrans);
    if (r.rowLefts) {
        label1Left = r.rowLefts->label1;
        langLeft = r.rowLefts->lang;
        label2Left = r.rowLefts->label2;
        transLeft = r.rowLefts->trans;
    }
    client.move(txtTrans, transLeft, r.transTop);
    client.move(txtLang, langLeft, r.langTop);
    client.move(Label1, label1Left, r.label1Top);
    client.move(Label2, label2Left, r.label2Top);
}

}  // namespace velmora
