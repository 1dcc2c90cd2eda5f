// SPDX-License-Identifier: GPL-3.0-or-later
// Where every word and every sign of a text line stands on its page picture,
// as the page renderer drew them: a compact table made with the pictures and
// read by the program to hide words and find the word under the mouse.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::layout {

// One word or sign of an ayah on a page, its ink within the box (picture
// pixels, all bounds inclusive, rows counted from the page's top).
struct WordBox {
    std::uint8_t surah = 0;
    std::uint16_t ayah = 0;
    // 1 for an ayah's first word, counted on in reading order across lines
    // and pages; 0 for a sign (the ayah-end ornament, the rub-el-hizb, the
    // sajdah sign), which stands apart from the words.
    std::uint16_t word = 0;
    std::uint8_t line = 0;
    std::int16_t left = 0, top = 0, right = -1, bottom = -1;
    // Where another item's ink reaches into the box (a descender under the
    // next word, say): that item's place in the page's boxes relative to this
    // one's; 0 where none does. Never more than one; two neighbours of a crowded line may each reach into the
    // other.
    std::int8_t reachedBy = 0;

    bool IsSign() const { return word == 0; }
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    friend bool operator==(const WordBox&, const WordBox&) = default;
};

inline constexpr int kWordBoxPages = 604;
// The table's file, written beside the page pictures.
inline constexpr const char* kWordBoxFileName = "word_boxes.bin";

// The boxes of all pages, each page's in reading order.
class WordBoxTable {
public:
    WordBoxTable() : pages_(kWordBoxPages) {}
    explicit WordBoxTable(std::vector<std::vector<WordBox>> pages);

    // The boxes of page 1 to 604; none for any other number.
    std::span<const WordBox> Page(int page) const;

    // Gives the words their numbers in each ayah, going through the pages in
    // order; signs keep 0.
    void NumberWords();

    // The table as stored: "VWB1", then for each page its count of boxes (32
    // bits) and its boxes, 13 bytes each (surah; ayah, word: 16 bits; line;
    // left, right: 16 bits; top, bottom within the line's band; reachedBy,
    // signed), all little-endian.
    std::string Bytes() const;
    // None when the bytes are not a table of that form for 604 pages, or a
    // box lies outside its page.
    static std::optional<WordBoxTable> Parse(std::string_view bytes);

private:
    std::vector<std::vector<WordBox>> pages_;
};

}  // namespace velmora::layout
