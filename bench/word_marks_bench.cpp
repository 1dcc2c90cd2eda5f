// SPDX-License-Identifier: GPL-3.0-or-later
// The marked words, measured on every page with every word of the Mushaf
// marked: finding the page's marks (the store asked for the page's ayahs,
// matched with the page's word boxes) and drawing their tint on the page's
// pixels at 100 % and at 200 %, with every word marked and with one in four.
// Usage: word_marks_bench
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bookmarks/user_store.h"
#include "corpus/ayah_tables.h"
#include "mushaf/page_drawing.h"
#include "mushaf/page_zoom.h"
#include "mushaf/word_mark_tint.h"
#include "render/word_box_table.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Takes its own copy, so sorting leaves the caller's samples in order. With an even count it
// returns the upper of the two middle values: 1812 samples give the one at index 906. An empty
// list gives 0.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main() {
    // Checked before the folder is made, so this early exit leaves nothing behind on the disk.
    const velmora::layout::WordBoxTable* table = velmora::PageWordBoxes();
    if (!table) {
        std::fprintf(stderr, "word_marks_bench: the word boxes cannot be read\n");
        return 1;
    }
    const velmora::CorpusTables tables = velmora::LoadCorpusTablesWithoutAyahTexts();
    // The process id in the name keeps runs started side by side from sharing one store.
    const fs::path folder = fs::temp_directory_path() / ("velmora-marks-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::vector<velmora::StoreMessage> messages;
    velmora::UserStore store = velmora::UserStore::Open((folder / "velmora.db").string(), messages);
    // Every word marked, mistakes and hesitations in turn, in one import.
    std::string json = "{\"velmora\": 1, \"wordMarks\": [";
    int marked = 0;
    for (int page = 1; page <= 604; ++page) {
        for (const velmora::layout::WordBox& box : table->Page(page)) {
            // Signs, and boxes whose ayah has no index, get no mark and are not counted in the
            // printed total.
            if (box.IsSign()) continue;
            const std::optional<int> ayah = velmora::AyahIndexOf(tables, box.surah, box.ayah);
            if (!ayah) continue;
            // The test sees the count before the increment, so a comma precedes every entry but
            // the first. The text below sees it after: the first word gets 1 % 2 = 1 mistake, the
            // second 2 % 2 = 0, while each has one hesitation.
            if (marked++ > 0) json += ',';
            json += "{\"ayahIndex\": " + std::to_string(*ayah) + ", \"word\": " + std::to_string(box.word) +
                    ", \"mistakes\": " + std::to_string(marked % 2) + ", \"hesitations\": 1, " +
                    "\"updated\": \"2026-01-01T00:00:00Z\"}";
        }
    }
    json += "]}";
    if (store.ImportJson(json)) std::fprintf(stderr, "word_marks_bench: the store could not be filled\n");

    const auto ayahIndexOf = [&](int surah, int ayah) { return velmora::AyahIndexOf(tables, surah, ayah); };
    std::vector<double> finding;
    // One slot more than the pages, so that a page number from 1 to 604 is the index itself; slot
    // 0 stays empty.
    std::vector<velmora::TintedWord> pageMarks[605];
    size_t most = 0;
    // Three passes give 604 * 3 = 1812 samples. Each pass replaces the page's marks, so those of
    // the last pass are the ones drawn further down.
    for (int pass = 0; pass < 3; ++pass) {
        for (int page = 1; page <= 604; ++page) {
            const Clock::time_point begun = Clock::now();
            const int first = *velmora::FirstAyahOfPage(tables, page);
            // A page ends one ayah before the next page begins. Page 604 has no page after it, so
            // it ends at the last ayah, 6236.
            const int last = page < 604 ? *velmora::FirstAyahOfPage(tables, page + 1) - 1 : 6236;
            // The store is asked from one ayah before the page's first; on page 1 the lower bound
            // holds the start at 1 instead of 0.
            pageMarks[page] = velmora::TintedWordsOf(
                table->Page(page), store.WordMarksIn(std::max(first - 1, 1), last), ayahIndexOf);
            finding.push_back(Milliseconds(Clock::now() - begun));
            most = std::max(most, pageMarks[page].size());
        }
    }
    std::printf(
        "%d words marked; a page's marks found: median %.3f ms, slowest %.3f ms (%zu marks at most)\n",
        marked, Median(finding), *std::max_element(finding.begin(), finding.end()), most);

    // Every word marked, and one word in four (still some forty on a page).
    std::vector<velmora::TintedWord> quarterMarks[605];
    // Starts at the first mark and steps by four, rounding up: five marks give those at 0 and 4.
    for (int page = 1; page <= 604; ++page) {
        for (size_t i = 0; i < pageMarks[page].size(); i += 4)
            quarterMarks[page].push_back(pageMarks[page][i]);
    }
    // Two densities, two sizes and two colourings make eight runs, each with its own surface,
    // samples and printed line.
    for (const bool everyWord : {true, false}) {
        for (const int rows : {velmora::kNaturalRows, 2 * velmora::kNaturalRows}) {
            for (const bool night : {false, true}) {
                const double scale = static_cast<double>(rows) / velmora::kNaturalRows;
                // 520 x 900 pixels at scale 1, 1040 x 1800 at scale 2.
                cairo_surface_t* surface = cairo_image_surface_create(
                    CAIRO_FORMAT_RGB24, static_cast<int>(520 * scale), static_cast<int>(900 * scale));
                std::vector<double> drawing;
                for (int pass = 0; pass < 3; ++pass) {
                    for (int page = 1; page <= 604; ++page) {
                        // The time covers making and releasing the context as well as the tint.
                        // The surface is not cleared between pages, so each tint falls on what
                        // earlier ones left.
                        const Clock::time_point begun = Clock::now();
                        cairo_t* cr = cairo_create(surface);
                        velmora::DrawWordMarks(cr, everyWord ? pageMarks[page] : quarterMarks[page], scale,
                                               night);
                        cairo_destroy(cr);
                        // Finishes any drawing cairo still has pending, so that it falls inside
                        // the measured time.
                        cairo_surface_flush(surface);
                        drawing.push_back(Milliseconds(Clock::now() - begun));
                    }
                }
                cairo_surface_destroy(surface);
                // The target is only printed beside the figures; a slower result does not change
                // the exit code.
                std::printf(
                    "%s marked, drawn at %d %%%s: median %.3f ms, slowest %.3f ms (target: under 2 ms)\n",
                    everyWord ? "every word" : "one word in four", velmora::ZoomPercent(rows),
                    night ? " at night" : "", Median(drawing),
                    *std::max_element(drawing.begin(), drawing.end()));
            }
        }
    }
    fs::remove_all(folder);
    return 0;
}
