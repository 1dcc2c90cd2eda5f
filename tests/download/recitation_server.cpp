// SPDX-License-Identifier: GPL-3.0-or-later
#include "recitation_server.h"

#include <libsoup/soup.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "../player/recordings.h"

namespace velmora::test {

namespace {

// Makes short test MP3s and serves them over loopback HTTP from a thread with its own main loop,
// answering each file name by a rule that a test can change. A request goes to Handle, which
// counts it, copies its rule under the mutex and then serves, delays, holds or spoils the answer.
// State is shared by both threads: the mutex guards the rules, the counts and the startup result,
// while held messages belong to the server thread. The constructor returns once the port is known,
// and the destructor quits the loop and joins the thread before it frees what that thread uses.
std::string ToneBytes(bool lengthHeader) {
    // A file of this process's own: test programs may run side by side.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("velmora-served-tone-" + std::to_string(getpid()) + ".mp3");
    MakeToneMp3(path,
                {.seconds = 0.4, .rate = 22050, .channels = 1, .kbps = 32, .lengthHeader = lengthHeader});
    // The tone is read back whole into memory, so the file can go at once; a failed removal is
    // ignored because the bytes are already in hand.
    std::ifstream in(path, std::ios::binary);
    std::string tone(std::istreambuf_iterator<char>(in), {});
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return tone;
}

}  // namespace

// Encoded on the first call only; later calls copy the same bytes, so a test can compare file
// sizes with what the server sent.
std::string ServedTone() {
    static const std::string bytes = ToneBytes(false);
    return bytes;
}

// The same tone made with lengthHeader set. Oversized pads this one, so that the file runs on far
// past the length it states for itself.
std::string HeadedTone() {
    static const std::string bytes = ToneBytes(true);
    return bytes;
}

// body, context and loop are set before the thread starts and not reassigned after, so they are
// read without the mutex. rules, requests, port and failure are written under it.
struct RecitationServer::State {
    std::string body;
    mutable std::mutex mutex;
    std::condition_variable ready;
    struct Rule {
        Answer answer = Answer::Serve;
        // How many more requests get the answer. Handle counts it down for Fail alone; the other
        // answers stay in force until the rule is replaced.
        int times = 0;
        int delayMs = 0;
    };
    std::map<std::string, Rule> rules;
    std::map<std::string, int> requests;
    // Requests kept open by Hold, each with a reference; the server thread's alone.
    std::multimap<std::string, SoupServerMessage*> held;
    // The loop's own context, separate from the default one that the tests iterate, so answers go
    // out whatever the test's thread is doing.
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    int port = 0;
    // Stays empty when listening succeeds. Together with port it tells the waiting constructor how
    // the start went.
    std::string failure;
};

namespace {

using State = RecitationServer::State;
using Answer = RecitationServer::Answer;

void Serve(SoupServerMessage* message, const std::string& body) {
    soup_server_message_set_status(message, SOUP_STATUS_OK, nullptr);
    // The bytes are copied into the response, so the caller may pass a temporary string, as
    // Oversized does.
    soup_server_message_set_response(message, "audio/mpeg", SOUP_MEMORY_COPY, body.data(), body.size());
}

// Promises the whole file, sends half of it and closes the connection.
void CutShort(SoupServerMessage* message, const std::string& body) {
    // Once stolen, the connection is no longer libsoup's to write to or close, so the status line
    // and headers are written by hand and the stream is closed and released here.
    GIOStream* stream = soup_server_message_steal_connection(message);
    const std::string head =
        "HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\nConnection: close\r\n\r\n";
    GOutputStream* out = g_io_stream_get_output_stream(stream);
    g_output_stream_write_all(out, head.data(), head.size(), nullptr, nullptr, nullptr);
    // Half of what the header announced: for a body of 1600 bytes the client is promised 1600,
    // gets 800 and then sees the connection end.
    g_output_stream_write_all(out, body.data(), body.size() / 2, nullptr, nullptr, nullptr);
    g_io_stream_close(stream, nullptr, nullptr);
    g_object_unref(stream);
}

// A hostile answer written on a connection taken from the server, a piece on
// each tick of the server's loop and without ever blocking it: a client that
// reads nothing more only holds the piece back.
struct Stream {
    GIOStream* connection = nullptr;
    std::string pending;
    // Counts the bytes the socket accepted, the response head included, and is held against
    // ByteCap.
    std::uint64_t sent = 0;
    std::function<std::string()> next;  // the next piece; empty to send nothing more

    // Runs when the timer source lets go of its data, so removing the timer is also what closes
    // the connection.
    ~Stream() {
        g_io_stream_close(connection, nullptr, nullptr);
        g_object_unref(connection);
    }
};

// Sends what is pending and asks for a new piece only when nothing is left over. Returning
// G_SOURCE_REMOVE ends the stream and closes its connection.
gboolean WriteSome(gpointer data) {
    auto* stream = static_cast<Stream*>(data);
    if (stream->pending.empty() && stream->sent < RecitationServer::ByteCap())
        stream->pending = stream->next();
    // Nothing to send has two meanings. Below the cap the source has gone silent, and the
    // connection is kept open so that the client goes on waiting; at the cap the stream is over.
    if (stream->pending.empty())
        return stream->sent < RecitationServer::ByteCap() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
    GOutputStream* out = g_io_stream_get_output_stream(stream->connection);
    GError* error = nullptr;
    const gssize written = g_pollable_output_stream_write_nonblocking(
        G_POLLABLE_OUTPUT_STREAM(out), stream->pending.data(), stream->pending.size(), nullptr, &error);
    if (written < 0) {
        // A full socket buffer is no failure: the piece stays pending and is tried again on the
        // next tick.
        const bool full = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK);
        g_error_free(error);
        return full ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;  // else the client has gone
    }
    // A write may take only part of the piece: if 1000 of 1600 bytes go out, the other 600 lead
    // the next tick. The cap is tested only between pieces, so the total can pass it by less than
    // one piece.
    stream->pending.erase(0, static_cast<std::size_t>(written));
    stream->sent += static_cast<std::uint64_t>(written);
    return G_SOURCE_CONTINUE;
}

// Takes the connection over and puts the head in as the first pending piece, so it goes out before
// anything next() returns. The timer owns the Stream and runs on the server's context, which keeps
// every write on the server's thread.
void StartStream(State& state, SoupServerMessage* message, const std::string& head,
                 std::function<std::string()> next, guint intervalMs) {
    auto* stream = new Stream;
    stream->connection = soup_server_message_steal_connection(message);
    stream->pending = head;
    stream->next = std::move(next);
    GSource* timer = g_timeout_source_new(intervalMs);
    g_source_set_callback(timer, &WriteSome, stream, [](gpointer p) { delete static_cast<Stream*>(p); });
    g_source_attach(timer, state.context);
    g_source_unref(timer);
}

// length is a complete header line without its line end, so a caller can announce either a
// Content-Length or a chunked body.
std::string Head(const std::string& length) {
    return "HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\n" + length + "\r\nConnection: close\r\n\r\n";
}

std::string Gzip(const std::string& bytes) {
    GZlibCompressor* compressor = g_zlib_compressor_new(G_ZLIB_COMPRESSOR_FORMAT_GZIP, 9);
    // Never larger than the input and a little framing, whatever the input is.
    std::string packed(bytes.size() + bytes.size() / 1000 + 1024, '\0');
    gsize read = 0;
    gsize written = 0;
    // One call is enough: the whole input is given as the last of it, and the buffer has room for
    // the worst case. The string is then cut to the bytes written.
    g_converter_convert(G_CONVERTER(compressor), bytes.data(), bytes.size(), packed.data(), packed.size(),
                        G_CONVERTER_INPUT_AT_END, &read, &written, nullptr);
    g_object_unref(compressor);
    packed.resize(written);
    return packed;
}

// Builds the answers that are wrong in size or pace, and Packed, which is an honest gzip body.
// Called without the mutex, on a copy of the rule.
void Hostile(State& state, SoupServerMessage* message, const State::Rule& rule) {
    const std::string& tone = state.body;
    // Fills up to ByteCap with zero bytes. The input must not be longer than the cap, since the
    // unsigned subtraction would wrap.
    const auto pad = [](const std::string& bytes) {
        return bytes + std::string(RecitationServer::ByteCap() - bytes.size(), '\0');
    };
    switch (rule.answer) {
        case Answer::EndlessChunked: {
            char size[32];
            // A chunk is its size in hexadecimal, a line end, the data and another line end: 1600
            // bytes are headed "640". The closing chunk of size zero is not sent, so the body
            // never ends properly.
            g_snprintf(size, sizeof size, "%zx\r\n", tone.size());
            const std::string chunk = size + tone + "\r\n";
            StartStream(
                state, message, Head("Transfer-Encoding: chunked"), [chunk] { return chunk; }, 1);
            return;
        }
        case Answer::Oversized:
            Serve(message, pad(HeadedTone()));
            return;
        case Answer::GzipBomb:
        case Answer::Packed: {
            soup_server_message_set_status(message, SOUP_STATUS_OK, nullptr);
            soup_message_headers_append(soup_server_message_get_response_headers(message), "Content-Encoding",
                                        "gzip");
            // The long run of zeros packs very small, so the bomb is a short transfer that unpacks
            // to ByteCap bytes. Packed unpacks to exactly the tone.
            const std::string packed = Gzip(rule.answer == Answer::Packed ? tone : pad(tone));
            soup_server_message_set_response(message, "audio/mpeg", SOUP_MEMORY_COPY, packed.data(),
                                             packed.size());
            return;
        }
        case Answer::HugeLength:
            // Announces 10 GiB and backs it with repeated tones until the cap, so a client that
            // ignores the header still gets data to judge.
            StartStream(
                state, message, Head("Content-Length: 10737418240"), [tone] { return tone; }, 1);
            return;
        case Answer::Drip: {
            // The position sits behind a shared pointer because the lambda cannot change its own
            // captures, and copies of it must go on from the same place.
            auto at = std::make_shared<std::size_t>(0);
            StartStream(
                state, message, Head("Content-Length: " + std::to_string(tone.size())),
                [tone, at] { return *at < tone.size() ? std::string(1, tone[(*at)++]) : std::string(); },
                static_cast<guint>(rule.delayMs));
            return;
        }
        case Answer::Stall: {
            auto once = std::make_shared<bool>(false);
            StartStream(
                state, message, Head("Content-Length: " + std::to_string(tone.size())),
                [tone, once] { return std::exchange(*once, true) ? std::string() : tone.substr(0, 100); }, 1);
            return;
        }
        default:
            return;
    }
}

// Runs on the server's thread for each request. The mutex is held only to count and to copy the
// rule, so a test can change rules while an answer is being made.
void Handle(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer data) {
    auto* state = static_cast<State*>(data);
    std::string name(path);
    // Keeps what follows the last slash: "/reciter/112001.mp3" becomes "112001.mp3", the key that
    // rules and counts use.
    name = name.substr(name.rfind('/') + 1);
    State::Rule rule;
    {
        const std::lock_guard lock(state->mutex);
        // Counted before the answer is chosen, so requests that fail or find nothing are counted
        // too.
        ++state->requests[name];
        auto found = state->rules.find(name);
        if (found != state->rules.end()) {
            rule = found->second;
            // Counts down in the stored rule, not in the copy. With times 2 the stored value goes
            // to 1, then 0, and both requests fail; the third makes it -1 and is served.
            if (rule.answer == Answer::Fail && --found->second.times < 0) rule.answer = Answer::Serve;
        }
    }
    // Ten characters are six and ".mp3", as in "112001.mp3"; any other name is not found, whatever
    // its rule says.
    const bool recording = name.size() == 10 && name.ends_with(".mp3");
    if (!recording || rule.answer == Answer::NotFound) {
        soup_server_message_set_status(message, SOUP_STATUS_NOT_FOUND, nullptr);
        return;
    }
    switch (rule.answer) {
        case Answer::Serve:
            Serve(message, state->body);
            return;
        case Answer::Fail:
            soup_server_message_set_status(message, SOUP_STATUS_SERVICE_UNAVAILABLE, nullptr);
            return;
        case Answer::CutShort:
            CutShort(message, state->body);
            return;
        case Answer::Slow: {
            // Pausing keeps libsoup from sending the unfinished response when this handler
            // returns; the timer fills it in and unpauses it.
            soup_server_message_pause(message);
            GSource* timer = g_timeout_source_new(static_cast<guint>(rule.delayMs));
            struct Later {
                SoupServerMessage* message;
                State* state;
            };
            g_source_set_callback(
                timer,
                [](gpointer p) -> gboolean {
                    auto* later = static_cast<Later*>(p);
                    Serve(later->message, later->state->body);
                    soup_server_message_unpause(later->message);
                    return G_SOURCE_REMOVE;
                },
                new Later{SOUP_SERVER_MESSAGE(g_object_ref(message)), state},
                [](gpointer p) {
                    auto* later = static_cast<Later*>(p);
                    g_object_unref(later->message);
                    delete later;
                });
            g_source_attach(timer, state->context);
            g_source_unref(timer);
            return;
        }
        case Answer::Hold:
            soup_server_message_pause(message);
            // A multimap, since a client that gives up and asks again leaves several held requests
            // under one name.
            state->held.emplace(name, SOUP_SERVER_MESSAGE(g_object_ref(message)));
            return;
        case Answer::NotFound:
            return;
        case Answer::EndlessChunked:
        case Answer::Oversized:
        case Answer::GzipBomb:
        case Answer::HugeLength:
        case Answer::Drip:
        case Answer::Stall:
        case Answer::Packed:
            Hostile(*state, message, rule);
            return;
    }
}

// Requests still held when the server ends are closed unanswered with their
// connections.
void ForgetHeld(State& state) {
    for (const auto& [name, message] : state.held) g_object_unref(message);
    state.held.clear();
}

}  // namespace

// Starts the thread and waits until it listens or has failed; a failure is thrown here, in the
// caller's thread.
RecitationServer::RecitationServer(std::string body) : state_(std::make_shared<State>()) {
    state_->body = std::move(body);
    state_->context = g_main_context_new();
    state_->loop = g_main_loop_new(state_->context, FALSE);
    thread_ = std::thread([state = state_] {
        // Must come before the server listens: libsoup attaches its sources to the thread's
        // default context, and this makes that the one the loop runs.
        g_main_context_push_thread_default(state->context);
        SoupServer* server = soup_server_new(nullptr, nullptr);
        soup_server_add_handler(server, nullptr, &Handle, state.get(), nullptr);
        GError* error = nullptr;
        // Loopback only: the tests reach nothing beyond this machine.
        if (!soup_server_listen_local(server, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &error)) {
            const std::lock_guard lock(state->mutex);
            state->failure = error->message;
            g_error_free(error);
        } else {
            GSList* uris = soup_server_get_uris(server);
            const std::lock_guard lock(state->mutex);
            // Port 0 lets the system pick a free port, so the real one is read back from the
            // address the server listens on.
            state->port = g_uri_get_port(static_cast<GUri*>(uris->data));
            g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
        }
        state->ready.notify_all();
        if (state->failure.empty()) g_main_loop_run(state->loop);
        ForgetHeld(*state);
        soup_server_disconnect(server);
        g_object_unref(server);
        g_main_context_pop_thread_default(state->context);
    });
    std::unique_lock lock(state_->mutex);
    // The condition is checked before waiting, so a thread that was ready early is not missed.
    state_->ready.wait(lock, [&] { return state_->port != 0 || !state_->failure.empty(); });
    if (!state_->failure.empty()) {
        lock.unlock();
        // The thread is joined before throwing, because destroying a std::thread that is still
        // joinable ends the program.
        thread_.join();
        throw std::runtime_error("the test server cannot listen: " + state_->failure);
    }
    base_ = "http://127.0.0.1:" + std::to_string(state_->port) + "/reciter/";
}

RecitationServer::~RecitationServer() {
    // Quit from the server's own loop, so that a quit before the loop runs is not lost.
    g_main_context_invoke(
        state_->context,
        [](gpointer loop) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
        },
        state_->loop);
    // The thread uses the loop and the context up to its last steps, so they are released only
    // after it has ended.
    thread_.join();
    g_main_loop_unref(state_->loop);
    g_main_context_unref(state_->context);
}

// Replaces the whole rule, its countdown included, from the next request on. Requests already held
// stay held until Release.
void RecitationServer::SetAnswer(const std::string& name, Answer answer, int times, int delayMs) {
    const std::lock_guard lock(state_->mutex);
    state_->rules[name] = {answer, times, delayMs};
}

// Serves the name from now on and answers what is held. The rule changes first: in the other
// order, a request arriving between the two steps would be held with nothing left to release it.
void RecitationServer::Release(const std::string& name) {
    {
        const std::lock_guard lock(state_->mutex);
        state_->rules[name] = {Answer::Serve, 0, 0};
    }
    // The held requests are answered from the server's own loop.
    struct Held {
        State* state;
        std::string name;
    };
    g_main_context_invoke_full(
        state_->context, G_PRIORITY_DEFAULT,
        [](gpointer p) -> gboolean {
            auto* held = static_cast<Held*>(p);
            State& state = *held->state;
            const auto [first, last] = state.held.equal_range(held->name);
            for (auto it = first; it != last; ++it) {
                // The response must be filled in before unpausing, which lets libsoup send it. The
                // reference taken by Hold is then given back, and the entries are erased after the
                // loop.
                Serve(it->second, state.body);
                soup_server_message_unpause(it->second);
                g_object_unref(it->second);
            }
            state.held.erase(first, last);
            return G_SOURCE_REMOVE;
        },
        new Held{state_.get(), name}, [](gpointer p) { delete static_cast<Held*>(p); });
}

// A name that was not asked for gives 0 and gets no entry of its own.
int RecitationServer::Requests(const std::string& name) const {
    const std::lock_guard lock(state_->mutex);
    const auto found = state_->requests.find(name);
    return found == state_->requests.end() ? 0 : found->second;
}

// Sums over all names, those answered as not found included, so a test can show that nothing else
// was requested.
int RecitationServer::TotalRequests() const {
    const std::lock_guard lock(state_->mutex);
    int total = 0;
    for (const auto& [name, count] : state_->requests) total += count;
    return total;
}

}  // namespace velmora::test
