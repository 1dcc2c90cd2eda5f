// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_font_place.h"

#include <glib.h>

#include <filesystem>
#include <memory>

#include "common/work_folder.h"

namespace velmora {

// Locates a font by search order: PageFontFile lists the candidate folders and FirstFontFile
// returns the first match, or an empty string.
std::string FirstFontFile(const std::vector<std::string>& folders, std::string_view fileName) {
    for (const std::string& folder : folders) {
        // An empty folder would leave the bare file name, which would be looked up in the current
        // directory.
        if (folder.empty()) continue;
        const std::string path = (std::filesystem::path(folder) / std::string(fileName)).string();
        if (g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR)) return path;
    }
    return {};
}

std::string PageFontFile() {
    std::string besideProgram;
    const std::unique_ptr<char, decltype(&g_free)> program(g_file_read_link("/proc/self/exe", nullptr),
                                                           g_free);
    // If the link cannot be read, besideProgram stays empty and the search passes over it.
    if (program) besideProgram = (std::filesystem::path(program.get()).parent_path() / "fonts").string();
    return FirstFontFile(
        {besideProgram, InstalledDataFolder(VELMORA_FONTS_FROM_PROGRAM), VELMORA_APP_FONTS_DIR},
        VELMORA_PAGE_FONT_NAME);
}

}  // namespace velmora
