// SPDX-License-Identifier: GPL-3.0-or-later
// Downloads from a server the test runs on a loopback port: real HTTP, real
// files on disk, real MP3s checked by GStreamer.
#include "download/recitation_download.h"

#include <glib.h>
#include <gtest/gtest.h>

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
        audioDir_ = (folder_ / "Audio").string() + "/";
        server_.emplace(test::ServedTone());
    }

    DownloadRequest Request(int first, int last) const {
        return {audioDir_, "Test reciter", server_->BaseAddress() + "SSSAAA.mp3", first, last};
    }

    // Runs the main loop until the download ends, or fails the test after a while.
    DownloadOutcome Run(RecitationDownload& download,
                        const std::function<void(RecitationDownload&, const DownloadProgress&)>& watch = {}) {
        std::optional<DownloadOutcome> outcome;
        download.onFinished = [&](const DownloadOutcome& o) { outcome = o; };
        if (watch) download.onProgress = [&](const DownloadProgress& p) { watch(download, p); };
        download.Start();
        const gint64 until = g_get_monotonic_time() + 30 * G_USEC_PER_SEC;
        while (!outcome && g_get_monotonic_time() < until) g_main_context_iteration(nullptr, TRUE);
        EXPECT_TRUE(outcome) << "the download did not end";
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

    bool HoldsNote(const std::string& folder) const {
        return fs::exists(fs::path(audioDir_) / folder / kUnfinishedDownloadNote);
    }

    static bool HoldsParts(const fs::path& dir) {
        if (!fs::exists(dir)) return false;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().filename().string().ends_with(".part")) return true;
        }
        return false;
    }

    fs::path folder_;
    std::string audioDir_;
    std::optional<test::RecitationServer> server_;
};

TEST_F(DownloadTest, WholeRangeArrivesUnderItsOwnNamesAndIsOfferedAsAReciter) {
    RecitationDownload download(Request(112, 114), {.parallel = 3, .attempts = 3, .firstPauseMs = 50});
    DownloadProgress last;
    const DownloadOutcome outcome =
        Run(download, [&](RecitationDownload&, const DownloadProgress& p) { last = p; });
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_TRUE(outcome.problems.empty());
    EXPECT_EQ(outcome.filesDone, 15u);
    EXPECT_EQ(outcome.filesTotal, 15u);
    for (int surah = 112; surah <= 114; ++surah) {
        for (int ayah = 1; ayah <= (surah == 112 ? 4 : surah == 113 ? 5 : 6); ++ayah) {
            EXPECT_EQ(fs::file_size(Recording(surah, ayah)), test::ServedTone().size())
                << surah << ":" << ayah;
            EXPECT_EQ(server_->Requests(RecordingFileName(surah, ayah, "mp3")), 1);
        }
    }
    EXPECT_EQ(server_->TotalRequests(), 15);
    EXPECT_FALSE(HoldsParts(folder_ / "Audio" / "Test reciter"));
    EXPECT_EQ(last.bytesDone, 15 * test::ServedTone().size());
    // A range without surah 1 that has been gone through is offered as it is.
    EXPECT_FALSE(HoldsNote("Test reciter"));
    EXPECT_EQ(ScanAudioFolder(audioDir_).reciters, std::vector<std::string>{"Test reciter"});
    // A recording that arrived plays in the real decoder.
    EXPECT_GT(test::DecodedBytesAt44100Stereo(Recording(114, 6)), 0u);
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
    EXPECT_EQ(outcome.filesDone, 2u);  // 112001 after its retries, and 112004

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
    EXPECT_EQ(outcome.filesDone, 4u);
    for (int ayah = 1; ayah <= 4; ++ayah) EXPECT_TRUE(fs::exists(Recording(112, ayah)));
}

TEST_F(DownloadTest, CancelKeepsWhatArrivedAndAnUnwritableFolderIsNamed) {
    server_->SetAnswer("112002.mp3", Answer::Slow, 1, 5000);
    RecitationDownload download(Request(112, 112), {.parallel = 1, .attempts = 3, .firstPauseMs = 50});
    bool notedWhileRunning = false;
    const DownloadOutcome outcome = Run(download, [&](RecitationDownload& d, const DownloadProgress& p) {
        notedWhileRunning = HoldsNote("Test reciter");
        if (p.filesDone == 1) d.Cancel();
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
    std::ofstream(folder_ / "NotAFolder") << "x";
    RecitationDownload blocked(
        {(folder_ / "NotAFolder").string() + "/", "R", server_->BaseAddress() + "SSSAAA.mp3", 1, 1});
    const DownloadOutcome refused = Run(blocked);
    EXPECT_TRUE(refused.stopped);
    ASSERT_EQ(refused.problems.size(), 1u);
    EXPECT_EQ(refused.problems[0].kind, DownloadProblem::Kind::NotWritable);
    EXPECT_NE(refused.problems[0].file.find("NotAFolder"), std::string::npos);
    EXPECT_EQ(server_->Requests("001001.mp3"), 0);
}

TEST_F(DownloadTest, AnUnreachableServerStopsTheDownloadAsNoNetwork) {
    // A loopback port nobody listens on: the server is stopped first.
    const std::string address = server_->BaseAddress() + "SSSAAA.mp3";
    server_.reset();
    RecitationDownload download({audioDir_, "R", address, 112, 112},
                                {.parallel = 2, .attempts = 2, .firstPauseMs = 20});
    const DownloadOutcome outcome = Run(download);
    EXPECT_TRUE(outcome.stopped);
    ASSERT_FALSE(outcome.problems.empty());
    EXPECT_EQ(outcome.problems[0].kind, DownloadProblem::Kind::NoNetwork);
    EXPECT_FALSE(HoldsParts(folder_ / "Audio" / "R"));
    EXPECT_TRUE(HoldsNote("R"));
    EXPECT_TRUE(ScanAudioFolder(audioDir_).reciters.empty());
}

}  // namespace
}  // namespace velmora
