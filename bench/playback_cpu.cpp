// SPDX-License-Identifier: GPL-3.0-or-later
// CPU of the recitation against the bare pipeline: the program plays a long
// recording in the real main window while gst-launch-1.0 plays the same file
// to the same output beside it, and both are measured over the same windows
// of time. Also the CPU of the window while nothing plays. Needs a display;
// run by hand, not by ctest:
//
//   playback_cpu [windows (3)] [window seconds (10)] [speed (1.0)]
//
// The output of both is a clocked null sink ("fakesink sync=true"), so both
// decode and play in real time. Where gst-launch-1.0 is not installed, and
// at any other speed than 1.0, this program plays the pipeline itself in a
// child process, as gst-launch-1.0 would: parse the same description, play
// it (at another speed through the same tempo stretcher, its pitch kept),
// wait for its end.
#include <glib.h>
#include <glib/gstdio.h>
#include <gst/gst.h>
#include <gtkmm.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mushaf/main_window.h"
#include "mushaf/ui_resources.h"
#include "player/audio_library.h"
#include "player/playback_speed.h"
#include "recordings.h"
#include "tests/process_measures.h"
#include "widgets/error_report.h"

namespace {

namespace fs = std::filesystem;

constexpr char kSink[] = "fakesink sync=true";
constexpr double kItemSeconds = 60.0;

double Now() {
    return g_get_monotonic_time() / 1e6;
}

// Runs the main loop as the program does, blocking between events.
void RunFor(double seconds) {
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_timeout_add(
        static_cast<guint>(seconds * 1000),
        [](gpointer l) {
            g_main_loop_quit(static_cast<GMainLoop*>(l));
            return G_SOURCE_REMOVE;
        },
        loop);
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
}

// CPU time of another process, all its threads, from the scheduler's own
// accounting in nanoseconds (the clock-tick counts of /proc/PID/stat are too
// coarse for a process this light).
double ProcessCpuSeconds(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double total = 0;
    std::error_code error;
    for (const fs::directory_entry& task : fs::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        unsigned long long running = 0;
        if (schedstat >> running) total += running / 1e9;
    }
    return total;
}

// Slower or faster, the sound goes through the tempo stretcher as the program's does.
std::string BarePipeline(const std::string& file, double speed) {
    return "filesrc location=\"" + file + "\" ! decodebin ! audioconvert ! " +
           (speed != 1.0 ? "scaletempo ! audioconvert ! " : "") + "audioresample ! volume ! " + kSink;
}

gboolean QuitAtTheEnd(GstBus*, GstMessage* message, gpointer loop) {
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS || GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
    }
    return G_SOURCE_CONTINUE;
}

// What gst-launch-1.0 does with a description, for machines without it.
int PlayBare(const std::string& file, double speed) {
    gst_init(nullptr, nullptr);
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(BarePipeline(file, speed).c_str(), &error);
    if (pipeline == nullptr || error != nullptr) return 1;
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    GstBus* bus = gst_element_get_bus(pipeline);
    gst_bus_add_watch(bus, QuitAtTheEnd, loop);
    if (speed != 1.0) {
        gst_element_set_state(pipeline, GST_STATE_PAUSED);
        gst_element_get_state(pipeline, nullptr, nullptr, 5 * GST_SECOND);
        gst_element_seek(pipeline, speed, GST_FORMAT_TIME,
                         static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                         GST_SEEK_TYPE_SET, 0, GST_SEEK_TYPE_NONE, -1);
    }
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    g_main_loop_run(loop);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(bus);
    gst_object_unref(pipeline);
    return 0;
}

// Starts the bare pipeline on the file; the name of what runs it goes into `runner`.
pid_t StartBare(const char* self, const std::string& file, double speed, std::string& runner) {
    // gst-launch-1.0 plays at the recording's own pace only.
    gchar* launcher = speed == 1.0 ? g_find_program_in_path("gst-launch-1.0") : nullptr;
    runner = launcher != nullptr ? "gst-launch-1.0"
             : speed != 1.0      ? "the same pipeline at the same speed in a child process"
                                 : "the same pipeline in a child process (no gst-launch-1.0)";
    const pid_t pid = fork();
    if (pid == 0) {
        if (launcher != nullptr) {
            const std::string location = "location=" + file;
            execl(launcher, "gst-launch-1.0", "-q", "filesrc", location.c_str(), "!", "decodebin", "!",
                  "audioconvert", "!", "audioresample", "!", "volume", "!", "fakesink", "sync=true",
                  static_cast<char*>(nullptr));
        } else {
            char pace[G_ASCII_DTOSTR_BUF_SIZE];
            g_ascii_dtostr(pace, sizeof pace, speed);
            execl(self, self, "--bare-pipeline", file.c_str(), pace, static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    g_free(launcher);
    return pid;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int Measure(const char* self, int windows, double windowSeconds, double speed) {
    auto window = std::make_unique<velmora::TfrmMain>();
    velmora::TfrmMain& w = *window;
    w.show();
    w.present();
    RunFor(0.3);
    w.FormActivate();
    RunFor(1.0);

    double cpu = velmora::test::CpuSeconds();
    double wall = Now();
    RunFor(3.0);
    const double idlePercent = 100 * (velmora::test::CpuSeconds() - cpu) / (Now() - wall);

    w.btnPlay.clicked();
    RunFor(1.0);
    if (!w.State().IsPlaying || w.State().ItemLengthSeconds < kItemSeconds - 1) {
        std::fprintf(stderr, "the long item did not play\n");
        return 1;
    }
    std::string runner;
    const pid_t bare = StartBare(self, fs::absolute(w.State().CurrentAudioFile).string(), speed, runner);
    RunFor(1.0);
    if (waitpid(bare, nullptr, WNOHANG) != 0) {
        std::fprintf(stderr, "the bare pipeline did not run\n");
        return 1;
    }

    std::vector<double> program, pipeline, ratio;
    for (int i = 0; i < windows; ++i) {
        const double programCpu = velmora::test::CpuSeconds();
        const double bareCpu = ProcessCpuSeconds(bare);
        wall = Now();
        RunFor(windowSeconds);
        const double seconds = Now() - wall;
        program.push_back(100 * (velmora::test::CpuSeconds() - programCpu) / seconds);
        pipeline.push_back(100 * (ProcessCpuSeconds(bare) - bareCpu) / seconds);
        ratio.push_back(program.back() / std::max(pipeline.back(), 1e-6));
    }
    const bool stillPlaying = w.State().IsPlaying && w.State().PositionMs > 0;
    w.btnPlay.clicked();
    kill(bare, SIGTERM);
    waitpid(bare, nullptr, 0);
    window->FormDestroy();

    std::printf("bare pipeline run by      %s\n", runner.c_str());
    std::printf("output of both            %s, a %.0f s recording at %.2fx (program's speed %.2fx)\n", kSink,
                kItemSeconds, speed, w.State().Speed);
    std::printf("CPU, window idle          %.2f %% of one core\n", idlePercent);
    for (int i = 0; i < windows; ++i) {
        std::printf("window %d (%.0f s)          program %.2f %%, bare pipeline %.2f %%, ratio %.2f\n", i + 1,
                    windowSeconds, program[static_cast<size_t>(i)], pipeline[static_cast<size_t>(i)],
                    ratio[static_cast<size_t>(i)]);
    }
    std::printf(
        "median                    program %.2f %%, bare pipeline %.2f %%, ratio %.2f (target 1.2 at most)\n",
        Median(program), Median(pipeline), Median(ratio));
    return stillPlaying ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--bare-pipeline")
        return PlayBare(argv[2], g_ascii_strtod(argv[3], nullptr));
    const int windows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const double windowSeconds = argc > 2 ? std::max(1.0, std::atof(argv[2])) : 10.0;
    const double speed = argc > 3 ? velmora::OfferedSpeed(g_ascii_strtod(argv[3], nullptr)) : 1.0;
    if (windows * windowSeconds + 5 > kItemSeconds / speed) {
        std::fprintf(stderr, "the windows must fit in the %.0f s recording\n", kItemSeconds);
        return 1;
    }

    int appArgc = 1;
    auto app =
        Gtk::Application::create(appArgc, argv, "org.velmora.PlaybackCpu", Gio::APPLICATION_NON_UNIQUE);
    velmora::RegisterUiResources();
    velmora::SetErrorSink(
        [](const std::string& text) { std::fprintf(stderr, "reported: %s\n", text.c_str()); });
    g_setenv(velmora::kAudioOutputVariable, kSink, TRUE);

    gchar* made = g_dir_make_tmp("velmora-cpu-XXXXXX", nullptr);
    if (made == nullptr) return 1;
    const fs::path folder = made;
    g_free(made);
    const std::string previous = Glib::get_current_dir();
    if (g_chdir(folder.c_str()) != 0) return 1;
    fs::create_directories("Audio/Qari");
    velmora::test::MakeToneMp3(folder / "Audio/Qari/002003.mp3", {kItemSeconds, 44100, 2, 128});
    std::ofstream("settings.ini") << "[settings]\nSurah_id=2\nAyah_id=3\nReciter_name=Qari\nRepeat=1\n"
                                     "Interval=0\nVolume=100\nSpeed="
                                  << velmora::SpeedSetting(speed) << "\n";

    // The working folder has changed: the child finds this program by its own link.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const int status = Measure(self.c_str(), windows, windowSeconds, speed);
    g_chdir(previous.c_str());
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return status;
}
