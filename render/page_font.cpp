// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <glib.h>
#include <pango/pangofc-fontmap.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace velmora::render {
namespace {

// Loads one font file into a fontconfig configuration of its own and shapes text with it through
// Pango. A WOFF2 file is first decoded into memory and opened through a /proc path; any other file
// is opened by its own path. The first constructor builds the font map, context and description in
// turn, while the second shares the first two and changes only the size. Both end with
// MeasureSigns, which calls Shape and so needs all of these in place. Shape converts Pango's units
// to pixels.
constexpr double kPangoUnit = PANGO_SCALE;

struct ConfigDestroy {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct OptionsDestroy {
    void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};

// The family name fontconfig reads from the file, so that the description
// asks for exactly this font.
std::string FamilyOf(FcConfig* config) {
    // The application set holds only fonts added by file, so the first entry comes from the file
    // just loaded.
    FcFontSet* fonts = FcConfigGetFonts(config, FcSetApplication);
    if (!fonts || fonts->nfont < 1) return {};
    FcChar8* family = nullptr;
    if (FcPatternGetString(fonts->fonts[0], FC_FAMILY, 0, &family) != FcResultMatch) return {};
    // The string belongs to the pattern; the returned copy outlives the configuration.
    return reinterpret_cast<const char*>(family);
}

// Whether the file begins with WOFF2's signature.
bool IsWoff2(const std::string& fontFile) {
    char head[4] = {};
    FILE* file = std::fopen(fontFile.c_str(), "rb");
    // A file that cannot be opened counts as not WOFF2, so its own path goes on to fontconfig and
    // the PageFont constructor reports the failure.
    if (!file) return false;
    const size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    return got == sizeof head && std::memcmp(head, "wOF2", 4) == 0;
}

// The whole font as FreeType reads it: for a WOFF2 file, the font it holds,
// decompressed. Empty when FreeType cannot read it.
std::vector<unsigned char> FontAsFreeTypeReadsIt(const std::string& fontFile) {
    std::vector<unsigned char> bytes;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return bytes;
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontFile.c_str(), 0, &face) == 0) {
        FT_ULong length = 0;
        // Tag 0 asks for the whole font instead of one table. With no buffer and a length of 0 the
        // call only reports the size, which the second call then fills.
        if (FT_Load_Sfnt_Table(face, 0, 0, nullptr, &length) == 0 && length > 0) {
            bytes.resize(length);
            if (FT_Load_Sfnt_Table(face, 0, 0, bytes.data(), &length) != 0) bytes.clear();
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return bytes;
}

}  // namespace

PageFont::DecodedFont::DecodedFont(const std::string& fontFile) : path_(fontFile) {
    if (!IsWoff2(fontFile)) return;
    const std::vector<unsigned char> bytes = FontAsFreeTypeReadsIt(fontFile);
    if (bytes.empty()) throw std::runtime_error(fontFile + ": the WOFF2 font cannot be decoded");
    descriptor_ = memfd_create("velmora-page-font", MFD_CLOEXEC);
    if (descriptor_ < 0) throw std::runtime_error(fontFile + ": no memory to decode the font into");
    size_t written = 0;
    // write may take fewer bytes than it is given, so each round goes on from where the last one
    // stopped.
    while (written < bytes.size()) {
        const ssize_t n = write(descriptor_, bytes.data() + written, bytes.size() - written);
        if (n <= 0) {
            // The destructor does not run for an object whose constructor throws, so the
            // descriptor has to be closed here.
            close(descriptor_);
            throw std::runtime_error(fontFile + ": the decoded font cannot be held in memory");
        }
        written += static_cast<size_t>(n);
    }
    // This path works only while the descriptor is open, which is why every PageFont of this font
    // shares ownership of the DecodedFont.
    path_ = "/proc/self/fd/" + std::to_string(descriptor_);
}

PageFont::DecodedFont::~DecodedFont() {
    if (descriptor_ >= 0) close(descriptor_);
}

PageFont::PageFont(const std::string& fontFile, double pixelSize)
    : pixelSize_(pixelSize), decoded_(std::make_shared<const DecodedFont>(fontFile)) {
    // A configuration of its own with this one file and no system fonts:
    // fallback has nothing to fall back on.
    const std::unique_ptr<FcConfig, ConfigDestroy> config(FcConfigCreate());
    if (!config ||
        !FcConfigAppFontAddFile(config.get(), reinterpret_cast<const FcChar8*>(decoded_->Path().c_str()))) {
        throw std::runtime_error(fontFile + ": not a font file that can be read");
    }
    const std::string family = FamilyOf(config.get());
    if (family.empty()) throw std::runtime_error(fontFile + ": the font has no family name");

    fontMap_.reset(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT));
    if (!fontMap_) throw std::runtime_error("Pango has no FreeType font map");
    // Set before the context exists and before any text is shaped, so that no font is looked up in
    // the system's configuration.
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_.get()), config.get());
    context_.reset(pango_font_map_create_context(fontMap_.get()));

    // Unhinted outlines and unrounded positions: widths scale with the size
    // and justification can place words to a fraction of a pixel.
    const std::unique_ptr<cairo_font_options_t, OptionsDestroy> options(cairo_font_options_create());
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context_.get(), options.get());
    pango_context_set_round_glyph_positions(context_.get(), FALSE);
    pango_context_set_base_dir(context_.get(), PANGO_DIRECTION_RTL);
    pango_context_set_language(context_.get(), pango_language_from_string("ar"));

    description_.reset(pango_font_description_new());
    pango_font_description_set_family(description_.get(), family.c_str());
    // An absolute size is in device units, not points, so the resolution plays no part: 40 pixels
    // are passed as 40 * 1024 = 40960.
    pango_font_description_set_absolute_size(description_.get(), pixelSize * kPangoUnit);
    MeasureSigns();
}

// Each GObjectPtr drops one reference when it goes, so the shared map and context each gain one
// here. The description is copied because its size is about to change.
PageFont::PageFont(const PageFont& sameFont, double pixelSize)
    : pixelSize_(pixelSize),
      decoded_(sameFont.decoded_),
      fontMap_(PANGO_FONT_MAP(g_object_ref(sameFont.fontMap_.get()))),
      context_(PANGO_CONTEXT(g_object_ref(sameFont.context_.get()))),
      description_(pango_font_description_copy(sameFont.description_.get())) {
    pango_font_description_set_absolute_size(description_.get(), pixelSize * kPangoUnit);
    MeasureSigns();
}

// A font without a space, a tatweel, U+06DD or one of the ten Arabic-Indic digits makes Shape
// throw, and so makes the constructor fail.
void PageFont::MeasureSigns() {
    space_ = Shape(" ").width;
    // What a second tatweel adds to the first: if one measures 10 and two measure 18, the width is
    // 8, free of anything the ends of the run contribute.
    tatweel_ = Shape("\u0640\u0640").width - Shape("\u0640").width;
    // Composed, the sign with a digit is hardly wider than the sign alone.
    const double sign = Shape("\u06DD").width, digit = Shape("\u0661").width;
    // With a sign of 40 and a digit of 16 the limit is 48: a digit set beside the sign gives about
    // 56 and false, one drawn inside it about 40 and true.
    composesAyahEnds_ = Shape("\u06DD\u0661").width < sign + digit / 2;
    for (gunichar first = 0x0660; first <= 0x0669; ++first) {
        for (gunichar second = 0x0660; second <= 0x0669; ++second) {
            char utf8[16] = {};
            // The inner call writes the first digit and returns its length, which is where the
            // second one goes. The zeroed buffer ends the string.
            g_unichar_to_utf8(second, utf8 + g_unichar_to_utf8(first, utf8));
            const ShapedText shaped = Shape(utf8);
            widestDigitPair_ = std::max(widestDigitPair_, shaped.inkRight - shaped.inkLeft);
        }
    }
}

ShapedText PageFont::Shape(const std::string& text) const {
    return Shape(text, 1);
}

ShapedText PageFont::Shape(const std::string& text, double scale) const {
    ShapedText shaped;
    shaped.layout.reset(pango_layout_new(context_.get()));
    PangoLayout* layout = shaped.layout.get();
    if (scale == 1) {
        pango_layout_set_font_description(layout, description_.get());
    } else {
        // The other size goes on a copy, so that the font's own description keeps its size for
        // later calls.
        const std::unique_ptr<PangoFontDescription, DescriptionFree> scaled(
            pango_font_description_copy(description_.get()));
        pango_font_description_set_absolute_size(scaled.get(), pixelSize_ * scale * kPangoUnit);
        pango_layout_set_font_description(layout, scaled.get());
    }
    // Otherwise Pango would take the direction from the text itself; the context's right-to-left
    // direction is to hold for digits and signs too.
    pango_layout_set_auto_dir(layout, FALSE);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    if (pango_layout_get_unknown_glyphs_count(layout) > 0) {
        throw MissingGlyph("the page font lacks a glyph of \"" + text + "\"");
    }
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    shaped.width = logical.width / kPangoUnit;
    shaped.baseline = pango_layout_get_baseline(layout) / kPangoUnit;
    shaped.inkLeft = (ink.x - logical.x) / kPangoUnit;
    shaped.inkRight = shaped.inkLeft + ink.width / kPangoUnit;
    // From the layout's top to the baseline: ink that starts at 10 with the baseline at 40 has its
    // top at -30, and a height of 35 puts its bottom at 5.
    shaped.inkTop = ink.y / kPangoUnit - shaped.baseline;
    shaped.inkBottom = shaped.inkTop + ink.height / kPangoUnit;
    return shaped;
}

}  // namespace velmora::render
