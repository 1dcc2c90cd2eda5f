// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/work_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/temp_folder.h"
#include "translation/user_files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Checks which folder the program works in and how a person's own folder is filled with links to
// what is shipped. The plain tests compare the choice and the path lookup with expected paths. The
// fixture builds a small shipped tree in a temporary folder; its tests change that tree or the
// person's own, run the preparation and then look at the disk. The preparation answers with one
// line for each problem, so an empty answer means success, and Joined makes those lines one string
// that a failed comparison prints in full.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

TEST(ChooseWorkFolderTest, ReadyToRunFolderIsKeptAndAnyOtherGoesToThePerUserFolder) {
    const test::TempFolder temp;
    // ChooseWorkFolder is given the parent, "data", and has to add the "velmora" part itself.
    const std::string data = temp.Path("data");
    const std::string perUser = temp.Path("data/velmora");
    temp.MakeFolder("app/Language");
    temp.MakeFolder("home");
    temp.MakeFolder("partial/Audio");
    temp.MakeFolder("partial/Translation");
    // A plain file called Language must not qualify a folder: the entry has to be a folder too.
    temp.Write("file/Language", "not a folder");
    temp.MakeFolder("data/velmora/Language");
    struct Case {
        std::string current;
        std::string folder;
        bool perUser;
    };
    // Only "app" has a Language folder and is not the per-user folder, so it alone is kept.
    // "partial" has the other two folders and still loses, and "gone" is never made. The last case
    // has a trailing slash, yet must be recognised as the per-user folder and come back without
    // the slash.
    const std::vector<Case> cases = {
        {temp.Path("app"), temp.Path("app"), false},
        {temp.Path("home"), perUser, true},
        {temp.Path("partial"), perUser, true},
        {temp.Path("file"), perUser, true},
        {temp.Path("gone"), perUser, true},
        // Its own Language folder would keep it, but its links still need keeping up.
        {perUser, perUser, true},
        {temp.Path("data/velmora/"), perUser, true},
    };
    for (const Case& c : cases) {
        const WorkFolderChoice choice = ChooseWorkFolder(c.current, data);
        EXPECT_EQ(choice.folder, c.folder) << c.current;
        EXPECT_EQ(choice.perUser, c.perUser) << c.current;
    }
}

TEST(SharedDataFolderTest, IsFoundFromTheProgramsOwnFolder) {
    // The relative path starts from the folder that holds the program, not from the program file:
    // /usr/bin and ../share/velmora give /usr/share/velmora. The ".." must be resolved, since the
    // results are compared as written.
    EXPECT_EQ(SharedDataFolder("/usr/bin/velmora", "../share/velmora"), "/usr/share/velmora");
    EXPECT_EQ(SharedDataFolder("/tmp/stage/usr/local/bin/velmora", "../share/velmora"),
              "/tmp/stage/usr/local/share/velmora");
}

class PerUserFolderTest : public ::testing::Test {
protected:
    // The expected sets in the tests come from these codes, so a change here has to be followed
    // there. No Audio folder is shipped, so the one the tests look for can only come from the
    // preparation.
    PerUserFolderTest() {
        for (const char* code : {"en", "fr", "tr", "ur"}) Ship("Language", code);
        for (const char* code : {"en", "id"}) Ship("Translation", code);
    }

    // The file makes the code's folder exist, and its text names the code, so reading it through a
    // link tells which shipped folder the link reached.
    void Ship(const std::string& kind, const std::string& code) const {
        temp_.Write("share/" + kind + "/" + code + "/shipped.txt", "shipped " + code);
    }

    std::vector<std::string> Prepare() const { return PreparePerUserFolder(Mine(""), temp_.Path("share")); }

    std::string Mine(const std::string& relative) const {
        return temp_.Path("home/.local/share/velmora/" + relative);
    }

    // The folders the language and translation readers see.
    std::set<std::string> Seen(const std::string& kind) const {
        // The set makes the order of the listing irrelevant. A link that leads nowhere is not
        // listed, so such links need a check of their own.
        const std::vector<std::string> names = ListSubfolders(Mine(kind));
        return {names.begin(), names.end()};
    }

    bool LinksToShipped(const std::string& relative) const {
        const fs::path link = Mine(relative);
        // read_symlink throws on anything that is not a link, so is_symlink has to come first. The
        // stored target is compared, not the place it resolves to, so a link into another
        // installation does not pass.
        return fs::is_symlink(link) && fs::read_symlink(link) == fs::path(temp_.Path("share/" + relative));
    }

    const test::TempFolder temp_;
};

TEST_F(PerUserFolderTest, FirstStartMakesTheFoldersAndLinksWhatIsShipped) {
    // Nothing under home exists yet, so the parent folders have to be made as well.
    EXPECT_EQ(Joined(Prepare()), "");
    EXPECT_TRUE(fs::is_directory(Mine("Audio")));
    EXPECT_EQ(Seen("Language"), (std::set<std::string>{"en", "fr", "tr", "ur"}));
    EXPECT_EQ(Seen("Translation"), (std::set<std::string>{"en", "id"}));
    for (const char* shipped : {"Language/en", "Language/ur", "Translation/id"}) {
        EXPECT_TRUE(LinksToShipped(shipped)) << shipped;
    }
    EXPECT_EQ(temp_.Read("home/.local/share/velmora/Translation/id/shipped.txt"), "shipped id");
    // A second start finds everything in place and changes nothing.
    EXPECT_EQ(Joined(Prepare()), "");
    EXPECT_EQ(Seen("Language"), (std::set<std::string>{"en", "fr", "tr", "ur"}));
}

TEST_F(PerUserFolderTest, ThePersonsOwnOfTheSameNameWins) {
    temp_.Write("home/.local/share/velmora/Language/fr/lang.txt", "mine");
    temp_.Write("home/.local/share/velmora/Language/ur", "a file of mine");
    temp_.Write("elsewhere/tr/lang.txt", "linked by me");
    // Making a link does not make its parent folder; Language is already there because of the
    // files written above.
    fs::create_directory_symlink(temp_.Path("elsewhere/tr"), Mine("Language/tr"));
    temp_.Write("home/.local/share/velmora/Translation/de/properties.txt", "mine");

    // Finding the person's own entry under a shipped name is not a problem to report.
    EXPECT_EQ(Joined(Prepare()), "");
    EXPECT_TRUE(LinksToShipped("Language/en"));
    EXPECT_FALSE(fs::is_symlink(Mine("Language/fr")));
    EXPECT_EQ(temp_.Read("home/.local/share/velmora/Language/fr/lang.txt"), "mine");
    EXPECT_EQ(temp_.Read("home/.local/share/velmora/Language/ur"), "a file of mine");
    EXPECT_EQ(fs::read_symlink(Mine("Language/tr")), fs::path(temp_.Path("elsewhere/tr")));
    EXPECT_EQ(Seen("Translation"), (std::set<std::string>{"de", "en", "id"}));
}

TEST_F(PerUserFolderTest, AnUpdateAddsAndTakesAwayShippedLinksOnly) {
    // The steps below remove and replace links from this first run, so the test stops here if it
    // failed.
    ASSERT_EQ(Joined(Prepare()), "");
    // Links of the person's own that lead nowhere are theirs to keep.
    fs::create_directory_symlink(temp_.Path("nowhere/xx"), Mine("Language/xx"));
    // A link left by an installation in another place is made again to this one.
    fs::remove(Mine("Language/tr"));
    // This link and xx both lead nowhere, but tr is shipped and xx is not: the first must be aimed
    // at the present share folder, the second left alone.
    fs::create_directory_symlink(temp_.Path("old/share/Language/tr"), Mine("Language/tr"));
    // The links made by the first run now dangle, and the next run has to take them away.
    fs::remove_all(temp_.Path("share/Translation/id"));
    fs::remove_all(temp_.Path("share/Language/ur"));
    Ship("Language", "de");

    EXPECT_EQ(Joined(Prepare()), "");
    EXPECT_EQ(Seen("Language"), (std::set<std::string>{"de", "en", "fr", "tr"}));
    EXPECT_EQ(Seen("Translation"), (std::set<std::string>{"en"}));
    EXPECT_TRUE(LinksToShipped("Language/tr"));
    // fs::exists on the path would follow the link and call a dangling one missing; symlink_status
    // looks at the link itself, so a leftover is noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Mine("Language/ur"))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Mine("Translation/id"))));
    EXPECT_TRUE(fs::is_symlink(Mine("Language/xx")));
}

TEST_F(PerUserFolderTest, NothingShippedLeavesTheFoldersEmpty) {
    // Neither a shipped folder that is gone nor, further down, an empty path for it counts as a
    // problem.
    fs::remove_all(temp_.Path("share"));
    EXPECT_EQ(Joined(Prepare()), "");
    EXPECT_EQ(Seen("Language"), std::set<std::string>{});
    EXPECT_TRUE(fs::is_directory(Mine("Translation")));
    EXPECT_EQ(Joined(PreparePerUserFolder(Mine(""), "")), "");
}

TEST_F(PerUserFolderTest, WhatCannotBeMadeIsToldAndTheRestIsDone) {
    // Four languages are shipped, but the blocked Language folder must give one line in all, not
    // one for each language.
    temp_.Write("home/.local/share/velmora/Language", "in the way");
    const std::vector<std::string> problems = Prepare();
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_NE(problems[0].find(Mine("Language")), std::string::npos) << problems[0];
    EXPECT_EQ(temp_.Read("home/.local/share/velmora/Language"), "in the way");
    EXPECT_TRUE(fs::is_directory(Mine("Audio")));
    EXPECT_EQ(Seen("Translation"), (std::set<std::string>{"en", "id"}));

    // With a file as its parent the per-user folder cannot be made at all; that gives a single
    // line naming it, without further lines for its subfolders.
    temp_.Write("blocked", "a file where the folder would go");
    const std::vector<std::string> blocked = PreparePerUserFolder(temp_.Path("blocked/velmora"), "");
    ASSERT_EQ(blocked.size(), 1u) << Joined(blocked);
    EXPECT_NE(blocked[0].find(temp_.Path("blocked/velmora")), std::string::npos) << blocked[0];
}

}  // namespace
}  // namespace velmora
