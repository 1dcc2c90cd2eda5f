// SPDX-License-Identifier: GPL-3.0-or-later
#include "worker_pool.h"

#include <glib.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <future>
#include <memory>
#include <thread>

namespace velmora::render {
namespace {

// Starts each command as a child process with a pipe on its output, then gives each started child
// a thread that empties the pipe and reaps the child. The calling thread waits for those threads
// against one common deadline, kills the children still at work when it passes, and then rewrites
// the results of the ones it stopped. A pid of 0 marks a command that did not start, which gets no
// thread. Each thread writes to its own result alone, so no lock is needed.
struct Started {
    GPid pid = 0;
    int out = -1;
};

// Reads everything the worker writes, then reaps it. Runs on a thread of its
// own that only reads and waits: no drawing happens in this process.
void Collect(Started started, WorkerResult& result) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(started.out, buffer, sizeof buffer);
        if (n > 0) {
            result.output.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(started.out);
    int status = 0;
    // Comes after the pipe has been emptied: a child blocked on a full pipe could not exit, and
    // waiting for it first would hang.
    while (waitpid(started.pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.finished = true;
    if (WIFEXITED(status)) {
        result.exitStatus = WEXITSTATUS(status);
        if (result.exitStatus != 0) result.fault = "ended with status " + std::to_string(result.exitStatus);
    } else {
        result.exitStatus = -1;
        result.fault = WIFSIGNALED(status) ? std::string("ended by signal ") + g_strsignal(WTERMSIG(status))
                                           : std::string("ended abnormally");
    }
}

}  // namespace

std::vector<WorkerResult> RunWorkers(const std::vector<std::vector<std::string>>& commands,
                                     std::chrono::milliseconds limit) {
    // Sized once and not grown later, because the threads hold references to its elements.
    std::vector<WorkerResult> results(commands.size());
    std::vector<Started> started(commands.size());
    for (size_t i = 0; i < commands.size(); ++i) {
        std::vector<char*> argv;
        for (const std::string& arg : commands[i]) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        GError* error = nullptr;
        // The closing null counts too, so fewer than 2 entries means an empty command. The child
        // is left unreaped by GLib so that Collect can fetch its exit status with waitpid.
        if (argv.size() < 2 ||
            !g_spawn_async_with_pipes(
                nullptr, argv.data(), nullptr,
                static_cast<GSpawnFlags>(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_SEARCH_PATH), nullptr, nullptr,
                &started[i].pid, nullptr, &started[i].out, nullptr, &error)) {
            results[i].fault = error ? error->message : "no command";
            if (error) g_error_free(error);
            started[i].pid = 0;
        }
    }
    std::vector<std::future<void>> done(commands.size());
    for (size_t i = 0; i < commands.size(); ++i) {
        if (started[i].pid == 0) continue;
        WorkerResult& result = results[i];
        done[i] = std::async(std::launch::async, Collect, started[i], std::ref(result));
    }
    // One moment for all workers, not a fresh limit for each: with 1000 ms, a first worker that
    // takes 900 leaves 100 for the second.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::vector<bool> stopped(done.size(), false);
    for (size_t i = 0; i < done.size(); ++i) {
        if (!done[i].valid() || done[i].wait_until(deadline) == std::future_status::ready) continue;
        // Past the limit: every worker still at work is stopped, so that the
        // readers see their pipes close and the pool returns.
        for (size_t k = i; k < done.size(); ++k) {
            if (done[k].valid() && done[k].wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                kill(started[k].pid, SIGKILL);
                stopped[k] = true;
            }
        }
        break;
    }
    for (size_t i = 0; i < done.size(); ++i) {
        if (!done[i].valid()) continue;
        // Collect sets finished and fault itself, so the values for a stopped worker may be
        // written only once its thread is done.
        done[i].wait();
        if (stopped[i]) {
            results[i].finished = false;
            results[i].fault = "still running after " + std::to_string(limit.count()) + " ms; stopped";
        }
    }
    return results;
}

std::string ThisProgram() {
    const std::unique_ptr<char, decltype(&g_free)> path(g_file_read_link("/proc/self/exe", nullptr), g_free);
    return path ? path.get() : std::string();
}

int ProcessorCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    // Reached when the affinity call fails. hardware_concurrency may return 0, hence the floor of
    // 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace velmora::render
