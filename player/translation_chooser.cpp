// SPDX-License-Identifier: GPL-3.0-or-later
#include "translation_chooser.h"

#include "translation/interface_languages.h"
#include "widgets/error_report.h"
#include "widgets/reading_direction.h"

namespace velmora {
namespace {

// Lays out a small dialog with a selector and two buttons and carries a choice through it. Open
// disables OK, a change by the user enables it, and FormActivate notes the selected index when the
// window becomes active. OK passes the choice to the callback, while Cancel selects the noted
// index again. The button row's top is shared by the constructor and ApplyLanguage, which moves
// the buttons only sideways.
constexpr int kButtonTop = 35;

}  // namespace

TfrmTranslation::TfrmTranslation(std::function<void(const std::string&)> choose)
    : txtTranslation("Sound translation"), choose_(std::move(choose)) {
    set_title("Select Sound translation:");
    set_resizable(false);
    set_type_hint(Gdk::WINDOW_TYPE_HINT_DIALOG);
    set_skip_taskbar_hint(false);
    set_default_size(279, 70);
    add(Client);
    txtTranslation.set_size_request(263, -1);
    Client.put(txtTranslation, 8, 8);
    btnOK.set_label("OK");
    btnCancel.set_label("Cancel");
    btnOK.set_size_request(98, 25);
    btnCancel.set_size_request(97, 25);
    Client.put(btnOK, 40, kButtonTop);
    Client.put(btnCancel, 144, kButtonTop);
    txtTranslation.SetItems({"None"});
    // Index 0 must stay the entry for no translation: btnOKClick tests the index, since
    // ApplyLanguage may replace the label.
    txtTranslation.Select(0);
    Client.show_all();

    txtTranslation.signal_user_changed().connect(
        GuardedHandler(this, &TfrmTranslation::txtTranslationChange));
    btnOK.signal_clicked().connect(GuardedHandler(this, &TfrmTranslation::btnOKClick));
    btnCancel.signal_clicked().connect(GuardedHandler(this, &TfrmTranslation::btnCancelClick));
    property_is_active().signal_changed().connect([this] {
        // The property also changes when the window loses focus, which must not record an index.
        if (is_active()) Guarded([this] { FormActivate(); });
    });
}

void TfrmTranslation::ApplyLanguage(const std::function<std::string(std::string_view)>& translate,
                                    std::string_view layoutDirection) {
    for (const FixedTextPlace& place : FixedTextPlaces()) {
        if (place.window != "frmTranslation") continue;
        const std::string text = translate(place.key);
        if (place.slot == TextSlot::Item) {
            txtTranslation.ReplaceItem(place.item, text);
        } else if (place.control.empty()) {
            set_title(text);
        } else if (place.control == "btnOK") {
            btnOK.set_label(text);
        } else if (place.control == "btnCancel") {
            btnCancel.set_label(text);
        }
    }
    SetDirectionTree(*this, ReadsLeftToRight(layoutDirection) ? Gtk::TEXT_DIR_LTR : Gtk::TEXT_DIR_RTL,
                     {&txtTranslation});
    txtTranslation.set_direction(Gtk::TEXT_DIR_LTR);
    const ChooserButtonLefts buttons = ChooserButtonPositions(layoutDirection);
    // Gtk::Fixed keeps children at their coordinates whatever the text direction, so the buttons
    // have to be moved explicitly.
    Client.move(btnOK, buttons.ok, kButtonTop);
    Client.move(btnCancel, buttons.cancel, kButtonTop);
}

void TfrmTranslation::Open() {
    // Hiding first makes present show the window afresh even if it was already open.
    hide();
    btnOK.set_sensitive(false);
    present();
}

void TfrmTranslation::FormActivate() {
    PrevSoundTranslationIndex = txtTranslation.SelectedIndex();
}

void TfrmTranslation::txtTranslationChange() {
    btnOK.set_sensitive(true);
}

void TfrmTranslation::btnOKClick() {
    // The callback runs while the window is still showing, and gets "0" rather than the translated
    // label for none.
    choose_(txtTranslation.SelectedIndex() == 0 ? std::string("0") : txtTranslation.Text());
    hide();
}

void TfrmTranslation::btnCancelClick() {
    txtTranslation.Select(PrevSoundTranslationIndex);
    hide();
}

}  // namespace velmora
