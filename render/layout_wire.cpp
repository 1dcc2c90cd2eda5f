// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout_wire.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace velmora::layout {
namespace {

// Changed whenever the records change, so that bytes of another build are
// refused rather than misread.
constexpr std::string_view kSignature = "VLAYOUT2";

// Seven bits a byte, the lowest first, the top bit set on all but the last:
// most numbers of the layout take one byte.
void Put(std::string& out, std::uint32_t value) {
    // For example, 300 leaves low bits 0x2C, written as 0xAC, and then 2, written as 0x02. Zero
    // skips the loop and still takes one byte.
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

// The length in bytes goes first, so the text needs no terminator and may hold any byte.
void Put(std::string& out, std::string_view text) {
    Put(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// A cursor over bytes it does not own, which must outlive the reader and the views it hands out.
// Every read goes through Take, which keeps at_ from passing the end; the subtractions of at_ from
// the size rely on that.
class WireReader {
public:
    explicit WireReader(std::string_view bytes) : bytes_(bytes) {}

    std::uint32_t Number() {
        std::uint32_t value = 0;
        // The shifts run 0, 7, 14, 21, 28, so a fifth byte that still has its top bit set ends in
        // the exception. The bytes 0xAC 0x02 give 44 + (2 << 7) = 300.
        for (int shift = 0; shift < 32; shift += 7) {
            const auto byte = static_cast<unsigned char>(Take(1).front());
            value |= std::uint32_t{byte & 0x7Fu} << shift;
            if (byte < 0x80) return value;
        }
        throw std::runtime_error("layout bytes: a number too long");
    }
    // The bound must itself fit an int for the cast to keep the value. A field that was negative
    // when written arrives as a huge unsigned number and is refused here.
    int Small(std::uint32_t most) {
        const std::uint32_t value = Number();
        if (value > most) throw std::runtime_error("layout bytes: a number out of range");
        return static_cast<int>(value);
    }
    std::string_view Text() { return Take(Number()); }
    // A count of records at least `eachAtLeast` bytes long each: no more
    // than the bytes left could hold, so that malformed bytes cannot ask for
    // memory they do not back.
    size_t Count(size_t eachAtLeast) {
        const std::uint32_t count = Number();
        // Dividing the bytes left avoids a product that could overflow; eachAtLeast must not be
        // zero. With 20 bytes left and records of 7, a count of 2 passes and 3 throws.
        if (count > (bytes_.size() - at_) / eachAtLeast)
            throw std::runtime_error("layout bytes: more records than the bytes hold");
        return count;
    }
    std::string_view Take(size_t count) {
        // Compared with what is left rather than as at_ + count, which a large count could wrap.
        // Nothing is consumed when it throws.
        if (count > bytes_.size() - at_) throw std::runtime_error("layout bytes: cut short");
        const std::string_view taken = bytes_.substr(at_, count);
        at_ += count;
        return taken;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

}  // namespace

// The order of the fields is the whole format, as no tags are written: ReadLayoutWire must take
// them in the same order, and a change to either needs a new kSignature. Each list is preceded by
// its count.
std::string LayoutWire(const MushafLayout& layout) {
    std::string out(kSignature);
    Put(out, static_cast<std::uint32_t>(layout.lines.size()));
    for (const LayoutLine& line : layout.lines) {
        Put(out, static_cast<std::uint32_t>(line.page));
        Put(out, static_cast<std::uint32_t>(line.line));
        Put(out, static_cast<std::uint32_t>(line.kind));
        Put(out, static_cast<std::uint32_t>(line.surah));
        Put(out, line.full ? 1u : 0u);
        Put(out, line.text);
        Put(out, static_cast<std::uint32_t>(line.words.size()));
        for (const Word& word : line.words) {
            Put(out, word.text);
            Put(out, static_cast<std::uint32_t>(word.surah));
            Put(out, static_cast<std::uint32_t>(word.ayah));
            Put(out, word.endsAyah ? 1u : 0u);
        }
    }
    Put(out, static_cast<std::uint32_t>(layout.ayahs.size()));
    for (const AyahSpan& span : layout.ayahs) {
        for (const int value : {span.surah, span.ayah, span.page, span.firstLine, span.lastLine})
            Put(out, static_cast<std::uint32_t>(value));
    }
    return out;
}

// Any malformed input throws, so a partly filled layout is never returned.
MushafLayout ReadLayoutWire(std::string_view bytes) {
    if (!bytes.starts_with(kSignature))
        throw std::runtime_error("layout bytes: not a layout of this version");
    WireReader in(bytes.substr(kSignature.size()));
    // The fewest bytes a line, a word and an ayah take.
    constexpr size_t kLineBytes = 7, kWordBytes = 4, kAyahBytes = 5;
    constexpr std::uint32_t kMostNumber = 1u << 16;
    MushafLayout layout;
    // A line takes at least seven bytes: five numbers, the length of its text and its word count,
    // one byte each when small. Adding a field means raising the matching minimum too.
    layout.lines.resize(in.Count(kLineBytes));
    for (LayoutLine& line : layout.lines) {
        line.page = in.Small(kPageCount);
        line.line = in.Small(kLinesPerPage);
        // The range is checked before the cast, with Text as the highest kind accepted; a kind
        // numbered above it would be refused until this bound moves.
        line.kind = static_cast<LineKind>(in.Small(static_cast<std::uint32_t>(LineKind::Text)));
        line.surah = in.Small(kMostNumber);
        line.full = in.Small(1) == 1;
        line.text = in.Text();
        line.words.resize(in.Count(kWordBytes));
        for (Word& word : line.words) {
            word.text = in.Text();
            word.surah = in.Small(kMostNumber);
            word.ayah = in.Small(kMostNumber);
            word.endsAyah = in.Small(1) == 1;
        }
    }
    layout.ayahs.resize(in.Count(kAyahBytes));
    for (AyahSpan& span : layout.ayahs) {
        span.surah = in.Small(kMostNumber);
        span.ayah = in.Small(kMostNumber);
        span.page = in.Small(kPageCount);
        span.firstLine = in.Small(kLinesPerPage);
        span.lastLine = in.Small(kLinesPerPage);
    }
    // Leftover bytes mean that the counts and the data disagree, so they are an error rather than
    // ignored.
    if (!in.AtEnd()) throw std::runtime_error("layout bytes: more after the last ayah");
    return layout;
}

}  // namespace velmora::layout
