// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmarks/page_read_watch.h"

#include <algorithm>

namespace velmora {

// Shown starts a clock for a new page, Due reports that page once after 20 seconds, and WaitFrom
// tells how long to wait before asking Due.
void PageReadWatch::Shown(int page, double now) {
    if (page == page_) return;
    page_ = page;
    since_ = now;
    counted_ = false;
}

std::optional<int> PageReadWatch::Due(double now) {
    if (page_ < 1 || counted_ || now - since_ < kPageReadSeconds) return std::nullopt;
    counted_ = true;
    return page_;
}

std::optional<double> PageReadWatch::WaitFrom(double now) const {
    if (page_ < 1 || counted_) return std::nullopt;
    // Shown at 100 and asked at 105 gives 15; asked at 130 gives 0.
    return std::max(0.0, since_ + kPageReadSeconds - now);
}

}  // namespace velmora
