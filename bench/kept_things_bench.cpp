// SPDX-License-Identifier: GPL-3.0-or-later
// What the person keeps, measured: the start-up to the first frame with a
// bookmark and a note on every ayah beside the start-up with none (taken in
// turns), and the time to find and draw one page's signs, every page.
// Usage: kept_things_bench [runs]; the start-up part needs a display.
#include <glib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bookmarks/ayah_signs.h"
#include "bookmarks/user_store.h"
#include "corpus/ayah_tables.h"
#include "mushaf/page_mark.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Exec to the program's first-frame line, in folder; -1 when none came.
double StartUp(const fs::path& folder) {
    int out[2];
    if (pipe(out) != 0) return -1;
    // The clock starts before the fork, so process creation, exec and library loading all count
    // towards the start-up.
    const Clock::time_point begun = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // After the two closes, descriptor 1 is the child's sole hold on the pipe, so the parent
        // reads end of file once the child is gone.
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (chdir(folder.c_str()) != 0) _exit(127);
        setenv("VELMORA_FIRST_FRAME_REPORT", "1", 1);
        setenv("VELMORA_AUDIO_OUTPUT", "fakesink", 1);
        execl(VELMORA_PROGRAM, VELMORA_PROGRAM, static_cast<char*>(nullptr));
        // Reached when exec fails. _exit skips the stdio flush, which would push text the parent
        // had buffered before the fork into the pipe as a false first line.
        _exit(127);
    }
    // Without this close the parent would itself keep the write end open, and a child that died
    // silently would leave the read below waiting forever.
    close(out[1]);
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    // Only the first line counts, and it must begin with "first frame"; an early end of file or
    // other output gives -1.
    const double taken = line.rfind("first frame", 0) == 0 ? Milliseconds(Clock::now() - begun) : -1;
    close(out[0]);
    // The program would go on running its window, so it is killed, and waited for so that it
    // neither stays a zombie nor competes with the next start.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return taken;
}

// Sorts its own copy, so the caller's order stays. An even count gives the upper middle value: of
// 4 values, the one at index 2.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The process id keeps runs side by side apart. Creating a link throws if one of that name already
// exists.
fs::path Folder(const std::string& name) {
    const fs::path folder =
        fs::temp_directory_path() / ("velmora-kept-" + name + "-" + std::to_string(getpid()));
    fs::create_directories(folder / "Audio");
    fs::create_directory_symlink(VELMORA_SHIPPED_LANGUAGE_DIR, folder / "Language");
    fs::create_directory_symlink(VELMORA_SHIPPED_TRANSLATION_DIR, folder / "Translation");
    return folder;
}

// A bookmark with a name and two tags and a note of a few lines on every
// ayah, and 10,000 words marked as mistakes or hesitations.
constexpr int kWordMarks = 10000;

// Builds one JSON text and imports it in a single call; the store is closed on return, before main
// opens the same file again.
void FillEveryAyah(const std::string& path) {
    std::vector<velmora::StoreMessage> messages;
    velmora::UserStore store = velmora::UserStore::Open(path, messages);
    std::string json = "{\"velmora\": 1, \"bookmarks\": [";
    for (int ayah = 1; ayah <= 6236; ++ayah) {
        if (ayah > 1) json += ',';
        json += "{\"ayahIndex\": ";
        json += std::to_string(ayah);
        json += ", \"name\": \"bookmark\", \"tags\": [\"daily\", \"t";
        // Spreads twenty tags, t0 to t19, over the ayahs: ayah 6236 gets t16.
        json += std::to_string(ayah % 20);
        json += "\"], \"created\": \"2026-01-01T00:00:00Z\"}";
    }
    json += "], \"notes\": [";
    for (int ayah = 1; ayah <= 6236; ++ayah) {
        if (ayah > 1) json += ',';
        json += "{\"ayahIndex\": ";
        json += std::to_string(ayah);
        json +=
            ", \"text\": \"ملاحظة على الآية\\nand a second line\", \"updated\": \"2026-01-01T00:00:00Z\"}";
    }
    json += "], \"wordMarks\": [";
    for (int mark = 0; mark < kWordMarks; ++mark) {
        if (mark > 0) json += ',';
        // Each pair of ayah and word occurs once: mark 6235 is ayah 6236, word 1; mark 6236 is
        // ayah 1, word 2; the last, 9999, is ayah 3764, word 2.
        json += "{\"ayahIndex\": " + std::to_string(mark % 6236 + 1) +
                ", \"word\": " + std::to_string(mark / 6236 + 1) + ", \"mistakes\": 2, \"hesitations\": 1}";
    }
    json += "]}";
    // A true result from the import means failure.
    if (store.ImportJson(json)) std::fprintf(stderr, "kept_things_bench: the store could not be filled\n");
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const fs::path none = Folder("none");
    const fs::path full = Folder("full");
    // Only this folder gets a filled store; the two are otherwise alike, so the difference in
    // start-up comes from what is kept.
    FillEveryAyah((full / "velmora.db").string());

    // The page's signs: the store asked for the page's ayahs, their lines
    // found and the signs drawn on the page's pixels, every page.
    {
        std::vector<velmora::StoreMessage> messages;
        const velmora::UserStore store = velmora::UserStore::Open((full / "velmora.db").string(), messages);
        const velmora::CorpusTables tables = velmora::LoadCorpusTablesWithoutAyahTexts();
        cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 510, 900);
        std::vector<double> times;
        for (int pass = 0; pass < 3; ++pass) {
            for (int number = 1; number <= 604; ++number) {
                const Clock::time_point begun = Clock::now();
                const int first = *velmora::FirstAyahOfPage(tables, number);
                // A page ends one ayah before the next page's first; page 604 has no next page, so
                // it ends at the last ayah.
                const int last = number < 604 ? *velmora::FirstAyahOfPage(tables, number + 1) - 1 : 6236;
                std::vector<velmora::AyahSign> signs;
                for (int ayah : store.BookmarkedAyahs(first, last)) {
                    signs.push_back(
                        {velmora::LinesToMark(tables, ayah, false)->firstLine, velmora::SignKind::Bookmark});
                }
                // Every ayah has both a bookmark and a note here, so each adds two signs on the
                // same line.
                for (int ayah : store.NotedAyahs(first, last)) {
                    signs.push_back(
                        {velmora::LinesToMark(tables, ayah, false)->firstLine, velmora::SignKind::Note});
                }
                cairo_t* cr = cairo_create(page);
                velmora::DrawAyahSigns(cr, signs, 60);
                cairo_destroy(cr);
                // Finishes any pending drawing before the clock is read.
                cairo_surface_flush(page);
                times.push_back(Milliseconds(Clock::now() - begun));
            }
        }
        cairo_surface_destroy(page);
        std::printf("a page's signs, every ayah kept: median %.3f ms, slowest %.3f ms (target: under 2 ms)\n",
                    Median(times), *std::max_element(times.begin(), times.end()));
    }

    if (g_getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "kept_things_bench: no display; the start-up is not measured.\n");
    } else {
        std::vector<double> empty, kept;
        for (int run = 0; run < runs; ++run) {
            // Alternating the two lets warming caches and other load on the machine fall on both
            // alike.
            empty.push_back(StartUp(none));
            kept.push_back(StartUp(full));
        }
        std::printf(
            "start-up, %d runs in turns: median %.1f ms with nothing kept, %.1f ms with %d bookmarks, "
            "%d notes and %d marked words: %+.1f ms (target: at most +5 ms)\n",
            runs, Median(empty), Median(kept), 6236, 6236, kWordMarks, Median(kept) - Median(empty));
    }
    // Removes the links to the shipped folders, not what they point to.
    fs::remove_all(none);
    fs::remove_all(full);
    return 0;
}
