// SPDX-License-Identifier: GPL-3.0-or-later
// Streams as GStreamer pipelines: one per recording, each with its own sink,
// driven and polled from the caller's thread.
#include "player/audio_library.h"

#include <glib.h>
#include <gst/gst.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <utility>

namespace {

using velmora::kAudioBytesPerFrame;
using velmora::kAudioBytesPerSecond;
using velmora::kAudioRate;

constexpr std::uint64_t kFailedQuantity = ~std::uint64_t{0};
// A file that has not reached its first picture of sound in this time is
// treated as broken; the caller's thread is blocked meanwhile.
constexpr GstClockTime kPrerollTimeout = 5 * GST_SECOND;
constexpr GstClockTime kSeekTimeout = 2 * GST_SECOND;

thread_local int t_last_error = BASS_OK;

int Succeed() {
    t_last_error = BASS_OK;
    return 1;
}

int Fail(int code) {
    t_last_error = code;
    return 0;
}

// ---------------------------------------------------------------------------
// Length of MPEG audio files, counted from their frame headers.
//
// The parser only estimates a duration from the bit rate once it has seen a
// few dozen frames, and short recordings never get that far; the player needs
// the exact length the moment the stream exists, so it is counted here.

struct FrameHeader {
    std::uint32_t fixed_bits = 0;  // sync, version, layer and rate: equal in every frame of a file
    std::size_t size = 0;
    std::uint32_t samples = 0;
    std::uint32_t rate = 0;
    std::size_t side_info = 0;
    bool crc = false;
};

std::optional<FrameHeader> ReadFrameHeader(const std::uint8_t* p, std::size_t available) {
    if (available < 4) return std::nullopt;
    const std::uint32_t h = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                            (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
    if ((h & 0xFFE00000u) != 0xFFE00000u) return std::nullopt;
    const unsigned version = (h >> 19) & 3;  // 0 MPEG 2.5, 1 reserved, 2 MPEG 2, 3 MPEG 1
    const unsigned layer_bits = (h >> 17) & 3;
    const unsigned bitrate_index = (h >> 12) & 15;
    const unsigned rate_index = (h >> 10) & 3;
    // Free-format frames carry no size; such files fall back to the decoder's duration.
    if (version == 1 || layer_bits == 0 || bitrate_index == 0 || bitrate_index == 15 || rate_index == 3) {
        return std::nullopt;
    }
    static constexpr std::uint16_t kKbps[2][3][15] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static constexpr std::uint32_t kRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const unsigned layer = 4 - layer_bits;
    const std::uint32_t bitrate = kKbps[mpeg1 ? 0 : 1][layer - 1][bitrate_index] * 1000u;
    FrameHeader frame;
    frame.rate = kRates[rate_index] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    const std::size_t padding = (h >> 9) & 1;
    if (layer == 1) {
        frame.size = (12 * bitrate / frame.rate + padding) * 4;
        frame.samples = 384;
    } else if (layer == 2 || mpeg1) {
        frame.size = 144 * bitrate / frame.rate + padding;
        frame.samples = 1152;
    } else {
        frame.size = 72 * bitrate / frame.rate + padding;
        frame.samples = 576;
    }
    const bool mono = ((h >> 6) & 3) == 3;
    frame.side_info = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    frame.crc = ((h >> 16) & 1) == 0;
    frame.fixed_bits = h & 0xFFFE0C00u;
    return frame;
}

// A frame at p that is followed by another of the same kind (or by the end of
// the data), which rules out most chance matches of the sync bits.
std::optional<FrameHeader> ConfirmedFrameAt(const std::uint8_t* data, std::size_t size, std::size_t at) {
    const auto frame = ReadFrameHeader(data + at, size - at);
    if (!frame || at + frame->size > size) return std::nullopt;
    const std::size_t next = at + frame->size;
    if (next == size) return frame;
    const auto following = ReadFrameHeader(data + next, size - next);
    if (!following || following->fixed_bits != frame->fixed_bits) return std::nullopt;
    return frame;
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

struct GaplessInfo {
    bool info_frame = false;    // the first frame describes the file and holds no sound
    std::uint32_t trimmed = 0;  // encoder delay and padding the decoder cuts off
};

// An encoder's "Xing"/"Info" first frame, with the delay and padding of the
// encoder tag that follows it. The decoder drops that frame and trims the
// samples the tag names, so the count must do the same.
GaplessInfo ReadGaplessInfo(const std::uint8_t* frame_data, const FrameHeader& frame) {
    GaplessInfo info;
    const std::size_t at = 4 + (frame.crc ? 2 : 0) + frame.side_info;
    if (at + 8 > frame.size) return info;
    const std::uint8_t* tag = frame_data + at;
    if (std::memcmp(tag, "Xing", 4) != 0 && std::memcmp(tag, "Info", 4) != 0) return info;
    info.info_frame = true;
    const std::uint32_t fields = BigEndian32(tag + 4);
    std::size_t encoder_tag = at + 8;
    if (fields & 1) encoder_tag += 4;
    if (fields & 2) encoder_tag += 4;
    if (fields & 4) encoder_tag += 100;
    if (fields & 8) encoder_tag += 4;
    if (encoder_tag + 24 > frame.size) return info;
    const std::uint8_t* e = frame_data + encoder_tag;
    if (std::memcmp(e, "LAME", 4) != 0 && std::memcmp(e, "Lavc", 4) != 0 && std::memcmp(e, "Lavf", 4) != 0) {
        return info;
    }
    const std::uint32_t delay = (std::uint32_t{e[21]} << 4) | (e[22] >> 4);
    const std::uint32_t padding = ((std::uint32_t{e[22]} & 0x0F) << 8) | e[23];
    info.trimmed = delay + padding;
    return info;
}

// Frames at the output rate, or none when the data is not MPEG audio.
std::optional<std::uint64_t> CountMpegAudioFrames(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    while (size - at >= 10 && std::memcmp(data + at, "ID3", 3) == 0) {
        const std::uint8_t* h = data + at;
        const std::size_t tag = (std::size_t{h[6] & 0x7Fu} << 21) | (std::size_t{h[7] & 0x7Fu} << 14) |
                                (std::size_t{h[8] & 0x7Fu} << 7) | (h[9] & 0x7Fu);
        const std::size_t total = 10 + tag + ((h[5] & 0x10) ? 10 : 0);
        if (total > size - at) return std::nullopt;
        at += total;
    }
    const std::size_t audio_start = at;
    // A little leading junk is tolerated, as decoders do.
    const std::size_t search_end = std::min(size, audio_start + 4096);
    std::optional<FrameHeader> first;
    for (; at < search_end; ++at) {
        if ((first = ConfirmedFrameAt(data, size, at))) break;
    }
    if (!first) return std::nullopt;
    const GaplessInfo gapless = ReadGaplessInfo(data + at, *first);

    std::uint64_t samples = 0;
    std::uint64_t frames = 0;
    std::size_t bytes_in_frames = 0;
    while (at < size) {
        auto frame = ReadFrameHeader(data + at, size - at);
        if (!frame || frame->fixed_bits != first->fixed_bits || at + frame->size > size) {
            // Damage or a trailing tag: resynchronise on the next confirmed frame.
            std::size_t next = at + 1;
            while (next < size) {
                frame = ConfirmedFrameAt(data, size, next);
                if (frame && frame->fixed_bits == first->fixed_bits) break;
                ++next;
            }
            if (next >= size) break;
            at = next;
        }
        samples += frame->samples;
        bytes_in_frames += frame->size;
        ++frames;
        at += frame->size;
    }
    // Chance sync patterns in some other kind of file cover little of it.
    if (bytes_in_frames < (size - audio_start) / 2) return std::nullopt;
    if (gapless.info_frame && frames > 0) samples -= first->samples;
    if (gapless.trimmed <= samples) samples -= gapless.trimmed;
    return gst_util_uint64_scale_round(samples, kAudioRate, first->rate);
}

// ---------------------------------------------------------------------------
// GStreamer ownership.

struct ObjectUnref {
    void operator()(gpointer object) const { gst_object_unref(object); }
};
using ElementRef = std::unique_ptr<GstElement, ObjectUnref>;

// What the streaming threads report; read by the caller's thread.
struct BusReport {
    std::atomic<bool> ended{false};
    std::atomic<int> error{BASS_OK};
    const void* source = nullptr;  // the file reader, kept alive by its pipeline
};

int CodeForError(const GError* error, bool from_source) {
    if (error->domain == GST_RESOURCE_ERROR) return from_source ? BASS_ERROR_FILEOPEN : BASS_ERROR_DEVICE;
    if (error->domain == GST_STREAM_ERROR || error->domain == GST_CORE_ERROR) return BASS_ERROR_FILEFORM;
    return BASS_ERROR_UNKNOWN;
}

// Runs on whichever thread posts. Nobody reads the bus, so every message is
// dropped here once noted; otherwise they would pile up for the stream's life.
// A dropped message is the handler's to release.
GstBusSyncReply NoteBusMessage(GstBus*, GstMessage* message, gpointer data) {
    auto* report = static_cast<BusReport*>(data);
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
        report->ended = true;
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        const bool from_source = static_cast<const void*>(GST_MESSAGE_SRC(message)) == report->source;
        int expected = BASS_OK;
        report->error.compare_exchange_strong(expected, CodeForError(error, from_source));
        g_clear_error(&error);
        report->ended = true;  // a recording that breaks mid-way counts as finished
    }
    gst_message_unref(message);
    return GST_BUS_DROP;
}

// An end reported before a flush belongs to the place left behind. The sink
// posts no end once it has taken the flush's start, and the flush's stop
// passes the volume on its way to the sink after that; from then on an end
// is the new place's.
GstPadProbeReturn ForgetEndAtFlushStop(GstPad*, GstPadProbeInfo* info, gpointer data) {
    if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_FLUSH_STOP) {
        static_cast<BusReport*>(data)->ended = false;
    }
    return GST_PAD_PROBE_OK;
}

struct PipelineRelease {
    void operator()(GstElement* pipeline) const {
        gst_element_set_state(pipeline, GST_STATE_NULL);
        GstBus* bus = gst_element_get_bus(pipeline);
        gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
        gst_object_unref(bus);
        gst_object_unref(pipeline);
    }
};
using PipelinePtr = std::unique_ptr<GstElement, PipelineRelease>;

// gst_parse_launch hands out a floating reference; own it outright.
GstElement* OwnedElement(GstElement* element) {
    if (element != nullptr && g_object_is_floating(element)) gst_object_ref_sink(element);
    return element;
}

// A pipeline and the report its threads write to, which must outlive it.
struct Playback {
    BusReport report;
    PipelinePtr pipeline;  // after report, so it goes first
};

// Releases still running on pool threads; BASS_Free waits for them.
std::atomic<int> g_releasing{0};

// Setting a pipeline to NULL joins its threads and takes a millisecond or
// more; done on a pool thread, it stays out of the silence between items.
void ReleasePlaybackInBackground(std::unique_ptr<Playback> playback) {
    GstElement* const element = playback->pipeline.get();
    ++g_releasing;
    gst_element_call_async(
        element, [](GstElement* pipeline, gpointer) { gst_element_set_state(pipeline, GST_STATE_NULL); },
        playback.release(),
        [](gpointer data) {
            std::unique_ptr<Playback>(static_cast<Playback*>(data)).reset();
            --g_releasing;
        });
}

// Whether GStreamer offers the tempo stretcher (gst-plugins-good).
bool StretcherAvailable() {
    static const bool available = [] {
        GstElementFactory* factory = gst_element_factory_find("scaletempo");
        if (factory == nullptr) return false;
        gst_object_unref(factory);
        return true;
    }();
    return available;
}

// ---------------------------------------------------------------------------
// One stream: a file, its pipeline and its play state.

enum class Output { kRunning, kPaused, kStopped };

// A seek this close to where a playing stream already is would only flush
// sound about to be heard, and play it twice; the player seeks to the start
// just after it starts each item.
constexpr std::uint64_t kSeekSlackFrames = kAudioRate / 100;
// Between two real position queries, a playing stream's position is carried
// forward by the monotonic clock: a query costs several microseconds, and the
// player asks every millisecond.
constexpr gint64 kRequeryMicroseconds = 10000;

class Stream {
public:
    // Fills error and returns null when the file cannot be opened or decoded.
    static std::unique_ptr<Stream> Open(const char* path, const std::string& output, int& error);

    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    std::uint64_t LengthFrames() const { return length_frames_; }
    std::uint64_t PositionFrames();
    void Play(bool restart, Output output);
    void Stop(Output output);
    int Seek(std::uint64_t frame, Output output);
    void SetVolume(double volume);
    // The pace of the sound, its pitch kept; false when the pipeline has no
    // way to stretch it.
    bool SetSpeed(double speed, Output output);
    void Apply(Output output);
    // Lets the pipeline be torn down off the caller's thread.
    void ReleaseInBackground() { ReleasePlaybackInBackground(std::move(playback_)); }

private:
    Stream() : playback_(std::make_unique<Playback>()) {}
    GstElement* Pipeline() const { return playback_->pipeline.get(); }
    // Makes the stream's pipeline, pre-rolled: BASS_OK, or why it cannot be.
    int Build(Playback& playback, ElementRef& volume, bool stretches) const;
    void NoteEnd();
    void MarkEnded();
    std::uint64_t QueryPosition();
    bool FlushTo(std::uint64_t frame);

    std::string path_;
    std::string output_;
    std::unique_ptr<Playback> playback_;
    ElementRef volume_;
    std::uint64_t length_frames_ = 0;
    std::uint64_t last_position_ = 0;
    // Monotonic time of the query last_position_ came from; -1 when the state
    // or place has changed since.
    gint64 queried_at_ = -1;
    bool playing_ = false;  // played and not stopped or ended
    bool ended_ = false;
    bool stretches_ = false;  // the pipeline holds a tempo stretcher
    // Seconds of the recording heard per second of playing; every seek keeps
    // it, for a seek at another rate would put the pace back to it.
    double speed_ = 1.0;
    GstState target_ = GST_STATE_PAUSED;
};

std::unique_ptr<Stream> Stream::Open(const char* path, const std::string& output, int& error) {
    if (path == nullptr || *path == '\0' || !g_file_test(path, G_FILE_TEST_IS_REGULAR)) {
        error = BASS_ERROR_FILEOPEN;
        return nullptr;
    }
    std::optional<std::uint64_t> counted;
    {
        GError* map_error = nullptr;
        std::unique_ptr<GMappedFile, decltype(&g_mapped_file_unref)> mapped(
            g_mapped_file_new(path, FALSE, &map_error), g_mapped_file_unref);
        if (!mapped) {
            g_clear_error(&map_error);
            error = BASS_ERROR_FILEOPEN;
            return nullptr;
        }
        const std::size_t size = g_mapped_file_get_length(mapped.get());
        if (size == 0) {
            error = BASS_ERROR_FILEFORM;
            return nullptr;
        }
        counted = CountMpegAudioFrames(
            reinterpret_cast<const std::uint8_t*>(g_mapped_file_get_contents(mapped.get())), size);
    }

    std::unique_ptr<Stream> stream(new Stream);
    stream->path_ = path;
    stream->output_ = output;
    error = stream->Build(*stream->playback_, stream->volume_, false);
    if (error != BASS_OK) return nullptr;
    Playback& playback = *stream->playback_;
    if (counted) {
        stream->length_frames_ = *counted;
    } else {
        gint64 duration = -1;
        if (!gst_element_query_duration(playback.pipeline.get(), GST_FORMAT_TIME, &duration) ||
            duration < 0) {
            error = BASS_ERROR_FILEFORM;
            return nullptr;
        }
        stream->length_frames_ = gst_util_uint64_scale_round(duration, kAudioRate, GST_SECOND);
    }
    return stream;
}

int Stream::Build(Playback& playback, ElementRef& volume, bool stretches) const {
    // Slower or faster, the voice keeps its pitch: the stretcher drops or
    // repeats short stretches of the sound rather than resampling it. At the
    // recording's own pace it is left out, and costs nothing.
    const std::string description = std::string("filesrc name=source ! decodebin ! audioconvert ! ") +
                                    (stretches ? "scaletempo ! audioconvert ! " : "") +
                                    "audioresample ! volume name=gain ! " + output_;
    GError* parse_error = nullptr;
    playback.pipeline.reset(OwnedElement(gst_parse_launch(description.c_str(), &parse_error)));
    if (parse_error != nullptr || !playback.pipeline || !GST_IS_BIN(playback.pipeline.get())) {
        g_clear_error(&parse_error);
        return BASS_ERROR_DEVICE;
    }
    GstBin* bin = GST_BIN(playback.pipeline.get());
    const ElementRef source(gst_bin_get_by_name(bin, "source"));
    volume.reset(gst_bin_get_by_name(bin, "gain"));
    if (!source || !volume) return BASS_ERROR_UNKNOWN;
    g_object_set(source.get(), "location", path_.c_str(), nullptr);
    playback.report.source = source.get();
    GstBus* bus = gst_element_get_bus(playback.pipeline.get());
    gst_bus_set_sync_handler(bus, NoteBusMessage, &playback.report, nullptr);
    gst_object_unref(bus);
    GstPad* const gain_out = gst_element_get_static_pad(volume.get(), "src");
    gst_pad_add_probe(gain_out, GST_PAD_PROBE_TYPE_EVENT_FLUSH, ForgetEndAtFlushStop, &playback.report,
                      nullptr);
    gst_object_unref(gain_out);

    // Pre-rolled here, so the stream is ready to sound and its length known
    // when the caller gets the handle.
    GstStateChangeReturn change = gst_element_set_state(playback.pipeline.get(), GST_STATE_PAUSED);
    if (change != GST_STATE_CHANGE_FAILURE) {
        change = gst_element_get_state(playback.pipeline.get(), nullptr, nullptr, kPrerollTimeout);
    }
    if (change != GST_STATE_CHANGE_SUCCESS || playback.report.error != BASS_OK) {
        const int reported = playback.report.error;
        return reported != BASS_OK                ? reported
               : change == GST_STATE_CHANGE_ASYNC ? BASS_ERROR_TIMEOUT
                                                  : BASS_ERROR_FILEFORM;
    }
    return BASS_OK;
}

void Stream::NoteEnd() {
    if (playback_->report.ended) MarkEnded();
}

void Stream::MarkEnded() {
    ended_ = true;
    playing_ = false;
    last_position_ = length_frames_;
}

std::uint64_t Stream::QueryPosition() {
    gint64 time = -1;
    if (gst_element_query_position(Pipeline(), GST_FORMAT_TIME, &time) && time >= 0) {
        const std::uint64_t frame =
            std::min(gst_util_uint64_scale_round(time, kAudioRate, GST_SECOND), length_frames_);
        // Never backwards while playing: the first query after a start may
        // come before the sink has begun.
        last_position_ = target_ == GST_STATE_PLAYING ? std::max(last_position_, frame) : frame;
        queried_at_ = g_get_monotonic_time();
        // All of it has been heard; the end-of-stream message may still be on
        // its way. A stream that is not sounding has only been sought to its
        // end: nothing of the end was heard, so it has not ended, and a paused
        // one goes on from wherever it stands when the output runs again.
        if (frame == length_frames_ && target_ == GST_STATE_PLAYING) MarkEnded();
    }
    return last_position_;
}

std::uint64_t Stream::PositionFrames() {
    NoteEnd();
    if (ended_) return length_frames_;
    if (queried_at_ < 0) return QueryPosition();
    if (target_ != GST_STATE_PLAYING) return last_position_;
    const gint64 since = g_get_monotonic_time() - queried_at_;
    if (since >= kRequeryMicroseconds) return QueryPosition();
    // Short of the length: only a real query may find the end.
    const auto carried =
        last_position_ + static_cast<std::uint64_t>(static_cast<double>(since) * speed_ * kAudioRate / 1e6);
    return std::min(carried, length_frames_ > 0 ? length_frames_ - 1 : 0);
}

void Stream::Apply(Output output) {
    NoteEnd();
    const GstState wanted = playing_ && output == Output::kRunning ? GST_STATE_PLAYING : GST_STATE_PAUSED;
    if (wanted == target_) return;
    target_ = wanted;
    queried_at_ = -1;
    gst_element_set_state(Pipeline(), wanted);
}

void Stream::Play(bool restart, Output output) {
    NoteEnd();
    // A sounding stream that stands at its end has ended, though the
    // end-of-stream message may not have come yet.
    if (!ended_ && target_ == GST_STATE_PLAYING && QueryPosition() == length_frames_) MarkEnded();
    if (restart || ended_) Seek(0, output);
    playing_ = true;
    Apply(output);
}

void Stream::Stop(Output output) {
    playing_ = false;
    Apply(output);
}

int Stream::Seek(std::uint64_t frame, Output output) {
    if (frame > length_frames_) return BASS_ERROR_POSITION;
    NoteEnd();
    // An ended stream stays stopped where it is put until it is played again.
    Apply(output);
    if (!ended_) {
        const std::uint64_t here = QueryPosition();
        const std::uint64_t slack = target_ == GST_STATE_PLAYING ? kSeekSlackFrames : 0;
        if (!ended_ && std::max(here, frame) - std::min(here, frame) <= slack) return BASS_OK;
    }
    return FlushTo(frame) ? BASS_OK : BASS_ERROR_NOTAVAIL;
}

bool Stream::FlushTo(std::uint64_t frame) {
    // Cleared before the flush: the end of the sound from the new place may
    // be reported before the seek call returns.
    BusReport& report = playback_->report;
    const bool was_ended = ended_;
    report.ended = false;
    ended_ = false;
    const auto time = static_cast<gint64>(gst_util_uint64_scale(frame, GST_SECOND, kAudioRate));
    if (!gst_element_seek(Pipeline(), speed_, GST_FORMAT_TIME,
                          static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                          GST_SEEK_TYPE_SET, time, GST_SEEK_TYPE_NONE, -1)) {
        report.ended = was_ended;
        ended_ = was_ended;
        return false;
    }
    // The flush discards what was queued; wait until sound from the new place
    // is ready, so the next position read already tells it.
    gst_element_get_state(Pipeline(), nullptr, nullptr, kSeekTimeout);
    last_position_ = frame;
    queried_at_ = -1;
    return true;
}

void Stream::SetVolume(double volume) {
    double current = 1.0;
    g_object_get(volume_.get(), "volume", &current, nullptr);
    if (current == volume) return;
    g_object_set(volume_.get(), "volume", volume, nullptr);
    // A paused pipeline already holds its first sound, made at the old
    // volume, and would play it at once; make it again at the new one.
    NoteEnd();
    if (target_ == GST_STATE_PLAYING || ended_) return;
    const std::uint64_t here = QueryPosition();
    if (!ended_) FlushTo(here);
}

bool Stream::SetSpeed(double speed, Output output) {
    if (speed == speed_) return true;
    NoteEnd();
    const std::uint64_t here = ended_ ? length_frames_ : QueryPosition();
    if (!stretches_) {
        // The stream was made at the recording's own pace, without the
        // stretcher: it is made again with it, at the same volume and place.
        if (!StretcherAvailable()) return false;
        auto fresh = std::make_unique<Playback>();
        ElementRef volume;
        if (Build(*fresh, volume, true) != BASS_OK) return false;
        double level = 1.0;
        g_object_get(volume_.get(), "volume", &level, nullptr);
        g_object_set(volume.get(), "volume", level, nullptr);
        ReleasePlaybackInBackground(std::move(playback_));
        playback_ = std::move(fresh);
        volume_ = std::move(volume);
        stretches_ = true;
        target_ = GST_STATE_PAUSED;
        queried_at_ = -1;
    }
    const double was = speed_;
    speed_ = speed;
    // The new pace takes effect from where the stream stands; an ended one
    // takes it when it is played again, which seeks anyway.
    if (!ended_ && !FlushTo(here)) {
        speed_ = was;
        return false;
    }
    Apply(output);
    return true;
}

// ---------------------------------------------------------------------------
// The output and its streams.

struct Library {
    std::mutex mutex;
    bool initialized = false;
    Output output = Output::kRunning;
    std::string sink;  // pipeline description of the output, appended to each stream
    std::map<std::uint32_t, std::unique_ptr<Stream>> streams;
    std::uint32_t last_handle = 0;
};

Library& TheLibrary() {
    static Library library;
    return library;
}

// Opens and closes the output once, to learn whether it can be used.
bool OutputOpens(const std::string& description) {
    GError* error = nullptr;
    const ElementRef sink(OwnedElement(gst_parse_bin_from_description(description.c_str(), TRUE, &error)));
    if (error != nullptr || !sink) {
        g_clear_error(&error);
        return false;
    }
    const bool opened = gst_element_set_state(sink.get(), GST_STATE_READY) != GST_STATE_CHANGE_FAILURE;
    gst_element_set_state(sink.get(), GST_STATE_NULL);
    return opened;
}

// The best-ranked audio sink that opens, as its factory name. GStreamer's own
// automatic sink would quietly play into nothing when there is no device,
// and the user would never learn why the recitation is silent.
std::optional<std::string> FindAudioDevice() {
    GList* factories = gst_element_factory_list_get_elements(
        GST_ELEMENT_FACTORY_TYPE_SINK | GST_ELEMENT_FACTORY_TYPE_MEDIA_AUDIO, GST_RANK_MARGINAL);
    factories = g_list_sort(factories, gst_plugin_feature_rank_compare_func);
    std::optional<std::string> found;
    for (GList* item = factories; item != nullptr && !found; item = item->next) {
        const std::string name = gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(item->data));
        if (OutputOpens(name)) found = name;
    }
    gst_plugin_feature_list_free(factories);
    return found;
}

// Loads the decoding plugins now so that the first recording starts as fast
// as the others.
bool LoadDecodingPlugins() {
    static constexpr std::array kRequired = {"filesrc", "decodebin", "audioconvert", "audioresample",
                                             "volume"};
    static constexpr std::array kUseful = {"typefind", "id3demux", "mpegaudioparse", "mpg123audiodec",
                                           "scaletempo"};
    GstRegistry* registry = gst_registry_get();
    const auto load = [registry](const char* name) {
        GstPluginFeature* feature = gst_registry_lookup_feature(registry, name);
        if (feature == nullptr) return false;
        GstPluginFeature* loaded = gst_plugin_feature_load(feature);
        gst_object_unref(feature);
        if (loaded == nullptr) return false;
        gst_object_unref(loaded);
        return true;
    };
    for (const char* name : kUseful) load(name);
    return std::all_of(kRequired.begin(), kRequired.end(), load);
}

// Runs an entry point's body under the library lock; no exception crosses the C boundary.
template <typename Result, typename Body>
Result Guarded(Result failed, Body&& body) {
    try {
        Library& library = TheLibrary();
        const std::lock_guard lock(library.mutex);
        return body(library);
    } catch (const std::bad_alloc&) {
        t_last_error = BASS_ERROR_MEM;
    } catch (...) {
        t_last_error = BASS_ERROR_UNKNOWN;
    }
    return failed;
}

// The stream of a handle, or null with the error set.
Stream* Find(Library& library, std::uint32_t handle) {
    if (!library.initialized) {
        t_last_error = BASS_ERROR_INIT;
        return nullptr;
    }
    const auto found = library.streams.find(handle);
    if (found == library.streams.end()) {
        t_last_error = BASS_ERROR_HANDLE;
        return nullptr;
    }
    return found->second.get();
}

void ApplyToAll(Library& library) {
    for (auto& [handle, stream] : library.streams) stream->Apply(library.output);
}

// A stream's position or length in bytes, the only unit offered.
template <typename Frames>
std::uint64_t BytesOf(std::uint32_t handle, std::uint32_t mode, Frames frames) {
    return Guarded(kFailedQuantity, [&](Library& library) {
        Stream* stream = Find(library, handle);
        if (stream == nullptr) return kFailedQuantity;
        if (mode != BASS_POS_BYTE) {
            Fail(BASS_ERROR_NOTAVAIL);
            return kFailedQuantity;
        }
        Succeed();
        return frames(*stream) * kAudioBytesPerFrame;
    });
}

}  // namespace

extern "C" {

int BASS_Init(int device, std::uint32_t, std::uint32_t, void*, const void*) {
    return Guarded(0, [device](Library& library) {
        if (library.initialized) return Fail(BASS_ERROR_ALREADY);
        if (device < -1 || device > 1) return Fail(BASS_ERROR_DEVICE);
        GError* error = nullptr;
        if (!gst_init_check(nullptr, nullptr, &error)) {
            g_clear_error(&error);
            return Fail(BASS_ERROR_DRIVER);
        }
        if (!LoadDecodingPlugins()) return Fail(BASS_ERROR_DRIVER);
        std::string sink;
        const char* chosen = std::getenv(velmora::kAudioOutputVariable);
        if (device == 0) {
            // Silent, but clocked like a device so that positions move in real time.
            sink = "fakesink sync=true";
        } else if (chosen != nullptr && *chosen != '\0') {
            sink = chosen;
            if (!OutputOpens(sink)) return Fail(BASS_ERROR_DEVICE);
        } else {
            const auto found = FindAudioDevice();
            if (!found) return Fail(BASS_ERROR_DEVICE);
            sink = *found;
        }
        library.sink = std::move(sink);
        library.output = Output::kRunning;
        library.initialized = true;
        return Succeed();
    });
}

int BASS_ErrorGetCode() {
    return t_last_error;
}

int BASS_Start() {
    return Guarded(0, [](Library& library) {
        if (!library.initialized) return Fail(BASS_ERROR_INIT);
        library.output = Output::kRunning;
        ApplyToAll(library);
        return Succeed();
    });
}

int BASS_Pause() {
    return Guarded(0, [](Library& library) {
        if (!library.initialized) return Fail(BASS_ERROR_INIT);
        if (library.output == Output::kRunning) library.output = Output::kPaused;
        ApplyToAll(library);
        return Succeed();
    });
}

int BASS_Stop() {
    return Guarded(0, [](Library& library) {
        if (!library.initialized) return Fail(BASS_ERROR_INIT);
        library.output = Output::kStopped;
        for (auto& [handle, stream] : library.streams) stream->Stop(library.output);
        return Succeed();
    });
}

int BASS_Free() {
    return Guarded(0, [](Library& library) {
        if (!library.initialized) return Fail(BASS_ERROR_INIT);
        library.streams.clear();
        // Nothing of the output may go on running once it is released.
        for (int waited = 0; g_releasing > 0 && waited < 5000; ++waited) g_usleep(1000);
        library.initialized = false;
        return Succeed();
    });
}

std::uint32_t BASS_StreamCreateFile(int mem, const char* file, std::uint64_t offset, std::uint64_t length,
                                    std::uint32_t flags) {
    return Guarded(std::uint32_t{0}, [&](Library& library) -> std::uint32_t {
        if (!library.initialized) return Fail(BASS_ERROR_INIT);
        if (mem != 0 || offset != 0 || length != 0 || flags != 0) return Fail(BASS_ERROR_NOTAVAIL);
        int error = BASS_OK;
        std::unique_ptr<Stream> stream = Stream::Open(file, library.sink, error);
        if (!stream) return Fail(error);
        std::uint32_t handle = library.last_handle;
        do {
            ++handle;
        } while (handle == 0 || library.streams.contains(handle));
        library.streams.emplace(handle, std::move(stream));
        library.last_handle = handle;
        Succeed();
        return handle;
    });
}

int BASS_StreamFree(std::uint32_t handle) {
    return Guarded(0, [handle](Library& library) {
        Stream* stream = Find(library, handle);
        if (stream == nullptr) return 0;
        stream->ReleaseInBackground();
        library.streams.erase(handle);
        return Succeed();
    });
}

int BASS_ChannelPlay(std::uint32_t handle, int restart) {
    return Guarded(0, [=](Library& library) {
        Stream* stream = Find(library, handle);
        if (stream == nullptr) return 0;
        if (library.output != Output::kRunning) return Fail(BASS_ERROR_START);
        stream->Play(restart != 0, library.output);
        return Succeed();
    });
}

std::uint64_t BASS_ChannelSeconds2Bytes(std::uint32_t handle, double seconds) {
    return Guarded(kFailedQuantity, [=](Library& library) {
        if (Find(library, handle) == nullptr) return kFailedQuantity;
        // Beyond this the byte count would not fit.
        constexpr double kLongest = 1e13;
        if (!(seconds >= 0.0 && seconds <= kLongest)) {
            Fail(BASS_ERROR_ILLPARAM);
            return kFailedQuantity;
        }
        Succeed();
        return static_cast<std::uint64_t>(std::llround(seconds * kAudioRate)) * kAudioBytesPerFrame;
    });
}

double BASS_ChannelBytes2Seconds(std::uint32_t handle, std::uint64_t bytes) {
    return Guarded(-1.0, [=](Library& library) {
        if (Find(library, handle) == nullptr) return -1.0;
        Succeed();
        return static_cast<double>(bytes) / kAudioBytesPerSecond;
    });
}

int BASS_ChannelSetPosition(std::uint32_t handle, std::uint64_t position, std::uint32_t mode) {
    return Guarded(0, [=](Library& library) {
        Stream* stream = Find(library, handle);
        if (stream == nullptr) return 0;
        if (mode != BASS_POS_BYTE) return Fail(BASS_ERROR_NOTAVAIL);
        const int result = stream->Seek(position / kAudioBytesPerFrame, library.output);
        return result == BASS_OK ? Succeed() : Fail(result);
    });
}

std::uint64_t BASS_ChannelGetPosition(std::uint32_t handle, std::uint32_t mode) {
    return BytesOf(handle, mode, [](Stream& stream) { return stream.PositionFrames(); });
}

std::uint64_t BASS_ChannelGetLength(std::uint32_t handle, std::uint32_t mode) {
    return BytesOf(handle, mode, [](Stream& stream) { return stream.LengthFrames(); });
}

int BASS_ChannelSetAttribute(std::uint32_t handle, std::uint32_t attribute, float value) {
    return Guarded(0, [=](Library& library) {
        Stream* stream = Find(library, handle);
        if (stream == nullptr) return 0;
        if (attribute == BASS_ATTRIB_SPEED) {
            if (!(value >= kSlowestSpeed && value <= kFastestSpeed)) return Fail(BASS_ERROR_ILLPARAM);
            return stream->SetSpeed(value, library.output) ? Succeed() : Fail(BASS_ERROR_NOTAVAIL);
        }
        if (attribute != BASS_ATTRIB_VOL) return Fail(BASS_ERROR_ILLTYPE);
        if (!(value >= 0.0f && value <= 1.0f)) return Fail(BASS_ERROR_ILLPARAM);
        stream->SetVolume(value);
        return Succeed();
    });
}

}  // extern "C"
