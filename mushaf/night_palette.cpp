// SPDX-License-Identifier: GPL-3.0-or-later
#include "night_palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace velmora {
namespace {

// Recolours page pixels for the night through two lookup tables, one for ink and one for the mark,
// built once from the day and night colours. A pixel's red and green give its darkness, which
// indexes the table its blue selects. The luminance helpers serve the contrast measure alone.
constexpr int kBytesPerPixel = 4;

double Linear(std::uint8_t component) {
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Colour c) {
    return 0.2126 * Linear(c.red) + 0.7152 * Linear(c.green) + 0.0722 * Linear(c.blue);
}

// How dark a pixel is, from the two components the mark never touches.
constexpr int Darkness(int red, int green) {
    return (red + green + 1) / 2;
}

// The difference is taken as int, so an ink darker than the ground gives a negative step instead
// of wrapping.
std::uint8_t Mix(std::uint8_t ground, std::uint8_t ink, double cover) {
    return static_cast<std::uint8_t>(std::lround(ground + (ink - ground) * cover));
}

// For every darkness, the night pixel (without its fourth byte) of the ink
// and of the mark at the cover that darkness stands for.
struct NightTables {
    std::array<std::uint32_t, 256> ink{};
    std::array<std::uint32_t, 256> mark{};
};

std::uint32_t Word(Colour c) {
    return std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | std::uint32_t{c.blue};
}

NightTables MakeTables() {
    constexpr int paper = Darkness(kDayPaper.red, kDayPaper.green);
    constexpr int ink = Darkness(kDayInk.red, kDayInk.green);
    NightTables tables;
    for (int level = 0; level < 256; ++level) {
        // Paper has darkness 240 and full ink 23, so level 240 gives cover 0, level 23 gives 1,
        // and level 132 gives 108 / 217, about 0.5. The clamp keeps levels outside 23 to 240 from
        // mixing beyond either colour.
        const double cover = std::clamp(static_cast<double>(paper - level) / (paper - ink), 0.0, 1.0);
        const auto at = [&](Colour full) {
            return Word({Mix(kNightGround.red, full.red, cover), Mix(kNightGround.green, full.green, cover),
                         Mix(kNightGround.blue, full.blue, cover)});
        };
        tables.ink[static_cast<size_t>(level)] = at(kNightInk);
        // At cover 0 both tables hold the plain night ground, so the mark colours only the ink.
        tables.mark[static_cast<size_t>(level)] = at(kNightMark);
    }
    return tables;
}

}  // namespace

double ContrastRatio(Colour a, Colour b) {
    const double la = Luminance(a), lb = Luminance(b);
    // Taking the larger luminance first makes the order of the arguments irrelevant.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void PaintNight(const PixelView& day, const PixelView& night) {
    if (day.data == nullptr || night.data == nullptr) return;
    static const NightTables tables = MakeTables();
    // The strides bound the width too, so a row never runs into the next one.
    const int width =
        std::min({day.width, day.stride / kBytesPerPixel, night.width, night.stride / kBytesPerPixel});
    const int height = std::min(day.height, night.height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = day.data + static_cast<std::ptrdiff_t>(y) * day.stride;
        std::uint8_t* out = night.data + static_cast<std::ptrdiff_t>(y) * night.stride;
        for (int x = 0; x < width; ++x, in += kBytesPerPixel, out += kBytesPerPixel) {
            // Cairo keeps a pixel as one native-endian word: alpha, red,
            // green, blue from the top byte down.
            std::uint32_t pixel;
            std::memcpy(&pixel, in, sizeof pixel);
            const int level = Darkness((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF);
            const auto& table = (pixel & 0xFF) == kMarkBlue ? tables.mark : tables.ink;
            // The table words have a zero top byte, so the pixel's own passes through unchanged.
            const std::uint32_t painted = (pixel & 0xFF000000u) | table[static_cast<size_t>(level)];
            std::memcpy(out, &painted, sizeof painted);
        }
    }
}

bool IsDarkThemeText(double red, double green, double blue) {
    // The parts are weighed as given, without Linear; exactly 0.5 does not count as dark.
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue > 0.5;
}

}  // namespace velmora
