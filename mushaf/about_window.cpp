// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/about_window.h"

#include <map>

#include "translation/interface_languages.h"
#include "translation/text_lookup.h"
#include "widgets/accessible_names.h"
#include "widgets/error_report.h"
#include "widgets/label_fit.h"
#include "widgets/reading_direction.h"

namespace velmora {
namespace {

void Place(Gtk::Fixed& fixed, Gtk::Widget& widget, int x, int y, int width, int height) {
    widget.set_size_request(width, height);
    fixed.put(widget, x, y);
}

constexpr int kWidth = 402;
constexpr int kHeight = 157;
constexpr int kTextLeft = 197;
constexpr int kTextWidth = 197;
// The tops of the labels beside the picture, down to the link's.
constexpr int kLabel1Top = 8;
constexpr int kLabel2Top = 27;
constexpr int kLabel4Top = 56;
constexpr int kTextTop = 101;
constexpr int kLinkTop = 140;
// The designed text size, and the smallest a long text may take.
constexpr double kTextSize = 11;
constexpr double kSmallestTextSize = 7;

}  // namespace

TfrmAbout::TfrmAbout() {
    set_title("About");
    set_resizable(false);
    // An ordinary window of its own, not kept above the main window, with
    // only a close button in its title bar.
    set_type_hint(Gdk::WINDOW_TYPE_HINT_NORMAL);
    set_skip_taskbar_hint(false);
    get_style_context()->add_class("velmora-about");
    signal_realize().connect([this] {
        get_window()->set_functions(Gdk::FUNC_MOVE | Gdk::FUNC_CLOSE);
        get_window()->set_decorations(Gdk::DECOR_BORDER | Gdk::DECOR_TITLE | Gdk::DECOR_MENU);
    });
    Client.set_size_request(kWidth, kHeight);
    add(Client);

    Image1.set(Gdk::Pixbuf::create_from_resource("/velmora/UI/about.png"));
    SetAccessibleName(Image1, std::string(kProductTitle));
    Place(Client, Image1, 0, 1, 191, 152);

    Label2.set_direction(Gtk::TEXT_DIR_RTL);
    Label4.override_color(Gdk::RGBA("red"));
    lblText.override_color(Gdk::RGBA("rgb(0,128,255)"));
    ShowLink(std::string(kUpdateCaption));
    Label3.set_tooltip_text(std::string(kProductWebPage));
    for (Gtk::Label* label : {&Label1, &Label2, &Label4, &lblText, &Label3})
        label->set_justify(Gtk::JUSTIFY_CENTER);
    Place(Client, Label1, kTextLeft, kLabel1Top, kTextWidth, 13);
    Place(Client, Label2, kTextLeft, kLabel2Top, kTextWidth, 13);
    Place(Client, Label4, kTextLeft, kLabel4Top, kTextWidth, 30);
    Place(Client, lblText, kTextLeft, kTextTop, kTextWidth, 33);
    LinkBox.add(Label3);
    Place(Client, LinkBox, kTextLeft, kLinkTop, kTextWidth, 13);
    ShowText(Label1, "In the name of Allah");
    ShowText(Label2, std::string(kProductTitle));
    ShowText(Label4, std::string(kTranslatorCredit));
    ShowText(lblText, std::string(AboutNoticeOfThisBuild()));
    LinkBox.signal_realize().connect(
        [this] { LinkBox.get_window()->set_cursor(Gdk::Cursor::create(get_display(), "pointer")); });
    LinkBox.signal_button_press_event().connect([this](GdkEventButton*) {
        Guarded([this] { Label3Click(); });
        return true;
    });
    Client.show_all();
    // The translator credit shows only for a translated interface.
    Label4.hide();
}

void TfrmAbout::ShowText(Gtk::Label& label, const std::string& text) {
    // The room of each label: its width, and its height down to the label below.
    const int room = &label == &Label1   ? kLabel2Top - kLabel1Top
                     : &label == &Label2 ? kLabel4Top - kLabel2Top
                     : &label == &Label4 ? kTextTop - kLabel4Top
                                         : kLinkTop - kTextTop;
    SetFittingText(label, text, kTextWidth, room, kTextSize, kSmallestTextSize, &label == &Label1);
}

void TfrmAbout::ShowLink(const std::string& caption) {
    // The address is isolated as text read left to right: beside a caption
    // read right to left its closing "/" would otherwise stand before it.
    Label3.set_markup(Glib::ustring::compose(
        "<span foreground=\"blue\" underline=\"single\">%1 \u2066%2\u2069</span>",
        Glib::Markup::escape_text(caption), Glib::Markup::escape_text(std::string(kProductWebPage))));
}

void TfrmAbout::ApplyLanguage(const Translate& translate, std::string_view currentLanguage,
                              std::string_view layoutDirection) {
    const std::map<std::string_view, Gtk::Label*> labels = {
        {"Label1", &Label1}, {"Label2", &Label2}, {"Label4", &Label4}, {"lblText", &lblText}};
    for (const FixedTextPlace& place : FixedTextPlaces()) {
        if (place.window != "frmAbout" || place.slot == TextSlot::Item) continue;
        if (place.control.empty()) {
            set_title(WithoutAccessKeys(translate(place.key)));
        } else if (const auto found = labels.find(place.control); found != labels.end()) {
            ShowText(*found->second, translate(place.key));
        }
    }
    // The address stays as it is; the word before it is the reader's own.
    ShowLink(translate(kUpdateCaption));
    Label4.set_visible(ShowsTranslatorCredit(currentLanguage));
    SetDirectionTree(*this, ReadsLeftToRight(layoutDirection) ? Gtk::TEXT_DIR_LTR : Gtk::TEXT_DIR_RTL);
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
