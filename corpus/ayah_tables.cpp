// SPDX-License-Identifier: GPL-3.0-or-later
#include "ayah_tables.h"

#include <glib.h>

#include <charconv>
#include <memory>
#include <stdexcept>

#include "embedded_resources.h"

namespace velmora {
namespace {

LineList LoadTable(std::string_view name) {
    const std::optional<ResourceBytes> bytes = FindResource("Texts", name);
    if (!bytes) throw std::runtime_error("the program lacks its table " + std::string(name));
    return SplitLines(bytes->View());
}

// Compares two UTF-8 texts without regard to letter case.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    const auto folded = [](std::string_view text) {
        return std::unique_ptr<gchar, decltype(&g_free)>(g_utf8_casefold(text.data(), text.size()), g_free);
    };
    return g_strcmp0(folded(a).get(), folded(b).get()) == 0;
}

std::optional<std::string> Beside(const LineList& searched, const LineList& other, std::string_view text) {
    for (size_t i = 0; i < searched.size() && i < other.size(); ++i) {
        if (EqualIgnoringCase(searched[i], text)) return other[i];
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

void AddAyahTexts(CorpusTables& tables) {
    tables.TXTAYATEXT = LoadTable("txtAyaText");
    tables.TXTAYAUTHMANI = LoadTable("txtAyaUthmani");
    tables.TXTAYASEARCH = LoadTable("txtAyaSearch");
}

int LineNumber(std::string_view line) {
    int value = 0;
    std::from_chars(line.data(), line.data() + line.size(), value);
    return value;
}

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
