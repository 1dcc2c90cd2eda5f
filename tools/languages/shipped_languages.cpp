// SPDX-License-Identifier: GPL-3.0-or-later
#include "shipped_languages.h"

#include <glib.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <set>
#include <stdexcept>

#include "corpus/reference_tables.h"
#include "translation/text_lookup.h"

namespace velmora::language_gen {
namespace {

// Builds, checks and writes the two text files of each interface language. WriteShippedLanguages
// looks up each code, makes the English texts from the program's tables or reads the source files,
// and runs LangProblems and SurahProblems on both. These gather messages instead of stopping at
// the first, and the output folder is touched only once all codes have come through without one.
// Within a check the order matters: the UTF-8 test comes first because later steps decode without
// validating, and lang.txt's line count is settled before fixed line numbers are used.
struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};

constexpr std::size_t kSurahNames = 114;
// The macro has to expand to a string literal, since it is joined to " - " by placing the two side
// by side.
constexpr std::string_view kTitlePrefix = VELMORA_NAME_AND_VERSION " - ";

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    // The last line gets its LF too, as CheckEncoding demands of every file.
    for (const std::string& line : lines) text.append(line).push_back('\n');
    return text;
}

// The files are checked to use LF alone, so splitting at LF is the reader's split.
std::vector<std::string> SplitAtLf(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // A last line without LF is still taken, because the missing position is cut to the text's
        // size. "a\nb\n" gives two lines, not three, as the loop ends once start reaches the size.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string LineLabel(std::string_view file, std::size_t index) {
    return std::string(file) + " line " + std::to_string(index);
}

// Problems that both files can have in their bytes.
bool CheckEncoding(std::string_view bytes, std::string_view file, std::vector<std::string>& problems) {
    // This is the one problem that makes the callers stop, because CheckLine and AccessKey step
    // through characters without validating them. Zero bytes fail here as well.
    if (!g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr)) {
        problems.push_back(std::string(file) + " is not UTF-8");
        return false;
    }
    if (bytes.starts_with("\xEF\xBB\xBF"))
        problems.push_back(std::string(file) + " begins with a byte-order mark");
    if (bytes.find('\r') != std::string_view::npos)
        problems.push_back(std::string(file) + " has CR line ends");
    if (!bytes.ends_with('\n')) problems.push_back(std::string(file) + " does not end with a line end");
    // A byte-order mark, a CR or a missing final LF is noted, but the lines can still be split and
    // checked.
    return true;
}

void CheckLine(std::string_view line, std::string_view label, const ShippedLanguage& language,
               std::vector<std::string>& problems) {
    // Returning here keeps front() and back() below from being called on an empty line.
    if (line.empty()) {
        problems.push_back(std::string(label) + " is empty");
        return;
    }
    // Only ASCII white space counts, so a no-break space at an end passes. CR is included, so a
    // file with CR LF is reported for each of its filled lines as well as once for the file.
    if (g_ascii_isspace(line.front()) || g_ascii_isspace(line.back())) {
        problems.push_back(std::string(label) + " has blanks at an end");
    }
    for (const char* p = line.data(); p < line.data() + line.size(); p = g_utf8_next_char(p)) {
        const char32_t letter = g_utf8_get_char(p);
        // One message is added for each occurrence, so a letter used three times in a line is
        // reported three times.
        if (language.foreignLetters.find(letter) != std::u32string_view::npos) {
            problems.push_back(std::string(label) + " has the letter U+" +
                               [letter] {
                                   char hex[8];
                                   // At least four digits are printed, as in U+064A; the largest
                                   // code point needs six, which fits with the terminator.
                                   g_snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(letter));
                                   return std::string(hex);
                               }() +
                               ", which " + std::string(language.code) + " does not write");
        }
    }
}

// The letter an access-key marker stands before, folded to one case; empty
// without a marker.
std::string AccessKey(std::string_view caption) {
    // The loop stops one byte early, so an "&" at the very end is no marker here. The first real
    // marker decides and later ones are not looked at.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        // "&&" stands for a literal ampersand. Both bytes are skipped, so "A && &B" gives the key
        // "b".
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        const char* letter = caption.data() + i + 1;
        const std::unique_ptr<gchar, decltype(&g_free)> folded(
            g_utf8_casefold(letter, g_utf8_next_char(letter) - letter), g_free);
        // Folding makes "&File" and "&find" both yield "f". The text is copied into the returned
        // string before the GLib buffer is freed.
        return folded.get();
    }
    return {};
}

// Lines whose captions stand in one menu at the same time, so that their
// access keys must differ: the menu bar; the File menu's play or stop item
// beside its pause or resume item; the View menu; the Tools menu.
constexpr std::pair<std::size_t, std::size_t> kSameMenu[] = {
    {43, 44}, {43, 46}, {43, 49}, {44, 46}, {44, 49}, {46, 49}, {7, 3},
    {7, 1},   {5, 3},   {5, 1},   {47, 48}, {47, 72}, {48, 72},
};

// The View menu's items: no two of them may share an access key (the two
// captions of the translation item are one item, shown in turn).
constexpr std::size_t kViewMenu[] = {9, 10, 45, 69, 101, 102, 103, 104, 105, 106};

std::string ReadSource(const std::string& path) {
    gchar* data = nullptr;
    gsize length = 0;
    GError* rawError = nullptr;
    if (!g_file_get_contents(path.c_str(), &data, &length, &rawError)) {
        // The owner frees the GError while the exception leaves; runtime_error has copied the
        // message by then.
        const std::unique_ptr<GError, ErrorFree> error(rawError);
        throw std::runtime_error(error->message);
    }
    // Ownership is taken before the copy, so the buffer is freed even if building the string
    // throws.
    const std::unique_ptr<gchar, decltype(&g_free)> owned(data, &g_free);
    return std::string(data, length);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    GError* rawError = nullptr;
    // GLib replaces the file as a whole, so a failed write does not leave half a file under this
    // name. That holds for one file, not for a language's pair.
    if (!g_file_set_contents(path.c_str(), bytes.data(), static_cast<gssize>(bytes.size()), &rawError)) {
        const std::unique_ptr<GError, ErrorFree> error(rawError);
        throw std::runtime_error(error->message);
    }
}

}  // namespace

const std::vector<ShippedLanguage>& ShippedLanguages() {
    // Yeh, kaf, heh, alef maksura and teh marbuta as Arabic writes them.
    static constexpr std::u32string_view kArabicOnly = U"\u064A\u0643\u0647\u0649\u0629";
    // Persian and Urdu letters and letter forms.
    static constexpr std::u32string_view kNotArabic =
        U"\u06CC\u06A9\u06C1\u06D2\u06BE\u06BA\u0679\u0688\u0691\u067E\u0686\u0698\u06AF";
    // Built on the first call and kept until the program ends, which is why ShippedLanguageFor may
    // return a reference into it. A new language needs an entry here before WriteShippedLanguages
    // accepts its code.
    static const std::vector<ShippedLanguage> languages = {
        {"en", "ltr", U""},
        {"ar", "rtl", kNotArabic},
        // Persian writes its own yeh and kaf; heh and teh marbuta it shares with Arabic.
        {"fa", "rtl", U"\u064A\u0643\u0649\u06C1\u06D2"},
        {"ur", "rtl", kArabicOnly},
        {"fr", "ltr", U""},
        {"id", "ltr", U""},
        {"tr", "ltr", U""},
    };
    return languages;
}

const ShippedLanguage& ShippedLanguageFor(std::string_view code) {
    const std::vector<ShippedLanguage>& all = ShippedLanguages();
    const auto it =
        std::find_if(all.begin(), all.end(), [code](const ShippedLanguage& l) { return l.code == code; });
    if (it == all.end())
        throw std::runtime_error("no interface language \"" + std::string(code) + "\" is known");
    return *it;
}

std::string EnglishLangText() {
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < kShippedLangLineCount; ++k) lines.emplace_back(EnglishShippedLine(k));
    return JoinLines(lines);
}

std::string EnglishSurahText() {
    std::vector<std::string> names;
    // Surahs count from 1 and file lines from 0, so surah n stands on line n - 1.
    for (int surah = 1; surah <= kSurahCount; ++surah) names.push_back(SurahName(SurahItems(), surah));
    return JoinLines(names);
}

std::vector<std::string> LangProblems(std::string_view bytes, const ShippedLanguage& language) {
    std::vector<std::string> problems;
    if (!CheckEncoding(bytes, "lang.txt", problems)) return problems;
    const std::vector<std::string> lines = SplitAtLf(bytes);
    // The checks below use fixed line numbers up to 106, so a wrong count ends the work here.
    // kShippedLangLineCount itself must stay above the highest number in the menu tables.
    if (lines.size() != kShippedLangLineCount) {
        problems.push_back("lang.txt has " + std::to_string(lines.size()) + " lines instead of " +
                           std::to_string(kShippedLangLineCount));
        return problems;
    }
    if (lines[0] != language.direction) {
        problems.push_back("lang.txt line 0 is \"" + lines[0] + "\" instead of \"" +
                           std::string(language.direction) + "\"");
    }
    for (std::size_t k = 1; k < kShippedLangLineCount; ++k) {
        const std::string label = LineLabel("lang.txt", k);
        CheckLine(lines[k], label, language, problems);
        // Counting bytes is enough, since "&" never occurs inside a multi-byte UTF-8 character. A
        // literal "&&" counts as two on both sides.
        const auto markers = std::count(lines[k].begin(), lines[k].end(), '&');
        const std::string_view english = EnglishShippedLine(k);
        const auto englishMarkers = std::count(english.begin(), english.end(), '&');
        if (markers != englishMarkers) {
            problems.push_back(label + " has " + std::to_string(markers) + " \"&\" where English has " +
                               std::to_string(englishMarkers));
        }
        const std::size_t marker = lines[k].find('&');
        // Only the first "&" is examined: "Open &" and "Open & close" are both reported.
        if (marker != std::string::npos && (marker + 1 == lines[k].size() || lines[k][marker + 1] == ' ')) {
            problems.push_back(label + " has \"&\" before no letter");
        }
    }
    for (const auto& [a, b] : kSameMenu) {
        const std::string key = AccessKey(lines[a]);
        // An empty key means the caption has no marker, so two captions without one do not clash.
        if (!key.empty() && key == AccessKey(lines[b])) {
            problems.push_back(LineLabel("lang.txt", a) + " and " + LineLabel("lang.txt", b) +
                               " share the access key \"" + key + "\" in one menu");
        }
    }
    for (std::size_t i = 0; i < std::size(kViewMenu); ++i) {
        for (std::size_t j = i + 1; j < std::size(kViewMenu); ++j) {
            const std::size_t a = kViewMenu[i], b = kViewMenu[j];
            const std::string key = AccessKey(lines[a]);
            // The table lists 9 before 10 and j always runs ahead of i, so testing the pair in
            // this one order is enough.
            if (!key.empty() && key == AccessKey(lines[b]) && !(a == 9 && b == 10)) {
                problems.push_back(LineLabel("lang.txt", a) + " and " + LineLabel("lang.txt", b) +
                                   " share the access key \"" + key + "\" in one menu");
            }
        }
    }
    if (lines[55] != kProductTitle)
        problems.push_back("lang.txt line 55 is not \"" + std::string(kProductTitle) + "\"");
    // The size test refuses a line that holds the prefix and no dedication.
    if (!lines[65].starts_with(kTitlePrefix) || lines[65].size() == kTitlePrefix.size()) {
        problems.push_back("lang.txt line 65 is not \"" + std::string(kTitlePrefix) + "\" and a dedication");
    }
    return problems;
}

std::vector<std::string> SurahProblems(std::string_view bytes, const ShippedLanguage& language) {
    std::vector<std::string> problems;
    if (!CheckEncoding(bytes, "surah.txt", problems)) return problems;
    const std::vector<std::string> names = SplitAtLf(bytes);
    // Unlike in LangProblems, a wrong count does not stop the check: the loop below runs over the
    // names that are there and uses no fixed index.
    if (names.size() != kSurahNames) {
        problems.push_back("surah.txt has " + std::to_string(names.size()) + " names instead of " +
                           std::to_string(kSurahNames));
    }
    std::set<std::string> seen;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string label = LineLabel("surah.txt", i) + " (surah " + std::to_string(i + 1) + ")";
        CheckLine(names[i], label, language, problems);
        // The loader removes "?" from the first name; none belongs in any.
        if (names[i].find('?') != std::string::npos) problems.push_back(label + " contains \"?\"");
        // Names are compared byte for byte. The first occurrence passes, and each later one is
        // reported under its own line.
        if (!seen.insert(names[i]).second)
            problems.push_back(label + " repeats the name \"" + names[i] + "\"");
    }
    return problems;
}

void WriteShippedLanguages(const std::string& sourceDir, const std::string& outDir,
                           const std::vector<std::string>& codes) {
    struct Prepared {
        std::string code;
        std::string lang;
        std::string surah;
    };
    // Both texts of each language wait in memory here until every language is checked.
    std::vector<Prepared> prepared;
    std::string report;
    for (const std::string& code : codes) {
        // An unknown code or an unreadable source file throws at once, without the report gathered
        // so far. Nothing has been written at that point either.
        const ShippedLanguage& language = ShippedLanguageFor(code);
        Prepared entry{code, {}, {}};
        if (code == "en") {
            entry.lang = EnglishLangText();
            entry.surah = EnglishSurahText();
        } else {
            entry.lang = ReadSource(sourceDir + "/" + code + "/lang.txt");
            entry.surah = ReadSource(sourceDir + "/" + code + "/surah.txt");
        }
        // The generated English passes through the same checks as the source files.
        std::vector<std::string> problems = LangProblems(entry.lang, language);
        const std::vector<std::string> surahProblems = SurahProblems(entry.surah, language);
        problems.insert(problems.end(), surahProblems.begin(), surahProblems.end());
        for (const std::string& problem : problems) report += "\n  " + code + ": " + problem;
        prepared.push_back(std::move(entry));
    }
    // No output is written before this point. A write that fails further down can leave the
    // languages before it already replaced.
    if (!report.empty()) throw std::runtime_error("the interface languages have problems:" + report);
    for (const Prepared& entry : prepared) {
        const std::string folder = outDir + "/" + entry.code;
        // A folder that already exists counts as success, so running again over earlier output
        // works.
        if (g_mkdir_with_parents(folder.c_str(), 0755) != 0) {
            throw std::runtime_error(folder + ": " + g_strerror(errno));
        }
        WriteFile(folder + "/lang.txt", entry.lang);
        WriteFile(folder + "/surah.txt", entry.surah);
    }
}

}  // namespace velmora::language_gen
