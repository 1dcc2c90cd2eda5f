// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: the help, the version, and the place to open
// at, read before any window is made.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmora {

// Where a start opens: an ayah, or the first ayah of a page.
struct StartPlace {
    int surah = 0;  // with ayah; 0 when a page is given
    int ayah = 0;
    int page = 0;  // 0 when an ayah is given

    bool operator==(const StartPlace&) const = default;
};

struct CommandLine {
    enum class Action { Open, Help, Version, Refuse };
    Action action = Action::Open;
    std::optional<StartPlace> place;  // with Open
    std::string problem;              // with Refuse: what was wrong, in one line
};

// Reads the arguments after the program's name; the toolkit's own options are
// taken out before.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// The usage and the options, as --help prints them.
std::string CommandLineHelp();

// The program's name and version, as --version prints them.
std::string VersionText();

}  // namespace velmora
