// SPDX-License-Identifier: GPL-3.0-or-later
// Generates the embedded text tables from the pinned data packages and the
// ayah positions measured on the page pictures, checks them and fails the
// build on any breach.
//
//   velmora-corpus-gen <node_modules folder> <layout file> <positions file> <output folder>

#include <glib.h>

#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "corpus/reference_tables.h"
#include "language_names.h"
#include "quran_sources.h"
#include "quran_text.h"
#include "render/ayah_positions_file.h"
#include "render/mushaf_layout.h"
#include "table_file.h"

namespace velmora::corpus_gen {
namespace {

// Joins two source texts, the page layout and the measured x positions by index into one record
// per ayah, then writes each column of the records as its own table. Generate sets the order:
// BuildAyahs makes the records, AddPictureColumns completes them, and the checks run before the
// first table is written. Broken rules gather in one shared Breaches object and are reported
// together. Differing row counts throw at once, because the joins by index depend on equal
// lengths.
constexpr unsigned kSajdah = 0x06E9;
constexpr unsigned kRubElHizb = 0x06DE;

// Collects broken rules instead of stopping at the first, so one run reports them together. Code
// after a failed Check still runs and must cope with the bad value.
class Breaches {
public:
    // Callers build the message even when the rule holds, so its expression must be valid in both
    // cases.
    void Check(bool ok, const std::string& what) {
        if (!ok) list_.push_back(what);
    }
    // Does nothing when no rule was broken; otherwise it throws one error with the count and one
    // indented line per breach.
    void ThrowIfAny() const {
        if (list_.empty()) return;
        std::string all;
        for (const std::string& each : list_) all += "  " + each + "\n";
        throw std::runtime_error("the corpus breaks " + std::to_string(list_.size()) + " rule(s):\n" + all);
    }

private:
    std::vector<std::string> list_;
};

std::string Ref(int surah, int ayah) {
    return std::to_string(surah) + ":" + std::to_string(ayah);
}

// Pads to at least four digits, so 0x6E9 gives "U+06E9". The longest 32-bit result, "U+FFFFFFFF",
// needs 11 bytes with its terminator.
std::string Hex(unsigned c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", c);
    return buffer;
}

// BuildAyahs fills this by position, so the order of the fields matters. firstX and lastX stay 0
// until AddPictureColumns runs.
struct Ayah {
    int surah = 0;
    int ayah = 0;
    // The simple text, without the basmala prefix and the rub-el-hizb signs.
    std::string text;
    std::string uthmani;
    // Derived from text, so whatever was removed there is missing here too.
    std::string search;
    layout::AyahSpan span;
    int firstX = 0;  // from the page pictures
    int lastX = 0;
};

// The text of each ayah as the layout spreads it over its lines, in the form
// in which it is compared with the Uthmani text.
std::vector<std::string> LayoutTextOfAyahs(const layout::MushafLayout& mushaf) {
    std::vector<std::string> texts(mushaf.ayahs.size());
    // Counts across lines and pages, so an ayah that wraps goes on filling the same entry.
    size_t index = 0;
    for (const layout::LayoutLine& line : mushaf.lines) {
        for (const layout::Word& word : line.words) {
            // An end marker adds no text of its own; it only moves on to the next ayah.
            if (word.endsAyah) {
                ++index;
            } else if (index < texts.size()) {
                // Words are joined without a space. The bound above drops words that follow the
                // last expected end marker instead of writing past the vector.
                texts[index] += word.text;
            }
        }
    }
    // Normalised after joining, so that each ayah is converted as a whole and not word by word.
    for (std::string& text : texts) text = ComparisonForm(text);
    return texts;
}

// Entry i of the simple text, the Uthmani text and the layout must be the same ayah. The counts
// are enforced by throwing, the numbering by recorded breaches.
std::vector<Ayah> BuildAyahs(const std::string& modules, const std::string& layoutFile, Breaches& breaches) {
    const std::vector<SourceAyah> simple = ReadSimpleText(modules + "/quran-json");
    const std::vector<SourceAyah> uthmani = ReadUthmaniText(modules + "/quran-validator");
    const layout::MushafLayout mushaf = layout::ReadMushafLayout(layoutFile);
    // These rules have already failed, so each message is recorded as a breach as it stands.
    for (const std::string& breach : layout::CheckPrintFigures(mushaf)) breaches.Check(false, breach);
    const std::vector<std::string> layoutText = LayoutTextOfAyahs(mushaf);
    // This has to throw: the loop below uses one index for all the lists, and a shorter one would
    // be read past its end.
    if (simple.size() != kAyahCount || uthmani.size() != kAyahCount || mushaf.ayahs.size() != kAyahCount) {
        throw std::runtime_error("ayah counts differ: simple " + std::to_string(simple.size()) +
                                 ", Uthmani " + std::to_string(uthmani.size()) + ", layout " +
                                 std::to_string(mushaf.ayahs.size()) + ", expected 6236");
    }
    // The first ayah of the first surah is the basmala itself, and serves as the prefix to remove
    // elsewhere.
    const std::string basmala = WithoutByteOrderMarks(simple.front().text);
    std::vector<Ayah> ayahs;
    for (size_t i = 0; i < simple.size(); ++i) {
        const SourceAyah& source = simple[i];
        const std::string where = Ref(source.surah, source.ayah);
        // Equal counts do not prove equal order, so the numbers are compared for each entry as
        // well.
        breaches.Check(uthmani[i].surah == source.surah && uthmani[i].ayah == source.ayah,
                       where + ": the Uthmani text is out of step");
        breaches.Check(mushaf.ayahs[i].surah == source.surah && mushaf.ayahs[i].ayah == source.ayah,
                       where + ": the layout is out of step");
        // The pages carry every word of the ayah exactly once, in order.
        breaches.Check(layoutText[i] == ComparisonForm(WithoutByteOrderMarks(uthmani[i].text)),
                       where + ": the words on the pages differ from the Uthmani text");
        std::string text = WithoutByteOrderMarks(source.text);
        // In surah 1 the basmala is the first ayah, and removing it would leave nothing; surah 9
        // does not open with it.
        if (source.ayah == 1 && source.surah != 1 && source.surah != 9) {
            text = WithoutBasmalaPrefix(text, basmala);
        }
        // Must come before SearchForm and the stored copy, since CheckText expects none of these
        // signs in the text. The Uthmani text keeps its own.
        text = WithoutRubElHizb(text);
        ayahs.push_back({source.surah, source.ayah, text, WithoutByteOrderMarks(uthmani[i].text),
                         SearchForm(text), mushaf.ayahs[i]});
    }
    return ayahs;
}

// Checks each step from one ayah to the next, then the total of each surah; neither test is enough
// alone.
void CheckNumbering(const std::vector<Ayah>& ayahs, Breaches& breaches) {
    // One extra entry lets the surah number be the index; entry 0 stays unused.
    std::vector<int> perSurah(kSurahCount + 1, 0);
    for (size_t i = 0; i < ayahs.size(); ++i) {
        const Ayah& a = ayahs[i];
        const bool first = i == 0;
        const Ayah* previous = first ? nullptr : &ayahs[i - 1];
        // previous is null for the first ayah, and testing first beforehand keeps it from being
        // read.
        const bool startsSurah = first || a.surah != previous->surah;
        breaches.Check(a.surah >= 1 && a.surah <= kSurahCount, Ref(a.surah, a.ayah) + ": surah out of range");
        if (startsSurah) {
            // After 2:286 the one accepted new surah start is 3:1; both 3:2 and 4:1 are breaches.
            breaches.Check(a.ayah == 1 && (first ? a.surah == 1 : a.surah == previous->surah + 1),
                           Ref(a.surah, a.ayah) + ": a surah does not start at ayah 1 after its predecessor");
        } else {
            breaches.Check(a.ayah == previous->ayah + 1, Ref(a.surah, a.ayah) + ": ayah numbers skip");
        }
        // An out-of-range surah was only recorded above, so it must still be kept from indexing
        // the vector.
        if (a.surah >= 1 && a.surah <= kSurahCount) ++perSurah[a.surah];
    }
    // Finds a surah that ends early: 2:285 followed by 3:1 passes the step checks, but leaves 285
    // ayahs where 286 are expected.
    for (int s = 1; s <= kSurahCount; ++s) {
        breaches.Check(perSurah[s] == SurahAyahCountOf(s),
                       "surah " + std::to_string(s) + " has " + std::to_string(perSurah[s]) +
                           " ayahs, expected " + std::to_string(SurahAyahCountOf(s)));
    }
}

// Tests each ayah's three texts against their character sets and spacing, then compares the sign
// totals of the whole corpus.
void CheckText(const std::vector<Ayah>& ayahs, Breaches& breaches) {
    int sajdahText = 0, sajdahUthmani = 0, rubText = 0, rubUthmani = 0;
    for (const Ayah& a : ayahs) {
        const std::string where = Ref(a.surah, a.ayah);
        // Zero means that no foreign character was found, so only a nonzero code point is
        // reported.
        if (const unsigned c = FirstCharacterOutside(a.text, IsAyaTextCharacter)) {
            breaches.Check(false, where + ": the text holds " + Hex(c));
        }
        if (const unsigned c = FirstCharacterOutside(a.uthmani, IsUthmaniCharacter)) {
            breaches.Check(false, where + ": the Uthmani text holds " + Hex(c));
        }
        if (const unsigned c = FirstCharacterOutside(a.search, IsSearchCharacter)) {
            breaches.Check(false, where + ": the search text holds " + Hex(c));
        }
        // The test for empty comes first because front and back are undefined on an empty string.
        breaches.Check(!a.search.empty() && a.search.front() != ' ' && a.search.back() != ' ' &&
                           a.search.find("  ") == std::string::npos,
                       where + ": the search text is not single-spaced words");
        breaches.Check(!a.text.empty() && a.text.front() != ' ' && a.text.back() != ' ',
                       where + ": the text has a space at one end");
        sajdahText += CountCharacter(a.text, kSajdah);
        sajdahUthmani += CountCharacter(a.uthmani, kSajdah);
        rubText += CountCharacter(a.text, kRubElHizb);
        rubUthmani += CountCharacter(a.uthmani, kRubElHizb);
    }
    // Both texts must hold the same 15 signs, which shows that the clean-up in BuildAyahs lost
    // none of them.
    breaches.Check(sajdahText == 15,
                   "the text holds " + std::to_string(sajdahText) + " sajdah signs, expected 15");
    breaches.Check(sajdahUthmani == 15,
                   "the Uthmani text holds " + std::to_string(sajdahUthmani) + " sajdah signs, expected 15");
    // Zero here and 199 below belong together: the signs are removed from the plain text and kept
    // in the Uthmani text.
    breaches.Check(rubText == 0, "the text holds " + std::to_string(rubText) + " rub-el-hizb signs");
    breaches.Check(rubUthmani == 199, "the Uthmani text holds " + std::to_string(rubUthmani) +
                                          " rub-el-hizb signs, expected 199");
}

// Takes each ayah's first and last x from the positions the renderer
// measured, after checking that it drew the ayah where the layout has it.
void AddPictureColumns(std::vector<Ayah>& ayahs, const std::vector<layout::AyahPosition>& rows,
                       Breaches& breaches) {
    // Rows are matched by index, so a different count throws before any row is read.
    if (rows.size() != ayahs.size()) {
        throw std::runtime_error("the positions file has " + std::to_string(rows.size()) +
                                 " rows, expected " + std::to_string(ayahs.size()));
    }
    for (size_t i = 0; i < ayahs.size(); ++i) {
        Ayah& a = ayahs[i];
        const layout::AyahPosition& row = rows[i];
        breaches.Check(row.surah == a.surah && row.ayah == a.ayah && row.page == a.span.page &&
                           row.firstLine == a.span.firstLine && row.lastLine == a.span.lastLine,
                       Ref(a.surah, a.ayah) + ": the pictures place it on page " + std::to_string(row.page) +
                           " lines " + std::to_string(row.firstLine) + "-" + std::to_string(row.lastLine));
        // Copied even if the row did not match; the recorded breach still keeps the tables from
        // being written.
        a.firstX = row.firstX;
        a.lastX = row.lastX;
    }
}

// Counts for the closing printout only; no value here can fail the run.
struct LayoutFigures {
    int pagesEndingOnLine14 = 0;
    int pagesEndingAbove14 = 0;
    int pagesStartingBelowLine3 = 0;
    int beginningLines = 0;  // ayahs at the start of their line (first x 510)
    int sharingLines = 0;    // ayahs beginning where the previous one ended
};

// Needs AddPictureColumns to have run, since the x values are checked along with the pages and
// lines.
LayoutFigures CheckPositions(const std::vector<Ayah>& ayahs, Breaches& breaches) {
    LayoutFigures figures;
    std::map<int, std::pair<int, int>> pageLines;  // page -> first line of first ayah, last line of last ayah
    for (size_t i = 0; i < ayahs.size(); ++i) {
        const layout::AyahSpan& s = ayahs[i].span;
        const std::string where = Ref(s.surah, s.ayah);
        breaches.Check(s.page >= 1 && s.page <= layout::kPageCount, where + ": page out of range");
        breaches.Check(s.firstLine >= 1 && s.firstLine <= s.lastLine && s.lastLine <= layout::kLinesPerPage,
                       where + ": lines out of order or range");
        if (i > 0) {
            // A step of 0 or 1 means that pages never go back and none is skipped between two
            // ayahs.
            const int step = s.page - ayahs[i - 1].span.page;
            breaches.Check(step == 0 || step == 1, where + ": pages do not follow one another");
        }
        if (s.ayah == 1) breaches.Check(s.firstLine > 1, where + ": a surah's first ayah stands on line 1");
        const Ayah& a = ayahs[i];
        breaches.Check(a.firstX >= 21 && a.firstX <= 510 && a.lastX >= 0 && a.lastX <= 476,
                       where + ": first x " + std::to_string(a.firstX) + " or last x " +
                           std::to_string(a.lastX) + " out of range");
        // Lines run from right to left, so x falls along a line. Across several lines the two
        // values cannot be compared.
        if (s.firstLine == s.lastLine) {
            breaches.Check(a.firstX > a.lastX, where + ": on one line, first x <= last x");
        }
        // An ayah begins at 510 exactly when it begins a line; otherwise it
        // shares its first line with the previous ayah and one boundary value.
        const bool shares =
            i > 0 && ayahs[i - 1].span.page == s.page && ayahs[i - 1].span.lastLine == s.firstLine;
        breaches.Check(shares ? a.firstX == ayahs[i - 1].lastX : a.firstX == 510,
                       where + (shares ? ": the boundary with the previous ayah is not one value"
                                       : ": begins its line but not at 510"));
        // Exactly one of the two counters goes up, so together they add up to the number of ayahs.
        ++(shares ? figures.sharingLines : figures.beginningLines);
        // The first line is set once, when the page is new; the last line is overwritten by each
        // ayah and so ends as that of the page's last one.
        if (!pageLines.contains(s.page)) pageLines[s.page].first = s.firstLine;
        pageLines[s.page].second = s.lastLine;
    }
    breaches.Check(static_cast<int>(pageLines.size()) == layout::kPageCount,
                   "only " + std::to_string(pageLines.size()) + " pages hold an ayah");

    for (const auto& [page, lines] : pageLines) {
        // The first two pages are left out, in line with the "pages 3-604" of the printout.
        if (page <= 2) continue;
        if (lines.first > 3) ++figures.pagesStartingBelowLine3;
        if (lines.second == 14) ++figures.pagesEndingOnLine14;
        if (lines.second < 14) ++figures.pagesEndingAbove14;
    }
    return figures;
}

void CheckLanguages(const std::vector<std::string>& codes, const std::vector<std::string>& names,
                    Breaches& breaches) {
    // The loop below reads names by the index of codes and relies on LanguageNames returning one
    // name per code.
    breaches.Check(codes.size() == 185 && names.size() == 185, "the language tables do not have 185 lines");
    std::set<std::string> seenCodes;
    std::map<std::string, int> nameCount;
    for (size_t i = 0; i < codes.size(); ++i) {
        // The length is tested first, so the two characters are read only if they exist.
        breaches.Check(codes[i].size() == 2 && g_ascii_islower(codes[i][0]) && g_ascii_islower(codes[i][1]),
                       "language code '" + codes[i] + "' is not two small letters");
        // insert reports false in second when the code is already in the set.
        breaches.Check(seenCodes.insert(codes[i]).second, "language code " + codes[i] + " occurs twice");
        // The length is passed so that the whole string is validated, and a zero byte inside it
        // fails too.
        breaches.Check(!names[i].empty() && g_utf8_validate(names[i].data(), names[i].size(), nullptr) &&
                           names[i].find_first_of("\r\n") == std::string::npos,
                       "the name of language " + codes[i] + " is not one line of UTF-8");
        ++nameCount[names[i]];
    }
    for (const auto& [name, count] : nameCount) {
        if (count > 1) {
            // Two languages may share one of these names, as "ia" and "ie" share Interlingua; any
            // other repeated name is a breach.
            breaches.Check(count == 2 && (name == "Interlingua" || name == "isiNdebele"),
                           "language name '" + name + "' occurs " + std::to_string(count) + " times");
        }
    }
    // A name that is absent gets a count of 0 from the map and so fails here, which the loop above
    // cannot notice.
    breaches.Check(nameCount["Interlingua"] == 2 && nameCount["isiNdebele"] == 2,
                   "Interlingua and isiNdebele must each name two codes");
}

// Runs the whole job. It throws on unusable input or on any breach, and writes tables only after
// all checks have passed.
void Generate(const std::string& modules, const std::string& layoutFile, const std::string& positionsFile,
              const std::string& out) {
    Breaches breaches;
    std::vector<Ayah> ayahs = BuildAyahs(modules, layoutFile, breaches);
    // Has to come before CheckPositions, which would otherwise see every x as 0.
    AddPictureColumns(ayahs, layout::ParsePositions(ReadWholeFile(positionsFile)), breaches);
    CheckNumbering(ayahs, breaches);
    CheckText(ayahs, breaches);
    const LayoutFigures figures = CheckPositions(ayahs, breaches);

    const std::vector<std::string>& codes = LanguageCodes();
    const std::vector<std::string> names =
        LanguageNames(ParseNativeNames(ReadWholeFile(modules + "/iso-639-1/src/data.js")));
    CheckLanguages(codes, names, breaches);
    // Must stay ahead of the first write, so that a corpus with breaches produces no tables.
    breaches.ThrowIfAny();

    // Parallel columns: entry i of each list belongs to the same ayah, so all are filled in one
    // pass.
    std::vector<std::string> surah, ayah, page, firstLine, lastLine, firstX, lastX, text, uthmani, search;
    for (const Ayah& a : ayahs) {
        surah.push_back(std::to_string(a.surah));
        ayah.push_back(std::to_string(a.ayah));
        page.push_back(std::to_string(a.span.page));
        firstLine.push_back(std::to_string(a.span.firstLine));
        lastLine.push_back(std::to_string(a.span.lastLine));
        firstX.push_back(std::to_string(a.firstX));
        lastX.push_back(std::to_string(a.lastX));
        text.push_back(a.text);
        uthmani.push_back(a.uthmani);
        search.push_back(a.search);
    }
    // Numbers and language codes go out as ASCII; the ayah texts and language names hold other
    // scripts and are written as UTF-8 with a mark.
    const auto write = [&](const char* name, const std::vector<std::string>& lines, Encoding encoding) {
        WriteTable(out + "/" + name, lines, encoding);
    };
    write("TXTSORANO", surah, Encoding::Ascii);
    write("TXTAYANO", ayah, Encoding::Ascii);
    write("TXTPAGENO", page, Encoding::Ascii);
    write("TXTFIRSTLINE", firstLine, Encoding::Ascii);
    write("TXTLASTLINE", lastLine, Encoding::Ascii);
    write("TXTFIRSTX", firstX, Encoding::Ascii);
    write("TXTLASTX", lastX, Encoding::Ascii);
    write("TXTAYATEXT", text, Encoding::Utf8WithMark);
    write("TXTAYAUTHMANI", uthmani, Encoding::Utf8WithMark);
    write("TXTAYASEARCH", search, Encoding::Utf8WithMark);
    write("TXTLANGCODES", codes, Encoding::Ascii);
    write("TXTLANGNAMES", names, Encoding::Utf8WithMark);

    std::printf("corpus: %zu ayahs, %zu languages checked and written\n", ayahs.size(), codes.size());
    std::printf(
        "corpus: pages 3-604 whose last ayah ends on line 14: %d, above line 14: %d; "
        "whose first ayah starts below line 3: %d\n",
        figures.pagesEndingOnLine14, figures.pagesEndingAbove14, figures.pagesStartingBelowLine3);
    std::printf("corpus: ayahs beginning their line: %d, beginning where the previous one ended: %d\n",
                figures.beginningLines, figures.sharingLines);
}

}  // namespace
}  // namespace velmora::corpus_gen

// Returns 2 for a wrong number of arguments, 1 when generating fails and 0 on success, so a build
// step can stop on the status.
int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: %s <node_modules folder> <layout file> <positions file> <output folder>\n",
                     argv[0]);
        return 2;
    }
    try {
        // Creates missing parent folders too and accepts a folder that already exists; the tables
        // are written straight into it.
        g_mkdir_with_parents(argv[4], 0755);
        velmora::corpus_gen::Generate(argv[1], argv[2], argv[3], argv[4]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmora-corpus-gen: %s\n", error.what());
        return 1;
    }
    return 0;
}
