// SPDX-License-Identifier: GPL-3.0-or-later
#include "where_lists.h"

#include <glib.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace velmora::where_gen {
namespace {

// Scans the package's TypeScript sources character by character for lists of numbers and names,
// checks them and prints them as C++ source. ReadWhereLists fills a WhereLists through
// NumbersOfList and QuotedOfList, which both begin at the bracket that ListOpening finds.
// WhereBreaches compares the struct with values its caller supplies and collects messages instead
// of throwing. WhereSource checks nothing itself, so it belongs after an empty result from
// WhereBreaches, as main does it.
constexpr int kAyahs = 6236;
constexpr int kQuarters = 240;
constexpr int kJuzs = 30;
constexpr int kManzils = 7;
constexpr int kSajdahs = 15;
constexpr std::string_view kSajdahSign = "\u06E9";

std::string ReadFile(const std::string& path) {
    gchar* contents = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    if (!g_file_get_contents(path.c_str(), &contents, &length, &error)) {
        // The message belongs to the GError, so it is copied before the error is freed.
        const std::string message = error->message;
        g_error_free(error);
        throw std::runtime_error("cannot read " + path + ": " + message);
    }
    const std::unique_ptr<gchar, decltype(&g_free)> owned(contents, g_free);
    return std::string(contents, length);
}

// The starts between the package's leading 0 and its closing 6237.
std::vector<int> Starts(const std::vector<int>& list) {
    // With fewer than two numbers the range below would run backwards, so a short list gives no
    // starts. {0, 1, 6237} gives {1}.
    if (list.size() < 2) return {};
    return {list.begin() + 1, list.end() - 1};
}

std::string Numbers(const std::vector<int>& list) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        // A new row begins at i = 0, 12, 24 and so on. The comma after the last number is allowed
        // in a C++ initializer.
        text += (i % 12 == 0 ? "\n    " : " ") + std::to_string(list[i]) + ",";
    }
    return text;
}

// The "[" that opens the list given to `name`, after its "=": the type
// before it ("AyahId[]", "meta[\"numSurahs\"]") has brackets of its own.
size_t ListOpening(std::string_view source, std::string_view name) {
    // The search begins at the first place where the name occurs. A step that finds nothing hands
    // npos on to the next, so one test at the end covers a missing name, "=" or "[".
    const size_t at = source.find(name);
    const size_t equals = at == std::string_view::npos ? at : source.find('=', at + name.size());
    const size_t start = equals == std::string_view::npos ? equals : source.find('[', equals);
    if (start == std::string_view::npos)
        throw std::runtime_error("the list " + std::string(name) + " is missing");
    return start;
}

}  // namespace

std::vector<int> NumbersOfList(std::string_view source, std::string_view name) {
    const size_t start = ListOpening(source, name);
    std::vector<int> numbers;
    int depth = 0;
    bool inQuotes = false;
    for (size_t i = start; i < source.size(); ++i) {
        const char c = source[i];
        // The closing quote flips the flag back and falls through, which is harmless because a
        // quote is neither a bracket nor a digit.
        if (c == '"') inQuotes = !inQuotes;
        if (inQuotes) continue;
        if (c == '[') ++depth;
        // Depth is 1 inside the outer list, so the "]" of a nested row only brings it back to 1;
        // the outer "]" ends the scan.
        if (c == ']' && --depth == 0) return numbers;
        if (g_ascii_isdigit(c)) {
            int value = 0;
            while (i < source.size() && g_ascii_isdigit(source[i])) value = value * 10 + (source[i++] - '0');
            numbers.push_back(value);
            // The digit loop stops one past the number and the for loop adds one more. Without
            // this step back the "]" in "149]" would be skipped and the list would seem unclosed.
            --i;
        }
    }
    throw std::runtime_error("the list " + std::string(name) + " is not closed");
}

std::vector<std::string> QuotedOfList(std::string_view source, std::string_view name) {
    std::vector<std::string> quoted;
    int depth = 0;
    for (size_t i = ListOpening(source, name); i < source.size(); ++i) {
        const char c = source[i];
        if (c == '"') {
            const size_t end = source.find('"', i + 1);
            // A quote without a partner leaves the loop and ends in the "not closed" error below.
            if (end == std::string_view::npos) break;
            quoted.emplace_back(source.substr(i + 1, end - i - 1));
            // Jumping to the closing quote keeps brackets inside a quoted text out of the depth
            // count.
            i = end;
            continue;
        }
        if (c == '[') ++depth;
        if (c == ']' && --depth == 0) return quoted;
    }
    throw std::runtime_error("the list " + std::string(name) + " is not closed");
}

WhereLists ReadWhereLists(const std::string& packageDir) {
    const std::string lists = packageDir + "/src/lists/";
    WhereLists where;
    where.quarterStarts = NumbersOfList(ReadFile(lists + "hizbQuarterList.ts"), "HizbQuarterList");
    where.juzStarts = NumbersOfList(ReadFile(lists + "juzList.ts"), "JuzList");
    where.manzilStarts = NumbersOfList(ReadFile(lists + "manzilList.ts"), "ManzilList");
    where.sajdahs = NumbersOfList(ReadFile(lists + "sajdaList.ts"), "SajdaList");
    // Read once, because the same rows give both the numbers and the quoted names.
    const std::string surahs = ReadFile(lists + "surahList.ts");
    where.surahNumbers = NumbersOfList(surahs, "SurahListRaw");
    where.arabicSurahNames = QuotedOfList(surahs, "SurahListRaw");
    return where;
}

std::vector<int> AyahsWithSajdahSign(std::string_view table) {
    if (table.starts_with("\xEF\xBB\xBF")) table.remove_prefix(3);
    std::vector<int> found;
    int index = 1;
    // Every line advances the index, with or without the sign. "<=" lets the last line in, which
    // has no CR LF: for "a\r\nb" (size 4) the lines begin at 0 and 3, then begin becomes 6 and the
    // loop ends.
    for (size_t begin = 0; begin <= table.size(); ++index) {
        size_t end = table.find("\r\n", begin);
        if (end == std::string_view::npos) end = table.size();
        if (table.substr(begin, end - begin).find(kSajdahSign) != std::string_view::npos)
            found.push_back(index);
        begin = end + 2;
    }
    return found;
}

std::vector<std::string> WhereBreaches(const WhereLists& lists, const std::vector<int>& juzStarts,
                                       const std::vector<int>& sajdahSigns,
                                       const std::vector<int>& ayahCounts) {
    std::vector<std::string> breaches;
    // A failed check only adds its message, so one run reports all breaches; later checks must
    // therefore bear lists of the wrong size.
    const auto check = [&breaches](bool ok, const std::string& what) {
        if (!ok) breaches.push_back(what);
    };
    const auto padded = [&check](const std::vector<int>& list, const char* what, size_t starts) {
        // The size is compared first, so front() and back() are not reached on an empty list. For
        // the quarters 242 numbers are expected: 240 starts and the two paddings.
        check(list.size() == starts + 2 && list.front() == 0 && list.back() == kAyahs + 1,
              std::string(what) + ": expected 0, " + std::to_string(starts) + " starts and " +
                  std::to_string(kAyahs + 1) + ", found " + std::to_string(list.size()) + " numbers");
    };
    const auto rising = [&check](const std::vector<int>& starts, const char* what) {
        check(!starts.empty() && starts.front() == 1,
              std::string(what) + ": the first does not start at 1:1");
        // Counting from 1 gives each start a predecessor and makes the loop skip empty lists. The
        // message adds 1 to i because the places are named from 1.
        for (size_t i = 1; i < starts.size(); ++i) {
            check(starts[i] > starts[i - 1] && starts[i] <= kAyahs,
                  std::string(what) + " " + std::to_string(i + 1) + " starts at ayah " +
                      std::to_string(starts[i]) + ", not after the one before it within the Quran");
        }
    };
    padded(lists.quarterStarts, "hizb quarters", kQuarters);
    padded(lists.juzStarts, "juz", kJuzs);
    padded(lists.manzilStarts, "manzils", kManzils);
    const std::vector<int> quarters = Starts(lists.quarterStarts);
    const std::vector<int> juzs = Starts(lists.juzStarts);
    rising(quarters, "quarter");
    rising(juzs, "juz");
    rising(Starts(lists.manzilStarts), "manzil");
    check(juzs == juzStarts, "the package's juz starts differ from the juz table's");
    // Eight quarters make a juz, so juz 3 (index 2) must begin at quarters[16]. The second bound
    // keeps the index valid when the quarter list is too short, which was reported above.
    for (size_t juz = 0; juz < juzs.size() && 8 * juz < quarters.size(); ++juz) {
        check(quarters[8 * juz] == juzs[juz],
              "juz " + std::to_string(juz + 1) + " does not begin a hizb quarter");
    }
    check(lists.sajdahs.size() == kSajdahs,
          "expected " + std::to_string(kSajdahs) + " sajdahs, found " + std::to_string(lists.sajdahs.size()));
    // Equality covers order as well as values: the signs come in line order, so the package's list
    // must rise too.
    check(lists.sajdahs == sajdahSigns, "the sajdahs differ from the ayahs whose text holds the sajdah sign");
    check(lists.arabicSurahNames.size() == ayahCounts.size() &&
              lists.surahNumbers.size() == 4 * ayahCounts.size(),
          "expected " + std::to_string(ayahCounts.size()) + " surahs, found " +
              std::to_string(lists.arabicSurahNames.size()) + " names");
    int first = 1;
    // Each surah takes four numbers, of which the first two are checked. `first` is the running
    // start: when surah 1 has 7 ayahs, surah 2 must start at 8.
    for (size_t s = 0; s < ayahCounts.size() && 4 * s + 1 < lists.surahNumbers.size(); ++s) {
        check(lists.surahNumbers[4 * s] == first && lists.surahNumbers[4 * s + 1] == ayahCounts[s],
              "surah " + std::to_string(s + 1) + " does not start and end as in the surah table");
        // A name beyond the end of the list passes here, since the size check above has already
        // reported it.
        check(s >= lists.arabicSurahNames.size() || !lists.arabicSurahNames[s].empty(),
              "surah " + std::to_string(s + 1) + " has no Arabic name");
        first += ayahCounts[s];
    }
    return breaches;
}

// The arrays in the generated text have sizes fixed by constants. Too many values would fail to
// compile, but too few would be filled up with zeros without an error, so the counts must have
// been checked before.
std::string WhereSource(const WhereLists& lists) {
    std::string names;
    for (const std::string& name : lists.arabicSurahNames) names += "\n    \"" + name + "\",";
    return "// Generated from the pinned Quran metadata package at build time; not edited by hand.\n"
           "#include \"corpus/where_lists.h\"\n\n"
           "namespace velmora {\n\n"
           "const std::array<int, kQuarterCount> kQuarterStarts = {" +
           Numbers(Starts(lists.quarterStarts)) +
           "\n};\n\n"
           "const std::array<int, kManzilCount> kManzilStarts = {" +
           Numbers(Starts(lists.manzilStarts)) +
           "\n};\n\n"
           "const std::array<int, kSajdahCount> kSajdahAyahs = {" +
           Numbers(lists.sajdahs) +
           "\n};\n\nconst std::array<const char*, kSurahNameCount> kArabicSurahNames = {" + names +
           "\n};\n\n}  // namespace velmora\n";
}

}  // namespace velmora::where_gen
