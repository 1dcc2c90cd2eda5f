// SPDX-License-Identifier: GPL-3.0-or-later
#include "ayah_tables.h"

#include <glib.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <stdexcept>

#include "embedded_resources.h"

namespace velmora {
namespace {

// The lines are copied out of the resource, so the list stays valid after bytes is released.
LineList LoadTable(std::string_view name) {
    const std::optional<ResourceBytes> bytes = FindResource("Texts", name);
    if (!bytes) throw std::runtime_error("the program lacks its table " + std::string(name));
    return SplitLines(bytes->View());
}

using Folded = std::unique_ptr<gchar, decltype(&g_free)>;

// The length is passed because a string_view need not end in a null byte; the folded copy does,
// and is freed with its holder.
Folded CaseFolded(std::string_view text) {
    return Folded(g_utf8_casefold(text.data(), text.size()), g_free);
}

// Whether a UTF-8 text equals, without regard to letter case, a text already
// case-folded. Most entries are plain ASCII, whose folding is their lower
// case, so they are compared without folding them.
bool EqualsFolded(std::string_view text, std::string_view folded) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and pass as
    // ASCII.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        // Without the size test "en" would equal "eng", as only the first two bytes are compared.
        return text.size() == folded.size() &&
               g_ascii_strncasecmp(text.data(), folded.data(), text.size()) == 0;
    }
    return CaseFolded(text).get() == folded;
}

// Folds the wanted text once, then takes the first match. The walk ends with the shorter list, so
// a match always has a partner to return.
std::optional<std::string> Beside(const LineList& searched, const LineList& other, std::string_view text) {
    const Folded folded = CaseFolded(text);
    for (size_t i = 0; i < searched.size() && i < other.size(); ++i) {
        if (EqualsFolded(searched[i], folded.get())) return other[i];
    }
    return std::nullopt;
}

}  // namespace

CorpusTables LoadCorpusTables() {
    CorpusTables tables = LoadCorpusTablesWithoutAyahTexts();
    AddAyahTexts(tables);
    return tables;
}

CorpusTables LoadCorpusTablesWithoutAyahTexts() {
    CorpusTables tables;
    tables.TXTSORANO = LoadTable("txtSoraNo");
    tables.TXTAYANO = LoadTable("txtAyaNo");
    tables.TXTPAGENO = LoadTable("txtPageNo");
    tables.TXTFIRSTLINE = LoadTable("txtFirstLine");
    tables.TXTLASTLINE = LoadTable("txtLastLine");
    tables.TXTFIRSTX = LoadTable("txtFirstX");
    tables.TXTLASTX = LoadTable("txtLastX");
    tables.TXTLANGCODES = LoadTable("txtLangCodes");
    tables.TXTLANGNAMES = LoadTable("txtLangNames");
    return tables;
}

// Each list is replaced, not added to, so a second call leaves no doubled lines. If a table is
// missing, those loaded before it stay in place.
void AddAyahTexts(CorpusTables& tables) {
    tables.TXTAYATEXT = LoadTable("txtAyaText");
    tables.TXTAYAUTHMANI = LoadTable("txtAyaUthmani");
    tables.TXTAYASEARCH = LoadTable("txtAyaSearch");
}

// from_chars reads leading digits and skips no spaces: "12a" gives 12, while "", " 7" and a number
// too large for int leave the 0.
int LineNumber(std::string_view line) {
    int value = 0;
    std::from_chars(line.data(), line.data() + line.size(), value);
    return value;
}

// Walks the rows from the top; row 0 is AyahIndex 1. TXTSORANO is read under the length of
// TXTAYANO, so it must be at least as long. With seven ayahs in surah 1, 2:1 is found at row 7 and
// gives 8.
std::optional<int> AyahIndexOf(const CorpusTables& tables, int surah, int ayah) {
    const size_t count = tables.TXTAYANO.size();
    for (size_t i = 0; i < count; ++i) {
        if (LineNumber(tables.TXTSORANO[i]) == surah && LineNumber(tables.TXTAYANO[i]) == ayah) {
            return static_cast<int>(i) + 1;
        }
    }
    return std::nullopt;
}

std::optional<int> FirstAyahOfPage(const CorpusTables& tables, int page) {
    // Lines are compared as text, without parsing: page 7 matches "7" but not "007" or "7 ".
    const std::string wanted = std::to_string(page);
    for (size_t i = 0; i < tables.TXTPAGENO.size(); ++i) {
        if (tables.TXTPAGENO[i] == wanted) return static_cast<int>(i) + 1;
    }
    return std::nullopt;
}

std::optional<std::string> LanguageNameOf(const CorpusTables& tables, std::string_view code) {
    return Beside(tables.TXTLANGCODES, tables.TXTLANGNAMES, code);
}

std::optional<std::string> LanguageCodeOf(const CorpusTables& tables, std::string_view name) {
    return Beside(tables.TXTLANGNAMES, tables.TXTLANGCODES, name);
}

}  // namespace velmora
