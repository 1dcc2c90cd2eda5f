// SPDX-License-Identifier: GPL-3.0-or-later
// What the person keeps: bookmarks with their names and tags, notes on
// ayahs and the positions that follow the reader, in one SQLite database
// beside settings.ini. Nothing here touches a widget.
//
// Every change is one transaction, so a crash at any moment loses at most the
// change being made; a change that cannot be written (a full disk, a
// read-only folder) is rolled back and says why, and what was stored stays.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace velmora {

// The database's name, in the folder of settings.ini.
inline constexpr std::string_view kUserStoreName = "velmora.db";

// A message for the person: an interface text, "%1" and "%2" in it standing
// for the values.
struct StoreMessage {
    std::string_view text;
    std::vector<std::string> values;
    friend bool operator==(const StoreMessage&, const StoreMessage&) = default;
};

// What a change gives back: nothing when it is stored, otherwise why not.
using StoreFailure = std::optional<StoreMessage>;

struct Bookmark {
    int ayahIndex = 0;
    std::string name;               // may be empty
    std::vector<std::string> tags;  // distinct, in byte order
    std::string created;            // UTC, "2027-01-03T17:20:00Z"
    friend bool operator==(const Bookmark&, const Bookmark&) = default;
};

struct Note {
    int ayahIndex = 0;
    std::string text;     // as written, any length and direction
    std::string updated;  // UTC, as Bookmark::created
    friend bool operator==(const Note&, const Note&) = default;
};

// A word a memoriser stumbled on: how often it was a mistake and how often a
// hesitation. A word is its ayah and its number in the ayah (1 for the first).
enum class MarkKind { Mistake, Hesitation };
struct WordMark {
    int ayahIndex = 0;
    int word = 0;
    int mistakes = 0;
    int hesitations = 0;
    std::string updated;  // UTC, as Bookmark::created
    friend bool operator==(const WordMark&, const WordMark&) = default;
};

// A page counted as read on a day (local date, "2027-01-03").
struct PageRead {
    std::string day;
    int page = 0;
    friend bool operator==(const PageRead&, const PageRead&) = default;
};

// A khatmah: the whole Mushaf in `count` days, or `count` pages a day, from
// the day `start` (local date, as PageRead::day).
struct ReadingPlan {
    enum class Kind { Days, PagesPerDay };
    std::string start;
    Kind kind = Kind::Days;
    int count = 30;
    friend bool operator==(const ReadingPlan&, const ReadingPlan&) = default;
};

// A named place that moves with the mark while it is the one in use.
struct Position {
    // An interface text; every store starts with "Reading", in use, and "Memorising".
    std::string name;
    std::optional<int> ayahIndex;  // none until it is first used
    bool inUse = false;
    friend bool operator==(const Position&, const Position&) = default;
};

// The schema's steps, oldest first; step i brings a database from version i
// to i + 1. A later feature appends its own step and never changes one that
// has shipped.
std::span<const std::string_view> SchemaSteps();

// The current time as the store writes it.
std::string StoreTimeNow();

class UserStore {
public:
    // Opens the database at path, made and brought to the current schema as
    // needed. A file that is not SQLite or is damaged is moved aside under a
    // dated name beside it, never deleted or overwritten, and a new one is
    // started; a database that cannot be written is opened for reading; one
    // that cannot be opened at all leaves an empty store in memory. Each of
    // these adds a message.
    static UserStore Open(const std::string& path, std::vector<StoreMessage>& messages);
    // An empty store that keeps nothing after the run.
    static UserStore InMemory();

    UserStore(UserStore&&) noexcept;
    UserStore& operator=(UserStore&&) noexcept;
    ~UserStore();

    const std::string& Path() const { return path_; }
    // False when changes cannot be kept (opened for reading, or in memory
    // because the file could not be opened).
    bool Keeps() const { return keeps_; }
    int SchemaVersion() const;

    // Bookmarks in Mushaf order.
    std::vector<Bookmark> Bookmarks() const;
    std::optional<Bookmark> BookmarkAt(int ayahIndex) const;
    // The ayahs from first to last that have a bookmark, and those that have a note.
    std::vector<int> BookmarkedAyahs(int first, int last) const;
    std::vector<int> NotedAyahs(int first, int last) const;
    // Every tag in use, in byte order.
    std::vector<std::string> Tags() const;
    // Adds a bookmark, or renames and retags the ayah's bookmark; blank tags
    // and repeats are dropped, and the date of an existing one stays.
    StoreFailure SetBookmark(int ayahIndex, std::string_view name, const std::vector<std::string>& tags,
                             std::string_view created = {});
    StoreFailure RemoveBookmark(int ayahIndex);

    std::vector<Note> Notes() const;
    std::optional<Note> NoteAt(int ayahIndex) const;
    // An empty text removes the note.
    StoreFailure SetNote(int ayahIndex, std::string_view text);

    std::vector<Position> Positions() const;
    std::optional<Position> PositionInUse() const;
    // The mark has moved: the position in use moves with it.
    StoreFailure FollowMark(int ayahIndex);
    // Makes the next position the one in use (PositionInUse); its ayah is
    // where the reader goes, none when it was never used (it then takes the mark).
    StoreFailure UseNextPosition();

    // The marked words in Mushaf order, those of the ayahs first to last,
    // and one word's marks.
    std::vector<WordMark> WordMarks() const;
    std::vector<WordMark> WordMarksIn(int first, int last) const;
    std::optional<WordMark> WordMarkAt(int ayahIndex, int word) const;
    // Counts one more mistake or hesitation on the word.
    StoreFailure MarkWord(int ayahIndex, int word, MarkKind kind);
    // Takes one off the word's count of the kind marked last (the other kind
    // when that one is down to none); a word with no count left is forgotten.
    StoreFailure ClearWordMark(int ayahIndex, int word);

    // Every page read, by day and page.
    std::vector<PageRead> PagesRead() const;
    // A page read again on the same day is kept once.
    StoreFailure MarkPageRead(std::string_view day, int page);
    std::optional<ReadingPlan> Plan() const;
    // A plan of none stops following one.
    StoreFailure SetPlan(const std::optional<ReadingPlan>& plan);

    // Everything as one JSON text, and a JSON text merged in: a bookmark or
    // note of an ayah that has one already is merged into it, not added
    // twice. A text that cannot be read changes nothing.
    std::string ExportJson() const;
    StoreFailure ImportJson(std::string_view json);

    // Limits the database to that many pages of the file, as a full disk
    // would; for trying what a full disk does.
    void LimitPages(int pages);

private:
    UserStore(sqlite3* db, std::string path, bool keeps);
    friend class StoreTransaction;
    sqlite3* db_ = nullptr;
    std::string path_;
    bool keeps_ = false;
};

}  // namespace velmora
