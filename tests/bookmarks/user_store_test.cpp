// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmarks/user_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <tuple>

#include "tests/temp_folder.h"
#include "translation/text_lookup.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Exercises UserStore against real SQLite files in temporary folders: bookmarks, notes, positions,
// word marks, pages read and the plan, then schema upgrades, damaged files, kills, a full disk,
// missing permissions and JSON export and import. The usual path is to change a store, let it go
// out of scope so the database closes, then open the same path again and compare what the new run
// reads. Table-driven tests give a fresh folder to each case, so rows cannot leak between them.
// Raw sqlite3 connections are used where a test needs a state or an answer that does not come
// through UserStore itself.
constexpr const char* kDay = "2027-01-03T17:20:00Z";
constexpr const char* kLaterDay = "2027-02-01T08:00:00Z";

// Reads in binary so that the bytes compare exactly. A file that does not exist gives an empty
// string, not an error, so a comparison against expected bytes also notices a missing file.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Opens a store where nothing should go wrong: a message from Open fails the test but still hands
// back the store. The streamed front() is evaluated only when the expectation fails, which is when
// the list has an element to show.
UserStore OpenQuietly(const std::string& path) {
    std::vector<StoreMessage> messages;
    UserStore store = UserStore::Open(path, messages);
    EXPECT_TRUE(messages.empty()) << messages.front().text;
    return store;
}

// Keeps the order of the list it is given, so comparing the result checks the sorting as well as
// the membership.
std::vector<int> Ayahs(const std::vector<Bookmark>& bookmarks) {
    std::vector<int> ayahs;
    for (const Bookmark& bookmark : bookmarks) ayahs.push_back(bookmark.ayahIndex);
    return ayahs;
}

// What a store holds after a few changes, as the person would see it.
struct OperationCase {
    // Shown through SCOPED_TRACE, so a failure inside the shared loop names the case it came from.
    const char* what;
    // Runs on a store that has just been created. An ASSERT inside it returns from the lambda
    // only, so the comparisons in the loop still run after a failed change.
    std::function<void(UserStore&)> change;
    // In the order the store must return them. The loop also looks up each of these singly through
    // BookmarkAt.
    std::vector<Bookmark> bookmarks;
    std::vector<std::string> tags;
    std::vector<Note> notes;  // compared without their dates
    std::vector<Position> positions;
};

// What a store reports before any mark is followed: both positions exist from the start, without
// an ayah, and the first is in use.
const std::vector<Position> kFreshPositions = {{"Reading", std::nullopt, true},
                                               {"Memorising", std::nullopt, false}};

TEST(UserStore, OperationsGiveTheirStoredResults) {
    // Mixes right-to-left text, combining marks, multi-byte punctuation and a line break, any of
    // which a careless conversion or a trim would alter.
    const std::string arabicNote = "تدبّر: ﴿اللَّهُ لَا إِلَٰهَ إِلَّا هُوَ﴾ — and an English line\nsecond line";
    // At 200,000 bytes it is larger than any SQLite page can be, so the text has to be stored over
    // several pages and joined again when read.
    const std::string longNote(200000, 'x');
    const std::vector<OperationCase> cases = {
        {"a bookmark keeps its name, its tags trimmed, sorted and without repeats or blanks",
         [](UserStore& s) {
             // A change returns a StoreFailure that tests false on success, hence ASSERT_FALSE.
             // Trimming turns the four tags into "daily", "memorise", "daily" and a blank;
             // dropping the repeat and the blank leaves two.
             ASSERT_FALSE(s.SetBookmark(262, "آية الكرسي", {"daily", " memorise ", "daily", " "}, kDay));
         },
         {{262, "آية الكرسي", {"daily", "memorise"}, kDay}},
         {"daily", "memorise"},
         {},
         kFreshPositions},
        {"setting it again renames and retags it and keeps its first date",
         [](UserStore& s) {
             // The second call replaces the tags, it does not add to them: "a" and "b" are then on
             // no bookmark and must vanish from Tags() too. Only the date of the first call, kDay,
             // survives.
             ASSERT_FALSE(s.SetBookmark(262, "first", {"a", "b"}, kDay));
             ASSERT_FALSE(s.SetBookmark(262, "second", {"c"}, kLaterDay));
         },
         {{262, "second", {"c"}, kDay}},
         {"c"},
         {},
         kFreshPositions},
        {"bookmarks come in Mushaf order; a removed one takes its tags that no other has",
         [](UserStore& s) {
             // Stored as 6236, 8, 1 so that the order of insertion differs from the expected order
             // 8, 6236.
             ASSERT_FALSE(s.SetBookmark(6236, "", {"end", "shared"}, kDay));
             ASSERT_FALSE(s.SetBookmark(8, "", {"shared"}, kLaterDay));
             // "gone" is on this bookmark alone, so removing ayah 1 must remove the tag, while
             // "shared" stays because other bookmarks have it.
             ASSERT_FALSE(s.SetBookmark(1, "", {"gone"}, kDay));
             ASSERT_FALSE(s.RemoveBookmark(1));
             ASSERT_FALSE(s.RemoveBookmark(77));  // none there: nothing happens
         },
         {{8, "", {"shared"}, kLaterDay}, {6236, "", {"end", "shared"}, kDay}},
         {"end", "shared"},
         {},
         kFreshPositions},
        {"notes keep any text whole, and an empty text removes one",
         [&](UserStore& s) {
             ASSERT_FALSE(s.SetNote(255, arabicNote));
             ASSERT_FALSE(s.SetNote(3000, longNote));
             // Storing a note first and then an empty text shows that the row is deleted, since an
             // empty note left behind would appear in Notes().
             ASSERT_FALSE(s.SetNote(9, "short-lived"));
             ASSERT_FALSE(s.SetNote(9, ""));
         },
         {},
         {},
         {{255, arabicNote, {}}, {3000, longNote, {}}},
         kFreshPositions},
        {"the position in use follows the mark; the next one then follows it from where it was",
         [](UserStore& s) {
             // Only the position in use moves. "Reading" goes to 100 and 101, the switch makes
             // "Memorising" go to 5000, and the second switch wraps round to "Reading", which goes
             // on to 102. "Memorising" must still be at 5000 at the end.
             ASSERT_FALSE(s.FollowMark(100));
             ASSERT_FALSE(s.FollowMark(101));
             ASSERT_FALSE(s.UseNextPosition());
             ASSERT_FALSE(s.FollowMark(5000));
             ASSERT_FALSE(s.UseNextPosition());
             ASSERT_FALSE(s.FollowMark(102));
             ASSERT_FALSE(s.FollowMark(0));  // no ayah: ignored
         },
         {},
         {},
         {},
         {{"Reading", 102, true}, {"Memorising", 5000, false}}},
    };
    // Each case writes through one store and is judged through another, so a value held only in
    // memory would not pass.
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        const std::string path = folder.Path("velmora.db");
        {
            // The inner scope closes this store before the path is opened again below.
            UserStore store = OpenQuietly(path);
            c.change(store);
        }
        // What was stored is what a new run reads.
        const UserStore store = OpenQuietly(path);
        EXPECT_EQ(store.Bookmarks(), c.bookmarks);
        EXPECT_EQ(store.Tags(), c.tags);
        // SetNote is called without a date here, so the stored one depends on the clock. The
        // copies are checked for having a date and then lose it, which lets the rest compare equal
        // to the expected notes.
        std::vector<Note> notes = store.Notes();
        for (Note& note : notes) {
            EXPECT_FALSE(note.updated.empty());
            note.updated.clear();
        }
        EXPECT_EQ(notes, c.notes);
        EXPECT_EQ(store.Positions(), c.positions);
        for (const Bookmark& bookmark : c.bookmarks)
            EXPECT_EQ(store.BookmarkAt(bookmark.ayahIndex), bookmark);
    }
}

// Both ends of a range belong to it: 8 to 21 lists 8 and 21 but not 7, and 1 to 21 leaves out the
// note on 22. A range without marks gives an empty list.
TEST(UserStore, PageRangesListTheMarkedAyahs) {
    test::TempFolder folder;
    UserStore store = OpenQuietly(folder.Path("velmora.db"));
    // Ayah 8 gets both a bookmark and a note, while the other ayahs get one or the other, so a
    // query that read the wrong table would give a different list.
    for (int ayah : {7, 8, 20, 21}) ASSERT_FALSE(store.SetBookmark(ayah, "", {}));
    for (int ayah : {8, 22}) ASSERT_FALSE(store.SetNote(ayah, "n"));
    EXPECT_EQ(store.BookmarkedAyahs(8, 21), (std::vector<int>{8, 20, 21}));
    EXPECT_EQ(store.NotedAyahs(1, 21), (std::vector<int>{8}));
    EXPECT_EQ(store.BookmarkedAyahs(9, 19), std::vector<int>{});
}

// The marks on words, the pages read and the plan, as a new run reads them.
TEST(UserStore, WordMarksPagesReadAndThePlanGiveTheirStoredResults) {
    using Counts = std::vector<std::tuple<int, int, int, int>>;  // ayah, word, mistakes, hesitations
    // Declared outside the table because the last case both stores it, through a lambda that
    // captures by reference, and expects it back.
    const ReadingPlan plan{"2027-01-03", ReadingPlan::Kind::Days, 30};
    // The same pattern as OperationCase for the other kinds of rows. Fields a case does not touch
    // are expected to stay empty, so a change that spilled into another table would show.
    const struct {
        const char* what;
        std::function<void(UserStore&)> change;
        // Leaves out the date of a mark, which comes from the clock; the loop only checks that
        // there is one.
        Counts marks;
        std::vector<PageRead> pages;
        std::optional<ReadingPlan> plan;
    } cases[] = {
        {"each mark counts up, by its kind, and the words come in Mushaf order",
         [](UserStore& s) {
             // Word 2 of ayah 300 gets two mistakes and one hesitation, giving {300, 2, 2, 1}.
             // Word 1 is marked after it and ayah 7 after ayah 300's first mark, so the expected
             // order comes from sorting by ayah and then by word.
             ASSERT_FALSE(s.MarkWord(300, 2, MarkKind::Mistake));
             ASSERT_FALSE(s.MarkWord(7, 5, MarkKind::Hesitation));
             ASSERT_FALSE(s.MarkWord(300, 2, MarkKind::Mistake));
             ASSERT_FALSE(s.MarkWord(300, 2, MarkKind::Hesitation));
             ASSERT_FALSE(s.MarkWord(300, 1, MarkKind::Mistake));
         },
         {{7, 5, 0, 1}, {300, 1, 1, 0}, {300, 2, 2, 1}},
         {},
         std::nullopt},
        {"clearing takes one off the kind marked last, then the other, then forgets the word",
         [](UserStore& s) {
             // The counts go from 2 mistakes and 1 hesitation to 2 and 0, then to 1 and 0.
             ASSERT_FALSE(s.MarkWord(300, 2, MarkKind::Mistake));
             ASSERT_FALSE(s.MarkWord(300, 2, MarkKind::Mistake));
             ASSERT_FALSE(s.MarkWord(300, 2, MarkKind::Hesitation));
             ASSERT_FALSE(s.ClearWordMark(300, 2));  // the hesitation
             // Reading through the optional is sound at this point because the word still has two
             // mistakes, so its row has to exist.
             ASSERT_EQ(s.WordMarkAt(300, 2)->hesitations, 0);
             ASSERT_FALSE(s.ClearWordMark(300, 2));  // then a mistake
             ASSERT_EQ(s.WordMarkAt(300, 2)->mistakes, 1);
             // A single mark cleared brings both counts to 0, and the word must then be gone from
             // WordMarks() instead of staying with zeros. Clearing once more is no failure.
             ASSERT_FALSE(s.MarkWord(9, 1, MarkKind::Hesitation));
             ASSERT_FALSE(s.ClearWordMark(9, 1));
             ASSERT_FALSE(s.ClearWordMark(9, 1));   // none left: nothing happens
             ASSERT_FALSE(s.ClearWordMark(10, 1));  // never marked
         },
         {{300, 2, 1, 0}},
         {},
         std::nullopt},
        {"a mistake is cleared once the hesitations marked last are gone, and the word with it",
         [](UserStore& s) {
             // The counts stand at 1 mistake and 2 hesitations, with a hesitation marked last. Two
             // clears use up the hesitations and the third takes the mistake, so no row is left.
             ASSERT_FALSE(s.MarkWord(5, 1, MarkKind::Hesitation));
             ASSERT_FALSE(s.MarkWord(5, 1, MarkKind::Mistake));
             ASSERT_FALSE(s.MarkWord(5, 1, MarkKind::Hesitation));
             ASSERT_FALSE(s.ClearWordMark(5, 1));
             ASSERT_FALSE(s.ClearWordMark(5, 1));
             ASSERT_FALSE(s.ClearWordMark(5, 1));
         },
         {},
         {},
         std::nullopt},
        {"a page read twice a day is kept once, on another day again",
         [](UserStore& s) {
             // Day and page together identify a row: four calls give three rows. The earlier day
             // is stored after the later one, so the expected order by day has to come from the
             // store.
             ASSERT_FALSE(s.MarkPageRead("2027-01-03", 50));
             ASSERT_FALSE(s.MarkPageRead("2027-01-03", 50));
             ASSERT_FALSE(s.MarkPageRead("2027-01-02", 604));
             ASSERT_FALSE(s.MarkPageRead("2027-01-04", 50));
         },
         {},
         {{"2027-01-02", 604}, {"2027-01-03", 50}, {"2027-01-04", 50}},
         std::nullopt},
        {"a plan replaces the one before, and none stops it",
         [&](UserStore& s) {
             // Goes from one plan to none and then to another of the other kind, so both the
             // replacing and the starting again after a stop are covered.
             ASSERT_FALSE(s.SetPlan(ReadingPlan{"2026-12-01", ReadingPlan::Kind::PagesPerDay, 5}));
             ASSERT_FALSE(s.SetPlan(std::nullopt));
             ASSERT_FALSE(s.SetPlan(plan));
         },
         {},
         {},
         plan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        const std::string path = folder.Path("velmora.db");
        {
            UserStore store = OpenQuietly(path);
            c.change(store);
        }
        // Opened after the writing store has closed, so marks, pages and plan are all read from
        // the file.
        const UserStore store = OpenQuietly(path);
        Counts marks;
        for (const WordMark& m : store.WordMarks()) {
            EXPECT_FALSE(m.updated.empty());
            marks.emplace_back(m.ayahIndex, m.word, m.mistakes, m.hesitations);
        }
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(store.PagesRead(), c.pages);
        EXPECT_EQ(store.Plan(), c.plan);
    }
}

// A database as a Velmora of that schema version left it, with what that
// version could keep.
void MakeDatabaseAtVersion(const std::string& path, size_t version) {
    // Goes through sqlite3 directly, since opening the path with UserStore would bring it to the
    // newest schema at once. The ASSERTs need a void function and leave only this helper, not the
    // test that called it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Runs the first `version` steps only; version 0 runs none and leaves a database without
    // tables.
    for (size_t step = 0; step < version; ++step) {
        ASSERT_EQ(sqlite3_exec(db, std::string(SchemaSteps()[step]).c_str(), nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << step;
    }
    const std::string fill = "PRAGMA user_version = " + std::to_string(version) + ";";
    ASSERT_EQ(sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Each block fills tables that exist from that version on, and the blocks add up: a version 3
    // file has the rows of all three. Inserts without a column list must give a value for each
    // column, so adding a column to an existing step makes them fail here.
    if (version >= 1) {
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT INTO bookmarks VALUES (262, 'kursi', '2026-05-01T10:00:00Z');"
                               "INSERT INTO tags(id, name) VALUES (1, 'daily');"
                               "INSERT INTO bookmark_tags VALUES (262, 1);"
                               "INSERT INTO notes VALUES (263, 'لا إكراه', '2026-05-02T10:00:00Z');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    // Has no WHERE, so both positions get ayah 900, and the test expects it in both.
    if (version >= 2) {
        ASSERT_EQ(sqlite3_exec(db, "UPDATE positions SET ayah = 900", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // In the plan row the 0 is the stored form of ReadingPlan::Kind::Days: the test reads the row
    // back as 30 days from 2026-05-01.
    if (version >= 3) {
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT INTO word_marks(ayah, word, mistakes, hesitations, updated) "
                               "VALUES (262, 4, 2, 1, '2026-05-03T10:00:00Z');"
                               "INSERT INTO pages_read VALUES ('2026-05-03', 42);"
                               "INSERT INTO reading_plan VALUES (1, '2026-05-01', 0, 30);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    sqlite3_close(db);
}

TEST(UserStore, EveryEarlierSchemaVersionIsBroughtForwardKeepingWhatItHeld) {
    // Starts from 0 and stops before the newest version, which has no step left to run. A schema
    // step added later is picked up by the loop, but the data it could keep needs its own block in
    // MakeDatabaseAtVersion and its own check here.
    for (size_t version = 0; version < SchemaSteps().size(); ++version) {
        SCOPED_TRACE(::testing::Message() << "from version " << version);
        test::TempFolder folder;
        const std::string path = folder.Path("velmora.db");
        MakeDatabaseAtVersion(path, version);
        UserStore store = OpenQuietly(path);
        // The version after opening equals the number of steps, whichever version the file began
        // with.
        EXPECT_EQ(store.SchemaVersion(), static_cast<int>(SchemaSteps().size()));
        if (version >= 1) {
            EXPECT_EQ(store.Bookmarks(),
                      (std::vector<Bookmark>{{262, "kursi", {"daily"}, "2026-05-01T10:00:00Z"}}));
            EXPECT_EQ(store.Notes(), (std::vector<Note>{{263, "لا إكراه", "2026-05-02T10:00:00Z"}}));
        }
        // Before version 2 the helper writes no positions, so the upgraded store must show them
        // without an ayah; from version 2 on both must still be at 900.
        const std::optional<int> kept = version >= 2 ? std::optional<int>(900) : std::nullopt;
        EXPECT_EQ(store.Positions(),
                  (std::vector<Position>{{"Reading", kept, true}, {"Memorising", kept, false}}));
        if (version >= 3) {
            EXPECT_EQ(store.WordMarks(), (std::vector<WordMark>{{262, 4, 2, 1, "2026-05-03T10:00:00Z"}}));
            EXPECT_EQ(store.PagesRead(), (std::vector<PageRead>{{"2026-05-03", 42}}));
            EXPECT_EQ(store.Plan(), (ReadingPlan{"2026-05-01", ReadingPlan::Kind::Days, 30}));
        }
        // Every table takes changes after the steps.
        EXPECT_FALSE(store.SetBookmark(1, "new", {"t"}));
        EXPECT_FALSE(store.SetNote(2, "new"));
        EXPECT_FALSE(store.FollowMark(3));
        EXPECT_FALSE(store.MarkWord(4, 1, MarkKind::Mistake));
        EXPECT_FALSE(store.MarkPageRead("2027-01-03", 1));
        EXPECT_FALSE(store.SetPlan(ReadingPlan{"2027-01-03", ReadingPlan::Kind::PagesPerDay, 4}));
    }
}

// Looks at the schema itself, from a connection that UserStore does not control: a tag row for a
// bookmark that does not exist has to be refused by the database.
TEST(UserStore, ForeignKeysHoldTagsToTheirBookmarks) {
    test::TempFolder folder;
    const std::string path = folder.Path("velmora.db");
    {
        UserStore store = OpenQuietly(path);
        ASSERT_FALSE(store.SetBookmark(5, "", {"kept"}));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // SQLite enforces foreign keys per connection and normally leaves them off, so without this
    // the insert below could succeed whatever the schema declares.
    sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    // The only bookmark is on ayah 5, so a row pointing to 99 breaks the constraint.
    EXPECT_NE(sqlite3_exec(db, "INSERT INTO bookmark_tags VALUES (99, 1)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// A real database of some size whose second page is overwritten.
std::string DamagedDatabase(const std::string& path) {
    {
        UserStore store = OpenQuietly(path);
        // 400 notes of 300 bytes make about 120,000 bytes of text, well over the three pages of
        // 4096 bytes that are checked for below.
        for (int ayah = 1; ayah <= 400; ++ayah) store.SetNote(ayah, std::string(300, 'n'));
    }
    std::string bytes = Bytes(path);
    // Makes sure the overwritten range lies inside the file with more data after it; the indexing
    // in the next line relies on that.
    EXPECT_GT(bytes.size(), 3 * 4096u);
    // Bytes 4096 to 8191 change while the first page, with the file header, stays intact. The
    // damage therefore cannot be recognised from the header alone.
    for (size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before anyone opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return bytes;
}

// Three kinds of unusable file must end the same way: the old file is moved aside byte for byte, a
// new store that keeps changes takes its path, and exactly one message tells both paths.
TEST(UserStore, AFileThatIsNotADatabaseOrIsDamagedIsMovedAsideAndANewOneStarted) {
    struct Case {
        const char* what;
        // Called with the path before the store is opened. What it returns is later compared with
        // the file that was moved aside.
        std::function<std::string(const std::string& path)> spoil;  // gives the spoilt bytes
    };
    const std::vector<Case> cases = {
        {"a text file",
         [](const std::string& path) {
             std::ofstream(path) << "these are my notes, not a database\n";
             return Bytes(path);
         }},
        {"a header cut short",
         [](const std::string& path) {
             // The explicit length is needed because the text has a zero byte in the middle, where
             // a plain C string would end. The 18 bytes are the 15 characters, the two escapes and
             // the zero that closes the literal.
             std::ofstream(path, std::ios::binary) << std::string("SQLite format 3\0\x10", 18);
             return Bytes(path);
         }},
        {"a damaged page in a real database", DamagedDatabase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        const std::string path = folder.Path("velmora.db");
        const std::string spoilt = c.spoil(path);
        // A journal left beside the damaged file is not taken for the new one's.
        std::ofstream(path + "-wal", std::ios::binary) << "leftover";
        std::vector<StoreMessage> messages;
        UserStore store = UserStore::Open(path, messages);
        // The size is asserted before the elements are read, since a missing message or value
        // would otherwise be read out of bounds.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, kStoreMovedAsideText);
        ASSERT_EQ(messages[0].values.size(), 2u);
        EXPECT_EQ(messages[0].values[0], path);
        const std::string moved = messages[0].values[1];
        // The moved file stays in the same folder, where the person can find it beside the new
        // one.
        EXPECT_EQ(fs::path(moved).parent_path(), fs::path(path).parent_path());
        EXPECT_NE(moved.find("velmora.db.damaged-20"), std::string::npos) << moved;
        EXPECT_EQ(Bytes(moved), spoilt);
        // Bytes gives an empty string for a missing file, so this holds whether the leftover
        // journal was removed or replaced by a new one.
        EXPECT_NE(Bytes(path + "-wal"), "leftover");
        EXPECT_TRUE(store.Keeps());
        EXPECT_TRUE(store.Notes().empty());
        EXPECT_FALSE(store.SetBookmark(10, "fresh", {}));
        // `store` is still open here, so a second connection has to see the bookmark that was just
        // stored, and has to open the new file without a message.
        EXPECT_EQ(OpenQuietly(path).Bookmarks().size(), 1u);
    }
}

// Damages the same path twice in quick succession. The names given to the moved files must differ
// even then, or the second move would replace the first file.
TEST(UserStore, ASecondDamagedFileNeverOverwritesTheFirstOneMovedAside) {
    test::TempFolder folder;
    const std::string path = folder.Path("velmora.db");
    std::vector<std::string> moved;
    for (const char* text : {"first damaged file", "second damaged file"}) {
        { UserStore store = OpenQuietly(path); }
        // Overwrites the database that the line before created or reopened; in the second round
        // that is the new one started after the first damage.
        std::ofstream(path, std::ios::trunc) << text;
        std::vector<StoreMessage> messages;
        UserStore store = UserStore::Open(path, messages);
        ASSERT_EQ(messages.size(), 1u);
        // at() throws if the message has no second value, where [] would read past the end.
        moved.push_back(messages[0].values.at(1));
        store = UserStore::InMemory();  // closes the new file
    }
    EXPECT_NE(moved[0], moved[1]);
    EXPECT_EQ(Bytes(moved[0]), "first damaged file");
    EXPECT_EQ(Bytes(moved[1]), "second damaged file");
}

// Reads every number the writer reported, one per line.
int LastReported(int fd) {
    // Gathers everything until read gives 0, which happens only when no process holds the write
    // end any more. The caller must therefore have closed its own copy and the writer must be
    // gone, or this waits forever.
    std::string all;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
        all.append(buffer, static_cast<size_t>(got));
    // Stays 0 when nothing was reported.
    int last = 0;
    // Counts only lines that end in a line break, so an unfinished number at the end is dropped:
    // "12\n13\n1" gives 13.
    for (size_t start = 0, end; (end = all.find('\n', start)) != std::string::npos; start = end + 1) {
        last = std::stoi(all.substr(start, end - start));
    }
    return last;
}

// A child process stores bookmarks and notes and reports each finished pair through a pipe until
// the parent kills it. The parent then compares the file with the last report. The same database
// is carried through all rounds, so each one also continues after an earlier kill.
TEST(UserStore, AKillAtAnyMomentLosesAtMostTheChangeBeingMade) {
    test::TempFolder folder;
    const std::string path = folder.Path("velmora.db");
    // Bookmarks in the file after the rounds so far. The child copies it at fork and goes on with
    // the next ayah.
    int stored = 0;
    // Tracked apart from `stored` because a kill can fall between a bookmark and its note. The
    // next round starts at the following ayah, so that note is never made up for.
    int notesStored = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // The child only writes. The distinct exit codes, 2 for a refused change and 3 for a
            // failed pipe, appear in the parent's message; _exit ends the child without running
            // the test framework's own cleanup.
            close(pipeFds[0]);
            std::vector<StoreMessage> messages;
            UserStore store = UserStore::Open(path, messages);
            for (int ayah = stored + 1; ayah <= 6236; ++ayah) {
                if (store.SetBookmark(ayah, std::to_string(ayah), {std::to_string(ayah % 7)})) _exit(2);
                // The added "n" keeps the text from being empty when the ayah is a multiple of
                // 500, as an empty text would remove the note instead of storing one.
                if (store.SetNote(ayah, std::string(static_cast<size_t>(ayah % 500), 'x') + "n")) _exit(2);
                // Reported only after both changes returned, so a reported ayah is one the store
                // has promised to keep.
                const std::string line = std::to_string(ayah) + "\n";
                if (write(pipeFds[1], line.data(), line.size()) < 0) _exit(3);
            }
            _exit(0);
        }
        // Without this the parent would hold a write end itself, and LastReported would never see
        // the end of the pipe.
        close(pipeFds[1]);
        // The wait grows from 1 ms in round 0 to 19.7 ms in round 11, so the kills land at
        // different points of the writer's work.
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + 1700 * round));
        kill(writer, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that it no longer has the database open when
        // the parent opens it.
        waitpid(writer, &status, 0);
        // A writer killed before its first change of the round leaves what
        // the rounds before it stored.
        const int reported = std::max(LastReported(pipeFds[0]), stored);
        close(pipeFds[0]);
        // A writer that finished or failed before the kill would make the round prove nothing
        // about kills, so that counts as a failure.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with " << WEXITSTATUS(status);
        const UserStore store = OpenQuietly(path);
        const std::vector<Bookmark> bookmarks = store.Bookmarks();
        const int count = static_cast<int>(bookmarks.size());
        // With 40 reported there may be 40 or 41 bookmarks: the extra one was stored just before
        // the kill and its report was not yet sent.
        EXPECT_GE(count, reported);
        EXPECT_LE(count, reported + 1);
        // The bookmarks must be exactly 1 to count, so a gap in the middle is caught even when the
        // number of rows is right.
        std::vector<int> expected(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) expected[static_cast<size_t>(i)] = i + 1;
        EXPECT_EQ(Ayahs(bookmarks), expected);
        // Each bookmark's note was the next change: it is there for all of
        // this round's but perhaps the last one.
        const int noted = static_cast<int>(store.Notes().size());
        // With 40 bookmarks and 39 notes before the round and 55 bookmarks after it, 53 or 54
        // notes are accepted: 15 new ones, or one fewer.
        EXPECT_GE(noted, notesStored + (count - stored) - 1);
        EXPECT_LE(noted, notesStored + (count - stored));
        stored = count;
        notesStored = noted;
    }
    // Guards against all rounds being killed before the first change, when the checks above would
    // pass on an empty store.
    EXPECT_GT(stored, 0);
}

// Imitates a full disk by limiting the number of database pages. A change that does not fit must
// fail with its own message, leave no part of itself behind and not harm the earlier rows, also
// after reopening.
TEST(UserStore, AFullDiskKeepsEverythingStoredAndSaysSo) {
    test::TempFolder folder;
    const std::string path = folder.Path("velmora.db");
    {
        UserStore store = OpenQuietly(path);
        ASSERT_FALSE(store.SetBookmark(262, "kursi", {"daily"}, kDay));
        ASSERT_FALSE(store.SetNote(262, "kept"));
        ASSERT_FALSE(store.MarkWord(262, 1, MarkKind::Mistake));
        // A separate connection asks for the current page count while the store stays open.
        sqlite3* probe = nullptr;
        sqlite3_open(path.c_str(), &probe);
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(probe, "PRAGMA page_count", -1, &count, nullptr);
        sqlite3_step(count);
        const int pages = sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
        sqlite3_close(probe);
        // Sets the limit to the size the file already has, so it cannot grow by a single page.
        store.LimitPages(pages);
        // 100,000 bytes cannot fit in the space left within the existing pages.
        const StoreFailure failure = store.SetNote(263, std::string(100000, 'y'));
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->text, kStoreFullText);
        EXPECT_EQ(failure->values, std::vector<std::string>{path});
        EXPECT_FALSE(store.NoteAt(263));
        // Marks on many words at once are refused whole.
        std::string marks = R"({"velmora": 1, "wordMarks": [)";
        for (int ayah = 1; ayah <= 3000; ++ayah) {
            if (ayah > 1) marks += ',';
            marks += R"({"ayahIndex": )";
            marks += std::to_string(ayah);
            marks += R"(, "word": 2, "mistakes": 1, "updated": "2027-01-03T17:20:00Z"})";
        }
        // The closing "]}" completes the document here, so the refusal comes from the lack of room
        // and not from the JSON.
        const StoreFailure refused = store.ImportJson(marks + "]}");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->text, kStoreFullText);
    }
    const UserStore store = OpenQuietly(path);
    EXPECT_EQ(store.Bookmarks(), (std::vector<Bookmark>{{262, "kursi", {"daily"}, kDay}}));
    ASSERT_EQ(store.Notes().size(), 1u);
    EXPECT_EQ(store.Notes()[0].text, "kept");
    // One row is left, the mark made on word 1. The import used word 2 throughout, so any imported
    // mark that slipped in would raise the count.
    ASSERT_EQ(store.WordMarks().size(), 1u);
    EXPECT_EQ(store.WordMarks()[0].mistakes, 1);
}

// The checks run in a child process through EXPECT_EXIT, because giving up root cannot be undone
// for the rest of the test run. Each check has its own exit code from 10 to 17, so the reported
// code tells which one failed.
TEST(UserStore, AReadOnlyFolderShowsWhatIsStoredAndRefusesChangesWithAMessage) {
    test::TempFolder folder;
    // A subfolder is used so that it can be made read-only while the temporary folder around it
    // stays writable.
    const std::string dir = folder.Path("kept");
    fs::create_directories(dir);
    const std::string path = dir + "/velmora.db";
    {
        UserStore store = OpenQuietly(path);
        ASSERT_FALSE(store.SetBookmark(262, "kursi", {"daily"}, kDay));
        ASSERT_FALSE(store.SetNote(262, "kept"));
    }
    const std::string before = Bytes(path);
    // With no journal left after closing, the main file alone holds all the rows, and `before` is
    // the complete state.
    ASSERT_FALSE(fs::exists(path + "-wal"));
    // Closes both ways of writing: no new file, such as a journal, can be made in the folder, and
    // the database itself cannot be changed.
    chmod(dir.c_str(), 0555);
    chmod(path.c_str(), 0444);
    // The child may run as another user, who must be able to pass through the outer folder to
    // reach the database.
    chmod(folder.Path("").c_str(), 0755);
    // Permissions do not stop root: the check runs as nobody.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0) _exit(10);
            std::vector<StoreMessage> messages;
            UserStore store = UserStore::Open(path, messages);
            if (messages.size() != 1 || messages[0].text != kStoreReadOnlyOpenText) _exit(11);
            if (store.Bookmarks() != std::vector<Bookmark>{{262, "kursi", {"daily"}, kDay}}) _exit(12);
            if (!store.NoteAt(262) || store.NoteAt(262)->text != "kept") _exit(13);
            const StoreFailure refused = store.SetBookmark(1, "", {});
            if (!refused || refused->text != kStoreReadOnlyText) _exit(14);
            if (!store.ImportJson(R"({"velmora": 1, "notes": []})")) _exit(15);
            const StoreFailure unmarked = store.MarkWord(262, 1, MarkKind::Mistake);
            if (!unmarked || unmarked->text != kStoreReadOnlyText) _exit(16);
            if (!store.MarkPageRead("2027-01-03", 5) || !store.SetPlan(std::nullopt)) _exit(17);
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // Gives the rights back so that the temporary folder can be emptied and removed.
    chmod(dir.c_str(), 0755);
    chmod(path.c_str(), 0644);
    EXPECT_EQ(Bytes(path), before);
}

// Open does not create missing folders. It still returns a store that can be asked for its
// contents, and Keeps() being false tells the caller that changes will not outlast the run.
TEST(UserStore, AFolderThatCannotBeUsedLeavesAStoreForTheRunWithAMessage) {
    test::TempFolder folder;
    std::vector<StoreMessage> messages;
    UserStore store = UserStore::Open(folder.Path("missing/folder/velmora.db"), messages);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kStoreNotOpenedText);
    EXPECT_FALSE(store.Keeps());
    EXPECT_TRUE(store.Bookmarks().empty());
}

// Puts rows in all the tables that export covers, with values that are easy to lose on the way
// through JSON: quotes, a backslash, a line break, Arabic, spaces at the edges, an empty name and
// a bookmark without tags. The import tests below expect these exact values.
void Fill(UserStore& store) {
    ASSERT_FALSE(store.SetBookmark(262, "آية الكرسي", {"يومي", "memorise"}, kDay));
    ASSERT_FALSE(store.SetBookmark(1, "", {}, kLaterDay));
    ASSERT_FALSE(store.SetBookmark(6236, "\"quoted\" \\ name", {"end"}, kDay));
    ASSERT_FALSE(store.SetNote(262, "سطر أول\nsecond line — with \"quotes\""));
    ASSERT_FALSE(store.SetNote(5, "  spaces kept  "));
    // Leaves "Reading" at 300 and "Memorising" at 4000 and in use, so both positions and the
    // choice between them are exported.
    ASSERT_FALSE(store.FollowMark(300));
    ASSERT_FALSE(store.UseNextPosition());
    ASSERT_FALSE(store.FollowMark(4000));
    // Gives word 3 of ayah 262 two mistakes and one hesitation; the merge test relies on these
    // counts.
    ASSERT_FALSE(store.MarkWord(262, 3, MarkKind::Mistake));
    ASSERT_FALSE(store.MarkWord(262, 3, MarkKind::Mistake));
    ASSERT_FALSE(store.MarkWord(262, 3, MarkKind::Hesitation));
    ASSERT_FALSE(store.MarkWord(6236, 1, MarkKind::Hesitation));
    ASSERT_FALSE(store.MarkPageRead("2027-01-02", 42));
    ASSERT_FALSE(store.MarkPageRead("2027-01-03", 43));
    ASSERT_FALSE(store.SetPlan(ReadingPlan{"2027-01-01", ReadingPlan::Kind::PagesPerDay, 20}));
}

TEST(UserStore, ExportThenImportIntoAnEmptyStoreGivesTheSameRows) {
    test::TempFolder folder;
    UserStore from = OpenQuietly(folder.Path("a.db"));
    Fill(from);
    const std::string json = from.ExportJson();
    UserStore to = OpenQuietly(folder.Path("b.db"));
    ASSERT_FALSE(to.ImportJson(json));
    EXPECT_EQ(to.Bookmarks(), from.Bookmarks());
    EXPECT_EQ(to.Tags(), from.Tags());
    EXPECT_EQ(to.Notes(), from.Notes());
    EXPECT_EQ(to.Positions(), from.Positions());
    EXPECT_EQ(to.WordMarks(), from.WordMarks());
    EXPECT_EQ(to.PagesRead(), from.PagesRead());
    EXPECT_EQ(to.Plan(), from.Plan());
    // Two empty lists would also compare equal, so this shows that marks were really carried over.
    EXPECT_FALSE(to.WordMarks().empty());
    // Exporting the copy must give the same text, which also covers fields that the comparisons
    // above might not look at.
    EXPECT_EQ(to.ExportJson(), json);
}

// Gives the target store its own version of many of the rows in Fill, then imports twice. What the
// two stores share is merged by a rule for each kind of row, and the second import must find
// nothing left to add.
TEST(UserStore, ImportMergesWithoutDuplicates) {
    test::TempFolder folder;
    UserStore from = OpenQuietly(folder.Path("a.db"));
    Fill(from);
    const std::string json = from.ExportJson();
    UserStore to = OpenQuietly(folder.Path("b.db"));
    // Has no name, so the imported one is taken; the tags of both are joined, and the later date
    // gives way to the imported earlier one.
    ASSERT_FALSE(to.SetBookmark(262, "", {"teacher"}, kLaterDay));
    // Differs from the imported note and neither holds the other, so both are kept, this store's
    // first, with an empty line between them.
    ASSERT_FALSE(to.SetNote(262, "my own note"));
    ASSERT_FALSE(to.SetNote(5, "spaces kept"));  // held whole by the imported one
    // Sets "Reading" to 10 and leaves "Memorising" without an ayah. The import then fills only the
    // empty one, with 4000, and does not change which is in use.
    ASSERT_FALSE(to.FollowMark(10));
    // This store has 0 mistakes and 2 hesitations for the word, the import 2 and 1; the larger of
    // each gives 2 and 2.
    ASSERT_FALSE(to.MarkWord(262, 3, MarkKind::Hesitation));
    ASSERT_FALSE(to.MarkWord(262, 3, MarkKind::Hesitation));
    ASSERT_FALSE(to.MarkPageRead("2027-01-03", 43));
    ASSERT_FALSE(to.SetPlan(ReadingPlan{"2027-03-01", ReadingPlan::Kind::Days, 60}));
    ASSERT_FALSE(to.ImportJson(json));
    ASSERT_FALSE(to.ImportJson(json));  // a second time adds nothing
    EXPECT_EQ(Ayahs(to.Bookmarks()), (std::vector<int>{1, 262, 6236}));
    const std::optional<Bookmark> merged = to.BookmarkAt(262);
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->name, "آية الكرسي");
    // The Arabic tag comes last because its UTF-8 bytes are higher than those of Latin letters.
    EXPECT_EQ(merged->tags, (std::vector<std::string>{"memorise", "teacher", "يومي"}));
    EXPECT_EQ(merged->created, kDay);  // the earlier date
    EXPECT_EQ(to.NoteAt(262)->text, "my own note\n\nسطر أول\nsecond line — with \"quotes\"");
    EXPECT_EQ(to.NoteAt(5)->text, "  spaces kept  ");
    // This store's own positions were in use: they stay as they were.
    EXPECT_EQ(to.Positions(), (std::vector<Position>{{"Reading", 10, true}, {"Memorising", 4000, false}}));
    // Each count of a word takes the larger of the two, never their sum.
    std::vector<std::tuple<int, int, int, int>> marks;
    for (const WordMark& m : to.WordMarks())
        marks.emplace_back(m.ayahIndex, m.word, m.mistakes, m.hesitations);
    EXPECT_EQ(marks, (std::vector<std::tuple<int, int, int, int>>{{262, 3, 2, 2}, {6236, 1, 0, 1}}));
    EXPECT_EQ(to.PagesRead(), (std::vector<PageRead>{{"2027-01-02", 42}, {"2027-01-03", 43}}));
    // The plan this store follows stays.
    EXPECT_EQ(to.Plan(), (ReadingPlan{"2027-03-01", ReadingPlan::Kind::Days, 60}));
}

// An import is all or nothing: a file with one wrong value is refused whole, and the message names
// the place of that value, with list items counted from 0.
TEST(UserStore, AFileThatCannotBeReadIsRefusedChangingNothing) {
    struct Case {
        const char* what;
        std::string json;
        std::string_view message;
        std::string where;  // the value filled in, for a file that is JSON
    };
    // A valid entry placed before the faulty one in some cases. If rows were stored while the file
    // was still being checked, this one would remain after the refusal.
    const std::string good = R"({"ayahIndex": 2, "name": "ok", "created": "2027-01-03T17:20:00Z"})";
    const std::vector<Case> cases = {
        {"not JSON", "bookmarks: 2:255", kImportNotJsonText, ""},
        {"cut short", R"({"velmora": 1, "bookmarks": [)", kImportNotJsonText, ""},
        {"an empty file", "", kImportUnexpectedText, "/"},
        {"not an object", "[1, 2]", kImportUnexpectedText, "/"},
        {"no format", R"({"bookmarks": []})", kImportUnexpectedText, "velmora"},
        {"a newer format", R"({"velmora": 2})", kImportUnexpectedText, "velmora"},
        {"the format as text", R"({"velmora": "1"})", kImportUnexpectedText, "velmora"},
        {"bookmarks not a list", R"({"velmora": 1, "bookmarks": {}})", kImportUnexpectedText, "bookmarks"},
        {"an ayah past the last, after a good one",
         R"({"velmora": 1, "bookmarks": [)" + good +
             R"(, {"ayahIndex": 6237, "created": "2027-01-03T17:20:00Z"}]})",
         kImportUnexpectedText, "bookmarks[1].ayahIndex"},
        {"an ayah as text",
         R"({"velmora": 1, "bookmarks": [{"ayahIndex": "2", "created": "2027-01-03T17:20:00Z"}]})",
         kImportUnexpectedText, "bookmarks[0].ayahIndex"},
        {"a tag that is a number",
         R"({"velmora": 1, "bookmarks": [{"ayahIndex": 2, "tags": ["a", 3], "created": "2027-01-03T17:20:00Z"}]})",
         kImportUnexpectedText, "bookmarks[0].tags[1]"},
        {"a date that is no date",
         R"({"velmora": 1, "bookmarks": [{"ayahIndex": 2, "created": "yesterday"}]})", kImportUnexpectedText,
         "bookmarks[0].created"},
        {"a note without its text, after good bookmarks",
         R"({"velmora": 1, "bookmarks": [)" + good +
             R"(], "notes": [{"ayahIndex": 3, "updated": "2027-01-03T17:20:00Z"}]})",
         kImportUnexpectedText, "notes[0].text"},
        {"a position without a name", R"({"velmora": 1, "positions": [{"ayahIndex": 3}]})",
         kImportUnexpectedText, "positions[0].name"},
        {"a word mark on word 0",
         R"({"velmora": 1, "wordMarks": [{"ayahIndex": 3, "word": 0, "mistakes": 1, "updated": "2027-01-03T17:20:00Z"}]})",
         kImportUnexpectedText, "wordMarks[0].word"},
        {"a negative count",
         R"({"velmora": 1, "wordMarks": [{"ayahIndex": 3, "word": 2, "mistakes": -1, "updated": "2027-01-03T17:20:00Z"}]})",
         kImportUnexpectedText, "wordMarks[0].mistakes"},
        {"a page past the last", R"({"velmora": 1, "pagesRead": [{"day": "2027-01-03", "page": 605}]})",
         kImportUnexpectedText, "pagesRead[0].page"},
        {"a day that is no date", R"({"velmora": 1, "pagesRead": [{"day": "2027-02-30", "page": 5}]})",
         kImportUnexpectedText, "pagesRead[0].day"},
        {"a plan both by days and by pages",
         R"({"velmora": 1, "plan": {"start": "2027-01-03", "days": 30, "pagesPerDay": 20}})",
         kImportUnexpectedText, "plan"},
        {"a plan of no days", R"({"velmora": 1, "plan": {"start": "2027-01-03", "days": 0}})",
         kImportUnexpectedText, "plan.days"},
        {"a position in use that is no truth value",
         R"({"velmora": 1, "positions": [{"name": "x", "ayahIndex": null, "inUse": 1}]})",
         kImportUnexpectedText, "positions[0].inUse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        UserStore store = OpenQuietly(folder.Path("velmora.db"));
        // Refusals are tested on a filled store, so lost or altered rows would show as well as
        // added ones.
        Fill(store);
        // The export serves as a snapshot of the store's rows in a single string.
        const std::string before = store.ExportJson();
        const StoreFailure refused = store.ImportJson(c.json);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->text, c.message);
        ASSERT_EQ(refused->values.size(), 1u);
        // Cases that are not JSON name no place, so for them only the number of values is checked.
        if (!c.where.empty()) {
            EXPECT_EQ(refused->values[0], c.where);
        }
        EXPECT_EQ(store.ExportJson(), before);
    }
}

}  // namespace
}  // namespace velmora
