// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmarks/user_store.h"

#include <gio/gio.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <json-glib/json-glib.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <set>
#include <utility>

#include "translation/text_lookup.h"

namespace velmora {
namespace {

// Keeps bookmarks, notes, positions, word marks, pages read and a plan in one SQLite database, and
// carries them to and from JSON. Open connects, has Prepare check the file and bring its schema up
// to date, and falls back to a read-only or in-memory store. Reads query the connection directly;
// changes of data go through Change, which refuses them when keeps_ is false and otherwise runs
// them in one transaction. An import is first read whole into an Exchange and then merged inside a
// single Change.
constexpr int kAyahCount = 6236;

// clang-format off
constexpr std::string_view kSteps[] = {
    // Bookmarks with their tags, and notes; one of each per ayah at most.
    "CREATE TABLE bookmarks(ayah INTEGER PRIMARY KEY CHECK (ayah BETWEEN 1 AND 6236),"
    " name TEXT NOT NULL DEFAULT '', created TEXT NOT NULL);"
    "CREATE TABLE tags(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);"
    "CREATE TABLE bookmark_tags(ayah INTEGER NOT NULL REFERENCES bookmarks(ayah) ON DELETE CASCADE,"
    " tag INTEGER NOT NULL REFERENCES tags(id) ON DELETE CASCADE, PRIMARY KEY (ayah, tag)) WITHOUT ROWID;"
    "CREATE INDEX bookmark_tags_by_tag ON bookmark_tags(tag);"
    "CREATE TABLE notes(ayah INTEGER PRIMARY KEY CHECK (ayah BETWEEN 1 AND 6236),"
    " text TEXT NOT NULL, updated TEXT NOT NULL);",
    // The positions that follow the reader, in the order switching visits them.
    "CREATE TABLE positions(name TEXT PRIMARY KEY, ayah INTEGER CHECK (ayah BETWEEN 1 AND 6236),"
    " in_use INTEGER NOT NULL DEFAULT 0, place INTEGER NOT NULL UNIQUE);"
    "INSERT INTO positions(name, ayah, in_use, place) VALUES ('Reading', NULL, 1, 1), ('Memorising', NULL, 0, 2);",
    // The words a memoriser stumbled on, the pages read day by day, and the
    // one khatmah followed (either so many days or so many pages a day).
    "CREATE TABLE word_marks(ayah INTEGER NOT NULL CHECK (ayah BETWEEN 1 AND 6236),"
    " word INTEGER NOT NULL CHECK (word >= 1),"
    " mistakes INTEGER NOT NULL DEFAULT 0 CHECK (mistakes >= 0),"
    " hesitations INTEGER NOT NULL DEFAULT 0 CHECK (hesitations >= 0),"
    " last_kind INTEGER NOT NULL DEFAULT 0 CHECK (last_kind IN (0, 1)),"
    " updated TEXT NOT NULL, PRIMARY KEY (ayah, word)) WITHOUT ROWID;"
    "CREATE TABLE pages_read(day TEXT NOT NULL, page INTEGER NOT NULL CHECK (page BETWEEN 1 AND 604),"
    " PRIMARY KEY (day, page)) WITHOUT ROWID;"
    "CREATE TABLE reading_plan(id INTEGER PRIMARY KEY CHECK (id = 1), start TEXT NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1)), count INTEGER NOT NULL CHECK (count BETWEEN 1 AND 604));",
};
// clang-format on

// The version written in an exported file, and the newest one read.
constexpr int kExchangeVersion = 1;

// One prepared statement, finalized when it leaves scope. A failed prepare leaves statement_ null
// and its code in rc_; Bind then does nothing and Step returns that code, so a chain of calls
// needs one check, at its end. Read the columns only after a Step that gave SQLITE_ROW.
class Statement {
public:
    // The length is passed because a string_view need not end in a zero byte. SQLite prepares just
    // the first statement of the text; scripts of several go to Execute.
    Statement(sqlite3* db, std::string_view sql) {
        rc_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    // A copy would finalize the same handle a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, as in ?1, while the result columns read further down count from 0.
    Statement& Bind(int column, std::int64_t value) {
        if (statement_) sqlite3_bind_int64(statement_, column, value);
        return *this;
    }
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the view may point into a string
    // that is gone before Step runs.
    Statement& Bind(int column, std::string_view value) {
        if (statement_)
            sqlite3_bind_text(statement_, column, value.data(), static_cast<int>(value.size()),
                              SQLITE_TRANSIENT);
        return *this;
    }
    // An empty value is stored as SQL NULL; ImportJson needs this for a position that has no ayah
    // yet.
    Statement& Bind(int column, std::optional<int> value) {
        if (!value) {
            if (statement_) sqlite3_bind_null(statement_, column);
            return *this;
        }
        return Bind(column, static_cast<std::int64_t>(*value));
    }
    // SQLITE_ROW, SQLITE_DONE or the failure.
    int Step() {
        if (!statement_) return rc_;
        rc_ = sqlite3_step(statement_);
        return rc_;
    }
    // For statements run for their effect. A returned row counts as success too, and both outcomes
    // become SQLITE_OK, so callers compare with one code.
    int Done() {
        const int rc = Step();
        return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
    }
    int Int(int column) const { return sqlite3_column_int(statement_, column); }
    bool IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
    // The length comes from SQLite, so a zero byte inside the text does not cut it short. SQL NULL
    // reads as an empty string; where the difference matters, as with the tag in Bookmarks, IsNull
    // is asked first.
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column))) : "";
    }

private:
    sqlite3_stmt* statement_ = nullptr;
    int rc_ = SQLITE_OK;
};

// Runs one or more statements and drops any rows. sqlite3_exec needs text ending in a zero byte,
// hence the copy. Nothing can be bound here, so pass fixed text or numbers, not text the reader
// typed.
int Execute(sqlite3* db, std::string_view sql) {
    return sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, nullptr);
}

// -1 stands for a failed read. It must differ from 0, which SQLite gives for a new file that has
// no schema yet.
int UserVersion(sqlite3* db) {
    Statement version(db, "PRAGMA user_version");
    return version.Step() == SQLITE_ROW ? version.Int(0) : -1;
}

// Runs work in one transaction: all of it is kept, or none.
int InTransaction(sqlite3* db, const std::function<int()>& work) {
    // IMMEDIATE takes the write lock now instead of at the first write, so what work reads cannot
    // be changed by another connection before work writes.
    int rc = Execute(db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return rc;
    rc = work();
    // COMMIT can fail as well. Its code stays in rc and the result of the rollback is dropped, so
    // the caller learns the failure that mattered.
    if (rc == SQLITE_OK) rc = Execute(db, "COMMIT");
    if (rc != SQLITE_OK) Execute(db, "ROLLBACK");
    return rc;
}

// Turns an SQLite code into a message for the reader. The low byte is the primary code and the
// higher bits add detail: SQLITE_READONLY_DBMOVED is 1032, and 1032 & 0xff is 8, which is
// SQLITE_READONLY. Codes outside the two groups are passed on with SQLite's own wording.
StoreMessage ChangeFailure(int rc, const std::string& path) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return {kStoreFullText, {path}};
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return {kStoreReadOnlyText, {path}};
        default:
            return {kStoreChangeFailedText, {path, sqlite3_errstr(rc)}};
    }
}

// Open moves a file aside for these two codes alone, so one that is merely locked or
// write-protected stays where it is.
bool IsDamage(int rc) {
    return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT;
}

// Settings for the connection, the file checked and brought to the current schema.
int Prepare(sqlite3* db) {
    // When another connection holds the lock, SQLite retries for up to 2000 ms before it gives
    // SQLITE_BUSY. Set first, so that the statements below wait as well.
    sqlite3_busy_timeout(db, 2000);
    // A crash of the program loses nothing committed in WAL at this level;
    // a power cut may lose the last changes but never damages the file.
    int rc = Execute(db, "PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL");
    if (rc != SQLITE_OK) return rc;
    {
        Statement mode(db, "PRAGMA journal_mode = WAL");
        rc = mode.Step();
        if (rc != SQLITE_ROW) return rc;
        if (mode.Text(0) != "wal") return SQLITE_READONLY;
    }
    {
        // quick_check(1) stops at the first problem and returns its description, or "ok". Other
        // text becomes SQLITE_CORRUPT, so a damaged file is set aside before a schema step writes
        // to it.
        Statement check(db, "PRAGMA quick_check(1)");
        rc = check.Step();
        if (rc != SQLITE_ROW) return rc;
        if (check.Text(0) != "ok") return SQLITE_CORRUPT;
    }
    const int version = UserVersion(db);
    if (version < 0) return sqlite3_errcode(db);
    const auto steps = SchemaSteps();
    // A file of a newer Velmora is used as it is; its own later steps only add.
    for (size_t step = static_cast<size_t>(version); step < steps.size(); ++step) {
        // The step and its version number are committed together, so a step cut short runs again
        // at the next open and is not taken for done. From version 1, kSteps[1] and kSteps[2] run
        // and leave the version at 2, then 3.
        rc = InTransaction(db, [&] {
            const int done = Execute(db, steps[step]);
            if (done != SQLITE_OK) return done;
            return Execute(db, "PRAGMA user_version = " + std::to_string(step + 1));
        });
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

// An open handle, or null with the code that says why. Whoever receives the handle closes it or
// gives it to a UserStore.
struct Connection {
    sqlite3* db = nullptr;
    int rc = SQLITE_OK;
};

// SQLITE_OPEN_URI makes endings such as ?mode=ro count as options and not as part of the file's
// name.
Connection Connect(const std::string& uri, int flags) {
    Connection made;
    made.rc = sqlite3_open_v2(uri.c_str(), &made.db, flags | SQLITE_OPEN_URI, nullptr);
    // SQLite usually hands back a handle even when opening fails, and that one has to be closed
    // too. The null then tells callers that nothing is open.
    if (made.rc != SQLITE_OK) {
        sqlite3_close(made.db);
        made.db = nullptr;
    }
    return made;
}

std::string FileUri(const std::string& path, std::string_view query) {
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    std::string made = uri ? uri : path;
    g_free(uri);
    return made + std::string(query);
}

// Moves the file to a dated name beside it that nothing has yet; its journal
// files go with it, since beside a new database they would be taken for its own.
std::optional<std::string> MoveAside(const std::string& path) {
    GDateTime* now = g_date_time_new_now_local();
    gchar* stamp = g_date_time_format(now, "%Y%m%d-%H%M%S");
    g_date_time_unref(now);
    const std::string stem = path + ".damaged-" + stamp;
    g_free(stamp);
    // The stamp is exact to the second, so two moves can want the same name. The second try ends
    // in -2, the third in -3, and the search gives up after -999.
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::string target = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        bool clear = true;
        // The names for the journal files must be free as well, because g_rename below would
        // replace a file already there.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            if (g_file_test((target + suffix).c_str(), G_FILE_TEST_EXISTS)) clear = false;
        }
        if (!clear) continue;
        GFile* from = g_file_new_for_path(path.c_str());
        GFile* to = g_file_new_for_path(target.c_str());
        GError* error = nullptr;
        // Without an overwrite flag the move fails if the target has appeared since the test
        // above. That failure tries the next name; another one ends the search.
        const bool moved = g_file_move(from, to, G_FILE_COPY_NONE, nullptr, nullptr, nullptr, &error);
        g_object_unref(from);
        g_object_unref(to);
        if (!moved) {
            const bool taken = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_EXISTS);
            g_error_free(error);
            if (taken) continue;
            return std::nullopt;
        }
        // SQLite normally removes these files when the last connection closes, so a missing one is
        // no failure.
        for (const char* suffix : {"-wal", "-shm"}) {
            const std::string side = path + suffix;
            if (g_file_test(side.c_str(), G_FILE_TEST_EXISTS))
                g_rename(side.c_str(), (target + suffix).c_str());
        }
        return target;
    }
    return std::nullopt;
}

// Trims blanks, drops tags with nothing left and returns the rest sorted without repeats: " b ",
// "a", "b" and " " give "a" and "b". Case is kept, so "A" and "a" are two tags.
std::vector<std::string> CleanTags(const std::vector<std::string>& tags) {
    std::set<std::string> kept;
    for (const std::string& tag : tags) {
        const size_t first = tag.find_first_not_of(" \t\r\n");
        if (first == std::string::npos) continue;
        const size_t last = tag.find_last_not_of(" \t\r\n");
        kept.insert(tag.substr(first, last - first + 1));
    }
    return {kept.begin(), kept.end()};
}

// Takes 64 bits so that a number from JSON is tested before it is narrowed to int.
bool IsAyah(std::int64_t index) {
    return index >= 1 && index <= kAyahCount;
}

// Writes a bookmark and makes its tags exactly the given ones. On an ayah already bookmarked the
// name is replaced and the creation time stays. Call it inside a transaction, as SetBookmark and
// ImportJson do: a failure halfway would otherwise leave the old tags gone and the new ones partly
// linked.
int WriteBookmark(sqlite3* db, int ayahIndex, std::string_view name, const std::vector<std::string>& tags,
                  std::string_view created) {
    Statement upsert(db,
                     "INSERT INTO bookmarks(ayah, name, created) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT(ayah) DO UPDATE SET name = excluded.name");
    int rc = upsert.Bind(1, std::int64_t{ayahIndex}).Bind(2, name).Bind(3, created).Done();
    if (rc != SQLITE_OK) return rc;
    // All links are dropped and the new set added, so a tag absent from the list is taken off. The
    // bookmark row must exist by now, since the links refer to it.
    Statement clear(db, "DELETE FROM bookmark_tags WHERE ayah = ?1");
    if ((rc = clear.Bind(1, std::int64_t{ayahIndex}).Done()) != SQLITE_OK) return rc;
    for (const std::string& tag : CleanTags(tags)) {
        // A tag's row is shared by the bookmarks that carry it. The insert does nothing for a
        // known name, and the link then finds the id by name, whether the row is old or new; it
        // needs the insert first.
        Statement add(db, "INSERT OR IGNORE INTO tags(name) VALUES (?1)");
        if ((rc = add.Bind(1, tag).Done()) != SQLITE_OK) return rc;
        Statement link(
            db, "INSERT OR IGNORE INTO bookmark_tags(ayah, tag) SELECT ?1, id FROM tags WHERE name = ?2");
        if ((rc = link.Bind(1, std::int64_t{ayahIndex}).Bind(2, tag).Done()) != SQLITE_OK) return rc;
    }
    // Comes last, when the new links are in place: a tag just taken off may belong to no bookmark
    // now, and Tags would go on listing it.
    return Execute(db, "DELETE FROM tags WHERE id NOT IN (SELECT tag FROM bookmark_tags)");
}

// The new text replaces the old one whole, so ImportJson merges the two texts before it calls
// this.
int WriteNote(sqlite3* db, int ayahIndex, std::string_view text, std::string_view updated) {
    Statement upsert(db,
                     "INSERT INTO notes(ayah, text, updated) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT(ayah) DO UPDATE SET text = excluded.text, updated = excluded.updated");
    return upsert.Bind(1, std::int64_t{ayahIndex}).Bind(2, text).Bind(3, updated).Done();
}

// Both ends are included. A table name cannot be bound as a parameter, so it is joined into the
// SQL; pass fixed names, as the two callers do. A failed query ends the loop just as an empty
// result does.
std::vector<int> AyahsIn(sqlite3* db, std::string_view table, int first, int last) {
    std::vector<int> found;
    Statement select(
        db, "SELECT ayah FROM " + std::string(table) + " WHERE ayah BETWEEN ?1 AND ?2 ORDER BY ayah");
    select.Bind(1, std::int64_t{first}).Bind(2, std::int64_t{last});
    while (select.Step() == SQLITE_ROW) found.push_back(select.Int(0));
    return found;
}

// ---- The exchange file ----

struct ReadFailure {
    // The path of the first member refused, such as bookmarks[2].created; ImportJson puts it into
    // its message.
    std::string where;
};

// The top-level member that both identifies the file and holds its version number.
const char* kFormatMember = "velmora";

// A missing member gives a null pointer, while one written as null gives a node that holds null. A
// position's ayahIndex may be the second but not the first.
JsonNode* Member(JsonObject* object, const char* name) {
    return json_object_has_member(object, name) ? json_object_get_member(object, name) : nullptr;
}

// The type must match exactly: 5 is G_TYPE_INT64, but 5.0 is a double and is refused where an
// integer is asked for. A null pointer, from a missing member, gives false too.
bool IsValue(JsonNode* node, GType type) {
    return node && JSON_NODE_HOLDS_VALUE(node) && json_node_get_value_type(node) == type;
}

// No default zone is given, so GLib refuses a time that names none. The text must end in "Z", as
// StoreTimeNow writes it, or carry an offset.
bool IsTime(const std::string& text) {
    GDateTime* time = g_date_time_new_from_iso8601(text.c_str(), nullptr);
    if (!time) return false;
    g_date_time_unref(time);
    return true;
}

// The checked content of a file, held apart from the store until the whole file has passed. Its
// strings are copies, so it outlives the parser.
struct Exchange {
    std::vector<Bookmark> bookmarks;
    std::vector<Note> notes;
    std::vector<Position> positions;
    std::vector<WordMark> wordMarks;
    std::vector<PageRead> pagesRead;
    std::optional<ReadingPlan> plan;
};

// The length and the dashes fix the layout. The %c must find nothing, so a result of 3 means that
// no text follows the day: a day written "1x" gives 4 and is refused. GLib then checks the
// calendar, which rules out 30 February and a 13th month.
bool IsDay(const std::string& text) {
    int year = 0, month = 0, day = 0;
    char end = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &end) != 3)
        return false;
    return g_date_valid_dmy(static_cast<GDateDay>(day), static_cast<GDateMonth>(month),
                            static_cast<GDateYear>(year));
}

// Reads the whole file before anything is changed; the first thing that is
// not as written by ExportJson names where it is.
std::optional<ReadFailure> ReadExchange(JsonNode* root, Exchange& into) {
    if (!root || !JSON_NODE_HOLDS_OBJECT(root)) return ReadFailure{"/"};
    JsonObject* top = json_node_get_object(root);
    JsonNode* format = Member(top, kFormatMember);
    // Versions below 1 and above kExchangeVersion are refused before any list is read, as the
    // rules below hold for the known form alone.
    if (!IsValue(format, G_TYPE_INT64) || json_node_get_int(format) < 1 ||
        json_node_get_int(format) > kExchangeVersion) {
        return ReadFailure{kFormatMember};
    }
    // Runs read on each object of a top-level array and stops at the first failure. A missing
    // array counts as empty, so a file may hold just part of the data; a member that is no array
    // is refused under its own name.
    const auto list = [&](const char* name, auto&& read) -> std::optional<ReadFailure> {
        JsonNode* node = Member(top, name);
        if (!node) return std::nullopt;
        if (!JSON_NODE_HOLDS_ARRAY(node)) return ReadFailure{name};
        JsonArray* array = json_node_get_array(node);
        for (guint i = 0; i < json_array_get_length(array); ++i) {
            const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
            JsonNode* item = json_array_get_element(array, i);
            if (!JSON_NODE_HOLDS_OBJECT(item)) return ReadFailure{where};
            if (auto failed = read(json_node_get_object(item), where)) return failed;
        }
        return std::nullopt;
    };
    // False means refuse. A missing optional member leaves out as it was, but one of the wrong
    // type is refused even when optional.
    const auto text = [](JsonObject* object, const char* name, std::string& out, bool required) {
        JsonNode* node = Member(object, name);
        if (!node) return !required;
        if (!IsValue(node, G_TYPE_STRING)) return false;
        out = json_node_get_string(node);
        return true;
    };
    // A nullable ayah may be null but has to be present. For null, out stays unset, which is how a
    // position not used yet arrives.
    const auto ayah = [](JsonObject* object, std::optional<int>& out, bool nullable) {
        JsonNode* node = Member(object, "ayahIndex");
        if (nullable && node && JSON_NODE_HOLDS_NULL(node)) return true;
        if (!IsValue(node, G_TYPE_INT64) || !IsAyah(json_node_get_int(node))) return false;
        out = static_cast<int>(json_node_get_int(node));
        return true;
    };
    if (auto failed = list("bookmarks",
                           [&](JsonObject* object, const std::string& where) -> std::optional<ReadFailure> {
                               Bookmark read;
                               std::optional<int> index;
                               if (!ayah(object, index, false)) return ReadFailure{where + ".ayahIndex"};
                               read.ayahIndex = *index;
                               if (!text(object, "name", read.name, false))
                                   return ReadFailure{where + ".name"};
                               // Times are checked here because the schema takes any text for
                               // them.
                               if (!text(object, "created", read.created, true) || !IsTime(read.created)) {
                                   return ReadFailure{where + ".created"};
                               }
                               if (JsonNode* tags = Member(object, "tags")) {
                                   if (!JSON_NODE_HOLDS_ARRAY(tags)) return ReadFailure{where + ".tags"};
                                   JsonArray* array = json_node_get_array(tags);
                                   for (guint t = 0; t < json_array_get_length(array); ++t) {
                                       JsonNode* tag = json_array_get_element(array, t);
                                       if (!IsValue(tag, G_TYPE_STRING))
                                           return ReadFailure{where + ".tags[" + std::to_string(t) + "]"};
                                       read.tags.emplace_back(json_node_get_string(tag));
                                   }
                               }
                               read.tags = CleanTags(read.tags);
                               into.bookmarks.push_back(std::move(read));
                               return std::nullopt;
                           })) {
        return failed;
    }
    if (auto failed =
            list("notes", [&](JsonObject* object, const std::string& where) -> std::optional<ReadFailure> {
                Note read;
                std::optional<int> index;
                if (!ayah(object, index, false)) return ReadFailure{where + ".ayahIndex"};
                read.ayahIndex = *index;
                if (!text(object, "text", read.text, true)) return ReadFailure{where + ".text"};
                if (!text(object, "updated", read.updated, true) || !IsTime(read.updated)) {
                    return ReadFailure{where + ".updated"};
                }
                // An empty note passes the check but is dropped: the store shows "no note" by
                // having no row, as in SetNote.
                if (!read.text.empty()) into.notes.push_back(std::move(read));
                return std::nullopt;
            })) {
        return failed;
    }
    if (auto failed = list("positions",
                           [&](JsonObject* object, const std::string& where) -> std::optional<ReadFailure> {
                               Position read;
                               if (!text(object, "name", read.name, true) || read.name.empty())
                                   return ReadFailure{where + ".name"};
                               if (!ayah(object, read.ayahIndex, true))
                                   return ReadFailure{where + ".ayahIndex"};
                               JsonNode* inUse = Member(object, "inUse");
                               if (inUse && !IsValue(inUse, G_TYPE_BOOLEAN))
                                   return ReadFailure{where + ".inUse"};
                               // A missing inUse counts as false. Several positions may say true;
                               // ImportJson takes the first of them.
                               read.inUse = inUse && json_node_get_boolean(inUse);
                               into.positions.push_back(std::move(read));
                               return std::nullopt;
                           })) {
        return failed;
    }
    // A missing member is accepted where 0 is allowed and leaves out at its default; a word, a
    // page or a plan's count starts at 1 and must be present. The range is tested in 64 bits,
    // before the cast.
    const auto count = [](JsonObject* object, const char* name, int& out, std::int64_t least,
                          std::int64_t most) {
        JsonNode* node = Member(object, name);
        if (!node) return least == 0;
        if (!IsValue(node, G_TYPE_INT64)) return false;
        const std::int64_t value = json_node_get_int(node);
        if (value < least || value > most) return false;
        out = static_cast<int>(value);
        return true;
    };
    if (auto failed = list("wordMarks",
                           [&](JsonObject* object, const std::string& where) -> std::optional<ReadFailure> {
                               WordMark read;
                               std::optional<int> index;
                               if (!ayah(object, index, false)) return ReadFailure{where + ".ayahIndex"};
                               read.ayahIndex = *index;
                               if (!count(object, "word", read.word, 1, 1000))
                                   return ReadFailure{where + ".word"};
                               if (!count(object, "mistakes", read.mistakes, 0, 1 << 30))
                                   return ReadFailure{where + ".mistakes"};
                               if (!count(object, "hesitations", read.hesitations, 0, 1 << 30))
                                   return ReadFailure{where + ".hesitations"};
                               if (!text(object, "updated", read.updated, true) || !IsTime(read.updated))
                                   return ReadFailure{where + ".updated"};
                               if (read.mistakes + read.hesitations > 0)
                                   into.wordMarks.push_back(std::move(read));
                               return std::nullopt;
                           })) {
        return failed;
    }
    if (auto failed = list("pagesRead",
                           [&](JsonObject* object, const std::string& where) -> std::optional<ReadFailure> {
                               PageRead read;
                               if (!text(object, "day", read.day, true) || !IsDay(read.day))
                                   return ReadFailure{where + ".day"};
                               // The limits match the CHECK on pages_read. Tested here, a wrong
                               // page is named by its place in the file; left to the insert, it
                               // would fail the import with a general database error.
                               if (!count(object, "page", read.page, 1, 604))
                                   return ReadFailure{where + ".page"};
                               into.pagesRead.push_back(std::move(read));
                               return std::nullopt;
                           })) {
        return failed;
    }
    if (JsonNode* node = Member(top, "plan")) {
        // ExportJson writes null where no plan is followed, so null means none and is not a fault.
        if (JSON_NODE_HOLDS_NULL(node)) return std::nullopt;
        if (!JSON_NODE_HOLDS_OBJECT(node)) return ReadFailure{"plan"};
        JsonObject* object = json_node_get_object(node);
        ReadingPlan read;
        if (!text(object, "start", read.start, true) || !IsDay(read.start)) return ReadFailure{"plan.start"};
        const bool byDays = Member(object, "days") != nullptr;
        // Exactly one of the two members must be there. With both or with neither the two sides
        // are equal and the plan is refused.
        if (byDays == (Member(object, "pagesPerDay") != nullptr)) return ReadFailure{"plan"};
        read.kind = byDays ? ReadingPlan::Kind::Days : ReadingPlan::Kind::PagesPerDay;
        if (!count(object, byDays ? "days" : "pagesPerDay", read.count, 1, 604))
            return ReadFailure{byDays ? "plan.days" : "plan.pagesPerDay"};
        into.plan = std::move(read);
    }
    return std::nullopt;
}

// The table holds a single row, with id 1, so OR REPLACE overwrites the plan before it. A kind of
// 0 means days and 1 pages a day; Plan reads it back the same way.
int WritePlan(sqlite3* db, const ReadingPlan& plan) {
    Statement write(db, "INSERT OR REPLACE INTO reading_plan(id, start, kind, count) VALUES (1, ?1, ?2, ?3)");
    return write.Bind(1, plan.start)
        .Bind(2, std::int64_t{plan.kind == ReadingPlan::Kind::Days ? 0 : 1})
        .Bind(3, std::int64_t{plan.count})
        .Done();
}

// Both ends are included, so the same first and last give the marks of one ayah, as WordMarkAt
// asks. last_kind is not read and so does not reach the exported file.
std::vector<WordMark> ReadWordMarks(sqlite3* db, int first, int last) {
    std::vector<WordMark> found;
    Statement select(db,
                     "SELECT ayah, word, mistakes, hesitations, updated FROM word_marks "
                     "WHERE ayah BETWEEN ?1 AND ?2 ORDER BY ayah, word");
    select.Bind(1, std::int64_t{first}).Bind(2, std::int64_t{last});
    while (select.Step() == SQLITE_ROW)
        found.push_back({select.Int(0), select.Int(1), select.Int(2), select.Int(3), select.Text(4)});
    return found;
}

// Two notes on one ayah become one that holds both texts.
std::string MergedNote(const std::string& kept, const std::string& added) {
    // When one text holds the other, the longer is kept; otherwise the added one follows after an
    // empty line. Importing the same note again thus changes nothing: "a" and "c" are joined once,
    // and the next time "c" is found in the result.
    if (kept.find(added) != std::string::npos) return kept;
    if (added.find(kept) != std::string::npos) return added;
    return kept + "\n\n" + added;
}

}  // namespace

// The span points into a static array and stays valid while the program runs. Step n takes a file
// from version n to n + 1, so new steps go at the end, and a released one must stay as it is,
// since files past it will not run it again.
std::span<const std::string_view> SchemaSteps() {
    return kSteps;
}

// UTC in a fixed width, largest unit first, so strings of this form sort as text in the order of
// time.
std::string StoreTimeNow() {
    GDateTime* now = g_date_time_new_now_utc();
    gchar* text = g_date_time_format(now, "%Y-%m-%dT%H:%M:%SZ");
    g_date_time_unref(now);
    std::string made = text;
    g_free(text);
    return made;
}

// Takes over db, which the destructor closes. keeps says whether changes are allowed; Change
// refuses them when it is false.
UserStore::UserStore(sqlite3* db, std::string path, bool keeps)
    : db_(db), path_(std::move(path)), keeps_(keeps) {}

// The source is left with a null handle, for which sqlite3_close does nothing, so the connection
// is closed once.
UserStore::UserStore(UserStore&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), path_(std::move(other.path_)), keeps_(other.keeps_) {}

UserStore& UserStore::operator=(UserStore&& other) noexcept {
    // Without this test an assignment to itself would close the connection it goes on using.
    if (this != &other) {
        sqlite3_close(db_);
        db_ = std::exchange(other.db_, nullptr);
        path_ = std::move(other.path_);
        keeps_ = other.keeps_;
    }
    return *this;
}

UserStore::~UserStore() {
    sqlite3_close(db_);
}

// Makes a store with the full schema, so queries work and find no data but the two starting
// positions. It is marked as not keeping, so Change refuses writes with a message; they would
// vanish with the program.
UserStore UserStore::InMemory() {
    Connection made = Connect(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Memory that cannot be had is a fault no message can help with.
    g_assert(made.db);
    for (size_t step = 0; step < std::size(kSteps); ++step) Execute(made.db, kSteps[step]);
    Execute(made.db, "PRAGMA foreign_keys = ON; PRAGMA user_version = " + std::to_string(std::size(kSteps)));
    return UserStore(made.db, ":memory:", false);
}

// Tries the file for writing, then for reading, and at last gives an in-memory store, so the
// caller gets a store to query in each case. What went wrong is added to messages. The second
// attempt takes place after a damaged file was moved aside, and creates a new one at the same
// path.
UserStore UserStore::Open(const std::string& path, std::vector<StoreMessage>& messages) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        Connection made = Connect(FileUri(path, ""), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!made.db) break;
        // SQLite may open a write-protected file for reading although writing was asked for, and
        // report no error. This test finds that out before Prepare tries to change the file.
        int rc = sqlite3_db_readonly(made.db, "main") == 1 ? SQLITE_READONLY : Prepare(made.db);
        if (rc == SQLITE_OK) return UserStore(made.db, path, true);
        sqlite3_close(made.db);
        // Damage in the second round ends the loop, so files are not set aside one after another.
        if (!IsDamage(rc) || attempt > 0) break;
        const std::optional<std::string> moved = MoveAside(path);
        // A damaged file that could not be moved is not tried for reading either; returning here
        // skips the fallback below.
        if (!moved) {
            messages.push_back({kStoreNotMovedText, {path}});
            return InMemory();
        }
        messages.push_back({kStoreMovedAsideText, {path, *moved}});
    }
    // What is stored is still shown when it cannot be changed; a folder where
    // the journal cannot be made is read as it is.
    for (std::string_view query : {"?mode=ro", "?immutable=1"}) {
        Connection made = Connect(FileUri(path, query), SQLITE_OPEN_READONLY);
        if (!made.db) continue;
        // Opening alone need not read the file. This first query does, so a file that cannot be
        // read shows itself here.
        Statement check(made.db, "SELECT count(*) FROM sqlite_master");
        if (check.Step() == SQLITE_ROW) {
            messages.push_back({kStoreReadOnlyOpenText, {path}});
            sqlite3_exec(made.db, "PRAGMA query_only = ON", nullptr, nullptr, nullptr);
            return UserStore(made.db, path, false);
        }
        sqlite3_close(made.db);
    }
    messages.push_back({kStoreNotOpenedText, {path}});
    return InMemory();
}

int UserStore::SchemaVersion() const {
    return UserVersion(db_);
}

// The joins give one row per tag, or one with a null tag for a bookmark without any. ORDER BY puts
// the rows of an ayah together, so a change of ayah starts a new entry: rows (5, a), (5, b) and
// (9, null) become ayah 5 with two tags and ayah 9 with none.
std::vector<Bookmark> UserStore::Bookmarks() const {
    std::vector<Bookmark> found;
    Statement select(db_,
                     "SELECT b.ayah, b.name, b.created, t.name FROM bookmarks b "
                     "LEFT JOIN bookmark_tags bt ON bt.ayah = b.ayah LEFT JOIN tags t ON t.id = bt.tag "
                     "ORDER BY b.ayah, t.name");
    while (select.Step() == SQLITE_ROW) {
        const int ayah = select.Int(0);
        if (found.empty() || found.back().ayahIndex != ayah) {
            found.push_back({ayah, select.Text(1), {}, select.Text(2)});
        }
        if (!select.IsNull(3)) found.back().tags.push_back(select.Text(3));
    }
    return found;
}

// Gives the same fields and tag order as Bookmarks. Called inside ImportJson's transaction it also
// finds what was written there a moment before, as both use one connection.
std::optional<Bookmark> UserStore::BookmarkAt(int ayahIndex) const {
    Statement select(db_, "SELECT name, created FROM bookmarks WHERE ayah = ?1");
    if (select.Bind(1, std::int64_t{ayahIndex}).Step() != SQLITE_ROW) return std::nullopt;
    Bookmark found{ayahIndex, select.Text(0), {}, select.Text(1)};
    Statement tags(db_,
                   "SELECT t.name FROM bookmark_tags bt JOIN tags t ON t.id = bt.tag WHERE bt.ayah = ?1 "
                   "ORDER BY t.name");
    tags.Bind(1, std::int64_t{ayahIndex});
    while (tags.Step() == SQLITE_ROW) found.tags.push_back(tags.Text(0));
    return found;
}

std::vector<int> UserStore::BookmarkedAyahs(int first, int last) const {
    return AyahsIn(db_, "bookmarks", first, last);
}

std::vector<int> UserStore::NotedAyahs(int first, int last) const {
    return AyahsIn(db_, "notes", first, last);
}

// Tags without a bookmark do not turn up here, since WriteBookmark and RemoveBookmark delete them.
std::vector<std::string> UserStore::Tags() const {
    std::vector<std::string> found;
    Statement select(db_, "SELECT name FROM tags ORDER BY name");
    while (select.Step() == SQLITE_ROW) found.push_back(select.Text(0));
    return found;
}

namespace {

// Refuses when keeps is false, else runs work in one transaction and turns a failure into a
// message; nullopt means success. work has to return SQLITE_OK or the failing code, and must not
// call Change itself, because SQLite does not allow BEGIN inside a transaction.
StoreFailure Change(sqlite3* db, bool keeps, const std::string& path, const std::function<int()>& work) {
    if (!keeps) return StoreMessage{kStoreReadOnlyText, {path}};
    const int rc = InTransaction(db, work);
    if (rc == SQLITE_OK) return std::nullopt;
    return ChangeFailure(rc, path);
}

}  // namespace

StoreFailure UserStore::SetBookmark(int ayahIndex, std::string_view name,
                                    const std::vector<std::string>& tags, std::string_view created) {
    // An ayah outside the Quran is a fault of the caller.
    g_return_val_if_fail(IsAyah(ayahIndex), (StoreMessage{kStoreChangeFailedText, {path_, "ayah"}}));
    // The date counts for a new bookmark alone; an existing one keeps its own.
    const std::string date = created.empty() ? StoreTimeNow() : std::string(created);
    return Change(db_, keeps_, path_, [&] { return WriteBookmark(db_, ayahIndex, name, tags, date); });
}

StoreFailure UserStore::RemoveBookmark(int ayahIndex) {
    return Change(db_, keeps_, path_, [&] {
        // The tag links go with the row through ON DELETE CASCADE, which needs the foreign_keys
        // setting made in Prepare. That may leave a tag without a bookmark, hence the second
        // delete. Removing a bookmark that is not there succeeds.
        Statement remove(db_, "DELETE FROM bookmarks WHERE ayah = ?1");
        const int rc = remove.Bind(1, std::int64_t{ayahIndex}).Done();
        if (rc != SQLITE_OK) return rc;
        return Execute(db_, "DELETE FROM tags WHERE id NOT IN (SELECT tag FROM bookmark_tags)");
    });
}

std::vector<Note> UserStore::Notes() const {
    std::vector<Note> found;
    Statement select(db_, "SELECT ayah, text, updated FROM notes ORDER BY ayah");
    while (select.Step() == SQLITE_ROW) found.push_back({select.Int(0), select.Text(1), select.Text(2)});
    return found;
}

std::optional<Note> UserStore::NoteAt(int ayahIndex) const {
    Statement select(db_, "SELECT text, updated FROM notes WHERE ayah = ?1");
    if (select.Bind(1, std::int64_t{ayahIndex}).Step() != SQLITE_ROW) return std::nullopt;
    return Note{ayahIndex, select.Text(0), select.Text(1)};
}

// An empty text removes the note, and succeeds too where there is none. A text of blanks is kept
// as a note.
StoreFailure UserStore::SetNote(int ayahIndex, std::string_view text) {
    g_return_val_if_fail(IsAyah(ayahIndex), (StoreMessage{kStoreChangeFailedText, {path_, "ayah"}}));
    const std::string now = StoreTimeNow();
    return Change(db_, keeps_, path_, [&] {
        if (!text.empty()) return WriteNote(db_, ayahIndex, text, now);
        Statement remove(db_, "DELETE FROM notes WHERE ayah = ?1");
        return remove.Bind(1, std::int64_t{ayahIndex}).Done();
    });
}

// Sorted by place, the order in which UseNextPosition steps. A null ayah is kept as an unset
// ayahIndex: the position has not been used yet.
std::vector<Position> UserStore::Positions() const {
    std::vector<Position> found;
    Statement select(db_, "SELECT name, ayah, in_use FROM positions ORDER BY place");
    while (select.Step() == SQLITE_ROW) {
        Position read{select.Text(0), std::nullopt, select.Int(2) != 0};
        if (!select.IsNull(1)) read.ayahIndex = select.Int(1);
        found.push_back(std::move(read));
    }
    return found;
}

std::optional<Position> UserStore::PositionInUse() const {
    for (Position& position : Positions()) {
        // The loop keeps the returned list alive until it ends, so the entry can be moved out
        // instead of copied.
        if (position.inUse) return std::move(position);
    }
    return std::nullopt;
}

// Moves the position in use to this ayah. An index outside the Quran is ignored here, not reported
// as in SetBookmark. An unset ayahIndex equals no index, so the first mark of a fresh position is
// written.
StoreFailure UserStore::FollowMark(int ayahIndex) {
    if (!IsAyah(ayahIndex)) return std::nullopt;
    const std::optional<Position> inUse = PositionInUse();
    // Nothing is written while the mark stays, nor where nothing can be kept.
    if (!keeps_ || !inUse || inUse->ayahIndex == ayahIndex) return std::nullopt;
    return Change(db_, keeps_, path_, [&] {
        Statement move(db_, "UPDATE positions SET ayah = ?1 WHERE in_use = 1");
        return move.Bind(1, std::int64_t{ayahIndex}).Done();
    });
}

StoreFailure UserStore::UseNextPosition() {
    const std::vector<Position> positions = Positions();
    if (positions.empty()) return std::nullopt;
    const auto inUse =
        std::find_if(positions.begin(), positions.end(), [](const Position& p) { return p.inUse; });
    // Steps on by one and wraps round: of two positions, index 0 leads to 1, and index 1 to (1 +
    // 1) % 2 = 0. With none in use the first is taken. The list is not empty here, so the
    // remainder is defined.
    const size_t next = inUse == positions.end() ? 0 : (inUse - positions.begin() + 1) % positions.size();
    return Change(db_, keeps_, path_, [&] {
        // One statement sets the chosen row to 1 and the others to 0, so there is no moment with
        // two in use.
        Statement use(db_, "UPDATE positions SET in_use = (name = ?1)");
        return use.Bind(1, positions[next].name).Done();
    });
}

// Writes the form that ReadExchange checks, so a member added or renamed here must be changed
// there as well. The lists come from the public readers, in their order.
std::string UserStore::ExportJson() const {
    JsonBuilder* builder = json_builder_new();
    json_builder_begin_object(builder);
    json_builder_set_member_name(builder, kFormatMember);
    json_builder_add_int_value(builder, kExchangeVersion);
    json_builder_set_member_name(builder, "bookmarks");
    json_builder_begin_array(builder);
    for (const Bookmark& bookmark : Bookmarks()) {
        json_builder_begin_object(builder);
        json_builder_set_member_name(builder, "ayahIndex");
        json_builder_add_int_value(builder, bookmark.ayahIndex);
        json_builder_set_member_name(builder, "name");
        json_builder_add_string_value(builder, bookmark.name.c_str());
        json_builder_set_member_name(builder, "tags");
        json_builder_begin_array(builder);
        for (const std::string& tag : bookmark.tags) json_builder_add_string_value(builder, tag.c_str());
        json_builder_end_array(builder);
        json_builder_set_member_name(builder, "created");
        json_builder_add_string_value(builder, bookmark.created.c_str());
        json_builder_end_object(builder);
    }
    json_builder_end_array(builder);
    json_builder_set_member_name(builder, "notes");
    json_builder_begin_array(builder);
    for (const Note& note : Notes()) {
        json_builder_begin_object(builder);
        json_builder_set_member_name(builder, "ayahIndex");
        json_builder_add_int_value(builder, note.ayahIndex);
        json_builder_set_member_name(builder, "text");
        json_builder_add_string_value(builder, note.text.c_str());
        json_builder_set_member_name(builder, "updated");
        json_builder_add_string_value(builder, note.updated.c_str());
        json_builder_end_object(builder);
    }
    json_builder_end_array(builder);
    json_builder_set_member_name(builder, "positions");
    json_builder_begin_array(builder);
    for (const Position& position : Positions()) {
        json_builder_begin_object(builder);
        json_builder_set_member_name(builder, "name");
        json_builder_add_string_value(builder, position.name.c_str());
        json_builder_set_member_name(builder, "ayahIndex");
        // Null is written out because ReadExchange refuses a position that lacks the member.
        if (position.ayahIndex) {
            json_builder_add_int_value(builder, *position.ayahIndex);
        } else {
            json_builder_add_null_value(builder);
        }
        json_builder_set_member_name(builder, "inUse");
        json_builder_add_boolean_value(builder, position.inUse);
        json_builder_end_object(builder);
    }
    json_builder_end_array(builder);
    json_builder_set_member_name(builder, "wordMarks");
    json_builder_begin_array(builder);
    for (const WordMark& mark : WordMarks()) {
        json_builder_begin_object(builder);
        json_builder_set_member_name(builder, "ayahIndex");
        json_builder_add_int_value(builder, mark.ayahIndex);
        json_builder_set_member_name(builder, "word");
        json_builder_add_int_value(builder, mark.word);
        json_builder_set_member_name(builder, "mistakes");
        json_builder_add_int_value(builder, mark.mistakes);
        json_builder_set_member_name(builder, "hesitations");
        json_builder_add_int_value(builder, mark.hesitations);
        json_builder_set_member_name(builder, "updated");
        json_builder_add_string_value(builder, mark.updated.c_str());
        json_builder_end_object(builder);
    }
    json_builder_end_array(builder);
    json_builder_set_member_name(builder, "pagesRead");
    json_builder_begin_array(builder);
    for (const PageRead& read : PagesRead()) {
        json_builder_begin_object(builder);
        json_builder_set_member_name(builder, "day");
        json_builder_add_string_value(builder, read.day.c_str());
        json_builder_set_member_name(builder, "page");
        json_builder_add_int_value(builder, read.page);
        json_builder_end_object(builder);
    }
    json_builder_end_array(builder);
    json_builder_set_member_name(builder, "plan");
    if (const std::optional<ReadingPlan> plan = Plan()) {
        json_builder_begin_object(builder);
        json_builder_set_member_name(builder, "start");
        json_builder_add_string_value(builder, plan->start.c_str());
        // The member's name carries the kind, so just one of the two is written, as ReadExchange
        // demands.
        json_builder_set_member_name(builder, plan->kind == ReadingPlan::Kind::Days ? "days" : "pagesPerDay");
        json_builder_add_int_value(builder, plan->count);
        json_builder_end_object(builder);
    } else {
        json_builder_add_null_value(builder);
    }
    json_builder_end_object(builder);
    JsonGenerator* generator = json_generator_new();
    JsonNode* root = json_builder_get_root(builder);
    json_generator_set_root(generator, root);
    json_generator_set_pretty(generator, TRUE);
    gchar* text = json_generator_to_data(generator, nullptr);
    // The generator's string belongs to this function, so it is copied before it is freed. root is
    // a reference of its own as well and is released apart from the builder.
    std::string made = text;
    g_free(text);
    json_node_unref(root);
    g_object_unref(generator);
    g_object_unref(builder);
    return made + "\n";
}

// Checks the whole text first and then merges it in one transaction, so neither a refused file nor
// a failed write leaves half an import. What the store holds is kept or combined with the file.
// The file is checked before Change asks whether the store keeps anything, so a bad file is
// reported first.
StoreFailure UserStore::ImportJson(std::string_view json) {
    JsonParser* parser = json_parser_new();
    GError* error = nullptr;
    Exchange read;
    std::optional<StoreMessage> refused;
    if (!json_parser_load_from_data(parser, json.data(), static_cast<gssize>(json.size()), &error)) {
        refused = StoreMessage{kImportNotJsonText, {error->message}};
        g_error_free(error);
    } else if (const std::optional<ReadFailure> failed = ReadExchange(json_parser_get_root(parser), read)) {
        refused = StoreMessage{kImportUnexpectedText, {failed->where}};
    }
    // read holds copies and no pointers into the parser, so the parser can go before the merge.
    g_object_unref(parser);
    if (refused) return refused;
    return Change(db_, keeps_, path_, [&] {
        int rc = SQLITE_OK;
        for (const Bookmark& bookmark : read.bookmarks) {
            if (const std::optional<Bookmark> kept = BookmarkAt(bookmark.ayahIndex)) {
                // The tags of both are joined, and WriteBookmark drops the repeats through
                // CleanTags. The store's name wins unless it is empty.
                std::vector<std::string> tags = kept->tags;
                tags.insert(tags.end(), bookmark.tags.begin(), bookmark.tags.end());
                rc = WriteBookmark(db_, bookmark.ayahIndex, kept->name.empty() ? bookmark.name : kept->name,
                                   tags, kept->created);
                // WriteBookmark does not touch the date of an existing bookmark, so taking over
                // the smaller one needs an update of its own.
                if (rc == SQLITE_OK && bookmark.created < kept->created) {
                    Statement date(db_, "UPDATE bookmarks SET created = ?2 WHERE ayah = ?1");
                    rc = date.Bind(1, std::int64_t{bookmark.ayahIndex}).Bind(2, bookmark.created).Done();
                }
            } else {
                rc = WriteBookmark(db_, bookmark.ayahIndex, bookmark.name, bookmark.tags, bookmark.created);
            }
            if (rc != SQLITE_OK) return rc;
        }
        for (const Note& note : read.notes) {
            // This also finds a note written earlier in the loop, so two entries for one ayah in
            // the same file are merged and not overwritten.
            const std::optional<Note> kept = NoteAt(note.ayahIndex);
            rc = kept ? WriteNote(db_, note.ayahIndex, MergedNote(kept->text, note.text),
                                  std::max(kept->updated, note.updated))
                      : WriteNote(db_, note.ayahIndex, note.text, note.updated);
            if (rc != SQLITE_OK) return rc;
        }
        // A store whose positions were never used takes the file's whole, the
        // one in use with them; otherwise only what it lacks.
        const std::vector<Position> kept = Positions();
        // Must be judged before the loop below, which fills in ayahs from the file; after it a
        // fresh store could look used.
        const bool unused =
            std::none_of(kept.begin(), kept.end(), [](const Position& p) { return p.ayahIndex.has_value(); });
        for (const Position& position : read.positions) {
            // A new name goes to the end, one above the highest place: after 1 and 2 comes 3. A
            // known name keeps its ayah if it has one and takes the file's otherwise. in_use is
            // inserted as 0, so adding positions does not change which one is followed.
            Statement add(db_,
                          "INSERT INTO positions(name, ayah, in_use, place) "
                          "VALUES (?1, ?2, 0, (SELECT coalesce(max(place), 0) + 1 FROM positions)) "
                          "ON CONFLICT(name) DO UPDATE SET ayah = coalesce(ayah, excluded.ayah)");
            if ((rc = add.Bind(1, position.name).Bind(2, position.ayahIndex).Done()) != SQLITE_OK) return rc;
        }
        const auto chosen = std::find_if(read.positions.begin(), read.positions.end(),
                                         [](const Position& p) { return p.inUse; });
        // The loop has put each name from the file into the table, so the chosen one matches a row
        // and the update cannot leave the store with none in use.
        if (unused && chosen != read.positions.end()) {
            Statement use(db_, "UPDATE positions SET in_use = (name = ?1)");
            rc = use.Bind(1, chosen->name).Done();
            if (rc != SQLITE_OK) return rc;
        }
        // The same file read twice, or the same marks made on two machines
        // from one copy, must not count twice: each count takes the larger.
        for (const WordMark& mark : read.wordMarks) {
            // With 3 mistakes here and 2 in the file, 3 stay; with 1 hesitation here and 4 in the
            // file, it becomes 4. last_kind is not in the file: a new row gets the default 0, so
            // ClearWordMark lowers its mistakes first, and an old row keeps its own.
            Statement merge(db_,
                            "INSERT INTO word_marks(ayah, word, mistakes, hesitations, updated) "
                            "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT(ayah, word) DO UPDATE SET "
                            "mistakes = max(mistakes, excluded.mistakes), "
                            "hesitations = max(hesitations, excluded.hesitations), "
                            "updated = max(updated, excluded.updated)");
            rc = merge.Bind(1, std::int64_t{mark.ayahIndex})
                     .Bind(2, std::int64_t{mark.word})
                     .Bind(3, std::int64_t{mark.mistakes})
                     .Bind(4, std::int64_t{mark.hesitations})
                     .Bind(5, mark.updated)
                     .Done();
            if (rc != SQLITE_OK) return rc;
        }
        for (const PageRead& page : read.pagesRead) {
            // The key is day and page together, so a page read on two days counts for both, while
            // one already kept for that day is passed over.
            Statement add(db_, "INSERT OR IGNORE INTO pages_read(day, page) VALUES (?1, ?2)");
            if ((rc = add.Bind(1, page.day).Bind(2, std::int64_t{page.page}).Done()) != SQLITE_OK) return rc;
        }
        // The plan this store follows stays; one is taken only where none is.
        if (read.plan && !Plan()) rc = WritePlan(db_, *read.plan);
        return rc;
    });
}

// Once a change needs more pages than this, SQLite answers SQLITE_FULL, which ChangeFailure turns
// into the message for a full store. The limit belongs to this connection and is not saved, and
// SQLite does not set it below the size already reached.
void UserStore::LimitPages(int pages) {
    Execute(db_, "PRAGMA max_page_count = " + std::to_string(pages));
}

std::vector<WordMark> UserStore::WordMarks() const {
    return ReadWordMarks(db_, 1, kAyahCount);
}

std::vector<WordMark> UserStore::WordMarksIn(int first, int last) const {
    return ReadWordMarks(db_, first, last);
}

// Reads the marks of this one ayah and searches them for the word; nullopt means it has no mark.
std::optional<WordMark> UserStore::WordMarkAt(int ayahIndex, int word) const {
    for (WordMark& mark : ReadWordMarks(db_, ayahIndex, ayahIndex)) {
        if (mark.word == word) return std::move(mark);
    }
    return std::nullopt;
}

// Adds one to the count of the given kind. The numbers inserted for a new row serve as the amounts
// to add to an old one: a first mistake stores 1 and 0, and a hesitation after it adds 0 and 1,
// which makes 1 and 1 with last_kind 1.
StoreFailure UserStore::MarkWord(int ayahIndex, int word, MarkKind kind) {
    g_return_val_if_fail(IsAyah(ayahIndex) && word >= 1,
                         (StoreMessage{kStoreChangeFailedText, {path_, "word"}}));
    const std::string now = StoreTimeNow();
    const bool mistake = kind == MarkKind::Mistake;
    return Change(db_, keeps_, path_, [&] {
        Statement mark(
            db_,
            "INSERT INTO word_marks(ayah, word, mistakes, hesitations, last_kind, updated) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(ayah, word) DO UPDATE SET "
            "mistakes = mistakes + excluded.mistakes, hesitations = hesitations + excluded.hesitations, "
            "last_kind = excluded.last_kind, updated = excluded.updated");
        return mark.Bind(1, std::int64_t{ayahIndex})
            .Bind(2, std::int64_t{word})
            .Bind(3, std::int64_t{mistake ? 1 : 0})
            .Bind(4, std::int64_t{mistake ? 0 : 1})
            .Bind(5, std::int64_t{mistake ? 0 : 1})
            .Bind(6, now)
            .Done();
    });
}

// Takes back a single mark, not the whole row. Both CASE tests see the values from before the
// update, so they agree on which count to lower. With 2 mistakes, 1 hesitation and last_kind 0,
// mistakes fall to 1; with no mistakes and 2 hesitations, hesitations fall to 1 even if last_kind
// is 0.
StoreFailure UserStore::ClearWordMark(int ayahIndex, int word) {
    const std::string now = StoreTimeNow();
    return Change(db_, keeps_, path_, [&] {
        // The kind marked last loses one while it has any; then the other.
        Statement lower(db_,
                        "UPDATE word_marks SET "
                        "mistakes = CASE WHEN (last_kind = 0 AND mistakes > 0) OR hesitations = 0 "
                        "THEN max(mistakes - 1, 0) ELSE mistakes END, "
                        "hesitations = CASE WHEN (last_kind = 0 AND mistakes > 0) OR hesitations = 0 "
                        "THEN hesitations ELSE hesitations - 1 END, updated = ?3 "
                        "WHERE ayah = ?1 AND word = ?2");
        int rc = lower.Bind(1, std::int64_t{ayahIndex}).Bind(2, std::int64_t{word}).Bind(3, now).Done();
        if (rc != SQLITE_OK) return rc;
        // A row whose counts have both reached 0 is no mark any more. Without this delete it would
        // still turn up in WordMarks.
        return Execute(db_, "DELETE FROM word_marks WHERE mistakes = 0 AND hesitations = 0");
    });
}

std::vector<PageRead> UserStore::PagesRead() const {
    std::vector<PageRead> found;
    Statement select(db_, "SELECT day, page FROM pages_read ORDER BY day, page");
    while (select.Step() == SQLITE_ROW) found.push_back({select.Text(0), select.Int(1)});
    return found;
}

StoreFailure UserStore::MarkPageRead(std::string_view day, int page) {
    g_return_val_if_fail(page >= 1 && page <= 604 && IsDay(std::string(day)),
                         (StoreMessage{kStoreChangeFailedText, {path_, "page"}}));
    // Asked before Change, so a page already counted gives success even in a store that cannot be
    // changed.
    Statement known(db_, "SELECT 1 FROM pages_read WHERE day = ?1 AND page = ?2");
    // Nothing is written for a page already counted that day.
    if (known.Bind(1, day).Bind(2, std::int64_t{page}).Step() == SQLITE_ROW) return std::nullopt;
    return Change(db_, keeps_, path_, [&] {
        // The test above ran outside this transaction; should another connection add the page in
        // between, OR IGNORE lets the insert pass without an error.
        Statement add(db_, "INSERT OR IGNORE INTO pages_read(day, page) VALUES (?1, ?2)");
        return add.Bind(1, day).Bind(2, std::int64_t{page}).Done();
    });
}

std::optional<ReadingPlan> UserStore::Plan() const {
    Statement select(db_, "SELECT start, kind, count FROM reading_plan WHERE id = 1");
    // No row means that no plan is followed; a failed query looks the same to the caller.
    if (select.Step() != SQLITE_ROW) return std::nullopt;
    return ReadingPlan{select.Text(0),
                       select.Int(1) == 0 ? ReadingPlan::Kind::Days : ReadingPlan::Kind::PagesPerDay,
                       select.Int(2)};
}

// A plan given replaces the one before, and nullopt deletes it, which also succeeds where there is
// none. The limits on count are those of the table's CHECK, but the table does not check the start
// day, so IsDay has to.
StoreFailure UserStore::SetPlan(const std::optional<ReadingPlan>& plan) {
    g_return_val_if_fail(!plan || (IsDay(plan->start) && plan->count >= 1 && plan->count <= 604),
                         (StoreMessage{kStoreChangeFailedText, {path_, "plan"}}));
    return Change(db_, keeps_, path_, [&] {
        if (plan) return WritePlan(db_, *plan);
        return Execute(db_, "DELETE FROM reading_plan");
    });
}

}  // namespace velmora
