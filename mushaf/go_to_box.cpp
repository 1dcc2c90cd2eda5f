// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/go_to_box.h"

#include "mushaf/main_menu.h"
#include "translation/text_lookup.h"
#include "widgets/error_report.h"

namespace velmora {
namespace {

constexpr int kBoxWidth = 320;
constexpr int kBorder = 10;

}  // namespace

GoToBox::GoToBox(Gtk::Window& owner, std::function<std::string(const GoToPlace&)> describe,
                 std::function<void(const GoToPlace&)> go)
    : describe_(std::move(describe)), go_(std::move(go)) {
    set_transient_for(owner);
    set_modal(true);
    set_resizable(false);
    set_default_size(kBoxWidth, -1);
    Gtk::Box& area = *get_content_area();
    area.set_spacing(6);
    area.set_border_width(kBorder);
    lblPrompt.set_xalign(0);
    lblPrompt.set_line_wrap(true);
    lblPlace.set_xalign(0);
    lblPlace.set_ellipsize(Pango::ELLIPSIZE_END);
    lblPlace.get_style_context()->add_class("dim-label");
    area.pack_start(lblPrompt, Gtk::PACK_SHRINK);
    area.pack_start(txtPlace, Gtk::PACK_SHRINK);
    area.pack_start(lblPlace, Gtk::PACK_SHRINK);
    btnGo.set_use_underline(true);
    btnGo.set_can_default(true);
    add_action_widget(btnGo, Gtk::RESPONSE_OK);
    set_default(btnGo);
    // Enter in the entry and the OK response both end in Go, inside Guarded so that an exception
    // from go_ is reported instead of leaving the signal handler.
    txtPlace.signal_activate().connect([this] { Guarded([this] { Go(); }); });
    txtPlace.set_width_chars(24);
    txtPlace.signal_changed().connect([this] { ShowPlace(); });
    signal_response().connect([this](int response) {
        if (response == Gtk::RESPONSE_OK) {
            Guarded([this] { Go(); });
        } else {
            // Any other response, such as Escape, only hides the box, so the same object can be
            // opened again.
            hide();
        }
    });
    show_all_children();
}

void GoToBox::Open(GoToWords words, const Translate& translate, Gtk::TextDirection direction) {
    // Set before the entry is cleared below, since a change of its text runs ShowPlace, which
    // reads words_ and noSuchPlace_.
    words_ = std::move(words);
    set_title(translate(kGoToTitle));
    lblPrompt.set_text(translate(kGoToPrompt));
    btnGo.set_label(Mnemonic(translate(kGoMenuCaption)));
    noSuchPlace_ = translate(kNoSuchPlaceText);
    for (Gtk::Widget* w :
         std::initializer_list<Gtk::Widget*>{this, &lblPrompt, &txtPlace, &lblPlace, &btnGo}) {
        w->set_direction(direction);
    }
    txtPlace.set_text("");
    // Called directly because clearing an entry that is already empty emits no change signal, and
    // the label would keep its old language.
    ShowPlace();
    present();
    txtPlace.grab_focus();
}

void GoToBox::ShowPlace() {
    const std::string typed = txtPlace.get_text();
    const std::optional<GoToPlace> place = ParseGoTo(typed, words_);
    // An empty entry leaves the line blank; the no-such-place message is only for text that fails
    // to parse.
    lblPlace.set_text(place ? describe_(*place) : typed.empty() ? std::string() : noSuchPlace_);
    btnGo.set_sensitive(place.has_value());
}

void GoToBox::Go() {
    // Parsed again because Enter in the entry gets here even while btnGo is insensitive.
    const std::optional<GoToPlace> place = ParseGoTo(std::string(txtPlace.get_text()), words_);
    if (!place) {
        ShowPlace();
        txtPlace.grab_focus();
        return;
    }
    // Hidden first, so go_ runs with the modal box out of the way.
    hide();
    go_(*place);
}

}  // namespace velmora
