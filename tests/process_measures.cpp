// SPDX-License-Identifier: GPL-3.0-or-later
#include "process_measures.h"

#include <glib.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace velmora::test {
namespace {

// Measures the running process through Linux's /proc and getrusage, counting folder entries for
// descriptors and threads and scanning the status text for memory.
int CountEntries(const char* folder) {
    GDir* dir = g_dir_open(folder, 0, nullptr);
    if (dir == nullptr) return -1;
    int count = 0;
    while (g_dir_read_name(dir) != nullptr) ++count;
    g_dir_close(dir);
    return count;
}

}  // namespace

int OpenFileDescriptors() {
    // The count includes the descriptor that reading this folder itself holds open, so compare two
    // readings.
    return CountEntries("/proc/self/fd");
}

int Threads() {
    return CountEntries("/proc/self/task");
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Skips the six characters of the label; strtol passes over the blanks and stops at the
        // unit.
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace velmora::test
