// SPDX-License-Identifier: GPL-3.0-or-later
#include "output_tap.h"

#include <gst/base/gstbasesink.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace {

// Implements a GStreamer audio sink that records what passes through it, and the functions that
// read those records. Going from READY to PAUSED adds a stream record and gives the element its
// number; render then finds the record through StreamOf and appends each buffer. Rendering happens
// on a streaming thread while tests read from their own, so this mutex guards the stream list and
// both counters. The reading functions hand out copies or plain numbers, never references into the
// list.
std::mutex g_tapMutex;
// Streams by the number the tap gave them; the first g_forgotten numbers are gone.
std::deque<velmora::test::TapStream> g_streams;
// Numbers stay fixed while the front of the list is dropped: with 3 forgotten, stream 5 is at
// position 2.
std::size_t g_forgotten = 0;
// Raised by ClearTap, so an element readied before the clearing no longer matches and its buffers
// are not noted.
int g_generation = 1;

// The file of the pipeline the sink plays in: its reader is named "source".
std::string FileOf(GstElement* sink) {
    // Climbs to the outermost parent. Each step gets a new reference to the parent and drops the
    // one below, so exactly one reference is left to release at the end.
    GstObject* top = GST_OBJECT(gst_object_ref(sink));
    while (GstObject* parent = gst_object_get_parent(top)) {
        gst_object_unref(top);
        top = parent;
    }
    std::string file;
    if (GST_IS_BIN(top)) {
        if (GstElement* source = gst_bin_get_by_name(GST_BIN(top), "source")) {
            // Asked first because reading a property the element lacks would log a GLib warning.
            if (g_object_class_find_property(G_OBJECT_GET_CLASS(source), "location") != nullptr) {
                gchar* location = nullptr;
                g_object_get(source, "location", &location, nullptr);
                if (location != nullptr) file = location;
                g_free(location);
            }
            gst_object_unref(source);
        }
    }
    gst_object_unref(top);
    return file;
}

int PeakOf(GstBuffer* buffer) {
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ)) return 0;
    int peak = 0;
    const auto* samples = reinterpret_cast<const gint16*>(map.data);
    // Counts samples of both channels, two bytes each. Widening to int before abs lets -32768 give
    // 32768, which a 16-bit value cannot hold.
    for (std::size_t i = 0; i < map.size / 2; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    gst_buffer_unmap(buffer, &map);
    return peak;
}

}  // namespace

extern "C" {
struct VelmoraOutputTap {
    // Has to come first, since the casts between the element and its base types rely on a shared
    // address.
    GstBaseSink parent;
    int generation;
    long index;  // number of its stream, -1 before it is readied
};
struct VelmoraOutputTapClass {
    GstBaseSinkClass parent_class;
};
}

G_DEFINE_TYPE(VelmoraOutputTap, velmora_output_tap, GST_TYPE_BASE_SINK)

static velmora::test::TapStream* StreamOf(VelmoraOutputTap* tap) {
    // The caller must hold g_tapMutex and keep it while using the result, as the record can be
    // dropped once the lock is released.
    if (tap->index < 0 || tap->generation != g_generation) return nullptr;
    const auto index = static_cast<std::size_t>(tap->index);
    if (index < g_forgotten) return nullptr;
    return &g_streams[index - g_forgotten];
}

static GstFlowReturn velmora_output_tap_render(GstBaseSink* sink, GstBuffer* buffer) {
    const gint64 now = g_get_monotonic_time();
    const int peak = PeakOf(buffer);
    const std::lock_guard lock(g_tapMutex);
    if (velmora::test::TapStream* stream = StreamOf(reinterpret_cast<VelmoraOutputTap*>(sink))) {
        if (stream->firstSoundUs < 0) stream->firstSoundUs = now;
        // A frame is two 16-bit samples, 4 bytes, so a buffer of 4608 bytes counts as 1152 frames.
        stream->buffers.push_back({now, GST_BUFFER_PTS(buffer), gst_buffer_get_size(buffer) / 4, peak});
    }
    return GST_FLOW_OK;
}

static GstStateChangeReturn velmora_output_tap_change_state(GstElement* element, GstStateChange transition) {
    auto* tap = reinterpret_cast<VelmoraOutputTap*>(element);
    if (transition == GST_STATE_CHANGE_READY_TO_PAUSED) {
        // Only a stream's pipeline goes this far; the output's trial opening stops at READY.
        std::string file = FileOf(element);
        const std::lock_guard lock(g_tapMutex);
        velmora::test::TapStream stream;
        stream.file = std::move(file);
        stream.openedUs = g_get_monotonic_time();
        g_streams.push_back(std::move(stream));
        tap->generation = g_generation;
        // With 2 streams forgotten and 3 in the list, the one just added gets number 4. This is
        // set before the parent class handles the change, so the record is there when buffers
        // arrive.
        tap->index = static_cast<long>(g_forgotten + g_streams.size()) - 1;
    } else if (transition == GST_STATE_CHANGE_PLAYING_TO_PAUSED) {
        const std::lock_guard lock(g_tapMutex);
        // Overwritten at each pause, so the last one stands.
        if (velmora::test::TapStream* stream = StreamOf(tap)) stream->stoppedUs = g_get_monotonic_time();
    }
    return GST_ELEMENT_CLASS(velmora_output_tap_parent_class)->change_state(element, transition);
}

static void velmora_output_tap_class_init(VelmoraOutputTapClass* klass) {
    GstElementClass* element_class = GST_ELEMENT_CLASS(klass);
    static GstStaticPadTemplate sink_template = GST_STATIC_PAD_TEMPLATE(
        "sink", GST_PAD_SINK, GST_PAD_ALWAYS,
        GST_STATIC_CAPS("audio/x-raw,format=S16LE,rate=44100,channels=2,layout=interleaved"));
    // The single fixed format is what PeakOf and the division by 4 in render depend on.
    gst_element_class_add_static_pad_template(element_class, &sink_template);
    gst_element_class_set_static_metadata(element_class, "Output tap", "Sink/Audio",
                                          "Notes what each stream sounds and when", "Velmora");
    element_class->change_state = velmora_output_tap_change_state;
    GST_BASE_SINK_CLASS(klass)->render = velmora_output_tap_render;
}

static void velmora_output_tap_init(VelmoraOutputTap* tap) {
    tap->index = -1;
    // Makes the base class hold each buffer until its time on the clock; without it render would
    // run as fast as data is decoded.
    gst_base_sink_set_sync(GST_BASE_SINK(tap), TRUE);
}

namespace velmora::test {

int TapStream::Peak() const {
    return PeakFrom(0);
}

int TapStream::PeakFrom(gint64 fromUs) const {
    int peak = 0;
    for (const SoundedBuffer& buffer : buffers) {
        if (buffer.atUs >= fromUs) peak = std::max(peak, buffer.peak);
    }
    return peak;
}

void RegisterOutputTap() {
    gst_init(nullptr, nullptr);
    // The static makes the registration happen once. With rank NONE the element is not picked
    // automatically, only when asked for by name.
    static const bool registered =
        gst_element_register(nullptr, kOutputTap, GST_RANK_NONE, velmora_output_tap_get_type());
    (void)registered;
}

std::vector<TapStream> TapStreams() {
    const std::lock_guard lock(g_tapMutex);
    return {g_streams.begin(), g_streams.end()};
}

std::vector<TapStream> SoundedStreams() {
    std::vector<TapStream> sounded;
    {
        const std::lock_guard lock(g_tapMutex);
        for (const TapStream& stream : g_streams) {
            if (stream.Sounded()) sounded.push_back(stream);
        }
    }
    // Sorts the copies after the lock is released; streams with equal times keep their order of
    // opening.
    std::stable_sort(sounded.begin(), sounded.end(),
                     [](const TapStream& a, const TapStream& b) { return a.firstSoundUs < b.firstSoundUs; });
    return sounded;
}

std::size_t SoundedCount() {
    const std::lock_guard lock(g_tapMutex);
    return static_cast<std::size_t>(
        std::count_if(g_streams.begin(), g_streams.end(), [](const TapStream& s) { return s.Sounded(); }));
}

double SoundingPositionSeconds() {
    const gint64 now = g_get_monotonic_time();
    const std::lock_guard lock(g_tapMutex);
    const TapStream* last = nullptr;
    for (const TapStream& stream : g_streams) {
        if (stream.Sounded() && (last == nullptr || stream.firstSoundUs >= last->firstSoundUs))
            last = &stream;
    }
    if (last == nullptr) return -1;
    const SoundedBuffer& buffer = last->buffers.back();
    const double length = buffer.frames / 44100.0;
    // Time since the last buffer is added only up to that buffer's length, so a paused or ended
    // stream stands still. For a buffer at 2 s with 1152 frames (26 ms), 10 ms later gives 2.010
    // and 500 ms later 2.026.
    return buffer.pts / 1e9 + std::min((now - buffer.atUs) / 1e6, length);
}

void ForgetAllBut(std::size_t keep) {
    const std::lock_guard lock(g_tapMutex);
    while (g_streams.size() > keep) {
        g_streams.pop_front();
        ++g_forgotten;
    }
}

void ClearTap() {
    const std::lock_guard lock(g_tapMutex);
    g_streams.clear();
    g_forgotten = 0;
    // Numbering starts again at 0, so without a new generation an old element could write into a
    // new stream's record.
    ++g_generation;
}

}  // namespace velmora::test
