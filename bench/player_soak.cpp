// SPDX-License-Identifier: GPL-3.0-or-later
// Soak run of the sound output driven the way the player drives it: a 1 ms
// timer polls the position, each item is stopped 50 ms before its end and the
// next one is created, played and sought to its start, and the finished item's
// stream is freed. Reports resources at the start and the end, the CPU used
// while an item plays, and the silence between items as rendered by a
// clocked sink that notes the time of every buffer it plays.
//
//   player_soak [items (1000)] [item seconds (0.15)]
#include <glib.h>
#include <glib/gstdio.h>
#include <gst/base/gstbasesink.h>
#include <gst/gst.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "player/audio_library.h"
#include "recordings.h"
#include "tests/process_measures.h"

// ---------------------------------------------------------------------------
// The timeline sink: a clocked sink that keeps when each buffer was played.

struct Render {
    gint64 at_us;  // monotonic time at which the buffer began to play
    // Counted in frames of the sink's fixed 44100 Hz format, so frames / 44100 gives the buffer's
    // length in seconds.
    std::uint64_t frames;
    GstClockTime pts;
};

namespace {
// Guards g_timeline: the sink appends from a GStreamer streaming thread while Run copies the list
// on the main thread.
std::mutex g_timeline_mutex;
std::vector<Render> g_timeline;
}  // namespace

extern "C" {
struct VelmoraTimelineSink {
    GstBaseSink parent;
};
struct VelmoraTimelineSinkClass {
    GstBaseSinkClass parent_class;
};
}

// Generates velmora_timeline_sink_get_type and ties in the class_init and init functions below,
// which must keep this exact prefix.
G_DEFINE_TYPE(VelmoraTimelineSink, velmora_timeline_sink, GST_TYPE_BASE_SINK)

static GstFlowReturn velmora_timeline_sink_render(GstBaseSink*, GstBuffer* buffer) {
    // The time is taken before the lock, so a wait for the mutex cannot shift the moment recorded.
    const gint64 now = g_get_monotonic_time();
    const std::lock_guard lock(g_timeline_mutex);
    // The sink accepts only 16-bit stereo, 4 bytes a frame, so a buffer of 17640 bytes counts as
    // 4410 frames.
    g_timeline.push_back(
        {now, gst_buffer_get_size(buffer) / velmora::kAudioBytesPerFrame, GST_BUFFER_PTS(buffer)});
    return GST_FLOW_OK;
}

static void velmora_timeline_sink_class_init(VelmoraTimelineSinkClass* klass) {
    GstElementClass* element_class = GST_ELEMENT_CLASS(klass);
    // The caps are fixed to one format because the frame count above and the 44100 and 176400
    // figures in Run depend on it. Other formats have to be converted upstream, which is why the
    // soak's pipeline puts audioconvert and audioresample before this sink.
    static GstStaticPadTemplate sink_template = GST_STATIC_PAD_TEMPLATE(
        "sink", GST_PAD_SINK, GST_PAD_ALWAYS,
        GST_STATIC_CAPS("audio/x-raw,format=S16LE,rate=44100,channels=2,layout=interleaved"));
    gst_element_class_add_static_pad_template(element_class, &sink_template);
    gst_element_class_set_static_metadata(element_class, "Timeline sink", "Sink/Audio",
                                          "Notes when each buffer plays", "Velmora");
    // Only render is overridden. Preroll, clock waiting and state changes stay with GstBaseSink,
    // which calls render once a buffer is due.
    GST_BASE_SINK_CLASS(klass)->render = velmora_timeline_sink_render;
}

static void velmora_timeline_sink_init(VelmoraTimelineSink* sink) {
    // With sync on, the base class holds each buffer until its time on the pipeline clock. Without
    // it buffers would be rendered as fast as they arrive, and the recorded times would say
    // nothing about silence.
    gst_base_sink_set_sync(GST_BASE_SINK(sink), TRUE);
}

namespace {

// ---------------------------------------------------------------------------
// Measures of the process.

struct Resources {
    int fds;
    int threads;
    long rss_kib;
};

Resources Sample() {
    return {velmora::test::OpenFileDescriptors(), velmora::test::Threads(),
            velmora::test::ResidentKilobytes()};
}

using velmora::test::CpuSeconds;

double NowSeconds() {
    return static_cast<double>(g_get_monotonic_time()) / 1e6;
}

// ---------------------------------------------------------------------------
// Recordings.

void MakeTone(const std::string& path, double seconds, int freq) {
    velmora::test::MakeToneMp3(path, {.seconds = seconds, .frequency = freq});
}

// The variable is set before BASS_Init and overwrites any earlier value, so the second call in Run
// replaces the first pipeline. Run calls BASS_Free between the two. A failure throws, which
// unwinds Run and removes its temporary folder on the way to main.
void InitOutput(const std::string& output) {
    g_setenv(velmora::kAudioOutputVariable, output.c_str(), TRUE);
    if (BASS_Init(-1, 44100, 0, nullptr, nullptr) == 0) {
        throw std::runtime_error("output does not open, code " + std::to_string(BASS_ErrorGetCode()));
    }
}

// ---------------------------------------------------------------------------
// CPU while one item plays, with and without the 1 ms poll.

struct Poll {
    std::uint32_t stream;
    long ticks = 0;
};

gboolean PollTick(gpointer data) {
    auto* poll = static_cast<Poll*>(data);
    // What each tick of the player's timer asks.
    const double seconds =
        BASS_ChannelBytes2Seconds(poll->stream, BASS_ChannelGetPosition(poll->stream, BASS_POS_BYTE));
    ++poll->ticks;
    return seconds >= 0 ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

gboolean QuitLoop(gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}

struct CpuFigures {
    double percent;
    double ticks_per_second;
};

// Plays the file for window seconds under a main loop and divides the CPU time used by the wall
// time: 0.05 s of CPU over 5 s gives 1 %. The file must last longer than the window, or part of
// the measure would cover an item that has ended. With poll_every_ms false the tick rate is 0.
CpuFigures MeasureCpu(const std::string& file, bool poll_every_ms, double window) {
    const std::uint32_t stream = BASS_StreamCreateFile(0, file.c_str(), 0, 0, 0);
    BASS_ChannelPlay(stream, 0);
    // Play followed by a seek to the start repeats the sequence PlayNext uses.
    BASS_ChannelSetPosition(stream, 0, BASS_POS_BYTE);
    Poll poll{stream};
    const std::unique_ptr<GMainLoop, decltype(&g_main_loop_unref)> loop(g_main_loop_new(nullptr, FALSE),
                                                                        g_main_loop_unref);
    guint poll_source = 0;
    // GLib does not make up for late ticks, so 1 ms is the shortest spacing and the real rate may
    // be lower; that is why ticks are counted and reported.
    if (poll_every_ms) poll_source = g_timeout_add(1, PollTick, &poll);
    g_timeout_add(static_cast<guint>(window * 1000), QuitLoop, loop.get());
    const double cpu0 = CpuSeconds();
    const double wall0 = NowSeconds();
    g_main_loop_run(loop.get());
    const double cpu = CpuSeconds() - cpu0;
    const double wall = NowSeconds() - wall0;
    // The timer holds a pointer to the local poll and sits in the default main context, which
    // later loops also run. Left in place, it would fire after this function returned.
    if (poll_source != 0) g_source_remove(poll_source);
    BASS_StreamFree(stream);
    return {100.0 * cpu / wall, poll.ticks / wall};
}

double PositionCallMicroseconds(const std::string& file) {
    const std::uint32_t stream = BASS_StreamCreateFile(0, file.c_str(), 0, 0, 0);
    BASS_ChannelPlay(stream, 0);
    constexpr int kCalls = 100000;
    const double start = NowSeconds();
    // Adding up the positions and testing the sum afterwards keeps the results of the timed calls
    // in use.
    std::uint64_t sum = 0;
    for (int i = 0; i < kCalls; ++i) sum += BASS_ChannelGetPosition(stream, BASS_POS_BYTE);
    const double spent = NowSeconds() - start;
    BASS_StreamFree(stream);
    return sum == 0 ? spent : 1e6 * spent / kCalls;
}

// ---------------------------------------------------------------------------
// Items back to back, as the player plays them.

struct Item {
    double created_ms = 0;  // BASS_StreamCreateFile
    double freed_ms = 0;    // BASS_StreamFree of the previous item
    gint64 play_us = 0;     // just before BASS_ChannelPlay
    gint64 stop_us = 0;     // BASS_Stop at the cut
    // Length and stop position are both in bytes of decoded sound; Run turns their difference into
    // the unheard part of the item.
    std::uint64_t length = 0;
    std::uint64_t position_at_stop = 0;
};

// State handed between PlayNext and SoakTick. Both run on the thread of the main loop, so it needs
// no lock.
struct Soak {
    std::vector<std::string> files;
    int count = 0;
    std::vector<Item> items;
    // The item now playing, or 0 before the first; PlayNext frees it once its successor exists.
    std::uint32_t stream = 0;
    double length_seconds = 0;
    GMainLoop* loop = nullptr;
    // Taken when the tenth item is stopped, so it stays all zero in a run of fewer than ten items.
    Resources warm{};
    bool failed = false;
    int failure_code = BASS_OK;
};

// Starts the next item and records its timings. The output is started first because SoakTick
// stopped it at the cut. The new stream is created before the old one is freed, so two streams
// exist for a moment at each change.
void PlayNext(Soak& soak) {
    Item item;
    BASS_Start();
    const std::uint32_t previous = soak.stream;
    const double t0 = NowSeconds();
    // The item is pushed only at the end, so items.size() is still its index here: with three
    // files, item 4 takes file 4 % 3 = 1.
    soak.stream =
        BASS_StreamCreateFile(0, soak.files[soak.items.size() % soak.files.size()].c_str(), 0, 0, 0);
    const double t1 = NowSeconds();
    // Read at once, because the calls that follow can replace the last error code.
    const int create_code = BASS_ErrorGetCode();
    BASS_ChannelSetAttribute(soak.stream, BASS_ATTRIB_VOL, 0.75f);
    if (previous != 0) BASS_StreamFree(previous);
    const double t2 = NowSeconds();
    item.created_ms = 1000 * (t1 - t0);
    item.freed_ms = 1000 * (t2 - t1);
    // Taken just before playing, so that no buffer of this item can carry an earlier time; Run
    // relies on this to assign buffers to items.
    item.play_us = g_get_monotonic_time();
    BASS_ChannelPlay(soak.stream, 0);
    BASS_ChannelSetPosition(soak.stream, BASS_ChannelSeconds2Bytes(soak.stream, 0.0), BASS_POS_BYTE);
    item.length = BASS_ChannelGetLength(soak.stream, BASS_POS_BYTE);
    soak.length_seconds = BASS_ChannelBytes2Seconds(soak.stream, item.length);
    if (soak.stream == 0 || soak.length_seconds < 0) {
        // Only a flag is set here; the next SoakTick sees it and ends the loop. The failed item is
        // still pushed, so Run's message gives its number counted from one.
        soak.failed = true;
        soak.failure_code = soak.stream == 0 ? create_code : BASS_ErrorGetCode();
    }
    soak.items.push_back(item);
}

// Runs every millisecond through the whole soak: it waits for the cut, stops the item and starts
// the next, with one timer serving all items.
gboolean SoakTick(gpointer data) {
    Soak& soak = *static_cast<Soak*>(data);
    if (soak.failed) {
        g_main_loop_quit(soak.loop);
        return G_SOURCE_REMOVE;
    }
    const std::uint64_t position = BASS_ChannelGetPosition(soak.stream, BASS_POS_BYTE);
    const auto position_ms =
        static_cast<long>(std::trunc(1000 * BASS_ChannelBytes2Seconds(soak.stream, position)));
    // For a length of 0.15 s the limit is 150 - 50 = 100, so the item plays on while the truncated
    // position is at most 100 ms and is cut at the first tick that reads 101 or more.
    if (position_ms <= static_cast<long>(std::trunc(1000 * soak.length_seconds - 50)))
        return G_SOURCE_CONTINUE;
    soak.items.back().stop_us = g_get_monotonic_time();
    soak.items.back().position_at_stop = position;
    BASS_Stop();
    if (soak.items.size() == 10) soak.warm = Sample();
    // The last item is stopped but its stream is not freed, so Run can sample resources with it
    // open and again after freeing it.
    if (static_cast<int>(soak.items.size()) == soak.count) {
        g_main_loop_quit(soak.loop);
        return G_SOURCE_REMOVE;
    }
    PlayNext(soak);
    return G_SOURCE_CONTINUE;
}

struct Spread {
    double mean, median, p95, max;
};

// Takes its values by copy because it sorts them. For 999 values the median is index 499 and p95
// index 999 * 95 / 100 = 949; with an even count the median is the upper of the two middle values.
// An empty list gives zeros.
Spread SpreadOf(std::vector<double> values) {
    if (values.empty()) return {0, 0, 0, 0};
    std::sort(values.begin(), values.end());
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / values.size();
    return {mean, values[values.size() / 2], values[values.size() * 95 / 100], values.back()};
}

void PrintSpread(const char* what, const Spread& s) {
    std::printf("  %-44s mean %6.2f  median %6.2f  p95 %6.2f  max %6.2f ms\n", what, s.mean, s.median, s.p95,
                s.max);
}

int Run(int argc, char** argv) {
    // A change of item needs two items, hence the minimum; text that is not a number becomes 0 and
    // is raised to 2.
    const int count = argc > 1 ? std::max(2, std::atoi(argv[1])) : 1000;
    // The minimum keeps the requested length above the 50 ms cut.
    const double item_seconds = argc > 2 ? std::max(0.06, std::atof(argv[2])) : 0.15;
    gst_init(&argc, &argv);
    // Registered without a plugin, for this process only. It has to come before the InitOutput
    // call whose pipeline names the element.
    gst_element_register(nullptr, "velmoratimelinesink", GST_RANK_NONE, velmora_timeline_sink_get_type());

    const std::unique_ptr<char, decltype(&g_free)> folder(g_dir_make_tmp("velmora-soak-XXXXXX", nullptr),
                                                          g_free);
    if (!folder) return 1;
    const std::string dir = folder.get();
    // The recordings go with the folder, however the run ends.
    const auto remove_folder = [](const std::string* path) {
        // g_rmdir removes only an empty directory, so the files go first. Subfolders are not
        // descended into.
        if (GDir* listing = g_dir_open(path->c_str(), 0, nullptr)) {
            while (const char* name = g_dir_read_name(listing)) g_remove((*path + "/" + name).c_str());
            g_dir_close(listing);
        }
        g_rmdir(path->c_str());
    };
    // Used as a scope guard, not as an owner of memory: the deleter removes the folder and leaves
    // the string alone. It is declared after dir, so it runs while dir still exists, on a return
    // as well as on an exception.
    const std::unique_ptr<const std::string, decltype(remove_folder)> cleanup(&dir, remove_folder);
    std::vector<std::string> files;
    for (int i = 1; i <= 3; ++i) {
        files.push_back(dir + "/00100" + std::to_string(i) + ".mp3");
        // Gives tones of 440, 660 and 880 Hz for the three files.
        MakeTone(files.back(), item_seconds, 220 * (i + 1));
    }
    const std::string long_item = dir + "/002255.mp3";
    // Seven seconds outlasts the 5 s window used by MeasureCpu.
    MakeTone(long_item, 7.0, 330);

    // CPU while an item plays into a silent real-time output.
    InitOutput("fakesink sync=true");
    const CpuFigures idle = MeasureCpu(long_item, false, 5.0);
    const CpuFigures polled = MeasureCpu(long_item, true, 5.0);
    const double call_us = PositionCallMicroseconds(long_item);
    BASS_Free();

    // Items back to back into the timeline sink.
    InitOutput("audioconvert ! audioresample ! velmoratimelinesink");
    Soak soak;
    soak.files = files;
    soak.count = count;
    const std::unique_ptr<GMainLoop, decltype(&g_main_loop_unref)> loop(g_main_loop_new(nullptr, FALSE),
                                                                        g_main_loop_unref);
    soak.loop = loop.get();
    // Sampled after the output opens and before the first stream, as the baseline for the later
    // rows.
    const Resources start = Sample();
    const double soak_start = NowSeconds();
    // The first item must be playing before the timer starts, since SoakTick reads the current
    // stream and the last entry of items.
    PlayNext(soak);
    const guint tick = g_timeout_add(1, SoakTick, &soak);
    g_main_loop_run(loop.get());
    (void)tick;  // the tick removes itself when the run ends
    const double soak_seconds = NowSeconds() - soak_start;
    const Resources end = Sample();
    BASS_StreamFree(soak.stream);
    g_usleep(500000);  // freed streams are torn down on a pool thread
    const Resources freed = Sample();
    BASS_Free();
    if (soak.failed) {
        std::printf("item %zu failed, code %d\n", soak.items.size(), soak.failure_code);
        return 1;
    }

    // The silence at each change of item: from the end of the last sound of
    // the item cut off (its last buffer's end, or the stop if that came first)
    // to the start of the first buffer of the next.
    std::vector<Render> timeline;
    {
        const std::lock_guard lock(g_timeline_mutex);
        timeline = g_timeline;
    }
    // Each buffer belongs to the last item played before it.
    std::vector<std::vector<Render>> heard(soak.items.size());
    for (const Render& r : timeline) {
        // Moves on while the next item had already begun. With play times 0, 100 and 205, a buffer
        // at 150 passes 100, stops at 205 and goes to item 1.
        std::size_t owner = 0;
        while (owner + 1 < soak.items.size() && soak.items[owner + 1].play_us <= r.at_us) ++owner;
        heard[owner].push_back(r);
    }
    std::vector<double> silence;
    std::vector<double> with_cut;
    std::vector<double> created;
    std::vector<double> freed_times;
    long restarts = 0;  // the item's start heard twice: played, then sought back to it
    for (std::size_t i = 0; i + 1 < soak.items.size(); ++i) {
        const Item& item = soak.items[i];
        const Item& next = soak.items[i + 1];
        // Without a buffer on both sides there is no gap to measure, so the number of changes
        // reported can be below count - 1.
        if (heard[i].empty() || heard[i + 1].empty()) continue;
        gint64 sound_end = 0;
        for (const Render& r : heard[i]) {
            // 4410 frames last 4410 * 1000000 / 44100 = 100000 microseconds.
            sound_end =
                std::max<gint64>(sound_end, r.at_us + static_cast<gint64>(r.frames * 1000000 / 44100));
        }
        // A buffer's nominal end can lie after the cut, and sound after the stop does not count.
        // This also keeps the gap from going negative, since the next item's buffers start no
        // earlier than its play_us, which follows this stop.
        sound_end = std::min(sound_end, item.stop_us);
        const double gap_ms = (heard[i + 1].front().at_us - sound_end) / 1000.0;
        // 176400 is the bytes per second of 44100 Hz 16-bit stereo, so 8820 bytes left unplayed
        // are 50 ms.
        const double unheard_ms =
            1000.0 * static_cast<double>(item.length - item.position_at_stop) / 176400.0;
        silence.push_back(gap_ms);
        with_cut.push_back(gap_ms + unheard_ms);
        // Both times come from the next item, because the PlayNext call that created it also freed
        // the stream of item i. The first item's own figures are therefore left out.
        created.push_back(next.created_ms);
        freed_times.push_back(next.freed_ms);
        // The comparison adds 0 or 1 for each change: two buffers with timestamp 0 in one item
        // mean its start was rendered both before and after the seek.
        restarts += std::count_if(heard[i + 1].begin(), heard[i + 1].end(),
                                  [](const Render& r) { return r.pts == 0; }) > 1;
    }

    std::printf("Sound output soak: %d items of %.0f ms (cut 50 ms before the end), %.1f s\n", count,
                item_seconds * 1000, soak_seconds);
    std::printf("  %-26s %8s %8s %10s\n", "", "fds", "threads", "RSS KiB");
    std::printf("  %-26s %8d %8d %10ld\n", "start (output open)", start.fds, start.threads, start.rss_kib);
    std::printf("  %-26s %8d %8d %10ld\n", "after 10 items", soak.warm.fds, soak.warm.threads,
                soak.warm.rss_kib);
    std::printf("  %-26s %8d %8d %10ld\n", "end (last stream open)", end.fds, end.threads, end.rss_kib);
    std::printf("  %-26s %8d %8d %10ld\n", "end (last stream freed)", freed.fds, freed.threads,
                freed.rss_kib);
    std::printf("CPU while a 7 s item plays into a real-time silent output (%% of one core):\n");
    std::printf(
        "  without polling %.2f %%, with the 1 ms poll %.2f %% (%.0f ticks/s); one position read %.2f us\n",
        idle.percent, polled.percent, polled.ticks_per_second, call_us);
    std::printf("Between items (%zu changes), from the output timeline:\n", silence.size());
    PrintSpread("silence between last and first sound", SpreadOf(silence));
    PrintSpread("silence plus the unheard cut", SpreadOf(with_cut));
    PrintSpread("creating the next stream", SpreadOf(created));
    PrintSpread("freeing the finished stream", SpreadOf(freed_times));
    std::printf("  items whose first buffer was heard twice: %ld\n", restarts);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "player_soak: %s\n", e.what());
        return 1;
    }
}
