// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordings.h"

#include <glib.h>
#include <gst/audio/audio.h>
#include <gst/gst.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>

namespace velmora::test {
namespace {

// Makes sine tone files with GStreamer pipelines written as text, and measures what a decoder gets
// out of a file. The description from ToneSource is completed with an encoder and a file, then
// Launch builds the pipeline and RunToEnd plays it until its end. Failures surface as exceptions
// that carry the description. The smart pointers here release the GStreamer objects on each way
// out, including a throw.
struct ObjectUnref {
    void operator()(gpointer object) const { gst_object_unref(object); }
};

// An element has to be in the NULL state before its last reference goes, so the state change must
// stay ahead of the unref.
struct PipelineRelease {
    void operator()(GstElement* pipeline) const {
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
    }
};
using PipelinePtr = std::unique_ptr<GstElement, PipelineRelease>;

PipelinePtr Launch(const std::string& description) {
    gst_init(nullptr, nullptr);
    GError* error = nullptr;
    GstElement* element = gst_parse_launch(description.c_str(), &error);
    // A newly parsed element may carry a floating reference; sinking it makes it one that
    // PipelineRelease can give back.
    if (element != nullptr && g_object_is_floating(element)) gst_object_ref_sink(element);
    PipelinePtr pipeline(element);
    // The parser can return an element and an error together, so either sign counts as failure.
    // The pipeline already has an owner here and is released when this throws.
    if (error != nullptr || !pipeline) {
        const std::string message = error != nullptr ? error->message : "no pipeline";
        g_clear_error(&error);
        throw std::runtime_error(description + ": " + message);
    }
    return pipeline;
}

void RunToEnd(GstElement* pipeline, const std::string& description) {
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    const std::unique_ptr<GstBus, ObjectUnref> bus(gst_element_get_bus(pipeline));
    GstMessage* message = gst_bus_timed_pop_filtered(
        bus.get(), 20 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    // No message means that the 20 seconds ran out, which is treated like an error message.
    const bool ended = message != nullptr && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (message != nullptr) gst_message_unref(message);
    if (!ended) throw std::runtime_error("pipeline did not finish: " + description);
}

std::string ToneSource(const ToneSpec& spec) {
    const int per_buffer = spec.rate / 100;  // 10 ms, so the sample count is exact
    // Adding 0.5 rounds to the nearest buffer instead of cutting off: 0.2 seconds gives 20
    // buffers, each of 441 samples at 44100 Hz.
    const int buffers = static_cast<int>(spec.seconds * 100 + 0.5);
    return "audiotestsrc wave=sine freq=" + std::to_string(spec.frequency) +
           " volume=0.5 samplesperbuffer=" + std::to_string(per_buffer) +
           " num-buffers=" + std::to_string(buffers) +
           " ! audio/x-raw,format=S16LE,rate=" + std::to_string(spec.rate) +
           ",channels=" + std::to_string(spec.channels);
}

}  // namespace

void MakeToneMp3(const std::filesystem::path& path, const ToneSpec& spec) {
    const std::string description =
        ToneSource(spec) + " ! lamemp3enc target=bitrate cbr=true bitrate=" + std::to_string(spec.kbps) +
        (spec.lengthHeader ? " ! xingmux" : "") + " ! filesink location=\"" + path.string() + "\"";
    // The temporary pipeline lives until RunToEnd returns and is shut down at the end of this
    // statement.
    RunToEnd(Launch(description).get(), description);
}

void MakeToneWav(const std::filesystem::path& path, const ToneSpec& spec) {
    const std::string description =
        ToneSource(spec) + " ! wavenc ! filesink location=\"" + path.string() + "\"";
    RunToEnd(Launch(description).get(), description);
}

bool EncodeWithLame(const std::filesystem::path& wav, const std::filesystem::path& mp3,
                    const std::string& args) {
    const std::unique_ptr<char, decltype(&g_free)> lame(g_find_program_in_path("lame"), g_free);
    if (!lame) return false;
    // The quotes keep a path with spaces together as one argument, while args stays unquoted so
    // that it can hold several.
    const std::string command =
        std::string(lame.get()) + " --quiet " + args + " '" + wav.string() + "' '" + mp3.string() + "'";
    int status = 0;
    GError* error = nullptr;
    const bool ran = g_spawn_command_line_sync(command.c_str(), nullptr, nullptr, &status, &error);
    g_clear_error(&error);
    // Starting the program is not enough: an exit status other than zero also counts as failure.
    if (!ran || !g_spawn_check_wait_status(status, nullptr))
        throw std::runtime_error("lame failed: " + command);
    return true;
}

std::uint64_t DecodedBytesAt44100Stereo(const std::filesystem::path& path) {
    const std::string description = "filesrc location=\"" + path.string() +
                                    "\" ! decodebin ! audio/x-raw ! fakesink name=sink sync=false";
    PipelinePtr pipeline = Launch(description);
    // The probe writes these from a streaming thread, hence the atomics.
    struct Count {
        std::atomic<std::uint64_t> bytes{0};
        std::atomic<int> frame_size{0};
        std::atomic<int> rate{0};
    } count;
    const std::unique_ptr<GstElement, ObjectUnref> sink(gst_bin_get_by_name(GST_BIN(pipeline.get()), "sink"));
    const std::unique_ptr<GstPad, ObjectUnref> pad(gst_element_get_static_pad(sink.get(), "sink"));
    gst_pad_add_probe(
        pad.get(),
        static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
        [](GstPad*, GstPadProbeInfo* info, gpointer data) {
            auto* count = static_cast<Count*>(data);
            if (info->type & GST_PAD_PROBE_TYPE_BUFFER) {
                count->bytes += gst_buffer_get_size(GST_PAD_PROBE_INFO_BUFFER(info));
            } else if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_CAPS) {
                GstCaps* caps = nullptr;
                gst_event_parse_caps(GST_PAD_PROBE_INFO_EVENT(info), &caps);
                GstAudioInfo audio;
                if (gst_audio_info_from_caps(&audio, caps)) {
                    count->rate = GST_AUDIO_INFO_RATE(&audio);
                    count->frame_size = GST_AUDIO_INFO_BPF(&audio);
                }
            }
            return GST_PAD_PROBE_OK;
        },
        &count, nullptr);
    RunToEnd(pipeline.get(), description);
    if (count.rate == 0 || count.frame_size == 0)
        throw std::runtime_error("no audio decoded: " + path.string());
    const std::uint64_t samples = count.bytes / count.frame_size;
    // Four bytes are one 16-bit stereo frame. For example, 96000 bytes of 16-bit mono at 48000 Hz
    // are 48000 samples, which scale to 44100 and give 176400 bytes.
    return gst_util_uint64_scale_round(samples, 44100, count.rate) * 4;
}

}  // namespace velmora::test
