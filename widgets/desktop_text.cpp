// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's text size and font as the toolkit has them.
#include <gtkmm.h>

#include "widgets/text_scale.h"

namespace velmora {

double DesktopTextScale() {
    const Glib::RefPtr<Gdk::Screen> screen = Gdk::Screen::get_default();
    const char* dpiScale = g_getenv("GDK_DPI_SCALE");
    return TextScaleOf(screen ? screen->get_resolution() : -1, dpiScale != nullptr ? dpiScale : "");
}

std::string DesktopFontFamily() {
    const Glib::RefPtr<Gtk::Settings> settings = Gtk::Settings::get_default();
    return FontFamilyOf(settings ? Glib::ustring(settings->property_gtk_font_name().get_value()).raw() : "");
}

}  // namespace velmora
