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

struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GPtr = std::unique_ptr<T, ObjectUnref>;

constexpr gsize kChunkBytes = 64 * 1024;

std::int64_t NowMs() {
    return g_get_monotonic_time() / 1000;
}

std::string FileNameOf(const DownloadItem& item) {
    return RecordingFileName(item.surah, item.ayah, "mp3");
}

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

DownloadProblem::Kind WriteProblemOf(const GError* error) {
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NO_SPACE)) return DownloadProblem::Kind::DiskFull;
    return DownloadProblem::Kind::NotWritable;
}

}  // namespace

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
    return "%1";
}

std::string FillIn(std::string_view text, std::string_view value) {
    std::string filled(text);
    const auto at = filled.find("%1");
    if (at != std::string::npos) filled.replace(at, 2, value);
    return filled;
}

bool StopsDownload(DownloadProblem::Kind kind) {
    using Kind = DownloadProblem::Kind;
    return kind == Kind::NoNetwork || kind == Kind::DiskFull || kind == Kind::NotWritable ||
           kind == Kind::BadAddress;
}

// One file on its way: owns everything its asynchronous steps need and
// deletes itself at its end, also when the download is gone by then.
struct Transfer {
    std::weak_ptr<RecitationDownload::Impl> owner;
    std::size_t index = 0;
    DownloadItem item;
    const HttpLibrary* http = nullptr;
    GPtr<SoupSession> session;
    GPtr<SoupMessage> message;
    GPtr<GCancellable> cancellable{g_cancellable_new()};
    GPtr<GInputStream> input;
    GPtr<GOutputStream> output;
    goffset expected = -1;
    std::uint64_t received = 0;
};

class RecitationDownload::Impl : public std::enable_shared_from_this<Impl> {
public:
    Impl(RecitationDownload* owner, DownloadRequest request, DownloadQueue::Options options)
        : owner_(owner), request_(std::move(request)), options_(options) {}

    ~Impl() { Shutdown(); }

    void Start() {
        if (started_) return;
        started_ = true;
        running_ = true;
        const std::string folderPath = request_.audioDir + request_.folder;
        std::string httpProblem;
        if (request_.addressPattern.empty()) {
            Stop({DownloadProblem::Kind::BadAddress, request_.folder, {}});
        } else if ((http_ = OpenHttpLibrary(httpProblem)) == nullptr) {
            Stop({DownloadProblem::Kind::NoNetwork, request_.addressPattern, httpProblem});
        } else if (g_mkdir_with_parents(folderPath.c_str(), 0755) != 0 ||
                   g_access(folderPath.c_str(), W_OK) != 0) {
            Stop({DownloadProblem::Kind::NotWritable, folderPath, g_strerror(errno)});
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
            session_.reset(http_->session_new_with_options("max-conns-per-host",
                                                           static_cast<int>(options_.parallel), "timeout", 60,
                                                           "user-agent", "Velmora", nullptr));
        }
        // The first step runs from the loop, so that nothing is reported from inside Start.
        ScheduleIdle();
    }

    void Pause() {
        if (!running_ || !queue_ || queue_->Paused()) return;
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
        ScheduleIdle();
    }

    bool Running() const { return running_; }
    bool Paused() const { return queue_ && queue_->Paused(); }

    // The owner is going: nothing more is reported, every transfer stops and
    // its temporary file goes now, whether or not the loop runs again.
    void Shutdown() {
        owner_ = nullptr;
        running_ = false;
        if (idle_ != 0) g_source_remove(idle_);
        if (retry_ != 0) g_source_remove(retry_);
        idle_ = retry_ = 0;
        for (Transfer* transfer : active_) {
            g_cancellable_cancel(transfer->cancellable.get());
            g_remove(transfer->item.partPath.c_str());
        }
        active_.clear();
    }

    void Begin(std::size_t index) {
        auto* transfer = new Transfer;
        transfer->owner = weak_from_this();
        transfer->index = index;
        transfer->item = queue_->Item(index);
        transfer->http = http_;
        transfer->session.reset(static_cast<SoupSession*>(g_object_ref(session_.get())));
        active_.insert(transfer);
        transfer->message.reset(http_->message_new("GET", transfer->item.address.c_str()));
        if (!transfer->message) {
            End(transfer, DownloadProblem{DownloadProblem::Kind::BadAddress, transfer->item.address, {}});
            return;
        }
        http_->session_send_async(transfer->session.get(), transfer->message.get(), G_PRIORITY_DEFAULT,
                                  transfer->cancellable.get(), &Impl::OnSent, transfer);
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
            const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
            g_error_free(error);
            Finish(transfer, cancelled ? std::nullopt : std::optional(problem), cancelled);
            return;
        }
        const guint status = http.message_get_status(transfer->message.get());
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
        if (http.message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH)
            transfer->expected = http.message_headers_get_content_length(headers);

        const GPtr<GFile> part(g_file_new_for_path(transfer->item.partPath.c_str()));
        GFileOutputStream* out = g_file_replace(part.get(), nullptr, FALSE, G_FILE_CREATE_NONE,
                                                transfer->cancellable.get(), &error);
        if (out == nullptr) {
            DownloadProblem problem{WriteProblemOf(error), transfer->item.partPath, error->message};
            g_error_free(error);
            Finish(transfer, problem, false);
            return;
        }
        transfer->output.reset(G_OUTPUT_STREAM(out));
        ReadMore(transfer);
    }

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
            Finish(transfer, cancelled ? std::nullopt : std::optional(problem), cancelled);
            return;
        }
        gsize size = 0;
        const void* chunk = g_bytes_get_data(bytes, &size);
        if (size == 0) {
            g_bytes_unref(bytes);
            Complete(transfer);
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
        if (const auto owner = transfer->owner.lock()) owner->Received(size);
        ReadMore(transfer);
    }

    static void Complete(Transfer* transfer) {
        const std::string name = FileNameOf(transfer->item);
        GError* error = nullptr;
        if (!g_output_stream_close(transfer->output.get(), nullptr, &error)) {
            DownloadProblem problem{WriteProblemOf(error), transfer->item.partPath, error->message};
            g_error_free(error);
            Finish(transfer, problem, false);
            return;
        }
        if (transfer->expected >= 0 && transfer->received != static_cast<std::uint64_t>(transfer->expected)) {
            Finish(transfer,
                   DownloadProblem{DownloadProblem::Kind::CutShort, name,
                                   std::to_string(transfer->received) + " of " +
                                       std::to_string(transfer->expected) + " bytes"},
                   false);
            return;
        }
        std::string soundProblem;
        if (CheckRecordingThroughModule(transfer->item.partPath, soundProblem) != RecordingVerdict::Good) {
            Finish(transfer, DownloadProblem{DownloadProblem::Kind::NotRecording, name, soundProblem}, false);
            return;
        }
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
        const std::unique_ptr<Transfer> owned(transfer);
        if (transfer->output) g_output_stream_close(transfer->output.get(), nullptr, nullptr);
        if (problem || stopped) g_remove(transfer->item.partPath.c_str());
        if (const auto owner = transfer->owner.lock()) owner->Ended(transfer, std::move(problem), stopped);
    }

    static void End(Transfer* transfer, DownloadProblem problem) {
        Finish(transfer, std::move(problem), false);
    }

private:
    void Received(std::size_t bytes) {
        bytesDone_ += bytes;
        rate_.Add(NowMs(), bytes);
        Report();
    }

    void Ended(Transfer* transfer, std::optional<DownloadProblem> problem, bool stopped) {
        if (active_.erase(transfer) == 0) return;  // shut down meanwhile
        const auto self = shared_from_this();
        if (stopped) {
            queue_->Stopped(transfer->index);
        } else if (!problem) {
            queue_->Succeeded(transfer->index);
            completedBytes_ += transfer->received;
        } else {
            const bool stops = StopsDownload(problem->kind);
            const bool retryable = problem->kind != DownloadProblem::Kind::NotFound &&
                                   problem->kind != DownloadProblem::Kind::DiskFull &&
                                   problem->kind != DownloadProblem::Kind::NotWritable &&
                                   problem->kind != DownloadProblem::Kind::BadAddress;
            if (queue_->Failed(transfer->index, retryable, NowMs())) {
                problems_.push_back(*problem);
                if (stops) {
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
        if (idle_ != 0) return;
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
        if (retry_ != 0) {
            g_source_remove(retry_);
            retry_ = 0;
        }
        if (cancelled_ || stopping_ || !queue_) {
            if (active_.empty()) Conclude();
            return;
        }
        for (const std::size_t index : queue_->StartNow(NowMs())) Begin(index);
        if (active_.empty() && queue_->Finished()) {
            Conclude();
            return;
        }
        if (active_.empty() && !queue_->Paused()) {
            if (const auto due = queue_->NextDueMs()) {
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
        progress.filesTotal = alreadyThere_ + (queue_ ? queue_->Size() : 0);
        progress.filesDone = alreadyThere_ + (queue_ ? queue_->DoneCount() : 0);
        progress.filesFailed = queue_ ? queue_->FailedCount() : 0;
        progress.bytesDone = bytesDone_;
        progress.bytesPerSecond = rate_.BytesPerSecond(now);
        progress.paused = Paused();
        const std::size_t fetched = queue_ ? queue_->DoneCount() : 0;
        if (fetched > 0) {
            const std::size_t left = queue_->Size() - fetched - queue_->FailedCount();
            const std::uint64_t perFile = completedBytes_ / fetched;
            progress.bytesTotal = bytesDone_ + perFile * left;
            if (!progress.paused) progress.secondsLeft = rate_.SecondsLeft(now, perFile * left);
        }
        return progress;
    }

    void Report() {
        if (owner_ == nullptr || !owner_->onProgress) return;
        const auto report = owner_->onProgress;
        report(Progress());
    }

    void Conclude() {
        running_ = false;
        if (!cancelled_ && !stopping_) g_remove(NotePath().c_str());
        DownloadOutcome outcome;
        outcome.cancelled = cancelled_;
        outcome.stopped = stopping_;
        const DownloadProgress progress = Progress();
        outcome.filesDone = progress.filesDone;
        outcome.filesTotal = progress.filesTotal;
        outcome.problems = problems_;
        Report();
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
    std::optional<DownloadQueue> queue_;
    const HttpLibrary* http_ = nullptr;
    GPtr<SoupSession> session_;
    std::set<Transfer*> active_;
    std::vector<DownloadProblem> problems_;
    TransferRate rate_;
    std::size_t alreadyThere_ = 0;
    std::uint64_t bytesDone_ = 0;
    std::uint64_t completedBytes_ = 0;
    guint idle_ = 0;
    guint retry_ = 0;
    bool started_ = false;
    bool running_ = false;
    bool cancelled_ = false;
    bool stopping_ = false;
};

RecitationDownload::RecitationDownload(DownloadRequest request, DownloadQueue::Options options)
    : impl_(std::make_shared<Impl>(this, std::move(request), options)) {}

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
