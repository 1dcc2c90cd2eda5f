// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf_layout.h"

#include <json-glib/json-glib.h>

#include <memory>
#include <stdexcept>
#include <string_view>

namespace velmora::layout {
namespace {

// Turns the flat list of printed lines into headings, basmalas, words and ayah spans, each with
// its place on the pages. ReadLayoutFile loads the strings and ParseMushafLayout interprets them
// in one pass, carrying the current surah, the next ayah number and whether an ayah is open. Page
// and line come from a line's position alone, so the list must have exactly kTotalLines entries.
// Text that breaks the expected order throws, so in a returned layout the ayahs of each surah run
// from 1 without gaps.
constexpr std::string_view kHeadingWord = "سُورَةُ";
constexpr std::string_view kNoBreakSpace = "\u00A0";
constexpr std::string_view kShadda = "\u0651";

std::string WithoutShadda(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // Comparing at every byte is sound because in valid UTF-8 the shadda's bytes cannot start
        // in the middle of another character. Other characters are copied byte by byte, unchanged.
        if (text.substr(i, kShadda.size()) == kShadda) {
            i += kShadda.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < text.size()) {
        // Only the plain space separates words. The no-break space does not, which keeps an ayah
        // number attached to its word for AyahEndNumber.
        const size_t end = text.find(' ', start);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        // Leading, trailing and repeated spaces would give empty words, which are left out.
        if (stop > start) words.emplace_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return words;
}

// The ayah number ending this word, or 0 when the word ends no ayah.
int AyahEndNumber(std::string_view word) {
    const size_t nbsp = word.rfind(kNoBreakSpace);
    if (nbsp == std::string_view::npos) return 0;
    // Everything after the last no-break space must be Arabic-Indic digits. Any other ending gives
    // -1, which the next line turns into 0 for "no ayah ends here".
    const int number = ArabicIndicNumber(std::string(word.substr(nbsp + kNoBreakSpace.size())));
    return number > 0 ? number : 0;
}

[[noreturn]] void Fail(int page, int line, const std::string& what) {
    throw std::runtime_error("layout page " + std::to_string(page) + " line " +
                             std::to_string(line) + ": " + what);
}

}  // namespace

void PageAndLineOf(int position, int& page, int& line) {
    if (position < 2 * kLinesOnOpeningPages) {
        page = position / kLinesOnOpeningPages + 1;
        line = position % kLinesOnOpeningPages + 1;
    } else {
        const int rest = position - 2 * kLinesOnOpeningPages;
        page = rest / kLinesPerPage + 3;
        line = rest % kLinesPerPage + 1;
    }
}

int ArabicIndicNumber(const std::string& digits) {
    if (digits.empty()) return -1;
    int value = 0;
    for (const char* p = digits.c_str(); *p;) {
        const gunichar c = g_utf8_get_char_validated(p, -1);
        // For malformed UTF-8 GLib returns -1 or -2, which as unsigned values lie far above
        // U+0669, so this range test refuses them too.
        if (c < 0x0660 || c > 0x0669) return -1;
        // The digits for 286 build up as 2, 28, 286.
        value = value * 10 + static_cast<int>(c - 0x0660);
        p = g_utf8_next_char(p);
    }
    return value;
}

MushafLayout ParseMushafLayout(const std::vector<std::string>& rawLines) {
    if (static_cast<int>(rawLines.size()) != kTotalLines) {
        throw std::runtime_error("layout has " + std::to_string(rawLines.size()) + " lines, expected " +
                                 std::to_string(kTotalLines));
    }
    // The basmala is the line between the second heading and surah 2's first ayah.
    std::string basmala;
    for (size_t i = 0, headings = 0; i + 1 < rawLines.size(); ++i) {
        // The counter rises only on heading lines, and the loop bound makes sure a line follows
        // the one found.
        if (rawLines[i].starts_with(kHeadingWord) && ++headings == 2) {
            // The shadda is removed here and again from each line compared below, so basmala lines
            // that differ only in that mark still match.
            basmala = WithoutShadda(rawLines[i + 1]);
            break;
        }
    }
    if (basmala.empty()) throw std::runtime_error("layout: no basmala line before surah 2");

    MushafLayout layout;
    int surah = 0;
    int nextAyah = 1;
    bool ayahOpen = false;  // a word of the current ayah has been seen
    for (int position = 0; position < kTotalLines; ++position) {
        LayoutLine entry;
        PageAndLineOf(position, entry.page, entry.line);
        entry.text = rawLines[position];
        // This view points into entry.text, which must stay unchanged until the entry is moved
        // into the layout at the end of the pass.
        const std::string_view text = entry.text;
        if (text.starts_with(kHeadingWord)) {
            if (ayahOpen) Fail(entry.page, entry.line, "surah heading inside an ayah");
            entry.kind = LineKind::Heading;
            entry.surah = ++surah;
            // Ayah numbers start again with each surah; a basmala line leaves the count alone.
            nextAyah = 1;
        } else if (WithoutShadda(text) == basmala) {
            if (ayahOpen) Fail(entry.page, entry.line, "basmala inside an ayah");
            entry.kind = LineKind::Basmala;
            entry.surah = surah;
        } else {
            if (surah == 0) Fail(entry.page, entry.line, "text before the first surah heading");
            entry.kind = LineKind::Text;
            for (std::string& text_word : SplitWords(text)) {
                Word word{std::move(text_word), surah, nextAyah, false};
                // A span opens at the first word after an ayah end, so a new ayah can begin in the
                // middle of a line.
                if (!ayahOpen) {
                    layout.ayahs.push_back({surah, nextAyah, entry.page, entry.line, entry.line});
                    ayahOpen = true;
                }
                // The reference is taken after the push_back above, which may move the vector's
                // elements.
                AyahSpan& span = layout.ayahs.back();
                // An AyahSpan records one page for both its first and last line, so an ayah has to
                // end on the page where it began.
                if (span.page != entry.page) Fail(entry.page, entry.line, "ayah runs over a page end");
                span.lastLine = entry.line;
                if (const int ended = AyahEndNumber(word.text)) {
                    if (ended != nextAyah) {
                        Fail(entry.page, entry.line,
                             "ayah end " + std::to_string(ended) + " where " + std::to_string(nextAyah) +
                                 " was expected");
                    }
                    word.endsAyah = true;
                    ayahOpen = false;
                    // The number goes up only after the word was built, so the closing word still
                    // carries the number of the ayah it ends.
                    ++nextAyah;
                }
                entry.words.push_back(std::move(word));
            }
        }
        layout.lines.push_back(std::move(entry));
    }
    // The last text word must carry an ayah number, or its span would stay open.
    if (ayahOpen) throw std::runtime_error("layout ends inside an ayah");
    return layout;
}

std::vector<std::string> ReadLayoutFile(const std::string& path) {
    std::unique_ptr<JsonParser, decltype(&g_object_unref)> parser(json_parser_new(), g_object_unref);
    GError* error = nullptr;
    if (!json_parser_load_from_file(parser.get(), path.c_str(), &error)) {
        std::string message = error->message;
        g_error_free(error);
        throw std::runtime_error(path + ": " + message);
    }
    JsonNode* root = json_parser_get_root(parser.get());
    if (!root || !JSON_NODE_HOLDS_ARRAY(root)) throw std::runtime_error(path + ": not a JSON array");
    JsonArray* array = json_node_get_array(root);
    std::vector<std::string> lines;
    lines.reserve(json_array_get_length(array));
    for (guint i = 0; i < json_array_get_length(array); ++i) {
        const char* line = json_array_get_string_element(array, i);
        // A JSON null or a number gives a null pointer here, from which no std::string may be
        // built.
        if (!line) throw std::runtime_error(path + ": element " + std::to_string(i) + " is not a string");
        // The text is copied because the parser frees its strings when this function returns.
        lines.emplace_back(line);
    }
    return lines;
}

}  // namespace velmora::layout
