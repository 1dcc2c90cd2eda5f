// SPDX-License-Identifier: GPL-3.0-or-later
// What this process holds and has used, read from the system: for the tests
// that look for leaks and the benchmarks that report resources.
#pragma once

namespace velmora::test {

int OpenFileDescriptors();
int Threads();
// Resident memory in KiB; -1 when it cannot be read.
long ResidentKilobytes();
// CPU time of all threads, user and system, in seconds.
double CpuSeconds();

}  // namespace velmora::test
