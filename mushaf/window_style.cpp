// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/window_style.h"

#include <gtkmm.h>

#include "widgets/text_scale.h"

namespace velmora {
namespace {

// The designed look: small Tahoma-like text and compact rows, so that the
// panel's rows keep their designed spacing. The drop-downs' arrow is the
// program's own picture, in the text's colour: the theme's would have the
// toolkit read the icon theme's whole index, hundreds of folders, before the
// first frame.
constexpr const char* kStyle = R"css(
window.velmora-main combobox button { min-height: 0; padding-top: 1px; padding-bottom: 1px; }
combobox.velmora-list { -GtkComboBox-appears-as-list: true; }
combobox arrow {
  -gtk-icon-source: none;
  background-image: -gtk-recolor(url("resource:///velmora/UI/drop-down.symbolic.png"));
  background-size: 16px 16px;
  background-repeat: no-repeat;
  background-position: left center;
}
window.velmora-main button.player { min-height: 0; padding: 0 4px; }
window.velmora-main scale { min-height: 0; padding-top: 0; padding-bottom: 0; }
.velmora-heading { background-color: rgb(140, 232, 164); }
.velmora-heading.dark { background-color: rgb(28, 70, 42); }
.velmora-heading.dark label { color: rgb(230, 226, 212); }
)css";

// The design's sizes at the desktop's text scale, in Tahoma where it is
// installed and otherwise in the desktop's own font.
std::string SizedStyle() {
    const double scale = DesktopTextScale();
    const std::string family = "font-family: Tahoma, \"" + DesktopFontFamily() + "\", sans-serif; ";
    const std::string text = family + "font-size: " + std::to_string(Scaled(11, scale)) + "px; }\n";
    const std::string sized = "window.velmora-main, window.velmora-main * { " + text +
                              "window.velmora-about, window.velmora-about * { " + text +
                              ".velmora-heading label { font-size: " + std::to_string(Scaled(19, scale)) +
                              "px; }\n";
    return sized + kStyle;
}

Glib::RefPtr<Gtk::CssProvider>& Style() {
    static Glib::RefPtr<Gtk::CssProvider> style;
    return style;
}

}  // namespace

void AddWindowStyle() {
    if (Style()) return;
    Style() = Gtk::CssProvider::create();
    Style()->load_from_data(SizedStyle());
    Gtk::StyleContext::add_provider_for_screen(Gdk::Screen::get_default(), Style(),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

void FollowDesktopText() {
    if (Style()) Style()->load_from_data(SizedStyle());
}

}  // namespace velmora
