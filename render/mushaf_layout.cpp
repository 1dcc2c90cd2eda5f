// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf_layout.h"

#include <json-glib/json-glib.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace velmora::layout {
namespace {

// Turns the JSON layout data into a MushafLayout of lines, words and ayah spans, and measures a
// finished layout against known figures of the print. Both entry points load the text with
// json-glib and pass the root to LayoutOf, which walks the surahs in order and cuts each entry
// into pieces, one per line. One LineBuilder places them all, judging each piece by the last line
// appended, so entries must arrive in reading order. Bad data throws with the place it was found;
// only a missing ayah-end sign is mended, and noted in repairs. CheckPrintFigures runs separately
// and collects its breaches instead of throwing.
constexpr std::string_view kHeadingWord = "سورة";
constexpr std::string_view kAyahEnd = "\u06DD";
constexpr std::string_view kOrnateOpen = "\uFD3F";
constexpr std::string_view kOrnateClose = "\uFD3E";
constexpr std::string_view kTatweel = "\u0640";

// Both the range check in PiecesOf and the page turn in LineBuilder rest on this, so the two agree
// on where a page ends.
int LinesOn(int page) {
    return page <= 2 ? kLinesOnOpeningPages : kLinesPerPage;
}

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error("layout " + where + ": " + what);
}

std::string Ref(int surah, int ayah) {
    return std::to_string(surah) + ":" + std::to_string(ayah);
}

std::string AtLine(int page, int line) {
    return "page " + std::to_string(page) + " line " + std::to_string(line);
}

// Runs of spaces, and spaces at either end, yield no empty words: "a  b" gives "a" and "b". Only
// the plain space divides, so a no-break space stays inside its word.
std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(' ', start);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        if (stop > start) words.emplace_back(text.substr(start, stop - start));
        // For the last word stop is the text's size, so start passes the end and the loop
        // finishes.
        start = stop + 1;
    }
    return words;
}

// Number 12 becomes the bytes D9 A1 D9 A2. The number must not be negative, as a minus sign would
// go through the digit arithmetic too.
std::string ArabicIndicDigits(int number) {
    std::string out;
    for (const char d : std::to_string(number)) {
        out += '\xD9';  // U+0660 to U+0669 are D9 A0 to D9 A9
        out += static_cast<char>(0xA0 + (d - '0'));
    }
    return out;
}

// The ayah's number in an ayah-end token, written as one layout writes it,
// "۝" and ASCII digits, or as another does, "﴿", Arabic-Indic digits and
// "﴾": 0 when the token is a word, -1 when it is an ayah end without a
// proper number.
int AyahEndToken(std::string_view token) {
    std::string_view digits;
    if (token.starts_with(kAyahEnd)) {
        digits = token.substr(kAyahEnd.size());
    } else if (token.starts_with(kOrnateOpen)) {
        // Both brackets must be there before their lengths are taken off, since the unsigned
        // subtraction below would wrap on a shorter token.
        if (!token.ends_with(kOrnateClose) || token.size() < kOrnateOpen.size() + kOrnateClose.size())
            return -1;
        digits = token.substr(kOrnateOpen.size(), token.size() - kOrnateOpen.size() - kOrnateClose.size());
    } else {
        return 0;
    }
    // The loop below steps by g_utf8_next_char and reads by g_utf8_get_char, neither of which
    // checks its input, so malformed bytes have to be turned away first.
    if (!g_utf8_validate(digits.data(), static_cast<gssize>(digits.size()), nullptr)) return -1;
    int value = 0, count = 0;
    for (const char* p = digits.data(); p < digits.data() + digits.size(); p = g_utf8_next_char(p)) {
        const int digit = g_unichar_digit_value(g_utf8_get_char(p));
        // g_unichar_digit_value reads ASCII and Arabic-Indic digits alike, so one loop serves both
        // notations. A leading zero or a fourth digit is refused, which keeps the value between 1
        // and 999 and apart from the 0 that means a word. The digits 2, 8, 6 build up 2, 28, 286.
        if (digit < 0 || (count == 0 && digit == 0) || ++count > 3) return -1;
        value = value * 10 + digit;
    }
    return count == 0 ? -1 : value;
}

// Typed access to the JSON, failing with the place that is malformed.
JsonArray* ArrayMember(JsonObject* object, const char* name, const std::string& where) {
    // A null object is allowed, because LayoutOf passes one when the root is not an object; it is
    // then reported as a missing array.
    JsonNode* node = object ? json_object_get_member(object, name) : nullptr;
    if (!node || !JSON_NODE_HOLDS_ARRAY(node)) Fail(where, std::string("no array \"") + name + "\"");
    // The array still belongs to the parser, as do the nodes and objects the other helpers return,
    // so none of them may be used once the parser is gone.
    return json_node_get_array(node);
}

// The index must be below the array's length; callers take it from json_array_get_length or check
// the count beforehand.
JsonObject* ObjectAt(JsonArray* array, guint i, const std::string& where) {
    JsonNode* node = json_array_get_element(array, i);
    if (!node || !JSON_NODE_HOLDS_OBJECT(node))
        Fail(where, "entry " + std::to_string(i) + " is not an object");
    return json_node_get_object(node);
}

JsonNode* ValueMember(JsonObject* object, const char* name, const std::string& where) {
    JsonNode* node = json_object_get_member(object, name);
    if (!node || !JSON_NODE_HOLDS_VALUE(node)) Fail(where, std::string("no value \"") + name + "\"");
    return node;
}

int IntMember(JsonObject* object, const char* name, const std::string& where) {
    JsonNode* node = ValueMember(object, name, where);
    // json-glib holds 12 as an integer but 12.0 as a double, so a number written with a decimal
    // point is refused here.
    if (json_node_get_value_type(node) != G_TYPE_INT64)
        Fail(where, std::string("\"") + name + "\" is not a whole number");
    const gint64 value = json_node_get_int(node);
    // The bounds make the narrowing to int lossless. Zero passes, so PiecesOf still has to check
    // pages and lines against their own lower limit of 1.
    if (value < 0 || value > 100000) Fail(where, std::string("\"") + name + "\" is out of range");
    return static_cast<int>(value);
}

double NumberMember(JsonObject* object, const char* name, const std::string& where) {
    JsonNode* node = ValueMember(object, name, where);
    const GType type = json_node_get_value_type(node);
    // A scale written without a decimal point, such as 1 or -1, arrives as an integer;
    // json_node_get_double converts it.
    if (type != G_TYPE_INT64 && type != G_TYPE_DOUBLE)
        Fail(where, std::string("\"") + name + "\" is not a number");
    return json_node_get_double(node);
}

std::string StringMember(JsonObject* object, const char* name, const std::string& where) {
    JsonNode* node = ValueMember(object, name, where);
    const char* text = json_node_get_string(node);
    if (!text) Fail(where, std::string("\"") + name + "\" is not a string");
    // The return copies the characters into a std::string, so the text outlives the parser.
    return text;
}

// One piece of an entry: the part of a heading, basmala or ayah on one line.
struct Piece {
    int line = 0;
    std::string text;
    // Only the sign matters here: LineFor marks a line as full when this is zero or more.
    double stretch = 0;  // the data's scale for the line; -1 for a line left short
};

// Builds the lines in reading order, each page's lines in turn, and checks
// that no line is skipped or visited out of order.
class LineBuilder {
public:
    // Keeps a reference, so the layout must outlive the builder.
    explicit LineBuilder(MushafLayout& out) : out_(out) {}

    // The line a piece goes on: the current one when the piece continues it,
    // otherwise the next line of the Mushaf, which must be the piece's.
    LayoutLine& LineFor(int page, const Piece& piece, LineKind kind, const std::string& where) {
        if (!out_.lines.empty() && out_.lines.back().page == page && out_.lines.back().line == piece.line) {
            LayoutLine& current = out_.lines.back();
            // Only text may share a line, as when one ayah ends and the next begins on it. A
            // heading or basmala must have the line to itself, whichever of the two came first.
            if (kind != LineKind::Text || current.kind != LineKind::Text) {
                Fail(where, AtLine(page, piece.line) + " holds a heading or basmala beside other text");
            }
            return current;
        }
        int nextPage = 1, nextLine = 1;
        if (!out_.lines.empty()) {
            nextPage = out_.lines.back().page;
            nextLine = out_.lines.back().line + 1;
            if (nextLine > LinesOn(nextPage)) {
                ++nextPage;
                nextLine = 1;
            }
        }
        if (page != nextPage || piece.line != nextLine) {
            Fail(where, "stands on " + AtLine(page, piece.line) + " where " + AtLine(nextPage, nextLine) +
                            " was expected");
        }
        // The reference returned stays good only until the next line is appended, as the vector
        // may then move its elements.
        LayoutLine& line = out_.lines.emplace_back();
        line.page = page;
        line.line = piece.line;
        line.kind = kind;
        // The first piece on a line settles this; later pieces that share the line do not change
        // it.
        line.full = piece.stretch >= 0;
        return line;
    }

private:
    MushafLayout& out_;
};

// An entry has a single page number, handed back through `page`, and all its lines must lie on
// that page. This is what keeps an ayah from running over a page's end. The list returned is never
// empty, which callers rely on when they use front() and back().
std::vector<Piece> PiecesOf(JsonObject* entry, int& page, const std::string& where) {
    page = IntMember(entry, "p", where);
    if (page < 1 || page > kPageCount) Fail(where, "page " + std::to_string(page) + " out of range");
    JsonArray* rows = ArrayMember(entry, "r", where);
    const guint count = json_array_get_length(rows);
    if (count == 0) Fail(where, "has no lines");
    std::vector<Piece> pieces;
    for (guint i = 0; i < count; ++i) {
        JsonObject* row = ObjectAt(rows, i, where);
        Piece piece{IntMember(row, "l", where), StringMember(row, "t", where), NumberMember(row, "s", where)};
        if (piece.line < 1 || piece.line > LinesOn(page)) {
            Fail(where,
                 "line " + std::to_string(piece.line) + " is not a line of page " + std::to_string(page));
        }
        // Each line must be exactly one below the piece before it: 4, 5, 6 passes, while 4, 6 or
        // 4, 4 fails.
        if (!pieces.empty() && piece.line != pieces.back().line + 1)
            Fail(where, "its lines do not follow one another");
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

void AddAyah(MushafLayout& out, LineBuilder& lines, int surah, int ayah, JsonObject* entry) {
    const std::string where = Ref(surah, ayah);
    int page = 0;
    const std::vector<Piece> pieces = PiecesOf(entry, page, where);
    // Carried across the pieces, so a word on a later line is also caught when the end sign stood
    // on an earlier one.
    bool ended = false;
    LayoutLine* last = nullptr;
    for (const Piece& piece : pieces) {
        // Fetched anew for each piece, since adding a line may invalidate the previous pointer.
        // After the loop it points to the ayah's last line, where a missing end sign is added.
        last = &lines.LineFor(page, piece, LineKind::Text, where);
        for (std::string& token : SplitWords(piece.text)) {
            if (ended) Fail(where, "text follows the ayah's end");
            const int number = AyahEndToken(token);
            // Ayah numbers start at 1, so 0 can only be a plain word, and the -1 of a malformed
            // end sign always fails here.
            if (number != 0 && number != ayah)
                Fail(where, "ends with the number of ayah " + std::to_string(number));
            if (number == ayah) {
                ended = true;
                // The number is written out afresh, so both notations of the data end up as the
                // same Arabic-Indic digits without brackets or sign.
                last->words.push_back({ArabicIndicDigits(ayah), surah, ayah, true});
            } else {
                last->words.push_back({WithoutStretch(token), surah, ayah, false});
            }
        }
    }
    if (!ended) {
        // The print closes every ayah with its numbered ornament.
        if (last->words.empty()) Fail(where, "has no words");
        last->words.push_back({ArabicIndicDigits(ayah), surah, ayah, true});
        out.repairs.push_back(where + ": the data has no ayah-end sign; added after its last word");
    }
    // Pieces follow one another without gaps, so the first and last line describe the whole span.
    out.ayahs.push_back({surah, ayah, page, pieces.front().line, pieces.back().line});
}

using Parser = std::unique_ptr<JsonParser, decltype(&g_object_unref)>;

// The deleter drops the parser's reference and with it the JSON tree, so whatever the layout keeps
// has to be copied out before then.
Parser NewParser() {
    return Parser(json_parser_new(), g_object_unref);
}

// Throws the parser's complaint, after `prefix`, when loading failed.
void ThrowIfNotLoaded(bool loaded, GError* error, const std::string& prefix) {
    if (loaded) return;
    // The message is copied before the error that owns it is freed.
    const std::string message = error->message;
    g_error_free(error);
    throw std::runtime_error(prefix + message);
}

// Surahs and ayahs carry no numbers of their own in the entries read here: their numbers come from
// their positions, and an ayah's end sign is then checked against that.
MushafLayout LayoutOf(JsonNode* root) {
    JsonObject* book = root && JSON_NODE_HOLDS_OBJECT(root) ? json_node_get_object(root) : nullptr;
    JsonArray* surahs = ArrayMember(book, "suras", "file");

    MushafLayout out;
    LineBuilder lines(out);
    for (guint s = 0; s < json_array_get_length(surahs); ++s) {
        // Array positions start at 0 and surahs at 1.
        const int surah = static_cast<int>(s) + 1;
        const std::string where = "surah " + std::to_string(surah);
        JsonArray* entries = ArrayMember(ObjectAt(surahs, s, where), "ayas", where);
        const guint count = json_array_get_length(entries);
        // The first two entries are the heading and the basmala (empty where
        // a surah has none), the rest its ayahs.
        if (count < 3) Fail(where, "has no ayahs");
        int headings = 0;
        for (guint i = 0; i < 2; ++i) {
            int page = 0;
            const std::vector<Piece> pieces = PiecesOf(ObjectAt(entries, i, where), page, where);
            if (pieces.size() != 1) Fail(where, "a heading or basmala takes more than one line");
            // An empty entry adds no line, though PiecesOf has already required a valid page and
            // line of it.
            if (pieces.front().text.empty()) continue;
            // The opening word tells the two kinds apart, not the position, so any other text that
            // is not empty counts as a basmala.
            const bool heading = pieces.front().text.starts_with(kHeadingWord);
            if (heading && headings++ > 0) Fail(where, "has two headings");
            if (!heading && headings == 0) Fail(where, "has a basmala before its heading");
            LayoutLine& line =
                lines.LineFor(page, pieces.front(), heading ? LineKind::Heading : LineKind::Basmala, where);
            line.surah = surah;
            line.text = pieces.front().text;
        }
        // Two headings have already failed above, so this catches the case where both entries are
        // empty.
        if (headings != 1) Fail(where, "has no heading");
        for (guint i = 2; i < count; ++i) {
            // Entry 2 is ayah 1, entry 3 is ayah 2, and so on.
            AddAyah(out, lines, surah, static_cast<int>(i) - 1, ObjectAt(entries, i, where));
        }
    }
    // LineBuilder has already ruled out gaps and repeats, so a wrong total means the data stops
    // early. The total is 2 * 8 + 602 * 15 = 9046.
    if (static_cast<int>(out.lines.size()) != kTotalLines) {
        throw std::runtime_error("layout has " + std::to_string(out.lines.size()) + " lines, expected " +
                                 std::to_string(kTotalLines));
    }
    for (size_t i = 1; i < out.ayahs.size(); ++i) {
        // Ayahs come in page order, so a step of two or more pages between neighbours means a page
        // in between has none.
        if (out.ayahs[i].page - out.ayahs[i - 1].page > 1) {
            throw std::runtime_error("layout: page " + std::to_string(out.ayahs[i - 1].page + 1) +
                                     " holds no ayah");
        }
    }
    return out;
}

}  // namespace

// Expects valid UTF-8, since the character after a run is decoded without a check. A letter, three
// tatweels and a fatha become the letter, one tatweel and the fatha; two tatweels between two
// letters vanish.
std::string WithoutStretch(std::string_view word) {
    std::string out;
    out.reserve(word.size());
    for (size_t i = 0; i < word.size();) {
        if (!word.substr(i).starts_with(kTatweel)) {
            // Copying single bytes is enough, because in UTF-8 the tatweel's two bytes cannot
            // match from the middle of another character.
            out += word[i++];
            continue;
        }
        size_t end = i;
        while (word.substr(end).starts_with(kTatweel)) end += kTatweel.size();
        if (end < word.size() && g_unichar_ismark(g_utf8_get_char(word.data() + end))) out += kTatweel;
        // Resumes at the character after the run, so a mark found there is copied by the next turn
        // of the loop.
        i = end;
    }
    return out;
}

MushafLayout ParseMushafLayout(std::string_view json) {
    const Parser parser = NewParser();
    GError* error = nullptr;
    const bool loaded =
        json_parser_load_from_data(parser.get(), json.data(), static_cast<gssize>(json.size()), &error);
    // The length was passed along with the data, so the text needs no terminating zero.
    ThrowIfNotLoaded(loaded, error, "layout: ");
    return LayoutOf(json_parser_get_root(parser.get()));
}

MushafLayout ReadMushafLayout(const std::string& path) {
    const Parser parser = NewParser();
    GError* error = nullptr;
    const bool loaded = json_parser_load_from_file(parser.get(), path.c_str(), &error);
    ThrowIfNotLoaded(loaded, error, path + ": ");
    // Only the checks of the content are wrapped: a loading error already carries the path, and
    // would otherwise name it twice.
    try {
        return LayoutOf(json_parser_get_root(parser.get()));
    } catch (const std::runtime_error& breach) {
        throw std::runtime_error(path + ": " + breach.what());
    }
}

// Gathers every difference, so one run shows them all. It expects pages from 1 to kPageCount and
// ayahs in Mushaf order, as the parser delivers them.
std::vector<std::string> CheckPrintFigures(const MushafLayout& layout) {
    std::vector<std::string> breaches;
    const std::vector<AyahSpan>& ayahs = layout.ayahs;
    const auto span = [](const AyahSpan& a) {
        return Ref(a.surah, a.ayah) + " stands on page " + std::to_string(a.page) + " lines " +
               std::to_string(a.firstLine) + "-" + std::to_string(a.lastLine);
    };
    for (const TellingRow& row : kTellingRows) {
        // The index counts from 1, so row 293 reads ayahs[292]; an index equal to the size is
        // still valid.
        if (static_cast<size_t>(row.index) > ayahs.size()) {
            breaches.push_back("there is no AyahIndex " + std::to_string(row.index));
            continue;
        }
        const AyahSpan& a = ayahs[static_cast<size_t>(row.index - 1)];
        // The row's two x positions are not compared, as a layout holds no horizontal places.
        if (a.page != row.page || a.firstLine != row.firstLine || a.lastLine != row.lastLine) {
            breaches.push_back("AyahIndex " + std::to_string(row.index) + ": " + span(a) + ", the print " +
                               std::to_string(row.page) + " lines " + std::to_string(row.firstLine) + "-" +
                               std::to_string(row.lastLine));
        }
    }
    // Ayahs that a later typesetting moves to another page or line.
    for (const AyahSpan expected :
         {AyahSpan{5, 55, 117, 11, 12}, {5, 77, 121, 1, 3}, {6, 131, 144, 14, 15}}) {
        // Looked up by surah and ayah, so a missing ayah earlier in the list does not shift the
        // result.
        const auto found = std::find_if(ayahs.begin(), ayahs.end(), [&](const AyahSpan& a) {
            return a.surah == expected.surah && a.ayah == expected.ayah;
        });
        if (found == ayahs.end() || found->page != expected.page || found->firstLine != expected.firstLine ||
            found->lastLine != expected.lastLine) {
            breaches.push_back(found == ayahs.end() ? "there is no " + Ref(expected.surah, expected.ayah)
                                                    : span(*found) + ", not as in print");
        }
    }
    // The page selector's telling page: page 107 opens with 5:3.
    const auto page107 =
        std::find_if(ayahs.begin(), ayahs.end(), [](const AyahSpan& a) { return a.page == 107; });
    // The list is in Mushaf order, so the first ayah found on the page is the one that opens it.
    if (page107 == ayahs.end() || page107->surah != 5 || page107->ayah != 3) {
        breaches.push_back("page 107 does not begin with 5:3");
    }

    int beginning = 0;
    // Indexed by the page number itself, leaving slot 0 unused. A value of 0 means no ayah has
    // been seen on that page.
    std::vector<int> firstLine(kPageCount + 1, 0), lastLine(kPageCount + 1, 0);
    for (size_t i = 0; i < ayahs.size(); ++i) {
        const AyahSpan& a = ayahs[i];
        const bool shares = i > 0 && ayahs[i - 1].page == a.page && ayahs[i - 1].lastLine == a.firstLine;
        beginning += shares ? 0 : 1;
        if (firstLine[static_cast<size_t>(a.page)] == 0) firstLine[static_cast<size_t>(a.page)] = a.firstLine;
        // Overwritten by each later ayah, so the last one on the page decides.
        lastLine[static_cast<size_t>(a.page)] = a.lastLine;
    }
    if (beginning != kAyahsBeginningLine) {
        breaches.push_back(std::to_string(beginning) + " ayahs begin a line, the print " +
                           std::to_string(kAyahsBeginningLine));
    }
    for (const int page : {1, 2}) {
        if (firstLine[static_cast<size_t>(page)] != page + 1 || lastLine[static_cast<size_t>(page)] != 8) {
            breaches.push_back("page " + std::to_string(page) + " has its ayahs on lines " +
                               std::to_string(firstLine[static_cast<size_t>(page)]) + " to " +
                               std::to_string(lastLine[static_cast<size_t>(page)]));
        }
    }
    // Every other page's text reaches line 15, or line 14 where the next
    // surah's heading takes line 15 and its basmala opens the next page.
    std::vector<int> headingOn15;
    for (const LayoutLine& line : layout.lines) {
        if (line.kind == LineKind::Heading && line.line == kLinesPerPage) headingOn15.push_back(line.page);
    }
    std::vector<int> endingOn14;
    for (int page = 3; page <= kPageCount; ++page) {
        const int last = lastLine[static_cast<size_t>(page)];
        if (last == 14) endingOn14.push_back(page);
        // A page without ayahs still has 0 here and is reported as well.
        if (last != 14 && last != kLinesPerPage) {
            breaches.push_back("page " + std::to_string(page) + " ends its text on line " +
                               std::to_string(last));
        }
    }
    const std::vector<int> expected(std::begin(kPagesEndingOnLine14), std::end(kPagesEndingOnLine14));
    const auto list = [](const std::vector<int>& pages) {
        std::string text;
        for (const int page : pages) {
            if (!text.empty()) text += ' ';
            text += std::to_string(page);
        }
        return text;
    };
    if (endingOn14 != expected) breaches.push_back("pages ending their text on line 14: " + list(endingOn14));
    if (headingOn15 != expected) breaches.push_back("pages with a heading on line 15: " + list(headingOn15));
    return breaches;
}

}  // namespace velmora::layout
