// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_result_wire.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace velmora::render {
namespace {

// Turns page results into records of text lines with a raw picture at the end, and reads them
// back. PageRecord writes "page", then lines that each open with a key, then the picture's length,
// its bytes and "end"; ReadPageRecords moves a Reader through such records laid end to end until
// the bytes run out. The picture may hold newline bytes, so it is read by length rather than by
// line, and its field closes the record. Keys and the order of numbers must match on both sides.
// Doubles are written with 17 significant digits, enough to come back as the same value.
std::string Number(double value) {
    char text[32];
    // The longest output, such as -1.2345678901234567e-308, is 24 characters, so 32 leave room for
    // it and the closing null.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Reads a record field by field: a line of words, or a run of raw bytes.
class Reader {
public:
    // The reader keeps a view, not a copy: the text must outlive it.
    explicit Reader(std::string_view text) : text_(text) {}
    bool AtEnd() const { return at_ >= text_.size(); }

    // Hands back the text up to the next newline and steps past that newline, which is not part of
    // the result. A last line without one counts as cut short, so output that breaks off in
    // mid-line is not taken for a whole field.
    std::string Line() {
        const size_t end = text_.find('\n', at_);
        if (end == std::string_view::npos) Fail("a line is cut short");
        std::string line(text_.substr(at_, end - at_));
        at_ = end + 1;
        return line;
    }
    std::string Bytes(size_t count) {
        // Compares with what is left instead of adding count to at_, a sum that a huge count could
        // wrap. The subtraction cannot wrap, since at_ never passes the end of the text.
        if (text_.size() - at_ < count) Fail("the picture is cut short");
        std::string bytes(text_.substr(at_, count));
        at_ += count;
        return bytes;
    }
    // The offset is where reading stands. For a line or picture cut short that is its start; for a
    // fault the caller finds in a line already taken, it is the byte after that line.
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("worker output at byte " + std::to_string(at_) + ": " + what);
    }

private:
    std::string_view text_;
    size_t at_ = 0;
};

}  // namespace

std::string PageRecord(int page, const PageResult& result) {
    std::string out = "page " + std::to_string(page) + "\n";
    // No newline is added, so PositionLine has to end its row with one.
    for (const AyahPosition& a : result.ayahs) out += "ayah " + layout::PositionLine(a);
    for (const std::string& breach : result.breaches) {
        std::string line = breach;
        // A newline inside a breach would start a line of its own, whose first word the reader
        // would take for a key.
        for (char& c : line) c = c == '\n' ? ' ' : c;
        out += "breach " + line + "\n";
    }
    for (const int line : result.unfilledLines) out += "unfilled " + std::to_string(line) + "\n";
    out += "figures " + std::to_string(result.tatweels) + " " + std::to_string(result.strokes) + " " +
           Number(result.widestSpace) + " " + std::to_string(result.fullLines) + " " +
           std::to_string(result.widenedLines) + " " + std::to_string(result.narrowedLines) + "\n";
    // The key is written even without heights; the reader then finds no space in the line and gets
    // an empty list.
    out += "ink";
    for (const int rows : result.inkHeights) out += " " + std::to_string(rows);
    out += "\ncrowded " + std::to_string(result.crowdedWords) + "\n";
    for (const layout::WordBox& b : result.words) {
        out += "word " + std::to_string(b.surah) + " " + std::to_string(b.ayah) + " " +
               std::to_string(b.word) + " " + std::to_string(b.line) + " " + std::to_string(b.left) + " " +
               std::to_string(b.top) + " " + std::to_string(b.right) + " " + std::to_string(b.bottom) + " " +
               std::to_string(b.reachedBy) + "\n";
    }
    // Takes off the newline of the last word box, or of the crowded line when there are no boxes;
    // the next line puts it back in front of "gif".
    out.pop_back();
    out += "\ngif " + std::to_string(result.gif.size()) + "\n";
    out.append(result.gif.begin(), result.gif.end());
    // Follows the last picture byte directly, so a wrong length shows up as a missing "end".
    out += "end\n";
    return out;
}

std::vector<PageRecordRead> ReadPageRecords(std::string_view output) {
    std::vector<PageRecordRead> records;
    Reader reader(output);
    while (!reader.AtEnd()) {
        // The reference holds for this pass of the loop, as the vector next grows when the
        // following record starts.
        PageRecordRead& record = records.emplace_back();
        if (std::sscanf(reader.Line().c_str(), "page %d", &record.page) != 1) reader.Fail("no page number");
        bool figures = false;
        for (;;) {
            const std::string line = reader.Line();
            const size_t space = line.find(' ');
            const std::string key = line.substr(0, space);
            // A line without a space is all key and has an empty rest.
            const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
            if (key == "ayah") {
                // Line() took the newline off; ParsePositions gets the row back with its end.
                const std::vector<AyahPosition> rows = layout::ParsePositions(rest + "\n");
                record.result.ayahs.insert(record.result.ayahs.end(), rows.begin(), rows.end());
            } else if (key == "breach") {
                record.result.breaches.push_back(rest);
            } else if (key == "unfilled") {
                record.result.unfilledLines.push_back(std::stoi(rest));
            } else if (key == "figures") {
                PageResult& r = record.result;
                figures = std::sscanf(rest.c_str(), "%d %d %lf %d %d %d", &r.tatweels, &r.strokes,
                                      &r.widestSpace, &r.fullLines, &r.widenedLines, &r.narrowedLines) == 6;
                if (!figures) reader.Fail("malformed figures");
            } else if (key == "ink") {
                std::istringstream rows(rest);
                for (int value = 0; rows >> value;) record.result.inkHeights.push_back(value);
            } else if (key == "crowded") {
                record.result.crowdedWords = std::stoi(rest);
            } else if (key == "word") {
                int surah = 0, ayah = 0, word = 0, line = 0, left = 0, top = 0, right = 0, bottom = 0,
                    reached = 0;
                if (std::sscanf(rest.c_str(), "%d %d %d %d %d %d %d %d %d", &surah, &ayah, &word, &line,
                                &left, &top, &right, &bottom, &reached) != 9)
                    reader.Fail("malformed word box");
                layout::WordBox& b = record.result.words.emplace_back();
                // The numbers are scanned as int, which %d requires, and narrowed here to the
                // widths of the box's fields.
                b.surah = static_cast<std::uint8_t>(surah);
                b.ayah = static_cast<std::uint16_t>(ayah);
                b.word = static_cast<std::uint16_t>(word);
                b.line = static_cast<std::uint8_t>(line);
                b.left = static_cast<std::int16_t>(left);
                b.top = static_cast<std::int16_t>(top);
                b.right = static_cast<std::int16_t>(right);
                b.bottom = static_cast<std::int16_t>(bottom);
                b.reachedBy = static_cast<std::int8_t>(reached);
            } else if (key == "gif") {
                const std::string bytes = reader.Bytes(static_cast<size_t>(std::stoul(rest)));
                record.result.gif.assign(bytes.begin(), bytes.end());
                if (reader.Line() != "end") reader.Fail("the record does not end after its picture");
                break;
            } else {
                reader.Fail("unknown field \"" + key + "\"");
            }
        }
        // Apart from the picture, which ends the loop, the figures are the one field a record must
        // have; the others may be absent and leave their defaults.
        if (!figures) reader.Fail("page " + std::to_string(record.page) + " has no figures");
    }
    return records;
}

}  // namespace velmora::render
