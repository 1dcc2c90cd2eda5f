// SPDX-License-Identifier: GPL-3.0-or-later
// What a worker process hands back for each page it drew, as bytes on its
// standard output: the page's positions, breaches and figures, and its GIF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "render_report.h"

namespace velmora::render {

// One page's record.
std::string PageRecord(int page, const PageResult& result);

struct PageRecordRead {
    int page = 0;
    PageResult result;
};

// The records of a worker's output, in order. Throws std::runtime_error
// naming the first record that is cut short or malformed.
std::vector<PageRecordRead> ReadPageRecords(std::string_view output);

}  // namespace velmora::render
