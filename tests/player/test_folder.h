// SPDX-License-Identifier: GPL-3.0-or-later
// A working folder for each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace velmora::test {

// A folder of the running test's own, named after it and emptied, under the working directory.
inline std::filesystem::path FreshTestFolder() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    const std::filesystem::path folder = std::filesystem::absolute(name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace velmora::test
