// SPDX-License-Identifier: GPL-3.0-or-later
#include "translation_chooser.h"

#include "widgets/error_report.h"

namespace velmora {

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
    Client.put(btnOK, 40, 35);
    Client.put(btnCancel, 144, 35);
    txtTranslation.SetItems({"None"});
    txtTranslation.Select(0);
    Client.show_all();

    txtTranslation.signal_user_changed().connect(GuardedHandler(this, &TfrmTranslation::txtTranslationChange));
    btnOK.signal_clicked().connect(GuardedHandler(this, &TfrmTranslation::btnOKClick));
    btnCancel.signal_clicked().connect(GuardedHandler(this, &TfrmTranslation::btnCancelClick));
    property_is_active().signal_changed().connect([this] {
        if (is_active()) Guarded([this] { FormActivate(); });
    });
}

void TfrmTranslation::Open() {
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
    choose_(txtTranslation.SelectedIndex() == 0 ? std::string("0") : txtTranslation.Text());
    hide();
}

void TfrmTranslation::btnCancelClick() {
    txtTranslation.Select(PrevSoundTranslationIndex);
    hide();
}

}  // namespace velmora
