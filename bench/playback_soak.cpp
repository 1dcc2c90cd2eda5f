// SPDX-License-Identifier: GPL-3.0-or-later
// Soak run of the recitation in the real main window: many short items back
// to back (repeat "∞", no interval) through a listening output that notes
// when each one sounds. Reports open file descriptors, threads and resident
// memory at the start and the end, the CPU the program uses while an item
// plays and Timer1 ticks, and the silence between two recordings, beyond the
// 50 ms the player cuts off each one by design.
// Needs a display; run by hand, not by ctest:
//
//   playback_soak [items (1000)] [item milliseconds (150)] [speed (1.0)]
//
// At another speed than 1.0 each item sounds its length less the cut,
// divided by the speed; a stream made anew for the speed before it sounded
// counts among those never sounded.
#include <glib.h>
#include <glib/gstdio.h>
#include <gtkmm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "mushaf/main_window.h"
#include "mushaf/ui_resources.h"
#include "output_tap.h"
#include "player/audio_library.h"
#include "player/playback_speed.h"
#include "recordings.h"
#include "tests/process_measures.h"
#include "widgets/error_report.h"

namespace {

namespace fs = std::filesystem;
using velmora::TfrmMain;

constexpr double kCpuItemSeconds = 12.0;
// The CPU while the long item plays is measured over this many windows of
// this length; the machine's other work shows as spread between them.
constexpr int kCpuWindows = 3;
constexpr double kCpuWindowSeconds = 3.0;

struct Resources {
    int fds = 0;
    int threads = 0;
    long rssKb = 0;
};

Resources Measure() {
    return {velmora::test::OpenFileDescriptors(), velmora::test::Threads(),
            velmora::test::ResidentKilobytes()};
}

using velmora::test::CpuSeconds;

double Now() {
    return g_get_monotonic_time() / 1e6;
}

// Runs the main loop as the program does, blocking between events, until
// done() holds or the time runs out.
bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double until = Now() + seconds;
    // Wakes the loop now and then to look at done() even when nothing else happens.
    sigc::connection wake = Glib::signal_timeout().connect([] { return true; }, 50);
    bool held = done();
    while (!held && Now() < until) {
        g_main_context_iteration(nullptr, TRUE);
        held = done();
    }
    wake.disconnect();
    return held;
}

void Choose(velmora::Selector& selector, int index) {
    selector.set_active(index);
    RunUntil([] { return false; }, 0.02);
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * (values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// What the boundaries between items looked like, gathered as the run goes.
struct Boundaries {
    std::size_t items = 0;          // sounded and taken into account
    std::size_t unsounded = 0;      // opened but never heard
    std::vector<double> silenceMs;  // from one item's stop to the next one's first sound
    std::vector<double> openingMs;  // from the stop to the next stream being opened (negative: ahead of it)
    std::vector<double> playedMs;   // how long each finished item sounded

    // Takes in every finished pair the tap holds, then lets the tap forget them.
    void Gather() {
        const std::vector<velmora::test::TapStream> streams = velmora::test::TapStreams();
        std::size_t done = 0;
        for (std::size_t i = 0; i + 1 < streams.size(); ++i) {
            const velmora::test::TapStream& a = streams[i];
            if (!a.Sounded()) {
                ++unsounded;
                done = i + 1;
                continue;
            }
            // The next one heard; one opened in between and never heard is
            // counted when its turn comes.
            std::size_t next = i + 1;
            while (next < streams.size() && !streams[next].Sounded() && streams[next].stoppedUs < 0 &&
                   next + 1 < streams.size() && streams[next + 1].Sounded())
                ++next;
            const velmora::test::TapStream& b = streams[next];
            if (!b.Sounded() || a.stoppedUs < 0) break;
            ++items;
            silenceMs.push_back((b.firstSoundUs - a.stoppedUs) / 1000.0);
            openingMs.push_back((b.openedUs - a.stoppedUs) / 1000.0);
            playedMs.push_back((a.stoppedUs - a.firstSoundUs) / 1000.0);
            done = i + 1;
        }
        if (done > 0) velmora::test::ForgetAllBut(streams.size() - done);
    }
};

void Report(const char* when, const Resources& r) {
    std::printf("%-22s fds %4d  threads %3d  RSS %7ld kB\n", when, r.fds, r.threads, r.rssKb);
}

// The window in the working folder, its CPU use, then the soak; 0 when nothing grew.
int Soak(int wanted, int itemMs, double speed) {
    auto window = std::make_unique<TfrmMain>();
    TfrmMain& w = *window;
    w.show();
    w.present();
    RunUntil([] { return false; }, 0.3);
    w.FormActivate();
    RunUntil([] { return false; }, 0.1);

    // CPU while nothing plays, then while one long item plays and the timer polls.
    double cpu = CpuSeconds();
    double wall = Now();
    RunUntil([] { return false; }, 2.0);
    const double idlePercent = 100 * (CpuSeconds() - cpu) / (Now() - wall);

    w.btnPlay.clicked();
    if (!RunUntil([] { return velmora::test::SoundingPositionSeconds() > 1.0; }, 5)) {
        std::fprintf(stderr, "the long item did not play\n");
        return 1;
    }
    // Repaints of the position bar and of the page while it plays: the page has no reason to repaint.
    int barDraws = 0;
    int pageDraws = 0;
    sigc::connection barDrawn = w.TrackBar2.signal_draw().connect(
        [&](const Cairo::RefPtr<Cairo::Context>&) {
            ++barDraws;
            return false;
        },
        false);
    sigc::connection pageDrawn = w.Image1.signal_draw().connect(
        [&](const Cairo::RefPtr<Cairo::Context>&) {
            ++pageDraws;
            return false;
        },
        false);
    std::vector<double> playingPercent;
    const double drawsFrom = Now();
    for (int i = 0; i < kCpuWindows; ++i) {
        cpu = CpuSeconds();
        wall = Now();
        RunUntil([] { return false; }, kCpuWindowSeconds);
        playingPercent.push_back(100 * (CpuSeconds() - cpu) / (Now() - wall));
    }
    const double drawSeconds = Now() - drawsFrom;
    barDrawn.disconnect();
    pageDrawn.disconnect();
    w.btnPlay.clicked();
    velmora::test::ClearTap();

    // The soak: one short ayah again and again.
    Choose(w.txtAyah, 1);
    Choose(w.txtRepeat, 20);
    Boundaries boundaries;
    w.btnPlay.clicked();
    if (!RunUntil([] { return velmora::test::SoundedCount() >= 1; }, 5)) {
        std::fprintf(stderr, "the short item did not play\n");
        return 1;
    }
    const Resources atStart = Measure();
    Resources atHundred{};
    const double soakCpu = CpuSeconds();
    const double soakWall = Now();
    bool hundred = false;
    const bool finished = RunUntil(
        [&] {
            if (velmora::test::SoundedCount() > 8) boundaries.Gather();
            if (!hundred && boundaries.items >= 100) {
                atHundred = Measure();
                hundred = true;
            }
            return boundaries.items >= static_cast<std::size_t>(wanted);
        },
        wanted * (itemMs / 1000.0 / speed + 0.5) + 30);
    const double soakPercent = 100 * (CpuSeconds() - soakCpu) / (Now() - soakWall);
    const double soakSeconds = Now() - soakWall;
    const Resources atEnd = Measure();
    w.btnPlay.clicked();

    std::printf("items played             %zu of %d wanted (%d ms recordings, %.1f s), never sounded %zu%s\n",
                boundaries.items, wanted, itemMs, soakSeconds, boundaries.unsounded,
                finished ? "" : "  -- the run stalled");
    std::printf("length of an item        %.1f ms (as the player reads it), played at %.2fx\n",
                1000 * w.State().ItemLengthSeconds, w.State().Speed);
    Report("after the first item", atStart);
    Report("after 100 items", atHundred);
    Report("at the end", atEnd);
    std::printf("CPU, window idle         %.2f %% of one core\n", idlePercent);
    std::printf("CPU, item playing        %.2f %% of one core (Timer1 ticking; lowest of",
                Percentile(playingPercent, 0));
    for (const double percent : playingPercent) std::printf(" %.2f", percent);
    std::printf(")\n");
    std::printf("repaints while playing   bar %.1f/s, page %.1f/s\n", barDraws / drawSeconds,
                pageDraws / drawSeconds);
    std::printf("CPU, over the soak       %.2f %% of one core (an item every %.0f ms)\n", soakPercent,
                soakSeconds * 1000 / std::max<std::size_t>(boundaries.items, 1));
    std::printf("sounded per item         median %.1f ms (the last 50 ms of the recording are cut)\n",
                Percentile(boundaries.playedMs, 0.5));
    std::printf("silence between items    median %.1f ms, 95th %.1f ms, max %.1f ms\n",
                Percentile(boundaries.silenceMs, 0.5), Percentile(boundaries.silenceMs, 0.95),
                Percentile(boundaries.silenceMs, 1.0));
    std::printf("next stream opened       median %.1f ms after the stop (negative: made ready before it)\n",
                Percentile(boundaries.openingMs, 0.5));
    // What the listener misses at each boundary: the end cut off the
    // recording (in its own time) and the silence after it.
    const double lengthMs = 1000 * w.State().ItemLengthSeconds;
    std::vector<double> lossMs;
    for (std::size_t i = 0; i < boundaries.silenceMs.size(); ++i) {
        lossMs.push_back(lengthMs - boundaries.playedMs[i] * speed + boundaries.silenceMs[i]);
    }
    std::printf("cut plus silence         median %.1f ms, 95th %.1f ms, max %.1f ms\n",
                Percentile(lossMs, 0.5), Percentile(lossMs, 0.95), Percentile(lossMs, 1.0));
    // The hand-over's own cost: what is lost beyond the 50 ms the player cuts by design.
    std::vector<double> beyondCutMs;
    for (const double loss : lossMs) beyondCutMs.push_back(loss - 50);
    std::printf(
        "beyond the 50 ms cut     median %.1f ms, 95th %.1f ms, max %.1f ms (target: 95th under 5 ms)\n",
        Percentile(beyondCutMs, 0.5), Percentile(beyondCutMs, 0.95), Percentile(beyondCutMs, 1.0));
    window->FormDestroy();
    const bool grew = atEnd.fds > atHundred.fds || atEnd.threads > atHundred.threads;
    return finished && !grew ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    const int wanted = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int itemMs = argc > 2 ? std::max(60, std::atoi(argv[2])) : 150;
    const double speed = argc > 3 ? velmora::OfferedSpeed(g_ascii_strtod(argv[3], nullptr)) : 1.0;

    int appArgc = 1;
    char** appArgv = argv;
    auto app =
        Gtk::Application::create(appArgc, appArgv, "org.velmora.PlaybackSoak", Gio::APPLICATION_NON_UNIQUE);
    velmora::RegisterUiResources();
    velmora::SetErrorSink(
        [](const std::string& text) { std::fprintf(stderr, "reported: %s\n", text.c_str()); });
    velmora::test::RegisterOutputTap();
    g_setenv(velmora::kAudioOutputVariable, velmora::test::kOutputTap, TRUE);

    gchar* made = g_dir_make_tmp("velmora-soak-XXXXXX", nullptr);
    if (made == nullptr) return 1;
    const fs::path folder = made;
    g_free(made);
    const std::string previous = Glib::get_current_dir();
    if (g_chdir(folder.c_str()) != 0) return 1;
    fs::create_directories("Audio/Qari");
    velmora::test::MakeToneMp3(folder / "Audio/Qari/002002.mp3", {itemMs / 1000.0, 44100, 2, 128});
    velmora::test::MakeToneMp3(folder / "Audio/Qari/002003.mp3", {kCpuItemSeconds, 44100, 2, 128});
    std::ofstream("settings.ini")
        << "[settings]\nSurah_id=2\nAyah_id=3\nReciter_name=Qari\nRepeat=1\nInterval=0\n"
           "Volume=100\nSpeed="
        << velmora::SpeedSetting(speed) << "\n";

    const int status = Soak(wanted, itemMs, speed);
    g_chdir(previous.c_str());
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return status;
}
