// SPDX-License-Identifier: GPL-3.0-or-later
#include "written_translation.h"

#include <glib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "translation/text_lookup.h"

namespace velmora {
namespace {

using GText = std::unique_ptr<gchar, decltype(&g_free)>;

// Finds the written translations of a language and loads them, from folder listing to the single
// line shown. LoadTranslationLanguage reads properties.txt and yields the folder, its lines and
// the sorted names; a chosen name then goes with that folder and those lines to
// LoadTranslationFile, whose lines TranslationLineOf indexes. In properties.txt, entry 0 is a
// description, entry 1 the direction, and names and file names alternate from entry 2. Nothing is
// remembered between calls, so the caller must keep folder and properties together.
GText Owned(gchar* text) {
    return GText(text, &g_free);
}

bool IsValidUtf8(std::string_view text) {
    return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

// Folds letter case for comparison. properties.txt comes from anywhere and may
// not be UTF-8; such text is folded byte by byte in ASCII rather than handed
// to functions that require valid UTF-8.
std::string FoldCase(std::string_view text) {
    if (IsValidUtf8(text)) {
        const GText folded = Owned(g_utf8_casefold(text.data(), static_cast<gssize>(text.size())));
        return folded.get();
    }
    // Bytes above ASCII stay as they are, so text folded here remains invalid UTF-8 and cannot
    // equal the folded form of a valid name.
    std::string folded(text);
    for (char& c : folded) c = g_ascii_tolower(c);
    return folded;
}

// Builds a key whose plain byte order is the locale's collation order, so each name is converted
// once rather than at each comparison. The name is repaired first because the folding and
// collation functions require valid UTF-8. The key is for comparing only, not for display.
std::string SortKey(std::string_view name) {
    const GText valid = Owned(g_utf8_make_valid(name.data(), static_cast<gssize>(name.size())));
    const GText folded = Owned(g_utf8_casefold(valid.get(), -1));
    const GText key = Owned(g_utf8_collate_key(folded.get(), -1));
    return key.get();
}

constexpr std::string_view kPropertiesFile = "properties.txt";

}  // namespace

std::vector<std::string> TranslationLanguageTexts(const CorpusTables& tables,
                                                  const std::string& translationDir) {
    std::vector<std::string> texts;
    for (std::string& folder : ListSubfolders(translationDir)) {
        // The table lookups fold case, which needs UTF-8; no code is anything else.
        std::optional<std::string> name = IsValidUtf8(folder) ? LanguageNameOf(tables, folder) : std::nullopt;
        // The folder name is moved from only when no language name was found, and the lookup above
        // has finished with it by then.
        texts.push_back(name ? std::move(*name) : std::move(folder));
    }
    return texts;
}

// Maps a selector text back to a folder name. It does not look at the disk; whether the folder has
// a properties.txt is found out in LoadTranslationLanguage.
std::string TranslationFolderOf(const CorpusTables& tables, std::string_view languageText) {
    std::optional<std::string> code =
        IsValidUtf8(languageText) ? LanguageCodeOf(tables, languageText) : std::nullopt;
    return code ? std::move(*code) : std::string(languageText);
}

std::string TranslationFolderOfInterface(const CorpusTables& tables, std::string_view interfaceLanguage) {
    return interfaceLanguage.empty() ? std::string("en") : TranslationFolderOf(tables, interfaceLanguage);
}

std::optional<TextDirection> TranslationDirectionOf(const LineList& properties) {
    if (properties.size() < 2) return std::nullopt;
    // The comparison is exact: "RTL" or "rtl " with a trailing space gives none.
    if (properties[1] == "ltr") return TextDirection::LeftToRight;
    if (properties[1] == "rtl") return TextDirection::RightToLeft;
    return std::nullopt;
}

std::vector<std::string> SortedTranslationNames(const LineList& properties) {
    struct Keyed {
        std::string key;
        std::string name;
    };
    std::vector<Keyed> keyed;
    // Names sit at even indexes from 2. With seven entries, those at 2, 4 and 6 are taken; the
    // last has no file line, yet is still listed, and choosing it is reported by
    // LoadTranslationFile.
    for (std::size_t i = 2; i < properties.size(); i += 2)
        keyed.push_back({SortKey(properties[i]), properties[i]});
    // The keys are compared as bytes with strcmp, since the locale's rules are already in them.
    // The stable sort is what keeps names with equal keys in file order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return std::strcmp(a.key.c_str(), b.key.c_str()) < 0;
    });
    std::vector<std::string> names;
    names.reserve(keyed.size());
    for (Keyed& entry : keyed) names.push_back(std::move(entry.name));
    return names;
}

// Compares each line in turn, not just the name entries, and the first match decides. With the
// lines "Sample", "ltr", "Alpha", "alpha.txt", the name "ALPHA" matches index 2 and gives
// "alpha.txt".
std::optional<std::string> TranslationFileNameOf(const LineList& properties, std::string_view name) {
    const std::string folded = FoldCase(name);
    for (std::size_t i = 0; i < properties.size(); ++i) {
        if (FoldCase(properties[i]) != folded) continue;
        if (i + 1 < properties.size()) return properties[i + 1];
        return std::nullopt;
    }
    return std::nullopt;
}

bool IsPlainRelativePath(std::string_view fileName) {
    if (fileName.empty() || fileName.front() == '/') return false;
    // Opening goes through a C string, which ends at the first NUL, so the file opened would
    // differ from the name checked here.
    if (fileName.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // Takes the name component by component. "a/../b" yields "a", then "..", and is refused, while
    // "a..b" is one component and passes. After the last component, start becomes size + 1 and the
    // loop ends; a trailing slash just gives an empty component.
    while (start <= fileName.size()) {
        const std::size_t slash = std::min(fileName.find('/', start), fileName.size());
        if (fileName.substr(start, slash - start) == "..") return false;
        start = slash + 1;
    }
    return true;
}

Outcome<TranslationLanguage> LoadTranslationLanguage(const CorpusTables& tables,
                                                     const std::string& translationDir,
                                                     std::string_view languageText) {
    TranslationLanguage language;
    language.folder = TranslationFolderOf(tables, languageText);
    const std::string path = JoinPath(JoinPath(translationDir, language.folder), kPropertiesFile);
    // Tested apart from reading so that a missing file gets its own message; other trouble is
    // reported with the reason from ReadWholeFile.
    if (!g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) {
        return Outcome<TranslationLanguage>::Failure("The translations of \"" + std::string(languageText) +
                                                     "\" cannot be listed: there is no file \"" + path +
                                                     "\".");
    }
    Outcome<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        return Outcome<TranslationLanguage>::Failure("The translations of \"" + std::string(languageText) +
                                                     "\" cannot be listed: the file \"" + path +
                                                     "\" cannot be read (" + bytes.error + ").");
    }
    // Splits the raw bytes, not a repaired copy, because the names must still match these lines
    // when LoadTranslationFile looks them up.
    language.properties = SplitLines(*bytes.value);
    if (!IsUtf8(*bytes.value)) language.notice = NotUtf8FileNotice(path);
    if (language.properties.size() < 2) {
        return Outcome<TranslationLanguage>::Failure(
            "The translations of \"" + std::string(languageText) + "\" cannot be listed: the file \"" + path +
            "\" has " + std::to_string(language.properties.size()) +
            " line(s), but needs at least two: a description and the reading direction (\"ltr\" or \"rtl\"), "
            "then each translation's name and file.");
    }
    // An unrecognised direction is no failure: the language loads with direction empty.
    language.direction = TranslationDirectionOf(language.properties);
    language.names = SortedTranslationNames(language.properties);
    return Outcome<TranslationLanguage>::Success(std::move(language));
}

Outcome<TranslationFile> LoadTranslationFile(const std::string& translationDir, std::string_view folder,
                                             const LineList& properties, std::string_view name) {
    const std::string languageFolder = JoinPath(translationDir, folder);
    const std::string propertiesPath = JoinPath(languageFolder, kPropertiesFile);
    const std::optional<std::string> fileName = TranslationFileNameOf(properties, name);
    if (!fileName) {
        return Outcome<TranslationFile>::Failure("The translation \"" + std::string(name) +
                                                 "\" cannot be loaded: \"" + propertiesPath +
                                                 "\" has no file name on the line after it.");
    }
    // Must come before the path is joined and opened, since the file name is taken from
    // properties.txt as written.
    if (!IsPlainRelativePath(*fileName)) {
        return Outcome<TranslationFile>::Failure(
            "The translation \"" + std::string(name) + "\" was not loaded: \"" + propertiesPath +
            "\" names the file \"" + *fileName +
            "\"; a translation file must be named by its path within the folder \"" + languageFolder +
            "\", without \"..\" and not starting with \"/\".");
    }
    const std::string path = JoinPath(languageFolder, *fileName);
    const Outcome<UserText> file = ReadUserText(path);
    if (!file) {
        return Outcome<TranslationFile>::Failure("The translation \"" + std::string(name) +
                                                 "\" cannot be loaded: the file \"" + path +
                                                 "\" cannot be read (" + file.error + ").");
    }
    // These lines come from text already made fit to show, unlike the properties lines. A file
    // that needed decoding or repair still succeeds and only adds a notice.
    TranslationFile translation{SplitLines(file.value->text), std::nullopt};
    if (!file.value->wasUtf8) translation.notice = NotUtf8FileNotice(path);
    return Outcome<TranslationFile>::Success(std::move(translation));
}

std::string TranslationLineOf(const LineList& translation, int ayahIndex, bool basmala) {
    // The negative test comes first because the cast would turn -1 into a huge number. The length
    // is checked against ayahIndex even in the basmala case: with 7 lines, index 8 gives an empty
    // text either way.
    if (ayahIndex < 0 || translation.size() < static_cast<std::size_t>(ayahIndex)) return {};
    const std::size_t line = basmala ? 1 : static_cast<std::size_t>(ayahIndex);
    // Catches index 0 outside the basmala case, and the basmala case with an empty translation.
    // Otherwise line counts from 1, so index 3 reads translation[2].
    if (line < 1 || line > translation.size()) return {};
    return CutForDisplay(translation[line - 1], kLongestShownTranslation);
}

// Takes the present visibility and returns the opposite one with its matching caption key. It
// changes nothing itself; the caller applies both.
TranslationAreaToggle ToggleTranslationArea(bool memoVisible) {
    return memoVisible ? TranslationAreaToggle{false, kEnglishLangLines[10]}
                       : TranslationAreaToggle{true, kEnglishLangLines[9]};
}

}  // namespace velmora
