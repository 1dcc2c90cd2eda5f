// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/neighbours.h"

#include "corpus/reference_tables.h"

namespace velmora {
namespace {

// Adds a step to a page or ayah number and gives nothing when the sum leaves the range from 1 to
// the last.
constexpr int kPageCount = 604;

}  // namespace

std::optional<int> NeighbourPage(int page, int step) {
    const int next = page + step;
    if (next < 1 || next > kPageCount) return std::nullopt;
    return next;
}

std::optional<int> NeighbourAyah(int ayahIndex, bool basmalaMarked, int step) {
    // With index 8 and the basmala marked, step 1 gives 8 but step -1 gives 7.
    const int next = basmalaMarked && step > 0 ? ayahIndex : ayahIndex + step;
    if (next < 1 || next > kAyahCount) return std::nullopt;
    return next;
}

}  // namespace velmora
