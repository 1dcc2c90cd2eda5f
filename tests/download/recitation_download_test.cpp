// SPDX-License-Identifier: GPL-3.0-or-later
// Downloads from a server the test runs on a loopback port: real HTTP, real
// files on disk, real MP3s checked by GStreamer.
#include "download/recitation_download.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "../player/recordings.h"
#include "../player/test_folder.h"
#include "download/download_plan.h"
#include "player/reciters.h"
#include "recitation_server.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Answer = test::RecitationServer::Answer;

class DownloadTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = test::FreshTestFolder();
        // The slash at the end is needed because folder and file names are added straight onto
        // this text.
        audioDir_ = (folder_ / "Audio").string() + "/";
        server_.emplace(test::ServedTone());
    }

    DownloadRequest Request(int first, int last) const {
        return {audioDir_, "Test reciter", server_->BaseAddress() + "SSSAAA.mp3", first, last, std::nullopt};
    }

    // Runs the main loop until the download ends, or fails the test after a while.
    DownloadOutcome Run(RecitationDownload& download,
                        const std::function<void(RecitationDownload&, const DownloadProgress&)>& watch = {}) {
        // Stays empty until onFinished is called, which is what ends the loop below.
        std::optional<DownloadOutcome> outcome;
        download.onFinished = [&](const DownloadOutcome& o) { outcome = o; };
        // The watcher is called while the loop turns, so a test can pause or cancel from inside
        // it, in the middle of the download.
        if (watch) download.onProgress = [&](const DownloadProgress& p) { watch(download, p); };
        download.Start();
        const gint64 until = g_get_monotonic_time() + 30 * G_USEC_PER_SEC;
        while (!outcome && g_get_monotonic_time() < until) g_main_context_iteration(nullptr, TRUE);
        EXPECT_TRUE(outcome) << "the download did not end";
        // Without an outcome a default one is returned, so the caller's own checks still run
        // instead of an empty optional being read.
        return outcome.value_or(DownloadOutcome{});
    }

    // Runs the main loop until done() holds or a while has passed. What only the
    // server's thread sees wakes nothing here, so a short timer wakes the loop.
    static bool RunUntil(const std::function<bool()>& done) {
        const guint tick = g_timeout_add(
            5, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
        const gint64 until = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
        while (!done() && g_get_monotonic_time() < until) g_main_context_iteration(nullptr, TRUE);
        g_source_remove(tick);
        return done();
    }

    fs::path Recording(int surah, int ayah) const {
        return fs::path(RecordingPath(audioDir_, "Test reciter", surah, ayah, "mp3"));
    }

    // The note marks a folder whose download has not been gone through to its end. In the tests
    // below, a folder that holds it and lacks surah 1 is not offered as a reciter.
    bool HoldsNote(const std::string& folder) const {
        return fs::exists(fs::path(audioDir_) / folder / kUnfinishedDownloadNote);
    }

    static bool HoldsParts(const fs::path& dir) {
        // Iterating over a folder that does not exist would throw, so a missing folder counts as
        // holding no parts.
        if (!fs::exists(dir)) return false;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().filename().string().ends_with(".part")) return true;
        }
        return false;
    }

    fs::path folder_;
    std::string audioDir_;
    // Optional, so that SetUp can start it late and a test can shut it down before its own end.
    std::optional<test::RecitationServer> server_;
};

TEST_F(DownloadTest, WholeRangeArrivesUnderItsOwnNamesAndIsOfferedAsAReciter) {
    RecitationDownload download(Request(112, 114), {.parallel = 3, .attempts = 3, .firstPauseMs = 50});
    DownloadProgress last;
    const DownloadOutcome outcome =
        Run(download, [&](RecitationDownload&, const DownloadProgress& p) { last = p; });
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_TRUE(outcome.problems.empty());
    // The fifteen ayahs and the basmala, 001001, that the range leaves out.
    EXPECT_EQ(outcome.filesDone, 16u);
    EXPECT_EQ(outcome.filesTotal, 16u);
    for (int surah = 112; surah <= 114; ++surah) {
        for (int ayah = 1; ayah <= (surah == 112 ? 4 : surah == 113 ? 5 : 6); ++ayah) {
            EXPECT_EQ(fs::file_size(Recording(surah, ayah)), test::ServedTone().size())
                << surah << ":" << ayah;
            EXPECT_EQ(server_->Requests(RecordingFileName(surah, ayah, "mp3")), 1);
        }
    }
    EXPECT_EQ(server_->Requests("001001.mp3"), 1);
    EXPECT_EQ(server_->TotalRequests(), 16);
    EXPECT_FALSE(HoldsParts(folder_ / "Audio" / "Test reciter"));
    EXPECT_EQ(last.bytesDone, 16 * test::ServedTone().size());
    // A range without surah 1 that has been gone through is offered as it is.
    EXPECT_FALSE(HoldsNote("Test reciter"));
    EXPECT_EQ(ScanAudioFolder(audioDir_).reciters, std::vector<std::string>{"Test reciter"});
    // A recording that arrived plays in the real decoder.
    EXPECT_GT(test::DecodedBytesAt44100Stereo(Recording(114, 6)), 0u);
}

// A per-ayah collection has no basmala files; the player sounds 001001 in
// their place, so a range that needs a basmala fetches it, and only once.
TEST_F(DownloadTest, ARangeThatNeedsTheBasmalaFetchesItOnce) {
    struct Case {
        int first;
        int last;
        int basmalaRequests;
        std::size_t files;  // counted in the progress, the basmala included
    };
    const std::initializer_list<Case> cases{
        {112, 113, 1, 1 + 4 + 5},
        {9, 9, 0, 129},  // At-Tawbah opens without one
        {1, 1, 1, 7},    // the first ayah of the range itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + "-" + std::to_string(c.last));
        server_.emplace(test::ServedTone());
        const std::string folder = "Reciter " + std::to_string(c.first);
        RecitationDownload download(
            {audioDir_, folder, server_->BaseAddress() + "SSSAAA.mp3", c.first, c.last, std::nullopt},
            {.parallel = 3, .attempts = 2, .firstPauseMs = 20});
        std::size_t mostTotal = 0;
        const DownloadOutcome outcome = Run(download, [&](RecitationDownload&, const DownloadProgress& p) {
            mostTotal = std::max(mostTotal, p.filesTotal);
        });
        EXPECT_TRUE(outcome.problems.empty());
        EXPECT_EQ(outcome.filesDone, c.files);
        EXPECT_EQ(outcome.filesTotal, c.files);
        EXPECT_EQ(mostTotal, c.files);
        EXPECT_EQ(server_->Requests("001001.mp3"), c.basmalaRequests);
        EXPECT_EQ(server_->TotalRequests(), static_cast<int>(c.files));
        EXPECT_EQ(fs::exists(RecordingPath(audioDir_, folder, 1, 1, "mp3")), c.basmalaRequests > 0);
        // Gone through: offered, though the basmala alone is not all of surah 1.
        EXPECT_FALSE(HoldsNote(folder));
        EXPECT_FALSE(FolderBeingFilled(audioDir_ + folder));
    }
    // Taken up again with the basmala there: it is not fetched a second time.
    server_.emplace(test::ServedTone());
    RecitationDownload again(
        {audioDir_, "Reciter 112", server_->BaseAddress() + "SSSAAA.mp3", 114, 114, std::nullopt},
        {.parallel = 3, .attempts = 2, .firstPauseMs = 20});
    const DownloadOutcome outcome = Run(again);
    EXPECT_EQ(outcome.filesTotal, 6u);
    EXPECT_EQ(server_->Requests("001001.mp3"), 0);
    EXPECT_EQ(ScanAudioFolder(audioDir_).reciters.size(), 3u);
}

TEST_F(DownloadTest, ResumesWithoutFetchingCompleteFilesAgain) {
    {
        // Held files hold the download up; it is stopped (as by closing the
        // program) once some files are complete.
        for (int ayah = 3; ayah <= 5; ++ayah)
            server_->SetAnswer(RecordingFileName(113, ayah, "mp3"), Answer::Hold);
        RecitationDownload download(Request(113, 113), {.parallel = 1, .attempts = 3, .firstPauseMs = 50});
        std::optional<DownloadOutcome> outcome;
        download.onFinished = [&](const DownloadOutcome& o) { outcome = o; };
        download.Start();
        ASSERT_TRUE(RunUntil([&] { return fs::exists(Recording(113, 2)); }));
        // Let the third request reach the server before the stop.
        EXPECT_TRUE(RunUntil([&] { return server_->Requests("113003.mp3") > 0; }));
        EXPECT_FALSE(outcome);
    }  // destroyed mid-download
    EXPECT_FALSE(fs::exists(Recording(113, 3)));
    EXPECT_FALSE(HoldsParts(folder_ / "Audio" / "Test reciter"));
    EXPECT_TRUE(ScanAudioFolder(audioDir_).reciters.empty()) << "left unfinished";

    for (int ayah = 3; ayah <= 5; ++ayah) server_->Release(RecordingFileName(113, ayah, "mp3"));
    RecitationDownload again(Request(113, 113), {.parallel = 2, .attempts = 3, .firstPauseMs = 50});
    const DownloadOutcome outcome = Run(again);
    EXPECT_TRUE(outcome.problems.empty());
    EXPECT_EQ(outcome.filesDone, 5u);
    EXPECT_EQ(server_->Requests("001001.mp3"), 1) << "the basmala, by the first run alone";
    EXPECT_EQ(server_->Requests("113001.mp3"), 1);
    EXPECT_EQ(server_->Requests("113002.mp3"), 1);
    EXPECT_EQ(server_->Requests("113003.mp3"), 2);  // stopped once, fetched whole the second time
    for (int ayah = 1; ayah <= 5; ++ayah) EXPECT_TRUE(fs::exists(Recording(113, ayah))) << ayah;
    EXPECT_EQ(ScanAudioFolder(audioDir_).reciters, std::vector<std::string>{"Test reciter"});
}

TEST_F(DownloadTest, FailuresAreRetriedCutShortFilesNeverKeptAndMissingOnesNamed) {
    server_->SetAnswer("112001.mp3", Answer::Fail, 2);   // 503 twice, then served
    server_->SetAnswer("112002.mp3", Answer::CutShort);  // always half a file
    server_->SetAnswer("112003.mp3", Answer::NotFound);
    RecitationDownload download(Request(112, 112), {.parallel = 2, .attempts = 3, .firstPauseMs = 50});
    const DownloadOutcome outcome = Run(download);
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_FALSE(outcome.stopped);
    EXPECT_EQ(outcome.filesDone, 3u);  // 001001, 112001 after its retries, and 112004

    EXPECT_TRUE(fs::exists(Recording(112, 1)));
    EXPECT_EQ(server_->Requests("112001.mp3"), 3);
    EXPECT_FALSE(fs::exists(Recording(112, 2)));
    EXPECT_EQ(server_->Requests("112002.mp3"), 3);  // tried as often as allowed
    EXPECT_FALSE(fs::exists(Recording(112, 3)));
    EXPECT_EQ(server_->Requests("112003.mp3"), 1);  // not there is not asked again
    EXPECT_TRUE(fs::exists(Recording(112, 4)));
    EXPECT_FALSE(HoldsParts(folder_ / "Audio" / "Test reciter"));
    EXPECT_FALSE(HoldsNote("Test reciter")) << "gone through, though some files are missing";

    ASSERT_EQ(outcome.problems.size(), 2u);
    std::map<std::string, DownloadProblem::Kind> named;
    for (const DownloadProblem& p : outcome.problems) named[p.file] = p.kind;
    EXPECT_EQ(named.at("112002.mp3"), DownloadProblem::Kind::CutShort);
    EXPECT_EQ(named.at("112003.mp3"), DownloadProblem::Kind::NotFound);
    EXPECT_EQ(FillIn(ProblemText(DownloadProblem::Kind::NotFound), "112003.mp3"),
              "Not found at the address: 112003.mp3");
}

TEST_F(DownloadTest, PauseStopsTransfersAndResumeFinishes) {
    for (int ayah = 1; ayah <= 4; ++ayah)
        server_->SetAnswer(RecordingFileName(112, ayah, "mp3"), Answer::Slow, 1, 300);
    RecitationDownload download(Request(112, 112), {.parallel = 2, .attempts = 3, .firstPauseMs = 50});
    bool paused = false;
    const DownloadOutcome outcome = Run(download, [&](RecitationDownload& d, const DownloadProgress& p) {
        if (paused || p.filesDone < 1) return;
        paused = true;
        d.Pause();
        EXPECT_TRUE(d.Paused());
        g_timeout_add(
            200,
            [](gpointer data) -> gboolean {
                static_cast<RecitationDownload*>(data)->Resume();
                return G_SOURCE_REMOVE;
            },
            &d);
    });
    EXPECT_TRUE(paused);
    EXPECT_TRUE(outcome.problems.empty());
    EXPECT_EQ(outcome.filesDone, 1u + 4u);
    for (int ayah = 1; ayah <= 4; ++ayah) EXPECT_TRUE(fs::exists(Recording(112, ayah)));
}

TEST_F(DownloadTest, CancelKeepsWhatArrivedAndAnUnwritableFolderIsNamed) {
    server_->SetAnswer("112002.mp3", Answer::Slow, 1, 5000);
    RecitationDownload download(Request(112, 112), {.parallel = 1, .attempts = 3, .firstPauseMs = 50});
    bool notedWhileRunning = false;
    const DownloadOutcome outcome = Run(download, [&](RecitationDownload& d, const DownloadProgress& p) {
        notedWhileRunning = HoldsNote("Test reciter");
        if (p.filesDone == 2) d.Cancel();  // the basmala and 112001
    });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_TRUE(notedWhileRunning);
    EXPECT_TRUE(fs::exists(Recording(112, 1)));
    EXPECT_FALSE(fs::exists(Recording(112, 2)));
    EXPECT_FALSE(HoldsParts(folder_ / "Audio" / "Test reciter"));
    // Left unfinished without surah 1: not offered until the download is taken up again.
    EXPECT_TRUE(HoldsNote("Test reciter"));
    EXPECT_TRUE(ScanAudioFolder(audioDir_).reciters.empty());

    // A file where the Audio folder should be.
    const int requestsBefore = server_->TotalRequests();
    std::ofstream(folder_ / "NotAFolder") << "x";
    RecitationDownload blocked({(folder_ / "NotAFolder").string() + "/", "R",
                                server_->BaseAddress() + "SSSAAA.mp3", 1, 1, std::nullopt});
    const DownloadOutcome refused = Run(blocked);
    EXPECT_TRUE(refused.stopped);
    ASSERT_EQ(refused.problems.size(), 1u);
    EXPECT_EQ(refused.problems[0].kind, DownloadProblem::Kind::NotWritable);
    EXPECT_NE(refused.problems[0].file.find("NotAFolder"), std::string::npos);
    EXPECT_EQ(server_->Requests("001001.mp3"), 1) << "by the first download alone";
    EXPECT_EQ(server_->TotalRequests(), requestsBefore);
}

TEST_F(DownloadTest, AnUnreachableServerStopsTheDownloadAsNoNetwork) {
    // A loopback port nobody listens on: the server is stopped first.
    const std::string address = server_->BaseAddress() + "SSSAAA.mp3";
    server_.reset();
    RecitationDownload download({audioDir_, "R", address, 112, 112, std::nullopt},
                                {.parallel = 2, .attempts = 2, .firstPauseMs = 20});
    const DownloadOutcome outcome = Run(download);
    EXPECT_TRUE(outcome.stopped);
    ASSERT_FALSE(outcome.problems.empty());
    EXPECT_EQ(outcome.problems[0].kind, DownloadProblem::Kind::NoNetwork);
    EXPECT_FALSE(HoldsParts(folder_ / "Audio" / "R"));
    EXPECT_TRUE(HoldsNote("R"));
    EXPECT_TRUE(ScanAudioFolder(audioDir_).reciters.empty());
}

// Each hostile answer is given to one file of four; the others arrive. Small
// limits keep every case to a fraction of a second and a fraction of the
// server's cap.
TEST_F(DownloadTest, NoServerMakesAFileOversizedFillTheDiskOrRunForEver) {
    using Kind = DownloadProblem::Kind;
    constexpr TransferLimits kTight{
        .maxFileBytes = 256 * 1024, .stallMs = 300, .rateWindowMs = 600, .minBytesPerWindow = 4 * 1024};
    struct Case {
        Answer answer;
        int delayMs;
        TransferLimits limits;
        Kind kind;
        const char* why;  // a part of the problem's detail
    };
    const std::initializer_list<Case> cases{
        {Answer::EndlessChunked, 0, kTight, Kind::NotRecording, "more than"},
        {Answer::GzipBomb, 0, kTight, Kind::NotRecording, "more than"},
        {Answer::HugeLength, 0, kTight, Kind::NotRecording, "announced"},
        // Within the limit, but far larger than the length its frames state.
        {Answer::Oversized, 0, {}, Kind::NotRecording, "larger than its length"},
        {Answer::Drip, 50, kTight, Kind::CutShort, "bytes in"},
        {Answer::Stall, 0, kTight, Kind::CutShort, "nothing arrived"},
        {Answer::Hold, 0, kTight, Kind::CutShort, "nothing arrived"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        const std::string folder = "Reciter " + std::to_string(static_cast<int>(c.answer));
        server_->SetAnswer("112002.mp3", c.answer, 1, c.delayMs);
        RecitationDownload download(
            {audioDir_, folder, server_->BaseAddress() + "SSSAAA.mp3", 112, 112, std::nullopt},
            {.parallel = 2, .attempts = 2, .firstPauseMs = 20}, c.limits);
        // What lies on the disk in the folder, looked at every few milliseconds.
        const fs::path dir = fs::path(audioDir_) / folder;
        std::uint64_t mostOnDisk = 0;
        std::function<void()> measure = [&] {
            std::uint64_t total = 0;
            std::error_code ignored;
            for (const auto& entry : fs::directory_iterator(dir, ignored))
                total += entry.is_regular_file(ignored) ? entry.file_size(ignored) : 0;
            mostOnDisk = std::max(mostOnDisk, total);
        };
        const guint sampler = g_timeout_add(
            2,
            [](gpointer data) -> gboolean {
                (*static_cast<std::function<void()>*>(data))();
                return G_SOURCE_CONTINUE;
            },
            &measure);
        const gint64 started = g_get_monotonic_time();
        const DownloadOutcome outcome = Run(download);
        const double seconds = static_cast<double>(g_get_monotonic_time() - started) / G_USEC_PER_SEC;
        g_source_remove(sampler);

        EXPECT_LT(seconds, 10.0);
        EXPECT_FALSE(outcome.stopped);
        EXPECT_EQ(outcome.filesDone, 4u);  // the basmala and three of surah 112
        EXPECT_FALSE(fs::exists(RecordingPath(audioDir_, folder, 112, 2, "mp3")));
        EXPECT_FALSE(HoldsParts(dir));
        EXPECT_EQ(server_->Requests("112002.mp3"), 2) << "retried, then reported";
        // The other files and at most one file at its limit: nothing past it reaches the disk.
        EXPECT_LE(mostOnDisk, 4 * test::ServedTone().size() + c.limits.maxFileBytes);
        EXPECT_EQ(outcome.problems.size(), 1u);
        for (const DownloadProblem& problem : outcome.problems) {
            EXPECT_EQ(problem.kind, c.kind);
            EXPECT_EQ(problem.file, "112002.mp3");
            EXPECT_NE(problem.detail.find(c.why), std::string::npos) << problem.detail;
        }
        server_->SetAnswer("112002.mp3", Answer::Serve);
        // The held requests end with the server: a fresh one for each case.
        server_.emplace(test::ServedTone());
    }
}

TEST_F(DownloadTest, APackedRecordingIsKeptAsItUnpacks) {
    server_->SetAnswer("112001.mp3", Answer::Packed);
    RecitationDownload download(Request(112, 112), {.parallel = 2, .attempts = 2, .firstPauseMs = 20});
    const DownloadOutcome outcome = Run(download);
    EXPECT_TRUE(outcome.problems.empty());
    ASSERT_TRUE(fs::exists(Recording(112, 1)));
    EXPECT_EQ(fs::file_size(Recording(112, 1)), test::ServedTone().size());
}

TEST_F(DownloadTest, ARangeThatCannotFitInTheFreeSpaceIsRefusedBeforeAnyRequest) {
    DownloadRequest request = Request(112, 112);
    request.expectedBytes = std::uint64_t{1} << 60;
    RecitationDownload download(request, {.parallel = 2, .attempts = 2, .firstPauseMs = 20});
    const DownloadOutcome outcome = Run(download);
    EXPECT_TRUE(outcome.stopped);
    ASSERT_EQ(outcome.problems.size(), 1u);
    EXPECT_EQ(outcome.problems[0].kind, DownloadProblem::Kind::DiskFull);
    EXPECT_NE(outcome.problems[0].detail.find("free"), std::string::npos);
    EXPECT_EQ(server_->TotalRequests(), 0);

    // A size that fits goes ahead.
    request.expectedBytes = 4 * test::ServedTone().size();
    RecitationDownload fits(request, {.parallel = 2, .attempts = 2, .firstPauseMs = 20});
    EXPECT_TRUE(Run(fits).problems.empty());
    EXPECT_TRUE(fs::exists(Recording(112, 4)));
}

}  // namespace
}  // namespace velmora
