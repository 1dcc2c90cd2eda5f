// SPDX-License-Identifier: GPL-3.0-or-later
#include "shipped_translations.h"

#include <glib.h>
#include <json-glib/json-glib.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <stdexcept>

#include "corpus/reference_tables.h"

namespace velmora::translation_gen {
namespace {

using Parser = std::unique_ptr<JsonParser, decltype(&g_object_unref)>;
using GText = std::unique_ptr<gchar, decltype(&g_free)>;

struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};

// A unique_ptr skips its deleter when null, so a failed g_dir_open never reaches g_dir_close.
struct DirClose {
    void operator()(GDir* dir) const { g_dir_close(dir); }
};

// Marked noreturn because callers go on to use the value they have just checked. `path` only
// prefixes the message and may be any description, as in PropertiesLines.
[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw std::runtime_error(path + ": " + what);
}

// The returned parser owns the whole JSON tree. The nodes, objects and arrays the helpers below
// hand out are borrowed from it, so it must outlive them.
Parser ParseFile(const std::string& path) {
    Parser parser(json_parser_new(), g_object_unref);
    GError* rawError = nullptr;
    if (!json_parser_load_from_file(parser.get(), path.c_str(), &rawError)) {
        // Owned before Fail throws, so that unwinding frees the error once its message has been
        // copied into the exception.
        const std::unique_ptr<GError, ErrorFree> error(rawError);
        Fail(path, error->message);
    }
    return parser;
}

JsonObject* ObjectOf(JsonNode* node, const std::string& path, const std::string& where) {
    if (!node || !JSON_NODE_HOLDS_OBJECT(node)) Fail(path, where + " is not an object");
    return json_node_get_object(node);
}

JsonArray* ArrayMember(JsonObject* object, const char* name, const std::string& path,
                       const std::string& where) {
    JsonNode* node = json_object_get_member(object, name);
    if (!node || !JSON_NODE_HOLDS_ARRAY(node)) Fail(path, where + " has no array '" + name + "'");
    return json_node_get_array(node);
}

// Only a JSON integer passes: 1.0 or "1" is refused rather than converted, so an id cannot match
// by rounding.
gint64 IntMember(JsonObject* object, const char* name, const std::string& path, const std::string& where) {
    JsonNode* node = json_object_get_member(object, name);
    if (!node || !JSON_NODE_HOLDS_VALUE(node) || json_node_get_value_type(node) != G_TYPE_INT64) {
        Fail(path, where + " has no number '" + name + "'");
    }
    return json_node_get_int(node);
}

// Gives a copy, so the text may outlive the parser, unlike the objects and arrays.
std::string StringMember(JsonObject* object, const char* name, const std::string& path,
                         const std::string& where) {
    JsonNode* node = json_object_get_member(object, name);
    if (!node || !JSON_NODE_HOLDS_VALUE(node) || json_node_get_value_type(node) != G_TYPE_STRING) {
        Fail(path, where + " has no text '" + name + "'");
    }
    return json_node_get_string(node);
}

// Empty text counts as blank too, since all_of holds for an empty range. Only ASCII white space is
// recognised; a no-break space counts as content.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return g_ascii_isspace(c); });
}

// The length is passed along because a string_view need not end in a null byte. GLib allocates the
// result, which is copied and then freed.
std::string Folded(std::string_view text) {
    const GText folded(g_utf8_casefold(text.data(), static_cast<gssize>(text.size())), g_free);
    return folded.get();
}

// GLib writes a temporary file and renames it over the target, so a failed write does not leave a
// half-written file under the final name. This holds for one file, not for a set of them.
void WriteFile(const std::string& path, const std::string& bytes) {
    GError* rawError = nullptr;
    if (!g_file_set_contents(path.c_str(), bytes.data(), static_cast<gssize>(bytes.size()), &rawError)) {
        const std::unique_ptr<GError, ErrorFree> error(rawError);
        Fail(path, error->message);
    }
}

}  // namespace

// Built on the first call and never changed afterwards, so references and pointers to its entries
// stay valid; WriteShippedTranslations keeps such pointers.
const std::vector<ShippedTranslation>& ShippedTranslations() {
    static const std::vector<ShippedTranslation> translations = {
        {"bn", "মুহিউদ্দীন খান", "muhiuddin_khan.txt", "ltr", "Bengali", "Muhiuddin Khan", "Tanzil"},
        {"en", "Saheeh International", "saheeh_international.txt", "ltr", "English",
         "Umm Muhammad (Saheeh International)", "Tanzil"},
        {"es", "Muhammad Isa García", "garcia.txt", "ltr", "Spanish", "Muhammad Isa García", "Tanzil"},
        {"fr", "Muhammad Hamidullah", "hamidullah.txt", "ltr", "French", "Muhammad Hamidullah", "Tanzil"},
        {"id", "Kementerian Agama Republik Indonesia", "kemenag.txt", "ltr", "Indonesian",
         "the Indonesian Ministry of Religious Affairs", "The Noble Qur'an Encyclopedia"},
        {"ru", "Эльмир Кулиев", "kuliev.txt", "ltr", "Russian", "Elmir Kuliev", "Tanzil"},
        {"sv", "Knut Bernström", "bernstrom.txt", "ltr", "Swedish", "Knut Bernström", "Tanzil"},
        {"tr", "Diyanet İşleri Başkanlığı", "diyanet.txt", "ltr", "Turkish",
         "the Presidency of Religious Affairs of Turkey (Diyanet)", "Tanzil"},
        {"ur", "ابوالاعلیٰ مودودی", "maududi.txt", "rtl", "Urdu", "Abul A'la Maududi", "Tanzil"},
        {"zh", "马坚", "ma_jian.txt", "ltr", "Chinese", "Muhammad Makin (Ma Jian)",
         "The Noble Qur'an Encyclopedia"},
    };
    return translations;
}

// The code must match exactly, including case. An unknown one throws, so the caller always gets a
// real entry, and calling it just for that check is enough.
const ShippedTranslation& ShippedTranslationFor(std::string_view code) {
    const std::vector<ShippedTranslation>& all = ShippedTranslations();
    const auto it =
        std::find_if(all.begin(), all.end(), [code](const ShippedTranslation& t) { return t.code == code; });
    if (it == all.end()) {
        throw std::runtime_error("no description of the translation \"" + std::string(code) +
                                 "\"; add it to the shipped translations");
    }
    return *it;
}

namespace {

// The Devanagari and Bengali blocks of Unicode. In decimal they run from 2304 to 2559, which is
// why four digits are enough for a reference to any of their letters.
bool InIndicBlocks(gunichar c) {
    return c >= 0x0900 && c <= 0x09FF;
}

}  // namespace

// Looks for one non-ASCII character, an optional '#', exactly four digits and a ';', and puts the
// letter with that decimal code in place of the whole run. For example "ø#2453;" becomes U+0995,
// as 2453 is 0x995, while "ø#2024;" stays as it is because 2024 lies below 2304. All other text is
// copied through unchanged.
std::string RepairGarbledReferences(std::string_view text) {
    std::string repaired;
    repaired.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 1;
        if (lead >= 0x80) {
            const char* next = g_utf8_find_next_char(text.data() + at, text.data() + text.size());
            // GLib returns null when no further character starts before the end; the last
            // character then takes all remaining bytes.
            length = (next ? static_cast<std::size_t>(next - text.data()) : text.size()) - at;
            const gunichar garbled = g_utf8_get_char_validated(text.data() + at, static_cast<gssize>(length));
            std::size_t digits = at + length;
            if (digits < text.size() && text[digits] == '#') ++digits;
            std::size_t end = digits;
            while (end < text.size() && end - digits < 4 && g_ascii_isdigit(text[end])) ++end;
            // For malformed UTF-8 the validated read returns values far above 0x110000, so such
            // bytes never begin a match. A leading character that is itself Devanagari or Bengali
            // is taken as real text and kept. The bound on `end` must be tested before text[end]
            // is read.
            if (garbled < 0x110000 && !InIndicBlocks(garbled) && end - digits == 4 && end < text.size() &&
                text[end] == ';') {
                // Four ASCII digits are guaranteed here, so stoi can neither throw nor overflow.
                const auto letter = static_cast<gunichar>(std::stoi(std::string(text.substr(digits, 4))));
                if (InIndicBlocks(letter)) {
                    // Six bytes is the most g_unichar_to_utf8 writes. It adds no null byte, hence
                    // the explicit length.
                    char utf8[6];
                    repaired.append(utf8, static_cast<std::size_t>(g_unichar_to_utf8(letter, utf8)));
                    // Steps over the ';' as well, and skips the copy below so that the garbled
                    // character is dropped.
                    at = end + 1;
                    continue;
                }
            }
        }
        // Without a match only this one character is copied; the digits after it are looked at
        // again in the following rounds.
        repaired.append(text.substr(at, length));
        at += length;
    }
    return repaired;
}

// A line's position is all that ties it to its ayah, so every count and id is checked and the
// first mismatch throws. The result holds exactly kAyahCount lines, without line ends.
std::vector<std::string> ReadTranslationLines(const std::string& jsonPath) {
    const Parser parser = ParseFile(jsonPath);
    JsonNode* root = json_parser_get_root(parser.get());
    if (!root || !JSON_NODE_HOLDS_ARRAY(root)) Fail(jsonPath, "the top level is not an array of surahs");
    JsonArray* surahs = json_node_get_array(root);
    // Checked before the loop so that every index from 0 to kSurahCount - 1 exists.
    if (json_array_get_length(surahs) != static_cast<guint>(kSurahCount)) {
        Fail(jsonPath, std::to_string(json_array_get_length(surahs)) + " surahs instead of " +
                           std::to_string(kSurahCount));
    }
    std::vector<std::string> lines;
    lines.reserve(kAyahCount);
    for (int surah = 1; surah <= kSurahCount; ++surah) {
        const std::string where = "surah " + std::to_string(surah);
        JsonObject* chapter =
            ObjectOf(json_array_get_element(surahs, static_cast<guint>(surah - 1)), jsonPath, where);
        // Ids count from 1 and array places from 0, so surah 1 must stand at index 0; a swapped
        // pair would otherwise put text under the wrong surah.
        if (IntMember(chapter, "id", jsonPath, where) != surah) Fail(jsonPath, where + " is out of order");
        JsonArray* verses = ArrayMember(chapter, "verses", jsonPath, where);
        const int expected = SurahAyahCountOf(surah);
        // Both the real array length and the total the file declares must agree with the reference
        // table. The length also bounds the loop below.
        if (json_array_get_length(verses) != static_cast<guint>(expected) ||
            IntMember(chapter, "total_verses", jsonPath, where) != expected) {
            Fail(jsonPath, where + " has " + std::to_string(json_array_get_length(verses)) +
                               " ayahs instead of " + std::to_string(expected));
        }
        for (int ayah = 1; ayah <= expected; ++ayah) {
            const std::string at = where + " ayah " + std::to_string(ayah);
            JsonObject* verse =
                ObjectOf(json_array_get_element(verses, static_cast<guint>(ayah - 1)), jsonPath, at);
            if (IntMember(verse, "id", jsonPath, at) != ayah) Fail(jsonPath, at + " is out of order");
            // Repaired first, so the checks below judge the text that will be written.
            std::string text = RepairGarbledReferences(StringMember(verse, "translation", jsonPath, at));
            // One ayah per line: a line end inside the text would shift every later ayah.
            if (text.find_first_of("\r\n") != std::string::npos) Fail(jsonPath, at + " contains a line end");
            if (IsBlank(text)) Fail(jsonPath, at + " is empty");
            lines.push_back(std::move(text));
        }
    }
    // Each surah has already matched its own count, so this fails only when the reference table's
    // counts do not add up to kAyahCount.
    if (lines.size() != static_cast<std::size_t>(kAyahCount)) {
        Fail(jsonPath, std::to_string(lines.size()) + " ayahs instead of " + std::to_string(kAyahCount));
    }
    return lines;
}

// The order of the four lines is fixed: credit, direction, name, file name. For "fr" the last
// three are "ltr", "Muhammad Hamidullah" and "hamidullah.txt".
std::vector<std::string> PropertiesLines(const ShippedTranslation& translation) {
    std::vector<std::string> lines = {
        std::string(translation.language) + " translation by " + std::string(translation.translator) +
            ", from " + std::string(translation.origin) +
            " by way of the quran-json 3.1.2 package (CC BY-SA 4.0)",
        std::string(translation.direction),
        std::string(translation.name),
        std::string(translation.fileName),
    };
    // Stands where Fail expects a path, as no file is involved yet.
    const std::string where = "properties of \"" + std::string(translation.code) + "\"";
    if (translation.direction != "ltr" && translation.direction != "rtl")
        Fail(where, "direction is not ltr or rtl");
    // The program takes the first line that equals the name, ignoring case.
    for (std::size_t i = 0; i < 2; ++i) {
        // Covers the two lines before the name's own. Whole lines are compared, so a name
        // occurring within the credit sentence does no harm.
        if (Folded(lines[i]) == Folded(translation.name))
            Fail(where, "the name also stands on line " + std::to_string(i + 1));
    }
    // The name is appended to the translation's folder, so a slash would point to another folder;
    // the leading dot rules out "." and ".." along with hidden files.
    if (translation.fileName.empty() || translation.fileName.find('/') != std::string_view::npos ||
        translation.fileName.starts_with('.')) {
        Fail(where, "the file name is not a plain name");
    }
    return lines;
}

// The last line gets its line end too, and no lines give an empty text.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text.append(line).push_back('\n');
    return text;
}

std::vector<std::string> PackageTranslationCodes(const std::string& distFolder) {
    GError* rawError = nullptr;
    const std::unique_ptr<GDir, DirClose> dir(g_dir_open(distFolder.c_str(), 0, &rawError));
    if (!dir) {
        const std::unique_ptr<GError, ErrorFree> error(rawError);
        Fail(distFolder, error->message);
    }
    std::vector<std::string> codes;
    constexpr std::string_view prefix = "quran_";
    constexpr std::string_view suffix = ".json";
    while (const gchar* entry = g_dir_read_name(dir.get())) {
        const std::string_view name = entry;
        if (!name.starts_with(prefix) || !name.ends_with(suffix)) continue;
        // Prefix and suffix cannot overlap, so the length never drops below zero: "quran_.json"
        // has 11 characters and leaves 11 - 6 - 5 = 0, "quran_en.json" leaves 2.
        const std::string_view code = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        // quran_transliteration.json is a reading aid, not a translation.
        if (code.size() == 2) codes.emplace_back(code);
    }
    // A directory is read in no promised order; sorting makes the result, and which missing
    // description is reported first, repeatable.
    std::sort(codes.begin(), codes.end());
    return codes;
}

void WriteShippedTranslations(const std::string& packageDir, const std::string& outDir,
                              const std::vector<std::string>& codes) {
    const std::string dist = packageDir + "/dist";
    // Called only for its exception: a translation in the package without a description stops the
    // run, even when `codes` does not ask for it.
    for (const std::string& code : PackageTranslationCodes(dist)) ShippedTranslationFor(code);

    struct Prepared {
        const ShippedTranslation* translation;
        std::string properties;
        std::string text;
    };
    // Everything is read and checked before the first write, so a bad source file leaves the
    // output folder untouched. A failure while writing can still leave earlier translations in
    // place.
    std::vector<Prepared> prepared;
    for (const std::string& code : codes) {
        const ShippedTranslation& translation = ShippedTranslationFor(code);
        prepared.push_back({&translation, JoinLines(PropertiesLines(translation)),
                            JoinLines(ReadTranslationLines(dist + "/quran_" + code + ".json"))});
    }
    for (const Prepared& entry : prepared) {
        const std::string folder = outDir + "/" + std::string(entry.translation->code);
        // A folder that already exists counts as success, so the tool can run again over its own
        // output.
        if (g_mkdir_with_parents(folder.c_str(), 0755) != 0) Fail(folder, g_strerror(errno));
        WriteFile(folder + "/" + std::string(entry.translation->fileName), entry.text);
        // Last, because the build knows the folder by this file.
        WriteFile(folder + "/properties.txt", entry.properties);
    }
}

}  // namespace velmora::translation_gen
