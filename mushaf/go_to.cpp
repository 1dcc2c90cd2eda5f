// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/go_to.h"

#include <glib.h>

#include <memory>

#include "corpus/reference_tables.h"
#include "corpus/where_tables.h"

namespace velmora {
namespace {

constexpr int kPageCount = 604;

struct Token {
    std::string text;
    bool number = false;
};

bool IsSeparator(gunichar c) {
    return g_unichar_isspace(c) || c == ':' || c == 0xFF1A || c == 0x060C || c == ',' || c == '.' || c == '/';
}

// Words and numbers, a number being a run of ASCII digits; a change between
// letters and digits also ends a token, so "p50" is "p" and "50".
std::vector<Token> Tokens(const std::string& text) {
    std::vector<Token> tokens;
    bool open = false;
    for (const char* p = text.c_str(); *p != '\0'; p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        if (IsSeparator(c)) {
            open = false;
            continue;
        }
        const bool digit = c < 0x80 && g_ascii_isdigit(static_cast<char>(c));
        if (!open || tokens.back().number != digit) tokens.push_back({{}, digit});
        open = true;
        tokens.back().text.append(p, g_utf8_next_char(p) - p);
    }
    return tokens;
}

// A whole number of at most four digits, or 0.
int NumberOf(const Token& token) {
    if (!token.number || token.text.size() > 4) return 0;
    return std::stoi(token.text);
}

std::optional<GoToPlace> Ayah(int surah, int ayah) {
    if (surah < 1 || surah > kSurahCount || ayah < 1 || ayah > SurahAyahCountOf(surah)) return std::nullopt;
    return GoToPlace{surah, ayah, 0};
}

std::optional<GoToPlace> Page(int page) {
    if (page < 1 || page > kPageCount) return std::nullopt;
    return GoToPlace{0, 0, page};
}

// The forms a word before a number is known by: whole, and an Arabic word
// also without its article; with `initial`, its first letter too, as "p"
// stands for "page".
std::vector<std::string> WordForms(const std::string& word, bool initial) {
    std::vector<std::string> forms;
    std::string folded = FoldedName(word);
    static const std::string article = "\u0627\u0644";  // alef lam
    for (int pass = 0; pass < 2 && !folded.empty(); ++pass) {
        forms.push_back(folded);
        if (initial) forms.emplace_back(folded.c_str(), g_utf8_next_char(folded.c_str()) - folded.c_str());
        if (!folded.starts_with(article)) break;
        folded = folded.substr(article.size());
    }
    return forms;
}

// Whether `word` is one of `known` or of `more`, in one of its forms.
bool IsWordOf(const std::string& word, std::vector<std::string> known, std::string_view more, bool initial) {
    const std::string folded = FoldedName(word);
    if (folded.empty()) return false;
    known.emplace_back(more);
    for (const std::string& each : known) {
        for (const std::string& form : WordForms(each, initial)) {
            if (form == folded) return true;
        }
    }
    return false;
}

// The surah and ayah of an AyahIndex, from the surahs' ayah counts.
std::optional<GoToPlace> AyahOfIndex(int index) {
    if (index < 1) return std::nullopt;
    for (int surah = 1; surah <= kSurahCount; ++surah) {
        const int count = SurahAyahCountOf(surah);
        if (index <= count) return GoToPlace{surah, index, 0};
        index -= count;
    }
    return std::nullopt;
}

// The folded forms a name can be looked for by: whole, and from each of its
// words on, so that "baq" finds "Al-Baqara" and "عمران" finds "آل عمران";
// an Arabic name also without its article.
std::vector<std::string> NameForms(const std::string& name) {
    std::vector<std::string> forms{FoldedName(name)};
    for (const char* p = name.c_str(); *p != '\0'; p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        if (c == '-' || c == ' ' || c == '\'') {
            const std::string rest = FoldedName(g_utf8_next_char(p));
            if (!rest.empty()) forms.push_back(rest);
        }
    }
    static const std::string article = "\u0627\u0644";  // alef lam
    if (forms.front().starts_with(article)) forms.push_back(forms.front().substr(article.size()));
    return forms;
}

// The surah whose name is `wanted` or, failing that, the first in Mushaf
// order whose name begins so; 0 when none does.
int SurahNamed(const std::string& wanted, const GoToWords& words) {
    const std::string folded = FoldedName(wanted);
    if (folded.empty()) return 0;
    int begins = 0;
    for (const std::vector<std::string>& names : words.surahNames) {
        for (size_t k = 0; k < names.size() && k < static_cast<size_t>(kSurahCount); ++k) {
            for (const std::string& form : NameForms(names[k])) {
                if (form == folded) return static_cast<int>(k) + 1;
                if (begins == 0 && form.starts_with(folded)) begins = static_cast<int>(k) + 1;
            }
        }
        // A list that has the name whole or in part answers for the others.
        if (begins != 0) return begins;
    }
    return 0;
}

}  // namespace

std::string WithAsciiDigits(std::string_view text) {
    std::string out;
    const std::string owned(text);
    if (!g_utf8_validate(owned.c_str(), -1, nullptr)) return {};
    for (const char* p = owned.c_str(); *p != '\0'; p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        const int digit = g_unichar_digit_value(c);
        if (digit >= 0) {
            out += static_cast<char>('0' + digit);
        } else {
            out.append(p, g_utf8_next_char(p) - p);
        }
    }
    return out;
}

std::string FoldedName(std::string_view name) {
    const std::string owned(name);
    if (!g_utf8_validate(owned.c_str(), -1, nullptr)) return {};
    // Decomposed, the accents of "Âl-‘Imrân" and the hamza and madda over an
    // alef are marks of their own, left out below.
    const std::unique_ptr<gchar, decltype(&g_free)> decomposed(
        g_utf8_normalize(owned.c_str(), -1, G_NORMALIZE_NFD), g_free);
    const std::unique_ptr<gchar, decltype(&g_free)> lower(g_utf8_casefold(decomposed.get(), -1), g_free);
    std::string out;
    for (const char* p = lower.get(); *p != '\0'; p = g_utf8_next_char(p)) {
        gunichar c = g_utf8_get_char(p);
        const GUnicodeType type = g_unichar_type(c);
        if (type == G_UNICODE_NON_SPACING_MARK || type == G_UNICODE_ENCLOSING_MARK) continue;
        if (c == '-' || c == '\'' || c == 0x2019 || c == 0x2018 || c == '`' || c == 0x0640 ||
            g_unichar_isspace(c))
            continue;
        if (c == 0x0622 || c == 0x0623 || c == 0x0625 || c == 0x0671) c = 0x0627;  // alef forms
        if (c == 0x0649 || c == 0x06CC) c = 0x064A;                                // yeh forms
        if (c == 0x0629) c = 0x0647;                                               // teh marbuta
        if (c == 0x06A9) c = 0x0643;                                               // keheh
        char buffer[6];
        out.append(buffer, g_unichar_to_utf8(c, buffer));
    }
    return out;
}

std::optional<GoToPlace> ParseGoTo(std::string_view text, const GoToWords& words) {
    const std::vector<Token> tokens = Tokens(WithAsciiDigits(text));
    if (tokens.empty()) return std::nullopt;
    // Numbers at the end: an ayah "2:255" or "2 255", or a page.
    size_t numbers = 0;
    while (numbers < tokens.size() && tokens[tokens.size() - 1 - numbers].number) ++numbers;
    if (numbers > 2) return std::nullopt;
    const size_t wordCount = tokens.size() - numbers;
    const auto number = [&](size_t k) { return NumberOf(tokens[wordCount + k]); };
    if (wordCount == 0) return numbers == 2 ? Ayah(number(0), number(1)) : Page(number(0));

    std::string wordsText;
    for (size_t k = 0; k < wordCount; ++k) wordsText += (k ? " " : "") + tokens[k].text;
    if (numbers == 1) {
        if (IsWordOf(wordsText, words.pageWords, "page", true)) return Page(number(0));
        if (IsWordOf(wordsText, words.juzWords, "juz", false)) {
            if (number(0) < 1 || number(0) > kJuzCount) return std::nullopt;
            const AyahRef start = JuzStart(number(0));
            return Ayah(start.surah, start.ayah);
        }
        if (IsWordOf(wordsText, words.hizbWords, "hizb", false)) return AyahOfIndex(HizbStart(number(0)));
    }
    const int surah = SurahNamed(wordsText, words);
    if (surah == 0) return std::nullopt;
    if (numbers == 0) return Ayah(surah, 1);
    if (numbers == 1) return Ayah(surah, number(0));
    // A name before "2:255", as a copied reference has it: the numbers must
    // be of the surah named.
    if (number(0) != surah) return std::nullopt;
    return Ayah(surah, number(1));
}

}  // namespace velmora
