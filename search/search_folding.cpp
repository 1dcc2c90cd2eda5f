// SPDX-License-Identifier: GPL-3.0-or-later
#include "search_folding.h"

#include <glib.h>

#include <array>
#include <memory>

namespace velmora {
namespace {

// Folds text into a plainer form for searching and finds folded queries in it. Each folded byte
// keeps the offset of the source character it came from, with one closing entry for the source's
// end, so a match in folded text can be traced back to the original. With letter forms ignored,
// the dagger alef stays in the folded text, and the matcher decides at each place whether it reads
// as an alef or as nothing. That matcher therefore needs a query from FoldQueryLetterForms, in
// which each dagger alef has already become an alef.
constexpr gunichar kTatweel = 0x0640;
constexpr gunichar kDaggerAlef = 0x0670;
constexpr gunichar kAlef = 0x0627;
constexpr std::string_view kDaggerAlefBytes = "\xD9\xB0";
constexpr std::string_view kAlefBytes = "\xD8\xA7";

// Calls visit(character, start, length) for each character of text; a byte
// that does not begin a valid UTF-8 character comes as character -1, alone.
template <typename Visit>
void ForEachCharacter(std::string_view text, Visit visit) {
    for (std::size_t at = 0; at < text.size();) {
        const gunichar c = g_utf8_get_char_validated(text.data() + at, static_cast<gssize>(text.size() - at));
        // GLib gives -1 for an invalid sequence and -2 for one cut short. Both advance a single
        // byte, so reading picks up again at the next valid character.
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
            visit(static_cast<gunichar>(-1), at, std::size_t{1});
            ++at;
            continue;
        }
        const auto length = static_cast<std::size_t>(g_utf8_next_char(text.data() + at) - (text.data() + at));
        visit(c, at, length);
        at += length;
    }
}

void Append(FoldedText& folded, std::string_view bytes, std::size_t origin) {
    folded.text.append(bytes);
    // Keeps origin in step with text, one entry per byte: a two-byte letter from offset 4 adds 4
    // twice.
    folded.origin.insert(folded.origin.end(), bytes.size(), static_cast<std::uint32_t>(origin));
}

void AppendCharacter(FoldedText& folded, gunichar c, std::size_t origin) {
    std::array<char, 6> bytes{};
    const int length = g_unichar_to_utf8(c, bytes.data());
    Append(folded, std::string_view(bytes.data(), static_cast<std::size_t>(length)), origin);
}

bool IsAlefWithSign(gunichar c) {
    // Alef with madda, with hamza above, with hamza below; the wasla alef.
    return c == 0x0622 || c == 0x0623 || c == 0x0625 || c == 0x0671;
}

// The letter that c is read as when letter forms are ignored.
gunichar LetterFormOf(gunichar c) {
    switch (c) {
        case 0x0624:
            return 0x0648;  // waw with hamza: waw
        case 0x0626:        // yeh with hamza
        case 0x0649:        // alef maksura
        case 0x06CC:
            return 0x064A;  // Farsi yeh: yeh
        case 0x06A9:
            return 0x0643;  // keheh: kaf
        default:
            return c;
    }
}

// Takes the characters one at a time, dropping, replacing or keeping each. A two-byte letter, a
// two-byte vowel mark and another two-byte letter fold to 4 bytes with origins 0, 0, 4, 4 and the
// closing 6.
FoldedText Fold(std::string_view text, ArabicFold fold, bool trimEnd) {
    FoldedText folded;
    folded.text.reserve(text.size());
    folded.origin.reserve(text.size() + 1);
    ForEachCharacter(text, [&](gunichar c, std::size_t at, std::size_t length) {
        if (c == static_cast<gunichar>(-1)) {
            Append(folded, text.substr(at, length), at);
            return;
        }
        if (c == kTatweel) return;
        if (fold == ArabicFold::LetterForms) {
            // Has to come before the test for marks below, since the dagger alef is itself a
            // non-spacing mark and would be dropped there, as it is when letter forms count.
            if (c == kDaggerAlef) {
                Append(folded, kDaggerAlefBytes, at);
                return;
            }
            if (g_unichar_type(c) == G_UNICODE_FORMAT) return;
        }
        const GUnicodeType type = g_unichar_type(c);
        if (type == G_UNICODE_NON_SPACING_MARK || type == G_UNICODE_OTHER_SYMBOL) return;
        // Looks at the folded text, not the source, so two spaces with a dropped sign between them
        // also become one. A single leading space stays.
        if (c == ' ' && !folded.text.empty() && folded.text.back() == ' ') return;
        if (IsAlefWithSign(c)) c = kAlef;
        if (fold == ArabicFold::LetterForms) c = LetterFormOf(c);
        AppendCharacter(folded, c, at);
    });
    if (trimEnd) {
        // Text and origin shrink together; the closing entry added afterwards still points to the
        // end of the whole source, trimmed spaces included.
        while (!folded.text.empty() && folded.text.back() == ' ') {
            folded.text.pop_back();
            folded.origin.pop_back();
        }
    }
    folded.origin.push_back(static_cast<std::uint32_t>(text.size()));
    return folded;
}

// The end of a match of query[q...] in text from t on, or npos.
std::size_t MatchFrom(std::string_view text, std::size_t t, std::string_view query, std::size_t q) {
    // Ends as soon as the query is used up, so a dagger alef right after the last matched letter
    // is not part of the match.
    while (q < query.size()) {
        if (text.substr(t).starts_with(kDaggerAlefBytes)) {
            // Read as an alef first; if the rest fails that way, as nothing.
            if (query.substr(q).starts_with(kAlefBytes)) {
                // The second reading is needed where a dagger alef stands before a full alef. With
                // the text dagger alef, alef, lam and the query alef, lam, taking the dagger alef
                // as the alef leaves lam facing alef and fails; passing over it matches, ending at
                // byte 6.
                const std::size_t end =
                    MatchFrom(text, t + kDaggerAlefBytes.size(), query, q + kAlefBytes.size());
                if (end != std::string_view::npos) return end;
            }
            t += kDaggerAlefBytes.size();
            continue;
        }
        if (t >= text.size() || text[t] != query[q]) return std::string_view::npos;
        ++t;
        ++q;
    }
    return t;
}

}  // namespace

FoldedText FoldArabic(std::string_view text, ArabicFold fold) {
    return Fold(text, fold, true);
}

std::string FoldQueryLetterForms(std::string_view query) {
    // The end is not trimmed, so a space typed after a word stays in the query and has to be
    // matched too.
    std::string folded = Fold(query, ArabicFold::LetterForms, false).text;
    for (std::size_t at = folded.find(kDaggerAlefBytes); at != std::string::npos;
         at = folded.find(kDaggerAlefBytes, at)) {
        // Both letters are two bytes long, so the replacement moves nothing else in the string.
        folded.replace(at, kDaggerAlefBytes.size(), kAlefBytes);
    }
    return folded;
}

std::size_t MatchLetterForms(std::string_view text, std::string_view query, std::size_t at) {
    // A match may not begin on a dagger alef that would merely be passed over, or the same match
    // would be found again from the letter after it. The offset must not lie beyond the end of
    // text, where substr throws.
    if (query.empty() || (text.substr(at).starts_with(kDaggerAlefBytes) && !query.starts_with(kAlefBytes)))
        return std::string_view::npos;
    return MatchFrom(text, at, query, 0);
}

std::vector<std::pair<std::size_t, std::size_t>> LetterFormMatches(std::string_view text,
                                                                   std::string_view query) {
    std::vector<std::pair<std::size_t, std::size_t>> matches;
    if (query.empty()) return matches;
    // Only a byte equal to the query's first, or a dagger alef read as its
    // first alef, can start a match.
    const bool alefFirst = query.starts_with(kAlefBytes);
    // Moves on by one byte even after a match, so overlapping matches are all listed: "aa" in
    // "aaa" gives 0 to 2 and 1 to 3.
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != query[0] && !(alefFirst && text.substr(at, 2) == kDaggerAlefBytes)) continue;
        const std::size_t end = MatchLetterForms(text, query, at);
        if (end != std::string_view::npos) matches.emplace_back(at, end);
    }
    return matches;
}

FoldedText FoldCaseAndAccents(std::string_view text) {
    FoldedText folded;
    folded.text.reserve(text.size());
    folded.origin.reserve(text.size() + 1);
    ForEachCharacter(text, [&](gunichar c, std::size_t at, std::size_t length) {
        // ASCII needs neither decomposition nor case tables, so it is lowered directly, one byte
        // for one byte.
        if (c < 0x80) {
            folded.text.push_back(g_ascii_tolower(static_cast<char>(c)));
            folded.origin.push_back(static_cast<std::uint32_t>(at));
            return;
        }
        if (c == static_cast<gunichar>(-1)) {
            Append(folded, text.substr(at, length), at);
            return;
        }
        std::array<gunichar, G_UNICHAR_MAX_DECOMPOSITION_LENGTH> parts{};
        // Canonical decomposition parts a letter from its accents, which the loop then drops: É
        // becomes E and an acute, and leaves just "e".
        const gsize count = g_unichar_fully_decompose(c, FALSE, parts.data(), parts.size());
        for (gsize i = 0; i < count; ++i) {
            const gunichar part = parts[i];
            if (g_unichar_type(part) == G_UNICODE_NON_SPACING_MARK) continue;
            if (!g_unichar_isupper(part) && !g_unichar_islower(part) && !g_unichar_istitle(part)) {
                AppendCharacter(folded, part, at);
                continue;
            }
            std::array<char, 6> bytes{};
            const int size = g_unichar_to_utf8(part, bytes.data());
            const std::unique_ptr<gchar, decltype(&g_free)> casefolded(g_utf8_casefold(bytes.data(), size),
                                                                       g_free);
            // Case folding may lengthen a letter, as ß becomes "ss"; both bytes then point to the
            // same source character.
            Append(folded, casefolded.get(), at);
        }
    });
    folded.origin.push_back(static_cast<std::uint32_t>(text.size()));
    return folded;
}

}  // namespace velmora
