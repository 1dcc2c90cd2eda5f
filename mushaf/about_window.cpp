// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_window.h"

#include "mushaf/error_report.h"
#include "translation/text_lookup.h"

namespace velmora {
namespace {

void Place(Gtk::Fixed& fixed, Gtk::Widget& widget, int x, int y, int width, int height) {
    widget.set_size_request(width, height);
    fixed.put(widget, x, y);
}

}  // namespace

TfrmAbout::TfrmAbout() {
    set_title("About");
    set_resizable(false);
    set_type_hint(Gdk::WINDOW_TYPE_HINT_DIALOG);
    set_skip_taskbar_hint(false);
    set_default_size(402, 157);
    add(Client);

    Image1.set(Gdk::Pixbuf::create_from_resource("/velmora/UI/about.png"));
    Place(Client, Image1, 0, 1, 191, 152);

    Label1.set_markup("<b>In the name of Allah</b>");
    Label2.set_text(std::string(kProductTitle));
    Label2.set_direction(Gtk::TEXT_DIR_RTL);
    Label4.set_text(std::string(kTranslatorCredit));
    Label4.override_color(Gdk::RGBA("red"));
    lblText.set_text(std::string(kAboutNotice));
    lblText.override_color(Gdk::RGBA("rgb(0,128,255)"));
    Label3.set_markup(Glib::ustring::compose("<span foreground=\"blue\" underline=\"single\">Update: %1</span>",
                                             Glib::Markup::escape_text(std::string(kProductWebPage))));
    Label3.set_tooltip_text(std::string(kProductWebPage));
    for (Gtk::Label* label : {&Label1, &Label2, &Label4, &lblText, &Label3}) {
        label->set_justify(Gtk::JUSTIFY_CENTER);
        label->set_ellipsize(Pango::ELLIPSIZE_END);
    }
    Place(Client, Label1, 197, 8, 197, 13);
    Place(Client, Label2, 197, 27, 197, 13);
    Place(Client, Label4, 197, 56, 197, 30);
    Place(Client, lblText, 197, 101, 197, 33);
    LinkBox.add(Label3);
    Place(Client, LinkBox, 197, 140, 197, 13);
    LinkBox.signal_realize().connect([this] {
        LinkBox.get_window()->set_cursor(Gdk::Cursor::create(get_display(), "pointer"));
    });
    LinkBox.signal_button_press_event().connect([this](GdkEventButton*) {
        Guarded([this] { Label3Click(); });
        return true;
    });
    Client.show_all();
    // The translator credit shows only for a translated interface.
    Label4.hide();
}

void TfrmAbout::Label3Click() {
    const std::string address = Label3.get_tooltip_text();
    if (address.empty()) return;
    try {
        Gio::AppInfo::launch_default_for_uri(address);
    } catch (const Glib::Error&) {
        // No browser to start: nothing is reported.
    }
}

}  // namespace velmora
