// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/recording_check.h"

#include <gio/gio.h>
#include <glib/gstdio.h>
#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

#include <memory>

namespace velmora {
namespace {

// Judges a recording in stages and stops at the first failure: the file's type and size from a
// stat, then the streams and duration GStreamer's discoverer reports, then the size against that
// duration. The two deleters release GLib objects and strings on each early return. The C entry
// point at the end hands the verdict out as a number.
struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct GFree {
    void operator()(gpointer p) const { g_free(p); }
};

constexpr GstClockTime kShortest = GST_SECOND / 10;
constexpr GstClockTime kLongest = 30 * 60 * GST_SECOND;

}  // namespace

RecordingVerdict CheckRecording(const std::string& path) {
    GStatBuf status;
    if (g_stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return RecordingVerdict::Unreadable;
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (size > kLargestRecordingBytes) return RecordingVerdict::TooLargeForLength;

    gst_init(nullptr, nullptr);
    GError* error = nullptr;
    const std::unique_ptr<GstDiscoverer, ObjectUnref> discoverer(gst_discoverer_new(10 * GST_SECOND, &error));
    if (!discoverer) {
        g_clear_error(&error);
        return RecordingVerdict::Unreadable;
    }
    const std::unique_ptr<GFile, ObjectUnref> file(g_file_new_for_path(path.c_str()));
    const std::unique_ptr<gchar, GFree> uri(g_file_get_uri(file.get()));
    const std::unique_ptr<GstDiscovererInfo, ObjectUnref> info(
        gst_discoverer_discover_uri(discoverer.get(), uri.get(), &error));
    // The discoverer can set an error and still return an info, so the error is dropped and the
    // result stored in the info decides.
    g_clear_error(&error);
    if (!info || gst_discoverer_info_get_result(info.get()) != GST_DISCOVERER_OK)
        return RecordingVerdict::Unreadable;

    GList* audio = gst_discoverer_info_get_audio_streams(info.get());
    bool mpeg = false;
    for (GList* at = audio; at != nullptr; at = at->next) {
        GstCaps* caps = gst_discoverer_stream_info_get_caps(GST_DISCOVERER_STREAM_INFO(at->data));
        if (caps != nullptr) {
            const GstStructure* s = gst_caps_get_structure(caps, 0);
            // One MPEG stream among the audio streams is enough; a cover picture is not in this
            // list.
            mpeg = mpeg || gst_structure_has_name(s, "audio/mpeg");
            gst_caps_unref(caps);
        }
    }
    gst_discoverer_stream_info_list_free(audio);
    if (!mpeg) return RecordingVerdict::NotAudio;

    const GstClockTime length = gst_discoverer_info_get_duration(info.get());
    if (!GST_CLOCK_TIME_IS_VALID(length) || length < kShortest || length > kLongest)
        return RecordingVerdict::ImplausibleLength;
    // For 10 seconds this gives 480,000 + 262,144 = 742,144 bytes. The length check above keeps
    // the product within 64 bits; from about 344 seconds on, kLargestRecordingBytes is the tighter
    // limit.
    const std::uint64_t mostBytes = length * kMostBytesPerSecond / GST_SECOND + kTagAllowanceBytes;
    if (size > mostBytes) return RecordingVerdict::TooLargeForLength;
    return RecordingVerdict::Good;
}

}  // namespace velmora

extern "C" int velmora_check_recording(const char* path) {
    // A null path becomes the empty one, which fails the stat and comes back as Unreadable.
    return static_cast<int>(velmora::CheckRecording(path != nullptr ? path : ""));
}
