// SPDX-License-Identifier: GPL-3.0-or-later
// Runs programs side by side, each in a process of its own, and gathers
// what each writes on its standard output. The page renderer draws its pages
// in such workers: each has its own fonts and its own font caches, so no two
// drawing threads ever share Cairo's scaled-font locks.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace velmora::render {

struct WorkerResult {
    std::string output;     // all it wrote on its standard output
    bool finished = false;  // it ended of itself within the time allowed
    int exitStatus = -1;    // its exit code when it finished, -1 when killed by a signal
    std::string fault;      // why it could not be started, or how it ended badly; empty when it exited 0
};

// Starts one process per command line (argv[0] found on PATH when it has no
// slash), all at once, and waits for all of them. A worker still running
// after `limit` is killed and reported unfinished, as are all the others still
// running then: a pool never waits longer than the limit.
std::vector<WorkerResult> RunWorkers(const std::vector<std::vector<std::string>>& commands,
                                     std::chrono::milliseconds limit);

// The path of the running program, for workers that are this program again.
std::string ThisProgram();

// How many workers make use of the machine: one per processor this process may run on.
int ProcessorCount();

}  // namespace velmora::render
