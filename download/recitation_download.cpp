// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/recitation_download.h"

#include <gio/gio.h>
#include <glib/gstdio.h>

#include <algorithm>
#include <set>
#include <utility>

#include "download/http_library.h"
#include "player/reciters.h"
#include "player/recording_check.h"
#include "player/sound_library.h"

namespace velmora {
namespace {

// Fetches the recordings of a range, several at a time if the options say so, through callbacks
// from the GLib main loop. Start checks the folder and fills the queue; Pump asks the queue what
// may start, and Begin makes a Transfer for each. A transfer passes through OnSent, OnRead for
// each chunk, and Complete; whichever way it ends, Finish cleans up, tells Ended and frees it.
// Ended updates the queue and calls Pump again, until Conclude reports the outcome. Transfers hold
// only a weak reference to the download, so they can end after it is gone.
constexpr gsize kChunkBytes = 64 * 1024;

// Taken from the monotonic clock, so a change of the system time cannot look like a stall or hide
// one.
std::int64_t NowMs() {
    return g_get_monotonic_time() / 1000;
}

std::string FileNameOf(const DownloadItem& item) {
    return RecordingFileName(item.surah, item.ayah, "mp3");
}

// Separates a server out of reach, a problem that can stop the whole download, from errors that
// concern one file. Errors of other domains, such as TLS, count as the second sort.
bool IsUnreachable(const GError* error) {
    if (error->domain == G_RESOLVER_ERROR) return true;
    if (error->domain != G_IO_ERROR) return false;
    switch (error->code) {
        case G_IO_ERROR_HOST_NOT_FOUND:
        case G_IO_ERROR_HOST_UNREACHABLE:
        case G_IO_ERROR_NETWORK_UNREACHABLE:
        case G_IO_ERROR_CONNECTION_REFUSED:
        case G_IO_ERROR_TIMED_OUT:
        case G_IO_ERROR_PROXY_FAILED:
            return true;
        default:
            return false;
    }
}

// Only a full disk is told apart; any other write error is reported as a place that cannot be
// written.
DownloadProblem::Kind WriteProblemOf(const GError* error) {
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NO_SPACE)) return DownloadProblem::Kind::DiskFull;
    return DownloadProblem::Kind::NotWritable;
}

}  // namespace

// Each text holds one %1, the place where FillIn puts the name, path or address the problem is
// about.
std::string_view ProblemText(DownloadProblem::Kind kind) {
    using Kind = DownloadProblem::Kind;
    switch (kind) {
        case Kind::NoNetwork:
            return "The server could not be reached; check the network connection (%1)";
        case Kind::NotFound:
            return "Not found at the address: %1";
        case Kind::Refused:
            return "The server refused %1";
        case Kind::CutShort:
            return "%1 arrived incomplete";
        case Kind::NotRecording:
            return "%1 is not a readable recording";
        case Kind::DiskFull:
            return "The disk is full; %1 was not saved";
        case Kind::NotWritable:
            return "The folder cannot be written: %1";
        case Kind::BadAddress:
            return "Not a web address: %1";
    }
    // Reached only by a value outside the enumeration. Without a default case the compiler can
    // warn about a kind that has no text.
    return "%1";
}

// Replaces the first %1 only and does not search the inserted value, so percent signs in an
// address stay as they are.
std::string FillIn(std::string_view text, std::string_view value) {
    std::string filled(text);
    const auto at = filled.find("%1");
    if (at != std::string::npos) filled.replace(at, 2, value);
    return filled;
}

// These problems would meet the next file as well, so going on is pointless. The other kinds
// concern one file, and the range continues past them.
bool StopsDownload(DownloadProblem::Kind kind) {
    using Kind = DownloadProblem::Kind;
    return kind == Kind::NoNetwork || kind == Kind::DiskFull || kind == Kind::NotWritable ||
           kind == Kind::BadAddress;
}

// One file on its way: owns everything its asynchronous steps need and
// deletes itself at its end, also when the download is gone by then.
struct Transfer {
    // Weak, so that a pending step neither keeps the download alive nor calls into one that is
    // gone.
    std::weak_ptr<RecitationDownload::Impl> owner;
    std::size_t index = 0;
    DownloadItem item;
    const HttpLibrary* http = nullptr;
    // A reference of its own, because OnSent needs the session to finish the request even if the
    // download has already dropped its reference.
    GPtr<SoupSession> session;
    GPtr<SoupMessage> message;
    GPtr<GCancellable> cancellable{g_cancellable_new()};
    GPtr<GInputStream> input;
    GPtr<GOutputStream> output;
    // Stays -1 when there is no length to check against: none was announced, or the answer is
    // packed.
    goffset expected = -1;
    std::uint64_t received = 0;
    TransferLimits limits;
    // The watch on the file's pace: when it gives up, it cancels the transfer
    // and leaves here why, so that the cancel is reported as this problem.
    guint watch = 0;
    std::int64_t lastByteMs = 0;
    // The time and the byte count at which the current rate window began; PaceProblem moves both
    // on together.
    std::int64_t windowStartMs = 0;
    std::uint64_t windowStartBytes = 0;
    std::optional<DownloadProblem> givenUp;

    ~Transfer() {
        if (watch != 0) g_source_remove(watch);
    }
};

namespace {

// A size as people read it ("16.8 MB"), for problem details.
std::string SizeText(std::uint64_t bytes) {
    char* text = g_format_size(bytes);
    std::string formatted(text);
    g_free(text);
    return formatted;
}

// The free space of the disk holding path, when the system tells it.
std::optional<std::uint64_t> FreeSpace(const std::string& path) {
    const GPtr<GFile> file(g_file_new_for_path(path.c_str()));
    const GPtr<GFileInfo> info(
        g_file_query_filesystem_info(file.get(), G_FILE_ATTRIBUTE_FILESYSTEM_FREE, nullptr, nullptr));
    if (!info || !g_file_info_has_attribute(info.get(), G_FILE_ATTRIBUTE_FILESYSTEM_FREE))
        return std::nullopt;
    return g_file_info_get_attribute_uint64(info.get(), G_FILE_ATTRIBUTE_FILESYSTEM_FREE);
}

// The technical reason a fetched file was not kept, for the problem's detail.
const char* VerdictText(RecordingVerdict verdict) {
    switch (verdict) {
        case RecordingVerdict::Good:
            return "";
        case RecordingVerdict::Unreadable:
            return "GStreamer cannot read it";
        case RecordingVerdict::NotAudio:
            return "not MPEG audio";
        case RecordingVerdict::ImplausibleLength:
            return "its length is not that of an ayah";
        case RecordingVerdict::TooLargeForLength:
            return "far larger than its length allows";
    }
    return "";
}

std::string Seconds(std::int64_t ms) {
    char text[32];
    g_snprintf(text, sizeof text, "%.1f s", static_cast<double>(ms) / 1000.0);
    return text;
}

// Why the file's pace is not good enough at now, if it is not.
std::optional<std::string> PaceProblem(Transfer& transfer, std::int64_t now) {
    const TransferLimits& limits = transfer.limits;
    // Tested at each tick, before the window, so complete silence is found without waiting for a
    // rate window to run out.
    if (now - transfer.lastByteMs >= limits.stallMs)
        return "nothing arrived for " + Seconds(now - transfer.lastByteMs);
    if (now - transfer.windowStartMs < limits.rateWindowMs) return std::nullopt;
    const std::uint64_t arrived = transfer.received - transfer.windowStartBytes;
    // With a window of 30 s and a minimum of 10000 bytes, 9000 bytes in that time are a problem,
    // while 12000 open the next window.
    if (arrived < limits.minBytesPerWindow)
        return std::to_string(arrived) + " bytes in " + Seconds(now - transfer.windowStartMs);
    // Each window is judged by itself, so a fast beginning cannot make up for a later crawl.
    transfer.windowStartMs = now;
    transfer.windowStartBytes = transfer.received;
    return std::nullopt;
}

}  // namespace

// Must be held by a shared_ptr: transfers take weak references to it, and Pump and Ended take a
// strong one so that it survives a callback that destroys the RecitationDownload.
class RecitationDownload::Impl : public std::enable_shared_from_this<Impl> {
public:
    Impl(RecitationDownload* owner, DownloadRequest request, DownloadQueue::Options options,
         TransferLimits limits)
        : owner_(owner), request_(std::move(request)), options_(options), limits_(limits) {}

    // Usually a second call, after the one from ~RecitationDownload; with the timer ids zero and
    // the set empty it has nothing left to do.
    ~Impl() { Shutdown(); }

    void Start() {
        // One object runs once: another Start does nothing, even after the run has ended.
        if (started_) return;
        started_ = true;
        running_ = true;
        // The folder is appended directly, so audioDir must already end with a separator.
        const std::string folderPath = request_.audioDir + request_.folder;
        std::string httpProblem;
        if (request_.addressPattern.empty()) {
            // A failed check leaves queue_ empty and sets stopping_. The idle step scheduled below
            // then goes straight to Conclude, so the caller hears of it through onFinished like
            // any other end.
            Stop({DownloadProblem::Kind::BadAddress, request_.folder, {}});
        } else if ((http_ = OpenHttpLibrary(httpProblem)) == nullptr) {
            Stop({DownloadProblem::Kind::NoNetwork, request_.addressPattern, httpProblem});
        } else if (g_mkdir_with_parents(folderPath.c_str(), 0755) != 0 ||
                   g_access(folderPath.c_str(), W_OK) != 0) {
            Stop({DownloadProblem::Kind::NotWritable, folderPath, g_strerror(errno)});
        } else if (const auto problem = RoomProblem(folderPath)) {
            Stop(*problem);
        } else {
            RemoveLeftoverParts(folderPath);
            // Written before any temporary file, taken away only once the whole
            // range has been gone through: meanwhile the folder counts as being
            // filled (FolderBeingFilled), even if this run is cut off.
            g_file_set_contents(NotePath().c_str(), "", 0, nullptr);
            std::vector<DownloadItem> items =
                PlanDownload(request_.audioDir, request_.folder, request_.addressPattern, request_.firstSurah,
                             request_.lastSurah);
            const FolderCompleteness counted =
                CountRecordings(request_.audioDir, request_.folder, request_.firstSurah, request_.lastSurah);
            alreadyThere_ = counted.present;
            queue_.emplace(std::move(items), options_);
            // The properties are read as C variable arguments, so the number must really be an
            // int, hence the cast, and the list must end with nullptr. The timeout is in seconds.
            session_.reset(http_->session_new_with_options("max-conns-per-host",
                                                           static_cast<int>(options_.parallel), "timeout", 60,
                                                           "user-agent", "Velmora", nullptr));
        }
        // The first step runs from the loop, so that nothing is reported from inside Start.
        ScheduleIdle();
    }

    void Pause() {
        if (!running_ || !queue_ || queue_->Paused()) return;
        // The queue is paused before the cancels, because the end of each cancelled transfer runs
        // Pump, which asks the queue what to start next.
        queue_->Pause();
        CancelActive();
        Report();
    }

    void Resume() {
        if (!running_ || !queue_ || !queue_->Paused()) return;
        queue_->Resume();
        Pump();
    }

    void Cancel() {
        if (!running_) return;
        cancelled_ = true;
        CancelActive();
        // With no transfer active, as during a pause, nothing else would call Pump, so this step
        // brings the end. With some still active Pump just returns, and the last one to end leads
        // to Conclude.
        ScheduleIdle();
    }

    bool Running() const { return running_; }
    bool Paused() const { return queue_ && queue_->Paused(); }

    // The owner is going: nothing more is reported, every transfer stops and
    // its temporary file goes now, whether or not the loop runs again.
    void Shutdown() {
        // Cleared first, since Report and Conclude test this pointer before they call back.
        owner_ = nullptr;
        running_ = false;
        if (idle_ != 0) g_source_remove(idle_);
        if (retry_ != 0) g_source_remove(retry_);
        idle_ = retry_ = 0;
        // The transfers are cancelled but not deleted: each still has an operation pending, whose
        // callback needs the object and will free it through Finish.
        for (Transfer* transfer : active_) {
            g_cancellable_cancel(transfer->cancellable.get());
            g_remove(transfer->item.partPath.c_str());
        }
        // Ended ignores a transfer that is not in this set, so ends that arrive late leave the
        // queue and the counts alone.
        active_.clear();
    }

    void Begin(std::size_t index) {
        auto* transfer = new Transfer;
        transfer->owner = weak_from_this();
        transfer->index = index;
        transfer->item = queue_->Item(index);
        transfer->http = http_;
        transfer->limits = limits_;
        // Both clocks start with the request, so connecting and waiting for the headers count
        // towards the limits too.
        transfer->lastByteMs = transfer->windowStartMs = NowMs();
        // A quarter of the shorter limit, kept between 10 ms and 1 s. Limits of 200 ms and 1000 ms
        // give a tick every 50 ms; 20 s and 30 s would give 5000 ms, which is cut to 1000.
        const auto period = static_cast<guint>(
            std::clamp<std::int64_t>(std::min(limits_.stallMs, limits_.rateWindowMs) / 4, 10, 1000));
        transfer->watch = g_timeout_add(period, &Impl::OnWatch, transfer);
        transfer->session.reset(static_cast<SoupSession*>(g_object_ref(session_.get())));
        // Added before anything can fail, because Ended takes notice only of transfers in this
        // set.
        active_.insert(transfer);
        transfer->message.reset(http_->message_new("GET", transfer->item.address.c_str()));
        // libsoup returns null for an address it cannot parse.
        if (!transfer->message) {
            End(transfer, DownloadProblem{DownloadProblem::Kind::BadAddress, transfer->item.address, {}});
            return;
        }
        http_->session_send_async(transfer->session.get(), transfer->message.get(), G_PRIORITY_DEFAULT,
                                  transfer->cancellable.get(), &Impl::OnSent, transfer);
    }

    static gboolean OnWatch(gpointer data) {
        auto* transfer = static_cast<Transfer*>(data);
        const auto problem = PaceProblem(*transfer, NowMs());
        if (!problem) return G_SOURCE_CONTINUE;
        // Returning G_SOURCE_REMOVE ends the timer, so its id is cleared here; otherwise Finish
        // would remove a source that no longer exists.
        transfer->watch = 0;
        transfer->givenUp =
            DownloadProblem{DownloadProblem::Kind::CutShort, FileNameOf(transfer->item), *problem};
        // Goes after givenUp is set, because EndCancelled tells a transfer given up from a stopped
        // one by that field. The cancelled step's own callback ends the transfer, not this
        // function.
        g_cancellable_cancel(transfer->cancellable.get());
        return G_SOURCE_REMOVE;
    }

    // A cancelled step ends the transfer as stopped, unless the watch gave it up.
    static void EndCancelled(Transfer* transfer) {
        if (transfer->givenUp) {
            Finish(transfer, transfer->givenUp, false);
        } else {
            Finish(transfer, std::nullopt, true);
        }
    }

    static void OnSent(GObject*, GAsyncResult* result, gpointer data) {
        auto* transfer = static_cast<Transfer*>(data);
        GError* error = nullptr;
        const HttpLibrary& http = *transfer->http;
        transfer->input.reset(http.session_send_finish(transfer->session.get(), result, &error));
        const std::string name = FileNameOf(transfer->item);
        if (error != nullptr) {
            const bool unreachable = IsUnreachable(error);
            DownloadProblem problem{
                unreachable ? DownloadProblem::Kind::NoNetwork : DownloadProblem::Kind::CutShort,
                unreachable ? transfer->item.address : name, error->message};
            // Read before the error is freed; the problem above already holds its own copy of the
            // message.
            const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
            g_error_free(error);
            if (cancelled) {
                EndCancelled(transfer);
            } else {
                Finish(transfer, problem, false);
            }
            return;
        }
        const guint status = http.message_get_status(transfer->message.get());
        // Kept apart from the other refusals because Ended does not let a file that is not there
        // be tried again.
        if (status == SOUP_STATUS_NOT_FOUND || status == SOUP_STATUS_GONE) {
            Finish(transfer, DownloadProblem{DownloadProblem::Kind::NotFound, name, transfer->item.address},
                   false);
            return;
        }
        if (!SOUP_STATUS_IS_SUCCESSFUL(status)) {
            Finish(transfer,
                   DownloadProblem{DownloadProblem::Kind::Refused, name,
                                   std::to_string(status) + " " +
                                       (http.message_get_reason_phrase(transfer->message.get()) ?: "")},
                   false);
            return;
        }
        SoupMessageHeaders* headers = http.message_get_response_headers(transfer->message.get());
        // Other encodings, such as chunked, announce no length; expected then stays -1 and the
        // tests that depend on it are passed over.
        if (http.message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH)
            transfer->expected = http.message_headers_get_content_length(headers);
        if (transfer->expected > 0 &&
            static_cast<std::uint64_t>(transfer->expected) > transfer->limits.maxFileBytes) {
            Finish(transfer,
                   DownloadProblem{
                       DownloadProblem::Kind::NotRecording, name,
                       SizeText(transfer->expected) + " announced, more than any recording of an ayah"},
                   false);
            return;
        }
        // A packed answer's length is that of what is sent, not of the file it
        // unpacks to: it bounds what is announced, but the file is not measured by it.
        const char* coding = http.message_headers_get_one(headers, "Content-Encoding");
        const bool packed = coding != nullptr && g_ascii_strcasecmp(coding, "identity") != 0;
        if (transfer->expected > 0) {
            char* folder = g_path_get_dirname(transfer->item.partPath.c_str());
            const auto free = FreeSpace(folder);
            g_free(folder);
            // When the free space is unknown the file goes ahead, and a disk that fills up shows
            // itself as a write error in OnRead.
            if (free && *free < static_cast<std::uint64_t>(transfer->expected)) {
                Finish(
                    transfer,
                    DownloadProblem{DownloadProblem::Kind::DiskFull, name,
                                    SizeText(transfer->expected) + " needed, " + SizeText(*free) + " free"},
                    false);
                return;
            }
        }
        // From here on only Complete uses expected, to compare it with the unpacked bytes
        // received, so a packed length must not reach it.
        if (packed) transfer->expected = -1;

        const GPtr<GFile> part(g_file_new_for_path(transfer->item.partPath.c_str()));
        // A file already at this path is replaced, and FALSE means that no backup of it is made.
        GFileOutputStream* out = g_file_replace(part.get(), nullptr, FALSE, G_FILE_CREATE_NONE,
                                                transfer->cancellable.get(), &error);
        if (out == nullptr) {
            DownloadProblem problem{WriteProblemOf(error), transfer->item.partPath, error->message};
            g_error_free(error);
            Finish(transfer, problem, false);
            return;
        }
        // The transfer owns the stream from here on, and Finish closes it on whichever way out.
        transfer->output.reset(G_OUTPUT_STREAM(out));
        ReadMore(transfer);
    }

    // Asks for one chunk; OnRead asks for the next only after writing this one, so a slow disk
    // holds back the reading instead of filling memory.
    static void ReadMore(Transfer* transfer) {
        g_input_stream_read_bytes_async(transfer->input.get(), kChunkBytes, G_PRIORITY_DEFAULT,
                                        transfer->cancellable.get(), &Impl::OnRead, transfer);
    }

    static void OnRead(GObject*, GAsyncResult* result, gpointer data) {
        auto* transfer = static_cast<Transfer*>(data);
        GError* error = nullptr;
        GBytes* bytes = g_input_stream_read_bytes_finish(transfer->input.get(), result, &error);
        const std::string name = FileNameOf(transfer->item);
        if (bytes == nullptr) {
            const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
            DownloadProblem problem{DownloadProblem::Kind::CutShort, name, error->message};
            g_error_free(error);
            if (cancelled) {
                EndCancelled(transfer);
            } else {
                Finish(transfer, problem, false);
            }
            return;
        }
        gsize size = 0;
        const void* chunk = g_bytes_get_data(bytes, &size);
        // An empty chunk is the end of the stream, not an error. Whether it came too early is for
        // Complete to judge.
        if (size == 0) {
            g_bytes_unref(bytes);
            Complete(transfer);
            return;
        }
        // Counted as the bytes reach the disk, after the transfer's own decoding:
        // a small packed answer may unpack to any size.
        if (transfer->received + size > transfer->limits.maxFileBytes) {
            g_bytes_unref(bytes);
            Finish(transfer,
                   DownloadProblem{DownloadProblem::Kind::NotRecording, name,
                                   "more than " + SizeText(transfer->limits.maxFileBytes) +
                                       ", more than any recording of an ayah"},
                   false);
            return;
        }
        // Local writes of one chunk are quick; the waiting is all on the network side.
        const gboolean written =
            g_output_stream_write_all(transfer->output.get(), chunk, size, nullptr, nullptr, &error);
        g_bytes_unref(bytes);
        if (!written) {
            DownloadProblem problem{WriteProblemOf(error), transfer->item.partPath, error->message};
            g_error_free(error);
            Finish(transfer, problem, false);
            return;
        }
        transfer->received += size;
        // Restarts the stall clock only; the rate window goes on, so a trickle of bytes can still
        // be given up.
        transfer->lastByteMs = NowMs();
        // This leads to onProgress, which may destroy the download. The locked pointer keeps Impl
        // alive during the call, and the transfer itself survives: Shutdown has cancelled it, so
        // the next read ends as cancelled.
        if (const auto owner = transfer->owner.lock()) owner->Received(size);
        ReadMore(transfer);
    }

    static void Complete(Transfer* transfer) {
        const std::string name = FileNameOf(transfer->item);
        GError* error = nullptr;
        // Closed before the checks, so that an error that shows only on closing is caught and the
        // checks read the finished file.
        if (!g_output_stream_close(transfer->output.get(), nullptr, &error)) {
            DownloadProblem problem{WriteProblemOf(error), transfer->item.partPath, error->message};
            g_error_free(error);
            Finish(transfer, problem, false);
            return;
        }
        // If 1000 bytes were announced and 900 came, the problem reads "900 of 1000 bytes". With
        // expected at -1 only the check of the recording itself can tell that something is
        // missing.
        if (transfer->expected >= 0 && transfer->received != static_cast<std::uint64_t>(transfer->expected)) {
            Finish(transfer,
                   DownloadProblem{DownloadProblem::Kind::CutShort, name,
                                   std::to_string(transfer->received) + " of " +
                                       std::to_string(transfer->expected) + " bytes"},
                   false);
            return;
        }
        std::string soundProblem;
        // The check runs inside this callback, so the main loop waits until it returns.
        const RecordingVerdict verdict = CheckRecordingThroughModule(transfer->item.partPath, soundProblem);
        if (verdict != RecordingVerdict::Good) {
            if (soundProblem.empty()) soundProblem = VerdictText(verdict);
            Finish(transfer, DownloadProblem{DownloadProblem::Kind::NotRecording, name, soundProblem}, false);
            return;
        }
        // The final name is given only after the checks, so an interrupted run leaves a part file
        // and not a broken recording under that name.
        if (g_rename(transfer->item.partPath.c_str(), transfer->item.finalPath.c_str()) != 0) {
            Finish(transfer,
                   DownloadProblem{DownloadProblem::Kind::NotWritable, transfer->item.finalPath,
                                   g_strerror(errno)},
                   false);
            return;
        }
        Finish(transfer, std::nullopt, false);
    }

    // The transfer's end: a problem, a stop (pause, cancel, shutdown) or success.
    static void Finish(Transfer* transfer, std::optional<DownloadProblem> problem, bool stopped) {
        // Frees the transfer when Finish returns, after Ended has read its counts. Callers must
        // return at once and not touch it again.
        const std::unique_ptr<Transfer> owned(transfer);
        if (transfer->watch != 0) g_source_remove(transfer->watch);
        transfer->watch = 0;
        // Does nothing if Complete has already closed the stream. It must come before the removal,
        // because a stream from g_file_replace may put its file in place only on closing.
        if (transfer->output) g_output_stream_close(transfer->output.get(), nullptr, nullptr);
        // A stopped file keeps nothing of what had arrived, so a later try starts from its first
        // byte. After success the part file has already been renamed.
        if (problem || stopped) g_remove(transfer->item.partPath.c_str());
        if (const auto owner = transfer->owner.lock()) owner->Ended(transfer, std::move(problem), stopped);
    }

    static void End(Transfer* transfer, DownloadProblem problem) {
        Finish(transfer, std::move(problem), false);
    }

private:
    // Why the range cannot fit in the free space, if it is known not to; each
    // file is measured again against the space when its length is announced.
    std::optional<DownloadProblem> RoomProblem(const std::string& folderPath) const {
        // With no size known for the range there is nothing to compare, and the download may
        // start.
        if (!request_.expectedBytes) return std::nullopt;
        const auto free = FreeSpace(folderPath);
        const std::uint64_t needed = *request_.expectedBytes;
        if (!free || needed <= *free) return std::nullopt;
        return DownloadProblem{DownloadProblem::Kind::DiskFull, folderPath,
                               SizeText(needed) + " needed, " + SizeText(*free) + " free"};
    }

    void Received(std::size_t bytes) {
        bytesDone_ += bytes;
        rate_.Add(NowMs(), bytes);
        Report();
    }

    void Ended(Transfer* transfer, std::optional<DownloadProblem> problem, bool stopped) {
        if (active_.erase(transfer) == 0) return;  // shut down meanwhile
        // Report may destroy the download; this reference keeps Impl in being until Pump has
        // returned.
        const auto self = shared_from_this();
        if (stopped) {
            queue_->Stopped(transfer->index);
        } else if (!problem) {
            queue_->Succeeded(transfer->index);
            completedBytes_ += transfer->received;
        } else {
            const bool stops = StopsDownload(problem->kind);
            // Another try would not help with a missing file, a full disk, a folder that cannot be
            // written or a bad address. The other kinds may pass.
            const bool retryable = problem->kind != DownloadProblem::Kind::NotFound &&
                                   problem->kind != DownloadProblem::Kind::DiskFull &&
                                   problem->kind != DownloadProblem::Kind::NotWritable &&
                                   problem->kind != DownloadProblem::Kind::BadAddress;
            // True is taken as the file's final failure: only then is the problem listed and, if
            // its kind calls for it, the run stopped. Otherwise the problem is dropped and Pump
            // below carries on.
            if (queue_->Failed(transfer->index, retryable, NowMs())) {
                problems_.push_back(*problem);
                if (stops) {
                    // From here on Pump starts nothing more and waits for active_ to empty before
                    // it concludes.
                    stopping_ = true;
                    CancelActive();
                }
            }
        }
        Report();
        Pump();
    }

    void Stop(DownloadProblem problem) {
        problems_.push_back(std::move(problem));
        stopping_ = true;
    }

    void CancelActive() {
        for (Transfer* transfer : active_) g_cancellable_cancel(transfer->cancellable.get());
    }

    void ScheduleIdle() {
        // One pending step is enough, since Pump looks at the whole state afresh when it runs.
        if (idle_ != 0) return;
        // The source holds a plain pointer to Impl, so Shutdown has to remove it before Impl goes;
        // the same holds for the retry timer.
        idle_ = g_idle_add(
            [](gpointer data) -> gboolean {
                auto* self = static_cast<Impl*>(data);
                self->idle_ = 0;
                self->Pump();
                return G_SOURCE_REMOVE;
            },
            this);
    }

    void Pump() {
        if (!running_) return;
        const auto self = shared_from_this();
        // An older wait is dropped, because the next due time is worked out anew below.
        if (retry_ != 0) {
            g_source_remove(retry_);
            retry_ = 0;
        }
        // No new file starts in these states. While transfers are active nothing is concluded yet;
        // the end of each calls Pump again, and the last finds the set empty.
        if (cancelled_ || stopping_ || !queue_) {
            if (active_.empty()) Conclude();
            return;
        }
        for (const std::size_t index : queue_->StartNow(NowMs())) Begin(index);
        if (active_.empty() && queue_->Finished()) {
            Conclude();
            return;
        }
        // No timer is needed while a transfer is active, because its end calls Pump. One is set
        // only when everything left is waiting for its next try.
        if (active_.empty() && !queue_->Paused()) {
            if (const auto due = queue_->NextDueMs()) {
                // At least 1 ms: if the time due is 5000 and now is 5200, the difference is -200,
                // which as a guint would mean a wait of some 49 days.
                const auto wait = static_cast<guint>(std::max<std::int64_t>(1, *due - NowMs()));
                retry_ = g_timeout_add(
                    wait,
                    [](gpointer data) -> gboolean {
                        auto* impl = static_cast<Impl*>(data);
                        impl->retry_ = 0;
                        impl->Pump();
                        return G_SOURCE_REMOVE;
                    },
                    this);
            }
        }
    }

    DownloadProgress Progress() const {
        DownloadProgress progress;
        const std::int64_t now = NowMs();
        // Files present before the start count both as total and as done: with 100 present and 186
        // queued, the progress begins at 100 of 286.
        progress.filesTotal = alreadyThere_ + (queue_ ? queue_->Size() : 0);
        progress.filesDone = alreadyThere_ + (queue_ ? queue_->DoneCount() : 0);
        progress.filesFailed = queue_ ? queue_->FailedCount() : 0;
        progress.bytesDone = bytesDone_;
        progress.bytesPerSecond = rate_.BytesPerSecond(now);
        progress.paused = Paused();
        const std::size_t fetched = queue_ ? queue_->DoneCount() : 0;
        // Before the first file is done there is no average to estimate from, and the division
        // below would be by zero.
        if (fetched > 0) {
            const std::size_t left = queue_->Size() - fetched - queue_->FailedCount();
            const std::uint64_t perFile = completedBytes_ / fetched;
            // The files left are taken to be of average size. With 4 files of 2000000 bytes in all
            // fetched, 1 failed and 10 queued, 5 are left at 500000 each, so 2500000 is added to
            // what has arrived.
            progress.bytesTotal = bytesDone_ + perFile * left;
            if (!progress.paused) progress.secondsLeft = rate_.SecondsLeft(now, perFile * left);
        }
        return progress;
    }

    void Report() {
        if (owner_ == nullptr || !owner_->onProgress) return;
        // A copy is called, since the callback may destroy the RecitationDownload and with it the
        // function that is running.
        const auto report = owner_->onProgress;
        report(Progress());
    }

    void Conclude() {
        // Cleared first, so that Running() is already false inside both callbacks and a Cancel
        // made there does nothing.
        running_ = false;
        // Files that failed one by one do not keep the note; only a cancelled or stopped run
        // leaves it in the folder.
        if (!cancelled_ && !stopping_) g_remove(NotePath().c_str());
        DownloadOutcome outcome;
        outcome.cancelled = cancelled_;
        outcome.stopped = stopping_;
        const DownloadProgress progress = Progress();
        outcome.filesDone = progress.filesDone;
        outcome.filesTotal = progress.filesTotal;
        outcome.problems = problems_;
        Report();
        // Tested again because the last progress report may have destroyed the download.
        if (owner_ == nullptr || !owner_->onFinished) return;
        const auto finished = owner_->onFinished;
        finished(outcome);
    }

    std::string NotePath() const {
        return request_.audioDir + request_.folder + "/" + std::string(kUnfinishedDownloadNote);
    }

    RecitationDownload* owner_;
    DownloadRequest request_;
    DownloadQueue::Options options_;
    TransferLimits limits_;
    std::optional<DownloadQueue> queue_;
    const HttpLibrary* http_ = nullptr;
    GPtr<SoupSession> session_;
    // Does not own the transfers: Ended takes each out just before Finish frees it, so no pointer
    // here outlives its object.
    std::set<Transfer*> active_;
    std::vector<DownloadProblem> problems_;
    TransferRate rate_;
    std::size_t alreadyThere_ = 0;
    std::uint64_t bytesDone_ = 0;
    // Counts only files that passed every check, whereas bytesDone_ also includes unfinished and
    // failed ones. The average size of a file rests on this one.
    std::uint64_t completedBytes_ = 0;
    guint idle_ = 0;
    guint retry_ = 0;
    bool started_ = false;
    bool running_ = false;
    bool cancelled_ = false;
    bool stopping_ = false;
};

RecitationDownload::RecitationDownload(DownloadRequest request, DownloadQueue::Options options,
                                       TransferLimits limits)
    : impl_(std::make_shared<Impl>(this, std::move(request), options, limits)) {}

// A callback further up the stack may still hold Impl, so Shutdown is called here instead of being
// left to ~Impl, which might run only later.
RecitationDownload::~RecitationDownload() {
    impl_->Shutdown();
}

void RecitationDownload::Start() {
    impl_->Start();
}
void RecitationDownload::Pause() {
    impl_->Pause();
}
void RecitationDownload::Resume() {
    impl_->Resume();
}
// Returns before the transfers have ended; onFinished follows from the main loop once they have.
void RecitationDownload::Cancel() {
    impl_->Cancel();
}
bool RecitationDownload::Running() const {
    return impl_->Running();
}
bool RecitationDownload::Paused() const {
    return impl_->Paused();
}

}  // namespace velmora
