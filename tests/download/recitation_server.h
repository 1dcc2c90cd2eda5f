// SPDX-License-Identifier: GPL-3.0-or-later
// A recitation server on a loopback port, run by the test itself on a thread
// of its own: it serves one tone MP3 for every SSSAAA.mp3 asked for and can be
// told to answer a file slowly or only when released, fail it a few times, cut
// it short or not have it, or answer it as a hostile server would. Whatever
// the answer, the server sends at most ByteCap() bytes for one request and
// stops with its own end, so no test can fill the disk or wait for ever.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace velmora::test {

// The bytes of a short tone MP3, made once: what the tests' server serves.
std::string ServedTone();
// The same tone with a header stating its length.
std::string HeadedTone();

class RecitationServer {
public:
    enum class Answer {
        Serve,
        NotFound,
        CutShort,
        Fail,
        Slow,
        Hold,
        EndlessChunked,  // the recording again and again, chunked, with no length
        Oversized,       // HeadedTone() padded with zeros to ByteCap(), its length announced
        GzipBomb,        // the recording and ByteCap() zeros, packed with gzip
        HugeLength,      // announces 10 GB, then sends the recording again and again
        Drip,            // announces the recording, then sends a byte every delayMs
        Stall,           // announces the recording, sends its first bytes and then nothing
        Packed,          // the recording packed with gzip, as a server may send any file
    };
    static constexpr std::uint64_t ByteCap() { return 4 * 1024 * 1024; }

    // body: the bytes served for every recording.
    explicit RecitationServer(std::string body);
    ~RecitationServer();

    // "http://127.0.0.1:PORT/reciter/", a base address for the catalogue.
    std::string BaseAddress() const { return base_; }

    // How the server answers file name ("SSSAAA.mp3"); Fail answers 503 the
    // given number of times and then serves, Slow waits delayMs before serving,
    // Hold keeps each request open until Release(name) or the server's end.
    void SetAnswer(const std::string& name, Answer answer, int times = 1, int delayMs = 0);
    // Serves the held requests for file name, and every later one.
    void Release(const std::string& name);
    // Requests made for file name so far.
    int Requests(const std::string& name) const;
    int TotalRequests() const;

    struct State;

private:
    std::shared_ptr<State> state_;
    std::thread thread_;
    std::string base_;
};

}  // namespace velmora::test
