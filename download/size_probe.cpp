// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/size_probe.h"

#include <gio/gio.h>

#include <numeric>
#include <utility>

#include "corpus/reference_tables.h"
#include "download/http_library.h"
#include "download/recitation_catalogue.h"

namespace velmora {

namespace {

// A server that does not answer a question about a size within this is taken
// to have none to give.
constexpr int kAnswerSeconds = 15;

}  // namespace

// What a probe and its questions share. The probe holds one reference and each question on its way
// another, so an answer that arrives after the probe is gone still finds its State. The idle
// callback holds none and relies on the destructor to remove it.
struct SizeProbe::State {
    const HttpLibrary* http = nullptr;
    GPtr<SoupSession> session;
    GPtr<GCancellable> cancellable{g_cancellable_new()};
    Done done;
    std::size_t waiting = 0;
    std::vector<std::uint64_t> sizes;
    guint idle = 0;

    // Reports at most once. The callback is moved out and the estimate worked out before the call,
    // and no member is touched after it, so the callback may destroy the probe.
    void Report() {
        if (!done) return;
        Done once = std::exchange(done, nullptr);
        once(WholeSizeFrom(sizes));
    }
};

namespace {

struct Question {
    std::shared_ptr<SizeProbe::State> state;
    GPtr<SoupMessage> message;
};

// Runs on the main loop for each question sent and takes back the Question released to it. That
// keeps State alive to the end, even if the report destroys the probe.
void OnAnswer(GObject*, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Question> question(static_cast<Question*>(data));
    SizeProbe::State& state = *question->state;
    const HttpLibrary& http = *state.http;
    GError* error = nullptr;
    GPtr<GInputStream> body(http.session_send_finish(state.session.get(), result, &error));
    if (error != nullptr) {
        const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        g_error_free(error);
        // Cancelling comes from the destructor, which has already dropped the callback, so there
        // is nothing left to count down for.
        if (cancelled) return;
    } else if (SOUP_STATUS_IS_SUCCESSFUL(http.message_get_status(question->message.get()))) {
        SoupMessageHeaders* headers = http.message_get_response_headers(question->message.get());
        // Other encodings, such as chunked, announce no length. A zero length is left out too, as
        // it would pull the mean down.
        if (http.message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH) {
            const goffset length = http.message_headers_get_content_length(headers);
            if (length > 0) state.sizes.push_back(static_cast<std::uint64_t>(length));
        }
    }
    // Failures and answers without a size count down as well; otherwise one silent file would hold
    // back the report.
    if (--state.waiting == 0) state.Report();
}

}  // namespace

const std::vector<std::pair<int, int>>& SizeSampleAyahs() {
    static const std::vector<std::pair<int, int>> ayahs = {
        {2, 30}, {2, 200}, {4, 100}, {7, 50}, {12, 40}, {20, 60}, {26, 120}, {37, 90}, {56, 30}, {80, 20},
    };
    return ayahs;
}

std::optional<std::uint64_t> WholeSizeFrom(const std::vector<std::uint64_t>& sampleSizes) {
    if (sampleSizes.empty()) return std::nullopt;
    // The 0.0L start makes the sum run in long double, so large sizes cannot overflow. Sizes
    // 100000 and 300000 have the mean 200000, which is then multiplied by kAyahCount.
    const long double total = std::accumulate(sampleSizes.begin(), sampleSizes.end(), 0.0L);
    return static_cast<std::uint64_t>(total / static_cast<long double>(sampleSizes.size()) * kAyahCount);
}

SizeProbe::SizeProbe(const std::string& addressPattern, Done done) : state_(std::make_shared<State>()) {
    state_->done = std::move(done);
    std::string problem;
    state_->http = OpenHttpLibrary(problem);
    if (state_->http != nullptr && !addressPattern.empty()) {
        state_->session.reset(state_->http->session_new_with_options("timeout", kAnswerSeconds, "user-agent",
                                                                     "Velmora", nullptr));
        for (const auto& [surah, ayah] : SizeSampleAyahs()) {
            const std::string address = RecordingAddress(addressPattern, surah, ayah);
            auto question = std::make_unique<Question>();
            question->state = state_;
            question->message.reset(state_->http->message_new("HEAD", address.c_str()));
            // An address that cannot be parsed gives no message; it is skipped before it is
            // counted, since no answer would come for it.
            if (!question->message) continue;
            ++state_->waiting;
            // Taken before the call, because release() among the arguments may empty question
            // before the others are evaluated.
            SoupMessage* message = question->message.get();
            state_->http->session_send_async(state_->session.get(), message, G_PRIORITY_DEFAULT,
                                             state_->cancellable.get(), &OnAnswer, question.release());
        }
    }
    // Nothing to ask: said from the loop all the same, never from inside the constructor.
    if (state_->waiting == 0) {
        state_->idle = g_idle_add(
            [](gpointer data) {
                auto* state = static_cast<State*>(data);
                // Cleared first, so that a destructor run from the report does not remove the
                // source now running.
                state->idle = 0;
                state->Report();
                return G_SOURCE_REMOVE;
            },
            state_.get());
    }
}

SizeProbe::~SizeProbe() {
    // The callback goes first: answers still to come then find nothing to report to.
    state_->done = nullptr;
    if (state_->idle != 0) g_source_remove(state_->idle);
    g_cancellable_cancel(state_->cancellable.get());
}

}  // namespace velmora
