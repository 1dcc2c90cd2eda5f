// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's text size and font, which the windows' pixel design follows:
// Large Text or a larger font resolution scales the designed layout by the
// same factor, and the design's font falls back to the desktop's own.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The designed layout's factor for a font resolution of `dpi` (the
// toolkit's, where 96 is the ordinary one; none is known at 0 or below), and
// GDK_DPI_SCALE's value `dpiScale` (empty when unset), which the toolkit
// applies only to a known resolution. Never below 1: a smaller text keeps
// the design as it is.
double TextScaleOf(double dpi, std::string_view dpiScale);

// A length of the design at that factor, rounded to whole pixels.
int Scaled(int designed, double factor);

// The family of a font name as the desktop gives it ("Cantarell 11" gives
// "Cantarell", "DejaVu Sans Bold 10" gives "DejaVu Sans"); "Sans" when none.
std::string FontFamilyOf(std::string_view fontName);

// The factor in force for the default screen, and the desktop's font family.
double DesktopTextScale();
std::string DesktopFontFamily();

}  // namespace velmora
