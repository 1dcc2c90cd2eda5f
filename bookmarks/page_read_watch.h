// SPDX-License-Identifier: GPL-3.0-or-later
// When a page counts as read for the reading history: when it stayed shown
// for kPageReadSeconds without another page taking its place, or when an
// ayah on it was recited to its end. Leafing past a page does not read it.
// Each page is counted once while it stays shown; shown again later, it may
// count again (the store keeps it once a day).
#pragma once

#include <optional>

namespace velmora {

class PageReadWatch {
public:
    static constexpr double kPageReadSeconds = 20;

    // Page `page` is shown from `now` (seconds on any steady clock). The
    // same page again changes nothing.
    void Shown(int page, double now);
    // The shown page, once, when it has now stayed long enough.
    std::optional<int> Due(double now);
    // Seconds from `now` until the shown page is due; none when it has counted.
    std::optional<double> WaitFrom(double now) const;

private:
    int page_ = 0;
    double since_ = 0;
    bool counted_ = false;
};

}  // namespace velmora
