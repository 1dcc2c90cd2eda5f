// SPDX-License-Identifier: GPL-3.0-or-later
#include "quran_text.h"

#include <glib.h>

#include <stdexcept>

namespace velmora::corpus_gen {
namespace {

// Rewrites UTF-8 ayah text into its derived forms and tests which characters a text uses. Most
// functions walk the text with ForEachCharacter, whose callback keeps, drops or replaces one code
// point at a time, and Append encodes what is kept. IsSearchCharacter is also the filter inside
// SearchForm, so a change to that set changes the form as well. Nothing is remembered between
// calls.
constexpr gunichar kByteOrderMark = 0xFEFF;
constexpr gunichar kRubElHizb = 0x06DE;
constexpr gunichar kAlef = 0x0627;
constexpr gunichar kTatweel = 0x0640;

// GLib returns -1 for an invalid sequence and -2 for one cut off at the end; both throw.
// Characters before the bad one have been visited by then, so a callback's result must be dropped
// when this throws.
template <typename Visit>
void ForEachCharacter(std::string_view text, Visit visit) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const gunichar c = g_utf8_get_char_validated(p, end - p);
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
            throw std::runtime_error("text is not valid UTF-8");
        }
        visit(c);
        p = g_utf8_next_char(p);
    }
}

void Append(std::string& out, gunichar c) {
    char buffer[6];
    out.append(buffer, g_unichar_to_utf8(c, buffer));
}

bool IsArabicLetter(unsigned c) {
    // The range is unbroken and so takes in tatweel U+0640, which IsSearchCharacter leaves out.
    return c >= 0x0621 && c <= 0x064A;
}

}  // namespace

std::string WithoutByteOrderMarks(std::string_view text) {
    std::string out;
    ForEachCharacter(text, [&](gunichar c) {
        if (c != kByteOrderMark) Append(out, c);
    });
    return out;
}

std::string ComparisonForm(std::string_view text) {
    std::string out;
    ForEachCharacter(text, [&](gunichar c) {
        // Only the plain space U+0020 goes; other white space, such as a no-break space, stays.
        if (c != kTatweel && c != ' ') Append(out, c);
    });
    return out;
}

std::string WithoutBasmalaPrefix(std::string_view text, std::string_view basmala) {
    // The match is byte for byte, marks included. The size test guards the index after it and also
    // refuses a text that is the basmala alone.
    if (!text.starts_with(basmala) || text.size() <= basmala.size() || text[basmala.size()] != ' ') {
        throw std::runtime_error("ayah 1 does not begin with the basmala");
    }
    return std::string(text.substr(basmala.size() + 1));
}

std::string WithoutRubElHizb(std::string_view text) {
    std::string out;
    bool skipSpace = false;
    ForEachCharacter(text, [&](gunichar c) {
        if (c == kRubElHizb) {
            // Take the space before the sign if there is one, else the one after.
            if (!out.empty() && out.back() == ' ') {
                out.pop_back();
            } else {
                // This happens at the start of the text or when no space precedes the sign. Only
                // the very next character can be skipped, so a sign between two letters removes
                // nothing else.
                skipSpace = true;
            }
            return;
        }
        if (skipSpace && c == ' ') {
            skipSpace = false;
            return;
        }
        skipSpace = false;
        Append(out, c);
    });
    return out;
}

std::string SearchForm(std::string_view text) {
    std::string out;
    bool pendingSpace = false;
    ForEachCharacter(text, [&](gunichar c) {
        // Folding must come before the set test, because IsSearchCharacter refuses these four
        // forms and would drop the letter.
        if (c == 0x0622 || c == 0x0623 || c == 0x0625 || c == 0x0671) c = kAlef;
        if (g_unichar_isspace(c)) {
            // A space is only noted here and written before the next kept character. Leading and
            // trailing spaces thus vanish, and "A", space, sign, space, "B" gives one space.
            pendingSpace = !out.empty();
            return;
        }
        if (!IsSearchCharacter(c)) return;  // marks, signs, tatweel
        if (pendingSpace) out += ' ';
        pendingSpace = false;
        Append(out, c);
    });
    return out;
}

bool IsAyaTextCharacter(unsigned c) {
    return c == ' ' || IsArabicLetter(c) || (c >= 0x064B && c <= 0x0652) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06DC) || c == 0x06E9;
}

bool IsUthmaniCharacter(unsigned c) {
    // U+0622 lies inside the letter range that IsAyaTextCharacter accepts, so it has to be refused
    // first.
    if (c == 0x0622) return false;
    // U+06E7 (small high yeh) is not among the marks the tables were described
    // with, but the Uthmani source writes it 38 times and it is part of the text.
    return IsAyaTextCharacter(c) || c == 0x0640 || c == 0x0653 || c == 0x0654 || c == 0x0671 || c == 0x06DF ||
           c == 0x06E0 || c == 0x06E2 || c == 0x06E3 || c == 0x06E5 || c == 0x06E6 || c == 0x06E7 ||
           c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED) || c == 0x06DE;
}

bool IsSearchCharacter(unsigned c) {
    return c == ' ' || c == 0x0621 || c == 0x0624 || c == 0x0626 || (c >= 0x0627 && c <= 0x063A) ||
           (c >= 0x0641 && c <= 0x064A);
}

unsigned FirstCharacterOutside(std::string_view text, bool (*inSet)(unsigned)) {
    unsigned found = 0;
    ForEachCharacter(text, [&](gunichar c) {
        // The walk goes on after a hit, so bad UTF-8 later in the text still throws.
        if (found == 0 && !inSet(c)) found = c;
    });
    return found;
}

int CountCharacter(std::string_view text, unsigned c) {
    int count = 0;
    ForEachCharacter(text, [&](gunichar each) { count += each == c; });
    return count;
}

}  // namespace velmora::corpus_gen
