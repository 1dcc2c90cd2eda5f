// SPDX-License-Identifier: GPL-3.0-or-later
// Lays out every line of the given text files as the program's windows would
// (Pango, the interface's font with the fallbacks fontconfig gives) and names
// each file with characters that no installed font has, so that they would
// show as boxes.
//
//   velmora-glyph-coverage <file>...
// Exit status 0 when every character has a glyph, 1 when some have none.
#include <glib.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

template <typename T>
using GObjectPtr = std::unique_ptr<T, decltype(&g_object_unref)>;

// The characters of line that its layout shows as unknown glyphs.
void CollectMissing(PangoLayout* layout, const std::string& line, std::map<gunichar, int>& missing) {
    pango_layout_set_text(layout, line.c_str(), static_cast<int>(line.size()));
    if (pango_layout_get_unknown_glyphs_count(layout) == 0) return;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (run == nullptr) continue;
        for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
            if ((run->glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) == 0) continue;
            const char* at = line.c_str() + run->item->offset + run->glyphs->log_clusters[i];
            ++missing[g_utf8_get_char(at)];
        }
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <file>...\n", argv[0]);
        return 2;
    }
    PangoFontMap* fontMap = pango_cairo_font_map_get_default();
    GObjectPtr<PangoContext> context(pango_font_map_create_context(fontMap), g_object_unref);
    GObjectPtr<PangoLayout> layout(pango_layout_new(context.get()), g_object_unref);
    PangoFontDescription* font = pango_font_description_from_string("Sans 12");
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);

    bool allShown = true;
    for (int k = 1; k < argc; ++k) {
        gchar* contents = nullptr;
        gsize length = 0;
        if (!g_file_get_contents(argv[k], &contents, &length, nullptr)) {
            std::fprintf(stderr, "%s: cannot be read\n", argv[k]);
            allShown = false;
            continue;
        }
        std::string text(contents, length);
        g_free(contents);
        std::map<gunichar, int> missing;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find_first_of("\r\n", start);
            if (end == std::string::npos) end = text.size();
            if (end > start) CollectMissing(layout.get(), text.substr(start, end - start), missing);
            start = end + 1;
        }
        if (missing.empty()) continue;
        allShown = false;
        std::printf("%s: %zu characters without a glyph:", argv[k], missing.size());
        int shown = 0;
        for (const auto& [character, count] : missing) {
            if (++shown > 20) break;
            std::printf(" U+%04X (%d)", character, count);
        }
        std::printf("\n");
    }
    return allShown ? 0 : 1;
}
