// SPDX-License-Identifier: GPL-3.0-or-later
// The printed 15-line Madina Mushaf (the 1405 AH print) as pages, lines,
// words and ayahs, read from the layout data: for every surah its heading,
// its basmala and its ayahs, each with its page and its pieces line by line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::layout {

enum class LineKind { Heading, Basmala, Text };

// One word of a text line, or one of the signs the line holds: an ayah's end
// ornament, the rub-el-hizb sign before the ayah it opens, the sajdah sign.
struct Word {
    // The word as written, without the tatweels the data adds to stretch its
    // line (a tatweel that carries a mark is part of the spelling and stays);
    // for an ayah end, the ayah's number in Arabic-Indic digits.
    std::string text;
    int surah = 0;
    int ayah = 0;
    bool endsAyah = false;  // the end ornament of its ayah
};

struct LayoutLine {
    int page = 0;  // 1 to 604
    int line = 0;  // 1 to 15 (1 to 8 on pages 1 and 2)
    LineKind kind = LineKind::Text;
    int surah = 0;            // the surah a heading or basmala line introduces
    std::string text;         // a heading's name ("سورة البقرة") or the basmala
    std::vector<Word> words;  // text lines only
    // A full line, brought to both margins; the print leaves a few lines
    // short (the opening pages, the last line of some surahs) and centres them.
    bool full = true;
};

struct AyahSpan {
    int surah = 0;
    int ayah = 0;
    int page = 0;
    int firstLine = 0;
    int lastLine = 0;
};

struct MushafLayout {
    std::vector<LayoutLine> lines;  // in reading order
    std::vector<AyahSpan> ayahs;    // in Mushaf order
    // Faults of the data mended while reading, for the build log.
    std::vector<std::string> repairs;
};

inline constexpr int kPageCount = 604;
inline constexpr int kLinesPerPage = 15;
inline constexpr int kLinesOnOpeningPages = 8;  // pages 1 and 2
inline constexpr int kTotalLines = 2 * kLinesOnOpeningPages + (kPageCount - 2) * kLinesPerPage;

// The word without the tatweels that only stretch it: a run of tatweels
// followed by a mark becomes one tatweel (it carries the mark), any other run
// goes.
std::string WithoutStretch(std::string_view word);

// Reads the layout from the data's JSON text. Every line of every page must
// be there exactly once, in reading order, every ayah must be numbered in
// turn and end with its ornament, and no ayah may run over a page's end;
// throws std::runtime_error naming the first breach.
MushafLayout ParseMushafLayout(std::string_view json);

// Reads and parses the layout file.
MushafLayout ReadMushafLayout(const std::string& path);

// Checks the layout against figures of the print that a reader can count in
// any copy: where telling ayahs stand, the ayah page 107 opens with, the
// opening pages, how many ayahs begin a line, which pages end their text on
// line 14 with the next surah's heading on line 15. Returns a description of
// every breach.
std::vector<std::string> CheckPrintFigures(const MushafLayout& layout);

// Ayahs the print is known by: AyahIndex, page, first and last line, and
// where the print's own pictures put the ayah's first and last x (510: at the
// start of its line; 0: running to the end of its line).
struct TellingRow {
    int index, page, firstLine, lastLine, firstX, lastX;
};
inline constexpr TellingRow kTellingRows[] = {{1, 1, 2, 2, 510, 33},        {4, 1, 4, 4, 263, 44},
                                              {7, 1, 6, 8, 254, 171},       {8, 2, 3, 3, 510, 362},
                                              {293, 49, 10, 15, 106, 0},    {294, 50, 3, 3, 510, 437},
                                              {6236, 604, 15, 15, 510, 142}};

inline constexpr int kAyahsBeginningLine = 1290;
inline constexpr int kPagesEndingOnLine14[] = {76,  207, 331, 341, 349, 366, 376, 414, 417, 445, 452,
                                               498, 506, 525, 548, 555, 557, 584, 586, 590, 594};

}  // namespace velmora::layout
