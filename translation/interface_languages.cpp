// SPDX-License-Identifier: GPL-3.0-or-later
#include "interface_languages.h"

#include <glib.h>

#include <algorithm>

#include "corpus/reference_tables.h"

namespace velmora {
namespace {

// Lists the language folders as menu items, chooses one, reads its two text files and works out
// which keys and positions the windows use. ScanInterfaceLanguages makes the items that
// ChooseLanguage searches, and the name chosen there is the folder name LoadInterfaceLanguage
// expects. The captions are English keys taken by index from kEnglishLangLines, still to be
// translated by the caller. The position functions depend on nothing but their arguments.
constexpr std::string_view kFallbackLanguage = "en";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The language code part of a folder name: its first two characters, counted
// in UTF-8 when the name is UTF-8 and in bytes otherwise.
std::string FirstTwoCharacters(std::string_view name) {
    if (!g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr)) {
        return std::string(name.substr(0, 2));
    }
    // Steps over whole characters, so a letter of several bytes is never split; the test against
    // stop covers names shorter than two characters. "pt_BR" gives "pt".
    const char* end = name.data();
    const char* const stop = name.data() + name.size();
    for (int i = 0; i < 2 && end < stop; ++i) end = g_utf8_next_char(end);
    return std::string(name.data(), end);
}

bool IsValidUtf8(std::string_view text) {
    return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

// The index counts from 0 and is not checked here. The callers below pass fixed numbers, so a
// change to the order of kEnglishLangLines must be carried over to each of them.
std::string_view Key(std::size_t line) {
    return kEnglishLangLines[line];
}

}  // namespace

std::vector<LanguageMenuItem> ScanInterfaceLanguages(const CorpusTables& tables,
                                                     const std::string& languageDir) {
    std::vector<LanguageMenuItem> items;
    // The reference is not const because the name is moved into the item at the end of the round.
    for (std::string& folder : ListSubfolders(languageDir)) {
        const std::string langFile = JoinPath(JoinPath(languageDir, folder), "lang.txt");
        // Only lang.txt decides whether a folder is listed. A missing surah.txt shows up later, as
        // a failure of LoadInterfaceLanguage.
        if (!g_file_test(langFile.c_str(), G_FILE_TEST_EXISTS)) continue;
        const std::string code = FirstTwoCharacters(folder);
        // The name lookup folds case, which needs UTF-8.
        const std::optional<std::string> name =
            IsValidUtf8(code) ? LanguageNameOf(tables, code) : std::nullopt;
        // The caption is built from code, a separate copy, so moving folder out is fine here. "pt"
        // and "pt_BR" share a caption, and only the folder tells them apart.
        items.push_back({std::string("&").append(name.value_or(ShownText(code))), std::move(folder)});
    }
    return items;
}

std::string StartupLanguageName(const std::optional<std::string>& storedSetting, const char* langVariable) {
    if (storedSetting) return *storedSetting;
    // An unset environment variable arrives as a null pointer, from which no std::string may be
    // built.
    return langVariable ? langVariable : "";
}

LanguageChoice ChooseLanguage(const std::vector<LanguageMenuItem>& items, std::string_view requested) {
    const auto byFolder = [&items](std::string_view folder) -> std::optional<std::size_t> {
        const auto it = std::find_if(items.begin(), items.end(), [folder](const LanguageMenuItem& item) {
            return item.folder == folder;
        });
        if (it == items.end()) return std::nullopt;
        return static_cast<std::size_t>(it - items.begin());
    };
    // This must come before the fallback, which would otherwise turn the requested name into "en".
    // With folders "ar" and "en", a request for "fr" gives "en" and index 1.
    if (items.empty()) return {std::string(requested), std::nullopt};
    if (const std::optional<std::size_t> match = byFolder(requested)) return {std::string(requested), match};
    return {std::string(kFallbackLanguage), byFolder(kFallbackLanguage)};
}

std::vector<std::string> SurahItemsFromText(std::string_view bytes) {
    LineList names = SplitLines(ShownText(bytes));
    // The first line is cleaned before the loop tests for empty names, so a line holding nothing
    // but a byte-order mark or "?" still gets the English name.
    if (!names.empty()) {
        std::string& first = names.front();
        if (first.starts_with(kByteOrderMark)) first.erase(0, kByteOrderMark.size());
        // A mark that passed through a code page on its way arrives as "?".
        std::erase(first, '?');
    }
    const std::vector<std::string>& english = SurahItems();
    std::vector<std::string> items;
    items.reserve(kSurahCount);
    // The loop runs over the surahs and not over the lines, which fixes the number of items. With
    // a file of three lines, surah 3 reads names[2] and surah 4 takes the English name.
    for (int surah = 1; surah <= kSurahCount; ++surah) {
        const auto index = static_cast<std::size_t>(surah - 1);
        const bool present = index < names.size() && !names[index].empty();
        items.push_back(
            std::to_string(surah) + "- " +
            (present ? CutForDisplay(names[index], kLongestSurahName) : SurahName(english, surah)));
    }
    return items;
}

Outcome<InterfaceLanguageFiles> LoadInterfaceLanguage(const std::string& languageDir, std::string_view name) {
    InterfaceLanguageFiles files;
    // A value here is the error message; an empty optional means the texts were loaded.
    if (std::optional<std::string> error = files.texts.LoadLanguage(languageDir, name)) {
        return Outcome<InterfaceLanguageFiles>::Failure(std::move(*error));
    }
    const std::string languageFolder = JoinPath(languageDir, name);
    // A file that is not UTF-8 adds a notice but does not stop the loading.
    if (!files.texts.LoadedFileWasUtf8())
        files.notices.push_back(NotUtf8FileNotice(JoinPath(languageFolder, "lang.txt")));
    const std::string surahPath = JoinPath(languageFolder, "surah.txt");
    const Outcome<std::string> bytes = ReadWholeFile(surahPath);
    if (!bytes) {
        return Outcome<InterfaceLanguageFiles>::Failure(
            "The interface language \"" + ShownText(name) + "\" could not be loaded: the file \"" +
            ShownText(surahPath) + "\" cannot be read (" + bytes.error + ").");
    }
    // Tests the bytes as read, because the next step works on a repaired copy that no longer shows
    // the problem.
    if (!IsUtf8(*bytes.value)) files.notices.push_back(NotUtf8FileNotice(surahPath));
    files.surahItems = SurahItemsFromText(*bytes.value);
    // Everything was gathered in a local object, so a failure at either file returns only a
    // message and no half-filled result.
    return Outcome<InterfaceLanguageFiles>::Success(std::move(files));
}

bool ShowsTranslatorCredit(std::string_view currentLanguage) {
    return currentLanguage != kFallbackLanguage;
}

// The menu and button keys lie side by side, one pair for each state, and the flags are
// independent. Paused, not playing and with the memo visible gives the keys 1, 2, 7, 8 and 9.
StateCaptionKeys StateCaptionKeysFor(bool isPaused, bool isPlaying, bool translationMemoVisible) {
    return {
        .pauseMenu = Key(isPaused ? 1 : 3),
        .pauseButton = Key(isPaused ? 2 : 4),
        .playMenu = Key(isPlaying ? 5 : 7),
        .playButton = Key(isPlaying ? 6 : 8),
        .translationMenu = Key(translationMemoVisible ? 9 : 10),
    };
}

const std::vector<FixedTextPlace>& FixedTextPlaces() {
    using enum TextSlot;
    // Built on the first call and kept until the program ends, so the reference stays valid. The
    // keys are string views, so the text behind each one must live as long as the table. A key may
    // serve several places: Key(47) fills a menu caption, a window title and a button.
    static const std::vector<FixedTextPlace> places = {
        {"frmMain", "lblJuz", Caption, -1, Key(15)},
        {"frmMain", "lblPage", Caption, -1, Key(21)},
        {"frmMain", "txtPage", Hint, -1, Key(22)},
        {"frmMain", "lblSurah", Caption, -1, Key(23)},
        {"frmMain", "txtSurah", Hint, -1, Key(24)},
        {"frmMain", "lblAyah", Caption, -1, Key(25)},
        {"frmMain", "txtAyah", Hint, -1, Key(26)},
        {"frmMain", "txtJuz", Hint, -1, Key(27)},
        {"frmMain", "lblReciter", Caption, -1, Key(28)},
        {"frmMain", "txtReciter", Hint, -1, Key(29)},
        {"frmMain", "lblRepeat", Caption, -1, Key(30)},
        {"frmMain", "txtRepeat", Hint, -1, Key(31)},
        {"frmMain", "lblInterval", Caption, -1, Key(32)},
        {"frmMain", "txtInterval", Hint, -1, Key(33)},
        {"frmMain", "txtInterval", Item, 0, Key(34)},
        {"frmMain", "txtInterval", Item, 1, Key(35)},
        {"frmMain", "txtInterval", Item, 2, Key(36)},
        {"frmMain", "txtInterval", Item, 3, Key(37)},
        {"frmMain", "lblVolume", Caption, -1, Key(38)},
        {"frmMain", "TrackBar1", Hint, -1, Key(39)},
        {"frmMain", "TrackBar2", Hint, -1, Key(40)},
        {"frmMain", "GroupBox1", Caption, -1, Key(41)},
        {"frmMain", "lblPosition", Caption, -1, Key(42)},
        {"frmMain", "File1", Caption, -1, Key(43)},
        {"frmMain", "View1", Caption, -1, Key(44)},
        {"frmMain", "Language1", Caption, -1, Key(45)},
        {"frmMain", "Tools1", Caption, -1, Key(46)},
        {"frmMain", "Search1", Caption, -1, Key(47)},
        {"frmSearch", "", Title, -1, Key(47)},
        {"frmSearch", "btnSearch", Caption, -1, Key(47)},
        {"frmMain", "Soundtranslation1", Caption, -1, Key(48)},
        {"frmMain", "Help1", Caption, -1, Key(49)},
        {"frmMain", "About1", Caption, -1, Key(50)},
        {"frmAbout", "", Title, -1, Key(50)},
        {"frmMain", "Label1", Caption, -1, Key(51)},
        {"frmMain", "Label2", Caption, -1, Key(52)},
        {"frmSearch", "btnClear", Caption, -1, Key(53)},
        {"frmSearch", "btnSave", Caption, -1, Key(54)},
        {"frmAbout", "Label2", Caption, -1, Key(55)},
        {"frmTranslation", "", Title, -1, Key(56)},
        {"frmTranslation", "btnOK", Caption, -1, Key(57)},
        {"frmTranslation", "btnCancel", Caption, -1, Key(58)},
        {"frmTranslation", "txtTranslation", Item, 0, Key(59)},
        {"frmAbout", "Label1", Caption, -1, Key(60)},
        {"frmAbout", "Label4", Caption, -1, kTranslatorCredit},
        {"frmAbout", "lblText", Caption, -1, AboutNoticeOfThisBuild()},
    };
    return places;
}

bool ReadsLeftToRight(std::string_view layoutDirection) {
    return layoutDirection == "ltr";
}

bool MirrorsPositions(std::string_view layoutDirection) {
    return layoutDirection == "rtl";
}

TranslationRowPlacement TranslationRowPositions(std::string_view layoutDirection,
                                                const TranslationRowWidths& widths) {
    TranslationRowPlacement lefts{};
    if (MirrorsPositions(layoutDirection)) {
        // From right to left each control subtracts its own width and the gap from the left edge
        // of the one before, so the order of these lines matters. For a scrollBox of 600 and
        // widths of 50, 100, 60 and 200 the lefts are 537, 427, 337 and 127.
        lefts.label1 = widths.scrollBox - 13 - widths.label1;
        lefts.txtLang = lefts.label1 - widths.txtLang - 10;
        lefts.label2 = lefts.txtLang - widths.label2 - 30;
        lefts.txtTrans = lefts.label2 - widths.txtTrans - 10;
    } else {
        // From left to right it is the width of the control before that is added. The same widths
        // give 13, 73, 203 and 273, the exact mirror image of the other branch.
        lefts.label1 = 13;
        lefts.txtLang = lefts.label1 + widths.label1 + 10;
        lefts.label2 = lefts.txtLang + widths.txtLang + 30;
        lefts.txtTrans = lefts.label2 + widths.label2 + 10;
    }
    return lefts;
}

PanelRowLefts PanelRowPositions(std::string_view layoutDirection, int panelWidth, int labelWidth) {
    // The label's right edge stands 14 inside the panel: a panel of 200 and a label of 40 give
    // 146, with the control at 4. Unmirrored, both lefts are fixed and the widths are not used.
    if (MirrorsPositions(layoutDirection)) return {panelWidth - 14 - labelWidth, 4};
    return {4, 53};
}

// No direction is needed, since trackBar2Left already reflects it; the row of TrackBar2 must be
// placed first. A left of 53 and a width of 75 put btnPlay at 138.
PlayButtonLefts PlayButtonPositions(int trackBar2Left, int pauseWidth) {
    return {trackBar2Left, trackBar2Left + pauseWidth + 10};
}

ChooserButtonLefts ChooserButtonPositions(std::string_view layoutDirection) {
    // Mirroring swaps the same two lefts; the braces follow the field order, ok and then cancel.
    if (MirrorsPositions(layoutDirection)) return {144, 40};
    return {40, 144};
}

}  // namespace velmora
