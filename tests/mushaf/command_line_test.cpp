// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/command_line.h"

#include <glib.h>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, OptionsAndPlaces) {
    struct Case {
        std::vector<std::string> arguments;
        Action action;
        std::optional<StartPlace> place;
    };
    // A place holds either a surah and ayah with page 0, or a page with surah and ayah 0, so 2:255
    // is {2, 255, 0} and page 50 is {0, 0, 50}. A request for help wins over a place given before
    // it, and the place is then dropped.
    const Case cases[] = {
        {{}, Action::Open, std::nullopt},
        {{"2:255"}, Action::Open, StartPlace{2, 255, 0}},
        {{"1:1"}, Action::Open, StartPlace{1, 1, 0}},
        {{"114:6"}, Action::Open, StartPlace{114, 6, 0}},
        {{"--page", "50"}, Action::Open, StartPlace{0, 0, 50}},
        {{"--page=604"}, Action::Open, StartPlace{0, 0, 604}},
        {{"--page=1"}, Action::Open, StartPlace{0, 0, 1}},
        {{"--", "3:7"}, Action::Open, StartPlace{3, 7, 0}},
        {{"--help"}, Action::Help, std::nullopt},
        {{"-h"}, Action::Help, std::nullopt},
        {{"2:255", "--help"}, Action::Help, std::nullopt},
        {{"--version"}, Action::Version, std::nullopt},
    };
    for (const Case& c : cases) {
        // The printed arguments label each failure, as the cases have no names of their own.
        const std::string name = ::testing::PrintToString(c.arguments);
        const CommandLine line = ReadCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action) << name;
        EXPECT_EQ(line.place, c.place) << name;
        EXPECT_EQ(line.problem, "") << name;
    }
}

TEST(CommandLine, BadArgumentsAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> arguments;
        const char* named;  // a part of the reason that points at the fault
    };
    // The numbers lie just outside their ranges: pages 0 and 605, surahs 0 and 115, and ayah 8 of
    // a surah that has 7. For 2, 2: and :255 the reason must contain the sample 2:255, which the
    // argument itself does not. A space after the colon is refused, not skipped.
    const Case cases[] = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"-x"}, "-x"},
        {{"--page"}, "--page"},
        {{"--page", "0"}, "1 to 604"},
        {{"--page", "605"}, "1 to 604"},
        {{"--page", "fifty"}, "fifty"},
        {{"--page", "50", "2:255"}, "not both"},
        {{"2"}, "2:255"},
        {{"2:"}, "2:255"},
        {{":255"}, "2:255"},
        {{"2:255:1"}, "2:255:1"},
        {{"0:1"}, "1 to 114"},
        {{"115:1"}, "1 to 114"},
        {{"1:8"}, "it has 7"},
        {{"2:0"}, "no ayah 0"},
        {{"2:-1"}, "no ayah -1"},
        {{"1:1", "2:2"}, "2:2"},
        {{"2: 255"}, "2: 255"},
    };
    for (const Case& c : cases) {
        const std::string name = ::testing::PrintToString(c.arguments);
        const CommandLine line = ReadCommandLine(c.arguments);
        EXPECT_EQ(line.action, Action::Refuse) << name;
        EXPECT_EQ(line.place, std::nullopt) << name;
        EXPECT_NE(line.problem.find(c.named), std::string::npos) << name << ": " << line.problem;
        // The reason has to fit on one line, so a newline anywhere in it fails the case.
        EXPECT_EQ(line.problem.find('\n'), std::string::npos) << name;
    }
}

TEST(CommandLine, TheHelpNamesEveryOptionAndTheVersionTheProgram) {
    const std::string help = CommandLineHelp();
    for (const char* part : {"velmora", "[SURAH:AYAH]", "--help", "--version", "--page=PAGE", "2:255"})
        EXPECT_NE(help.find(part), std::string::npos) << part << " in\n" << help;
    // The pattern is anchored at both ends, so the name must be followed by two or three numbers
    // with dots between them and no further words.
    EXPECT_TRUE(g_regex_match_simple("^Velmora [0-9]+\\.[0-9]+(\\.[0-9]+)?$", VersionText().c_str(),
                                     GRegexCompileFlags{}, GRegexMatchFlags{}))
        << VersionText();
}

}  // namespace
}  // namespace velmora
