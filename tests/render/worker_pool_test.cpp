// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/worker_pool.h"

#include <gtest/gtest.h>

#include <chrono>

namespace velmora::render {
namespace {

using namespace std::chrono_literals;

// Wraps a script as a command for RunWorkers, which takes a list of commands and a time limit and
// returns one result for each, in the same order. The tests run small scripts that end well, fail,
// die by a signal or hang, and one program that doesn't exist, and check that one worker's trouble
// stays in its own result.
std::vector<std::string> Shell(const std::string& script) {
    return {"/bin/sh", "-c", script};
}

// Each worker's output, its end and its fault, for workers that end well,
// badly, or not at all.
TEST(WorkerPool, GathersEachWorkersOutputAndStopsOnesThatHang) {
    // 300000 bytes are more than a Linux pipe holds by default, so that worker can finish only if
    // its output is read while it runs. A worker killed by a signal has finished but has no exit
    // status, hence -1. The last script uses exec so that sleep takes the place of the shell, and
    // stopping the worker leaves no child behind that holds the output open.
    const struct {
        const char* script;
        bool finished;
        int exitStatus;
        std::string output;
        bool faulty;
    } cases[] = {
        {"printf 'one\\ntwo'", true, 0, "one\ntwo", false},
        {"head -c 300000 /dev/zero", true, 0, std::string(300000, '\0'), false},
        {"echo partial; exit 3", true, 3, "partial\n", true},
        {"kill -SEGV $$", true, -1, "", true},
        {"echo started; exec sleep 60", false, -1, "started\n", true},
    };
    std::vector<std::vector<std::string>> commands;
    for (const auto& c : cases) commands.push_back(Shell(c.script));
    const auto start = std::chrono::steady_clock::now();
    const std::vector<WorkerResult> results = RunWorkers(commands, 2s);
    // The hanging worker would sleep for 60 seconds and the limit is 2, so 20 leaves room for a
    // slow machine and still proves that it was stopped.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s) << "a hanging worker holds up the pool";
    ASSERT_EQ(results.size(), std::size(cases));
    for (size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].finished, cases[i].finished) << cases[i].script;
        EXPECT_EQ(results[i].exitStatus, cases[i].exitStatus) << cases[i].script;
        EXPECT_EQ(results[i].output, cases[i].output) << cases[i].script;
        // An exit status other than 0 is a fault even though the worker finished; what it had
        // printed until then is kept.
        EXPECT_EQ(!results[i].fault.empty(), cases[i].faulty) << cases[i].script << ": " << results[i].fault;
    }
}

TEST(WorkerPool, ReportsAProgramThatCannotBeStarted) {
    // The program that can't be started comes first, to show that the worker after it still runs.
    const std::vector<WorkerResult> results =
        RunWorkers({{"/nonexistent/velmora-worker"}, Shell("echo fine")}, 10s);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[0].finished);
    EXPECT_FALSE(results[0].fault.empty());
    EXPECT_EQ(results[1].output, "fine\n");
    EXPECT_TRUE(results[1].fault.empty());
}

TEST(WorkerPool, KnowsThisProgramAndTheProcessors) {
    // This depends on the name of the test program, so renaming that target means changing the
    // text here.
    EXPECT_NE(ThisProgram().find("render_tests"), std::string::npos) << ThisProgram();
    EXPECT_GE(ProcessorCount(), 1);
}

}  // namespace
}  // namespace velmora::render
