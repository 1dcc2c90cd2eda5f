// SPDX-License-Identifier: GPL-3.0-or-later
// A temporary folder of a test's own, with helpers to fill it.
#pragma once

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace velmora::test {

class TempFolder {
public:
    TempFolder() {
        GError* error = nullptr;
        gchar* made = g_dir_make_tmp("velmora-test-XXXXXX", &error);
        if (!made) {
            ADD_FAILURE() << error->message;
            g_error_free(error);
            return;
        }
        path_ = made;
        g_free(made);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path, ending with "/" as the program's folder paths do.
    std::string Dir() const { return path_.string() + "/"; }
    std::string Path(const std::string& relative) const { return (path_ / relative).string(); }

    // Writes bytes to the relative path, making the folders on the way.
    void Write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << bytes;
        ASSERT_TRUE(out.good()) << file;
    }

    void MakeFolder(const std::string& relative) const {
        std::filesystem::create_directories(path_ / relative);
    }

    std::string Read(const std::string& relative) const {
        std::ifstream in(path_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path path_;
};

}  // namespace velmora::test
