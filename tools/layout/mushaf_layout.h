// SPDX-License-Identifier: GPL-3.0-or-later
// The 15-line Madani Mushaf as lines, words and ayahs, read from the layout data.
#pragma once

#include <string>
#include <vector>

namespace velmora::layout {

enum class LineKind { Heading, Basmala, Text };

// One space-separated word of a text line. An ayah end is glued to the last
// word of its ayah as a no-break space and Arabic-Indic digits.
struct Word {
    std::string text;
    int surah = 0;
    int ayah = 0;
    bool endsAyah = false;
};

struct LayoutLine {
    int page = 0;  // 1 to 604
    int line = 0;  // 1 to 15 (1 to 8 on pages 1 and 2)
    LineKind kind = LineKind::Text;
    int surah = 0;  // the surah a heading or basmala line introduces
    std::string text;
    std::vector<Word> words;  // text lines only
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
};

inline constexpr int kPageCount = 604;
inline constexpr int kLinesPerPage = 15;
inline constexpr int kLinesOnOpeningPages = 8;  // pages 1 and 2
inline constexpr int kTotalLines = 2 * kLinesOnOpeningPages + (kPageCount - 2) * kLinesPerPage;

// Page and line (both from 1) of the line at a 0-based position in the data.
void PageAndLineOf(int position, int& page, int& line);

// Value of a run of Arabic-Indic digits (U+0660 to U+0669), or -1.
int ArabicIndicNumber(const std::string& digits);

// Reads the layout; throws std::runtime_error naming the first breach
// (line count, unknown structure, ayah numbering).
MushafLayout ParseMushafLayout(const std::vector<std::string>& rawLines);

// Reads the layout's JSON file (an array of 9046 strings).
std::vector<std::string> ReadLayoutFile(const std::string& path);

}  // namespace velmora::layout
