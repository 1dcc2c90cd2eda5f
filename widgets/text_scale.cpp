// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/text_scale.h"

#include <glib.h>
#include <pango/pango.h>

#include <algorithm>
#include <cmath>

namespace velmora {

// Turns desktop font settings into a layout factor, pixel lengths and a family name, keeping no
// state.
double TextScaleOf(double dpi, std::string_view dpiScale) {
    constexpr double kOrdinaryDpi = 96;
    double factor = dpi > 0 ? dpi / kOrdinaryDpi : 1;
    // A known dpi already carries this scale; at dpi 0, "1.5" gives 1.5.
    if (dpi <= 0 && !dpiScale.empty()) {
        const std::string text(dpiScale);
        // Reads a dot as the decimal point in any locale; unreadable text gives 0, ignored below.
        const double scale = g_ascii_strtod(text.c_str(), nullptr);
        if (std::isfinite(scale) && scale > 0) factor *= scale;
    }
    // A text scale above four is taken for a mistake rather than drawn.
    return std::clamp(factor, 1.0, 4.0);
}

int Scaled(int designed, double factor) {
    // Halves round away from zero: 5 at 1.5 is 7.5, giving 8.
    return static_cast<int>(std::lround(designed * factor));
}

std::string FontFamilyOf(std::string_view fontName) {
    const std::string name(fontName);
    PangoFontDescription* const description = pango_font_description_from_string(name.c_str());
    const char* family = description != nullptr ? pango_font_description_get_family(description) : nullptr;
    // Copied before the free below, because the description owns the family string.
    std::string found = family != nullptr && *family != '\0' ? family : "Sans";
    if (description != nullptr) pango_font_description_free(description);
    return found;
}

}  // namespace velmora
