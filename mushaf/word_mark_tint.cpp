// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/word_mark_tint.h"

#include <algorithm>

namespace velmora {

// Finds the marked words among a page's boxes and tints them. TintedWordsOf joins the two lists on
// ayah index and word number, giving rectangles in picture pixels. DrawWordMarks scales these and
// fills them in the colours WordTintOf gives for day or night.
std::vector<TintedWord> TintedWordsOf(
    std::span<const layout::WordBox> boxes, std::vector<WordMark> marks,
    const std::function<std::optional<int>(int surah, int ayah)>& ayahIndexOf) {
    std::vector<TintedWord> tinted;
    if (marks.empty()) return tinted;
    const auto place = [](const WordMark& m) { return std::pair(m.ayahIndex, m.word); };
    std::sort(marks.begin(), marks.end(),
              [&](const WordMark& a, const WordMark& b) { return place(a) < place(b); });
    int surah = -1, ayah = -1;
    std::optional<int> index;
    for (const layout::WordBox& box : boxes) {
        if (box.IsSign()) continue;
        // Consecutive boxes of one ayah share a single lookup, even when it finds no index.
        if (box.surah != surah || box.ayah != ayah) {
            surah = box.surah;
            ayah = box.ayah;
            index = ayahIndexOf(surah, ayah);
        }
        if (!index) continue;
        const std::pair<int, int> wanted(*index, box.word);
        // The search needs marks sorted by this same pair.
        const auto found =
            std::lower_bound(marks.begin(), marks.end(), wanted,
                             [&](const WordMark& m, const std::pair<int, int>& p) { return place(m) < p; });
        if (found == marks.end() || place(*found) != wanted) continue;
        tinted.push_back({box.left, box.top, box.right, box.bottom, found->mistakes > 0});
    }
    return tinted;
}

WordTint WordTintOf(bool mistake, bool night) {
    if (night) return mistake ? WordTint{1.00, 0.50, 0.10, 0.38} : WordTint{0.75, 0.55, 1.00, 0.34};
    // The paper is a pale yellow: a yellow tint would hardly show on it.
    return mistake ? WordTint{1.00, 0.66, 0.40, 1} : WordTint{0.86, 0.76, 1.00, 1};
}

void DrawWordMarks(cairo_t* cr, const std::vector<TintedWord>& words, double scale, bool night) {
    if (words.empty()) return;
    cairo_save(cr);
    // Multiplying would all but lose the tint on dark paper, so night keeps the caller's operator.
    if (!night) cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    // One fill per kind: a page of many marks costs two fills, not one per word.
    for (const bool mistake : {false, true}) {
        bool any = false;
        for (const TintedWord& w : words) {
            if (w.mistake != mistake || w.right < w.left || w.bottom < w.top) continue;
            // Bounds are inclusive: left 10 and right 19 at scale 2 give a width of 20.
            cairo_rectangle(cr, w.left * scale, w.top * scale, (w.right - w.left + 1) * scale,
                            (w.bottom - w.top + 1) * scale);
            any = true;
        }
        if (!any) continue;
        const WordTint tint = WordTintOf(mistake, night);
        cairo_set_source_rgba(cr, tint.red, tint.green, tint.blue, tint.alpha);
        // Filling also clears the path, so the second kind starts empty; under cairo's default
        // winding rule, overlapping boxes of one kind are tinted once.
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace velmora
