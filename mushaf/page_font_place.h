// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program finds the page font it draws pages at other sizes with:
// the font file the pictures were set in, shipped unmodified beside it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The first of `folders` (in order, empty ones skipped) that holds a regular
// file `fileName`, as that file's path; empty when none does.
std::string FirstFontFile(const std::vector<std::string>& folders, std::string_view fileName);

// The page font of this build: in the fonts folder beside the program, in
// the installed share/velmora/fonts, or in the build's ready-to-run folder;
// empty when it is in none of them.
std::string PageFontFile();

}  // namespace velmora
