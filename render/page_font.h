// SPDX-License-Identifier: GPL-3.0-or-later
// The page font, loaded from its file alone and shaped through Pango and
// HarfBuzz, so that no other font can stand in for a missing glyph.
#pragma once

#include <pango/pangocairo.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmora::render {

struct GObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// A piece of text the font cannot draw completely.
class MissingGlyph : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Something a sign draws besides the font's own glyph for it, placed from the
// sign's left edge on the baseline (up is negative): a layout of its own with
// its top-left corner at (x, y), widened by scaleX, or strokes drawn with the
// origin moved to (x, y).
struct SignPart {
    GObjectPtr<PangoLayout> layout;
    double x = 0, y = 0;
    double scaleX = 1;
    std::function<void(cairo_t*)> strokes;
};

// A shaped piece of text, measured in pixels from the top-left corner of its layout.
struct ShapedText {
    GObjectPtr<PangoLayout> layout;  // none for a sign made of its parts alone
    double width = 0;                // advance
    double baseline = 0;             // from the top of the layout
    // Ink box, relative to the baseline at the layout's left edge (up is negative).
    double inkLeft = 0, inkRight = 0, inkTop = 0, inkBottom = 0;
    std::vector<SignPart> parts;
};

class PageFont {
public:
    // Throws std::runtime_error when the file is not a font fontconfig can read.
    PageFont(const std::string& fontFile, double pixelSize);
    // The same font at another size, sharing `sameFont`'s decoded file and
    // font map rather than reading the file again. Used on the same thread.
    PageFont(const PageFont& sameFont, double pixelSize);

    // Throws MissingGlyph naming the text when the font lacks one of its glyphs.
    ShapedText Shape(const std::string& text) const;
    // The same at `scale` times the font's size.
    ShapedText Shape(const std::string& text, double scale) const;

    double PixelSize() const { return pixelSize_; }
    // Widths of an ordinary space and of one tatweel.
    double SpaceWidth() const { return space_; }
    double TatweelWidth() const { return tatweel_; }
    // Whether the font draws the ayah-end sign U+06DD with the digits after it
    // inside it, as one sign; some draw the empty sign and the digits beside it.
    bool ComposesAyahEnds() const { return composesAyahEnds_; }
    // The widest ink of two Arabic-Indic digits side by side at the font's size.
    double WidestDigitPairInk() const { return widestDigitPair_; }

private:
    // The widths and forms the composer asks about, measured at the size.
    void MeasureSigns();

    // A WOFF2 font as FreeType decodes it, in memory: HarfBuzz reads only
    // plain font files. The file itself stays as it is.
    class DecodedFont {
    public:
        explicit DecodedFont(const std::string& fontFile);
        ~DecodedFont();
        DecodedFont(const DecodedFont&) = delete;
        DecodedFont& operator=(const DecodedFont&) = delete;
        // A path fontconfig and HarfBuzz can open: the decoded font's, or
        // the file's own when it needs no decoding.
        const std::string& Path() const { return path_; }

    private:
        int descriptor_ = -1;
        std::string path_;
    };

    struct DescriptionFree {
        void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
    };
    double pixelSize_;
    std::shared_ptr<const DecodedFont> decoded_;
    GObjectPtr<PangoFontMap> fontMap_;
    GObjectPtr<PangoContext> context_;
    std::unique_ptr<PangoFontDescription, DescriptionFree> description_;
    double space_ = 0;
    double tatweel_ = 0;
    bool composesAyahEnds_ = false;
    double widestDigitPair_ = 0;
};

}  // namespace velmora::render
