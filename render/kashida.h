// SPDX-License-Identifier: GPL-3.0-or-later
// Where a word may be lengthened with tatweel, and how well it suits there.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::render {

// A place between two joined letters of a word where tatweel may go: the
// byte offset just after the first letter and its marks, and a rank (0 is
// best) after the order in which Arabic typesetters lengthen words: after
// seen and sad, then before a final heh, teh marbuta or dal, before a final
// alef, tah, lam or kaf, before a final waw, ain, qaf or feh, then anywhere
// else where the letters join. Never inside lam-alef or the name of Allah,
// never beside a tatweel the text already has.
struct KashidaPoint {
    size_t offset = 0;
    int rank = 0;
};

inline constexpr int kWorstKashidaRank = 4;

// All places in text order.
std::vector<KashidaPoint> KashidaPoints(std::string_view word);

// The best place: lowest rank, and of equal ranks the one nearest the end
// of the word, where a scribe would draw the stroke out. None when the word
// has no joined letters to pull apart.
std::optional<KashidaPoint> BestKashidaPoint(std::string_view word);

// Number of letters in the word (marks and tatweel not counted).
int LetterCount(std::string_view word);

// The word lengthened by one stroke of `count` tatweels at its best place;
// the word unchanged when it has no place.
inline constexpr int kLongestStroke = 7;
std::string Lengthened(std::string_view word, int count);

}  // namespace velmora::render
