// SPDX-License-Identifier: GPL-3.0-or-later
#include "user_files.h"

#include <glib.h>

#include <memory>

namespace velmora {
namespace {

struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};

struct DirClose {
    void operator()(GDir* dir) const { g_dir_close(dir); }
};

std::string ReasonOf(const GError& error) {
    if (error.domain == G_FILE_ERROR) {
        switch (error.code) {
            case G_FILE_ERROR_NOENT:
                return "it does not exist";
            case G_FILE_ERROR_ACCES:
            case G_FILE_ERROR_PERM:
                return "permission denied";
            case G_FILE_ERROR_ISDIR:
                return "it is a folder";
            default:
                break;
        }
    }
    return error.message;
}

}  // namespace

Outcome<std::string> ReadWholeFile(const std::string& path) {
    // Reading a folder fails late and with a vague reason on some systems.
    if (g_file_test(path.c_str(), G_FILE_TEST_IS_DIR)) return Outcome<std::string>::Failure("it is a folder");
    gchar* data = nullptr;
    gsize length = 0;
    GError* rawError = nullptr;
    if (!g_file_get_contents(path.c_str(), &data, &length, &rawError)) {
        const std::unique_ptr<GError, ErrorFree> error(rawError);
        return Outcome<std::string>::Failure(ReasonOf(*error));
    }
    const std::unique_ptr<gchar, decltype(&g_free)> owned(data, &g_free);
    return Outcome<std::string>::Success(std::string(data, length));
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') path += '/';
    path.append(name);
    return path;
}

std::vector<std::string> ListSubfolders(const std::string& folder) {
    std::vector<std::string> names;
    const std::unique_ptr<GDir, DirClose> dir(g_dir_open(folder.c_str(), 0, nullptr));
    if (!dir) return names;
    // g_dir_read_name never returns "." or "..".
    while (const gchar* name = g_dir_read_name(dir.get())) {
        if (name[0] == '.') continue;
        if (g_file_test(JoinPath(folder, name).c_str(), G_FILE_TEST_IS_DIR)) names.emplace_back(name);
    }
    return names;
}

}  // namespace velmora
