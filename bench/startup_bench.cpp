// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, measured from outside: the time from exec to the first frame of
// the main window (with its marked page) and the resident memory then, for
// the program and for a bare gtkmm window (as the toolkit starts by default,
// and without the OpenGL driver, as the program starts), taken in turns in one
// run. The program's first frame is read back from the screen: without the
// remembered page's marked ayah on it, the figure is not the one it claims,
// and the benchmark fails.
// Usage: startup_bench [runs]; needs a display, best of 1920 x 1080.
#include <gdk/gdk.h>
#include <glib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Start {
    double milliseconds = -1;
    long residentKilobytes = -1;
    std::string report;
    int markedPixels = 0;  // on the screen once the first frame is reported
};

// Pixels of the blue the mark gives the page's text, anywhere on the screen.
int MarkedPixelsOnScreen() {
    GdkWindow* const root = gdk_get_default_root_window();
    GdkPixbuf* const shot =
        gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root));
    if (shot == nullptr) return 0;
    int count = 0;
    const int channels = gdk_pixbuf_get_n_channels(shot);
    for (int row = 0; row < gdk_pixbuf_get_height(shot); ++row) {
        const guint8* line = gdk_pixbuf_get_pixels(shot) + row * gdk_pixbuf_get_rowstride(shot);
        for (int col = 0; col < gdk_pixbuf_get_width(shot); ++col) {
            const guint8* p = line + col * channels;
            count += p[2] == 255 && p[0] < 120 && p[1] < 120;
        }
    }
    g_object_unref(shot);
    return count;
}

long ResidentKilobytesOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// Starts program in folder and waits for its first-frame line; `withoutGl`
// asks the toolkit not to load the display's OpenGL driver, as the program
// does for itself.
Start Measure(const std::string& program, const fs::path& folder, bool withoutGl = false) {
    int out[2];
    if (pipe(out) != 0) return {};
    const Clock::time_point begun = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (chdir(folder.c_str()) != 0) _exit(127);
        setenv("VELMORA_FIRST_FRAME_REPORT", "1", 1);
        setenv("VELMORA_AUDIO_OUTPUT", "fakesink", 1);
        if (withoutGl) setenv("GDK_GL", "disable", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    Start start;
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    if (line.rfind("first frame", 0) == 0) {
        start.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - begun).count();
        start.residentKilobytes = ResidentKilobytesOf(child);
        start.report = line;
        start.markedPixels = MarkedPixelsOnScreen();
    }
    close(out[0]);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return start;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (g_getenv("DISPLAY") == nullptr || !gdk_init_check(nullptr, nullptr)) {
        std::cerr << "startup_bench: no display; run it under an X server (for example a virtual one).\n";
        return 0;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    // A working folder like a fresh installation's: the shipped languages and
    // translations, no settings, no recitations.
    const fs::path folder = fs::temp_directory_path() / ("velmora-startup-" + std::to_string(getpid()));
    fs::create_directories(folder / "Audio");
    fs::create_directory_symlink(VELMORA_SHIPPED_LANGUAGE_DIR, folder / "Language");
    fs::create_directory_symlink(VELMORA_SHIPPED_TRANSLATION_DIR, folder / "Translation");

    std::vector<double> program, bare, bareWithoutGl;
    std::vector<double> programMemory, bareMemory, bareWithoutGlMemory;
    std::string report;
    for (int run = 0; run < runs; ++run) {
        fs::remove(folder / "settings.ini");
        const Start a = Measure(VELMORA_PROGRAM, folder);
        const Start b = Measure(VELMORA_BARE_WINDOW, folder);
        const Start c = Measure(VELMORA_BARE_WINDOW, folder, true);
        if (a.milliseconds < 0 || b.milliseconds < 0 || c.milliseconds < 0) {
            std::cerr << "startup_bench: a window reported no first frame\n";
            fs::remove_all(folder);
            return 1;
        }
        // Two lines of blue text give thousands of pixels; a page without
        // the mark, or no page, none.
        if (a.report != "first frame page marked" || a.markedPixels < 1000) {
            std::cerr << "startup_bench: FAILED: Velmora's first frame has no marked page (it reported \""
                      << a.report << "\"; " << a.markedPixels
                      << " pixels of the mark on the screen): its time is not that of the page\n";
            fs::remove_all(folder);
            return 1;
        }
        program.push_back(a.milliseconds);
        bare.push_back(b.milliseconds);
        programMemory.push_back(static_cast<double>(a.residentKilobytes));
        bareMemory.push_back(static_cast<double>(b.residentKilobytes));
        bareWithoutGl.push_back(c.milliseconds);
        bareWithoutGlMemory.push_back(static_cast<double>(c.residentKilobytes));
        report = a.report;
    }
    fs::remove_all(folder);

    std::printf("runs: %d, in turns\n", runs);
    std::printf("bare window: median %.1f ms to the first frame, %.1f MB resident\n", Median(bare),
                Median(bareMemory) / 1024);
    std::printf("bare window without OpenGL: median %.1f ms to the first frame, %.1f MB resident\n",
                Median(bareWithoutGl), Median(bareWithoutGlMemory) / 1024);
    std::printf("Velmora:     median %.1f ms to the first frame (%s), %.1f MB resident\n", Median(program),
                report.c_str(), Median(programMemory) / 1024);
    std::printf("ratio: %.2f to the bare window, %.2f to the bare window without OpenGL\n",
                Median(program) / Median(bare), Median(program) / Median(bareWithoutGl));
    return 0;
}
