// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/word_box_table.h"

#include <map>
#include <utility>

namespace velmora::layout {
namespace {

// Turns the boxes of all pages into one byte string and back, and numbers the words of each ayah.
// Bytes and Parse must handle the same fields in the same order and widths, since the stored form
// holds no marks between fields, just a count before each page's boxes. Rows are stored relative
// to the line's band and made absolute again on reading. Parse gives a table only when the whole
// input passes its checks. NumberWords has to run before Bytes if the stored words are to carry
// their numbers.
constexpr std::string_view kMagic = "VWB1";
constexpr int kBandHeight = 60;
constexpr int kWidth = 510;
constexpr unsigned kEntryBytes = 13;

// Writes the lowest byte first whatever the machine's own order: 510 (0x01FE) in two bytes goes
// out as FE 01. Bits above the given width are dropped.
void Put(std::string& out, unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    std::optional<unsigned> Take(int bytes) {
        // Checked before any byte is taken, so a read that would run short leaves the position
        // where it was.
        if (at_ + static_cast<size_t>(bytes) > bytes_.size()) return std::nullopt;
        unsigned value = 0;
        for (int i = 0; i < bytes; ++i) {
            value |= static_cast<unsigned>(static_cast<unsigned char>(bytes_[at_++])) << (8 * i);
        }
        return value;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }
    size_t Left() const { return bytes_.size() - at_; }

private:
    std::string_view bytes_;
    size_t at_ = kMagic.size();
};

int PageHeightOf(int page) {
    return page <= 2 ? 600 : 900;
}

}  // namespace

WordBoxTable::WordBoxTable(std::vector<std::vector<WordBox>> pages) : pages_(std::move(pages)) {
    // Missing pages become empty and surplus ones are cut off, so that Page can index by number
    // without looking at the size.
    pages_.resize(kWordBoxPages);
}

std::span<const WordBox> WordBoxTable::Page(int page) const {
    if (page < 1 || page > kWordBoxPages) return {};
    return pages_[static_cast<size_t>(page - 1)];
}

void WordBoxTable::NumberWords() {
    std::map<std::pair<int, int>, int> counts;
    for (std::vector<WordBox>& page : pages_) {
        for (WordBox& box : page) {
            if (box.word == 0) continue;
            // The counts outlive the page loop, so an ayah that runs on to the next page goes on
            // counting there. The old number is not used beyond being nonzero, so a second call
            // gives the same result.
            box.word = static_cast<std::uint16_t>(++counts[{box.surah, box.ayah}]);
        }
    }
}

std::string WordBoxTable::Bytes() const {
    std::string out(kMagic);
    for (const std::vector<WordBox>& page : pages_) {
        Put(out, static_cast<unsigned>(page.size()), 4);
        for (const WordBox& box : page) {
            const int bandTop = (box.line - 1) * kBandHeight;
            Put(out, box.surah, 1);
            Put(out, box.ayah, 2);
            Put(out, box.word, 2);
            Put(out, box.line, 1);
            Put(out, static_cast<unsigned>(box.left), 2);
            Put(out, static_cast<unsigned>(box.right), 2);
            Put(out, static_cast<unsigned>(box.top - bandTop), 1);
            Put(out, static_cast<unsigned>(box.bottom - bandTop), 1);
            Put(out, static_cast<std::uint8_t>(box.reachedBy), 1);
        }
    }
    return out;
}

std::optional<WordBoxTable> WordBoxTable::Parse(std::string_view bytes) {
    if (!bytes.starts_with(kMagic)) return std::nullopt;
    Reader in(bytes);
    std::vector<std::vector<WordBox>> pages(kWordBoxPages);
    for (int page = 1; page <= kWordBoxPages; ++page) {
        const std::optional<unsigned> count = in.Take(4);
        // Every box is there: none of the reads below can run short.
        if (!count || *count > in.Left() / kEntryBytes) return std::nullopt;
        std::vector<WordBox>& boxes = pages[static_cast<size_t>(page - 1)];
        boxes.reserve(*count);
        for (unsigned i = 0; i < *count; ++i) {
            WordBox box;
            box.surah = static_cast<std::uint8_t>(*in.Take(1));
            box.ayah = static_cast<std::uint16_t>(*in.Take(2));
            box.word = static_cast<std::uint16_t>(*in.Take(2));
            box.line = static_cast<std::uint8_t>(*in.Take(1));
            // A stored 0xFFFF becomes -1 here and is then refused by the test for a negative left.
            box.left = static_cast<std::int16_t>(*in.Take(2));
            box.right = static_cast<std::int16_t>(*in.Take(2));
            const int bandTop = (box.line - 1) * kBandHeight;
            box.top = static_cast<std::int16_t>(bandTop + static_cast<int>(*in.Take(1)));
            box.bottom = static_cast<std::int16_t>(bandTop + static_cast<int>(*in.Take(1)));
            box.reachedBy = static_cast<std::int8_t>(static_cast<std::uint8_t>(*in.Take(1)));
            // The neighbour named must be on the same page: -1 on a page's first box gives -1 and
            // is refused, while 0 names the box itself and passes.
            const long other = static_cast<long>(i) + box.reachedBy;
            if (other < 0 || other >= static_cast<long>(*count)) return std::nullopt;
            if (box.surah < 1 || box.surah > 114 || box.ayah < 1 || box.line < 1 || box.left < 0 ||
                box.right >= kWidth || box.left > box.right || box.top > box.bottom ||
                box.bottom - bandTop >= kBandHeight || box.bottom >= PageHeightOf(page)) {
                return std::nullopt;
            }
            boxes.push_back(box);
        }
    }
    if (!in.AtEnd()) return std::nullopt;
    return WordBoxTable(std::move(pages));
}

}  // namespace velmora::layout
