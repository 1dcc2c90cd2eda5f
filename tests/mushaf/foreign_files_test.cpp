// SPDX-License-Identifier: GPL-3.0-or-later
// Language files, translations and folder names saved by other programs, in
// whatever encoding: every text the windows show, and every text an
// accessibility client (a screen reader) reads from them, is valid UTF-8;
// each file or folder that was not UTF-8 is named once.
#include <atk/atk.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mushaf/about_window.h"
#include "player/translation_chooser.h"
#include "search/search_window.h"
#include "translation/text_lookup.h"
#include "translation/user_files.h"
#include "window_fixture.h"

namespace velmora::testing {
namespace {

// Feeds the program files and folder names with bytes that are not plain UTF-8, starts the main
// window on them, and checks the texts that come out at the other end. Each input is a row of a
// table: files to write, settings that select them, the paths to be reported and one text to be
// found. The texts are gathered twice for each window, once from the widgets and once through the
// accessibility tree, into one flat list that is then validated entry by entry. The error list of
// the fixture is shared by the whole run, so it has to be emptied before each input is started.
// U+FFFD is what the expected texts hold where a byte could not be read.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The origin is kept beside the text only so that a failure can say which widget or accessible
// object held the bad bytes.
struct Seen {
    std::string where;
    std::string text;
};
using ShownTexts = std::vector<Seen>;

// Takes over a string allocated by GLib: the copy is made before the pointer goes out of scope and
// frees it. Null gives an empty string, and the deleter is not run for it.
std::string Owned(gchar* text) {
    const std::unique_ptr<gchar, decltype(&g_free)> owned(text, &g_free);
    return text ? std::string(text) : std::string();
}

// What the accessibility bridge sends a screen reader: every object's name,
// description and text, read as a client reads them, down the whole tree. The
// bridge refuses invalid UTF-8 by aborting the program.
void ReadAccessible(AtkObject* object, const std::string& where, ShownTexts& out) {
    // Name and description stay the property of the object, so they are copied and not freed; null
    // means that there is none and adds no entry.
    if (const gchar* name = atk_object_get_name(object)) out.push_back({where + " name", name});
    if (const gchar* description = atk_object_get_description(object)) {
        out.push_back({where + " description", description});
    }
    // The range 0 to -1 asks for the text up to its end. Unlike the name, this string is newly
    // allocated for the caller, hence Owned.
    if (ATK_IS_TEXT(object))
        out.push_back({where + " text", Owned(atk_text_get_text(ATK_TEXT(object), 0, -1))});
    const int children = atk_object_get_n_accessible_children(object);
    for (int i = 0; i < children; ++i) {
        // The call hands out a new reference, which is given back after the subtree has been read;
        // without that, each object visited would leak.
        AtkObject* child = atk_object_ref_accessible_child(object, i);
        if (!child) continue;
        // The child's index extends the path, so the second child of the first child of X is
        // reported as "X/0/1 name".
        ReadAccessible(child, where + "/" + std::to_string(i), out);
        g_object_unref(child);
    }
}

// The texts the widgets hold, submenus and list items included.
void ReadWidget(Gtk::Widget& widget, ShownTexts& out) {
    const std::string where = G_OBJECT_TYPE_NAME(widget.gobj());
    // A widget without a tooltip adds an empty text, which does no harm: it is valid UTF-8 and
    // cannot contain the text looked for.
    out.push_back({where + " tooltip", widget.get_tooltip_text()});
    // The type checks are independent and not an else chain, because one widget can match several:
    // a window, a button or a menu item is also a container whose children must still be visited.
    if (auto* window = dynamic_cast<Gtk::Window*>(&widget))
        out.push_back({where + " title", window->get_title()});
    if (auto* label = dynamic_cast<Gtk::Label*>(&widget))
        out.push_back({where + " label", label->get_label()});
    if (auto* button = dynamic_cast<Gtk::Button*>(&widget))
        out.push_back({where + " button", button->get_label()});
    if (auto* frame = dynamic_cast<Gtk::Frame*>(&widget))
        out.push_back({where + " frame", frame->get_label()});
    if (auto* view = dynamic_cast<Gtk::TextView*>(&widget)) {
        out.push_back({where + " memo", view->get_buffer()->get_text()});
    }
    if (auto* combo = dynamic_cast<Gtk::ComboBox*>(&widget)) {
        // Reads the rows of the model, so items are covered though the list is not open. It needs
        // a model whose column 0 holds strings.
        for (const Gtk::TreeRow& row : combo->get_model()->children()) {
            Glib::ustring item;
            row.get_value(0, item);
            out.push_back({where + " item", item});
        }
    }
    if (auto* item = dynamic_cast<Gtk::MenuItem*>(&widget)) {
        out.push_back({where + " menu item", item->get_label()});
        // A submenu is attached to its item and is not among the item's children, so the container
        // walk below would miss it.
        if (Gtk::Menu* submenu = item->get_submenu()) ReadWidget(*submenu, out);
    }
    if (auto* container = dynamic_cast<Gtk::Container*>(&widget)) {
        // forall also visits the internal children that a container made for itself, which foreach
        // would leave out.
        container->forall([&out](Gtk::Widget& child) { ReadWidget(child, out); });
    }
}

ShownTexts EverythingShown(TfrmMain& w) {
    ShownTexts texts;
    // The three further windows are read whether or not they are on screen. Their pointers are
    // dereferenced unchecked, so the main window must have created them by now.
    for (Gtk::Window* window : std::initializer_list<Gtk::Window*>{&w, w.frmAbout.get(), w.frmSearch.get(),
                                                                   w.frmTranslation.get()}) {
        ReadWidget(*window, texts);
        ReadAccessible(window->get_accessible()->gobj(), G_OBJECT_TYPE_NAME(window->gobj()), texts);
    }
    return texts;
}

// A lang.txt in English but for the given lines.
std::string LangWith(const std::vector<std::pair<std::size_t, std::string>>& lines) {
    std::string out;
    // Positions count from 0, and each line gets its own line end, the last one too; CutOff relies
    // on that. If a position is given twice, the later entry wins.
    for (std::size_t k = 0; k < kLangLineCount; ++k) {
        std::string line(kEnglishLangLines[k]);
        for (const auto& [at, text] : lines) {
            if (at == k) line = text;
        }
        out += line + "\n";
    }
    return out;
}

std::string SurahNames(const std::string& first) {
    std::string out = first + "\n";
    // Together with the given first line this makes 114 lines, one for each surah.
    for (int i = 2; i <= 114; ++i) out += "Name " + std::to_string(i) + "\n";
    return out;
}

std::string Utf16WithMark(const std::string& utf8) {
    gsize written = 0;
    // Naming the byte order in "UTF-16LE" makes the conversion write no byte-order mark, so the
    // mark is put in front by hand. The length comes from the converter, since the zero bytes of
    // UTF-16 would end a C string early.
    const std::unique_ptr<gchar, decltype(&g_free)> bytes(
        g_convert(utf8.data(), static_cast<gssize>(utf8.size()), "UTF-16LE", "UTF-8", nullptr, &written,
                  nullptr),
        &g_free);
    return "\xFF\xFE" + std::string(bytes.get(), written);
}

// The file as a copy broken off in its last character leaves it: the last
// line's last byte and the line end gone.
std::string CutOff(const std::string& text) {
    // Needs at least two bytes of text. With "\xC3\x89\n" at the end, the lone lead byte "\xC3" is
    // what remains.
    return text.substr(0, text.size() - 2);
}

// One unreadable byte between two readable parts: Replaced("Fran", "ois") is the expected form of
// "Fran\xE7ois".
std::string Replaced(const std::string& before, const std::string& after) {
    return before + std::string(kReplacement) + after;
}

constexpr std::size_t kFileLine = 43;   // "File", the first menu
constexpr std::size_t kTitleLine = 65;  // the main window's title

// The first three fields set up a run and the last three state its outcome. An empty last field
// means that the settings are not checked afterwards, so most rows leave it out.
struct BadInput {
    std::string what;
    std::vector<std::pair<std::string, std::string>> files;  // path in the working folder, bytes
    std::string settings;                                    // lines of the section "settings"
    std::vector<std::string> named;                          // paths the notices name, one notice each
    std::string shown;                                       // a text some widget shows
    std::string kept = {};                                   // a line of settings.ini after the run
};

// Selects the folder xx and the first ayah, which is why a t.txt with a single line is enough for
// its text to be shown.
const std::string kTranslation = "Translation_language=xx\nShow_translation=1\nSurah_id=1\nAyah_id=1\n";
// The third line is the translation's name, as remembered under Translation_name, and the fourth
// is the file that holds its text.
const std::string kProperties = "about\nltr\nT\nt.txt\n";

std::vector<BadInput> BadInputs() {
    // Literals are split after "\xE9" where a "d" follows, because the hex escape would otherwise
    // swallow that letter. Texts with NUL bytes carry an explicit length, or they would end at the
    // first NUL: the 17 bytes of "Au nom\0 d'All\xC3\xA2h\n" include the line end. NUL is expected
    // as U+FFFD like any bad byte, while UTF-16 is expected fully decoded, yet still reported. For
    // folder names, the replaced form is only for show; the settings must keep the raw bytes. An
    // "&" in a menu line comes out as "_".
    return {
        {"a lang.txt in Latin-1",
         {{"Language/fr/lang.txt", LangWith({{kTitleLine,
                                              "Velmora \xE9"
                                              "dition"}})},
          {"Language/fr/surah.txt", SurahNames("Al-Fatiha")}},
         "Language=fr\n",
         {"Language/fr/lang.txt"},
         Replaced("Velmora ", "dition")},
        {"a surah.txt in Latin-1",
         {{"Language/fr/lang.txt", LangWith({})}, {"Language/fr/surah.txt", SurahNames("Al-F\xE2tiha")}},
         "Language=fr\nSurah_id=1\n",
         {"Language/fr/surah.txt"},
         Replaced("1- Al-F", "tiha")},
        {"a lang.txt cut off inside a character",
         {{"Language/fr/lang.txt",
           CutOff(LangWith({{kFileLine, "&Fichier\xC3"}, {kTitleLine, "Velmora \xC3\x89"}}))},
          {"Language/fr/surah.txt", SurahNames("Al-Fatiha")}},
         "Language=fr\n",
         {"Language/fr/lang.txt"},
         Replaced("_Fichier", "")},
        {"a binary lang.txt",
         {{"Language/fr/lang.txt", std::string("\x00\xFF\n\x80\x00\n\xFE\xFE\n", 9)},
          {"Language/fr/surah.txt", std::string("\x00\x01\x02\xFF", 4)}},
         "Language=fr\n",
         {"Language/fr/lang.txt", "Language/fr/surah.txt"},
         Replaced("1- ", "\x01\x02" + std::string(kReplacement))},
        {"a lang.txt in UTF-16",
         {{"Language/fr/lang.txt", Utf16WithMark(LangWith({{kTitleLine,
                                                            "Velmora \xC3\x89"
                                                            "dition"}}))},
          {"Language/fr/surah.txt", SurahNames("Al-Fatiha")}},
         "Language=fr\n",
         {"Language/fr/lang.txt"},
         "Velmora \xC3\x89"
         "dition"},
        {"a broken en/lang.txt",
         {{"Language/en/lang.txt", LangWith({{kFileLine, "&Fil\xE9"}})},
          {"Language/en/surah.txt", SurahNames("Al-Fatiha")}},
         "Language=en\n",
         {"Language/en/lang.txt"},
         Replaced("_Fil", "")},
        {"a Language folder whose name is not UTF-8",
         {{"Language/fr\xE9/lang.txt", LangWith({})}, {"Language/fr\xE9/surah.txt", SurahNames("Al-Fatiha")}},
         "Language=fr\xE9\n",
         {"Language/fr\xE9"},
         Replaced("fr", ""),
         "Language=fr\xE9"},
        {"a translation in Latin-1",
         {{"Translation/xx/properties.txt", kProperties}, {"Translation/xx/t.txt", "Au nom d'All\xE2h\n"}},
         kTranslation,
         {"Translation/xx/t.txt"},
         Replaced("Au nom d'All", "h")},
        {"a translation in UTF-16",
         {{"Translation/xx/properties.txt", kProperties},
          {"Translation/xx/t.txt", Utf16WithMark("Au nom d'All\xC3\xA2h\n")}},
         kTranslation,
         {"Translation/xx/t.txt"},
         "Au nom d'All\xC3\xA2h"},
        {"a translation with NUL bytes",
         {{"Translation/xx/properties.txt", kProperties},
          {"Translation/xx/t.txt", std::string("Au nom\0 d'All\xC3\xA2h\n", 17)}},
         kTranslation,
         {"Translation/xx/t.txt"},
         Replaced("Au nom", " d'All\xC3\xA2h")},
        {"translation names in Latin-1",
         {{"Translation/xx/properties.txt", "about\nltr\nFran\xE7ois\nt.txt\n"},
          {"Translation/xx/t.txt", "Au nom d'Allah\n"}},
         kTranslation,
         {"Translation/xx/properties.txt"},
         Replaced("Fran", "ois"),
         "Translation_name=Fran\xE7ois"},
        {"a translation folder whose name is not UTF-8",
         {{"Translation/x\xE9/properties.txt", kProperties}, {"Translation/x\xE9/t.txt", "Au nom d'Allah\n"}},
         "Translation_language=x\xE9\nShow_translation=1\nSurah_id=1\nAyah_id=1\n",
         {"Translation/x\xE9"},
         "Au nom d'Allah",
         "Translation_language=x\xE9"},
        {"a reciter folder whose name is not UTF-8",
         {{"Audio/Qari\xFF/001001.mp3", "not really a recording"}},
         "",
         {"Audio/Qari\xFF"},
         Replaced("Qari", ""),
         "Reciter_name=Qari\xFF"},
    };
}

using ForeignFiles = WindowTest;

TEST_F(ForeignFiles, EveryTextShownIsValidUtf8AndEachBadFileIsNamedOnce) {
    for (const BadInput& input : BadInputs()) {
        SCOPED_TRACE(input.what);
        errors.clear();
        // What an earlier input wrote must be gone, or a broken file such as en/lang.txt would
        // still lie in the folder during the next runs.
        std::filesystem::remove_all(InFolder("Language"));
        std::filesystem::remove_all(InFolder("Translation"));
        std::filesystem::remove_all(InFolder("Audio"));
        for (const auto& [path, bytes] : input.files) WriteFile(path, bytes);
        WriteFile("settings.ini", "[settings]\n" + input.settings);

        TfrmMain& w = Start();
        const ShownTexts shown = EverythingShown(w);
        bool found = false;
        for (const Seen& t : shown) {
            // With an explicit length the check also fails on a NUL inside the text, which a check
            // up to the terminator would not notice.
            EXPECT_TRUE(g_utf8_validate(t.text.data(), static_cast<gssize>(t.text.size()), nullptr))
                << t.where << ": " << t.text;
            found = found || t.text.find(input.shown) != std::string::npos;
        }
        EXPECT_TRUE(found) << "nothing shows " << input.shown;
        for (const std::string& path : input.named) {
            // Notices are shown texts themselves, so the path is searched in its displayable form.
            // The closing quote pins the end of the path: a notice about a file inside a folder
            // does not count as one about the folder.
            const std::string named = velmora::ShownText(InFolder(path)) + "\"";
            int notices = 0;
            for (const std::string& error : errors) notices += error.find(named) != std::string::npos;
            EXPECT_EQ(notices, 1) << path;
        }
        // With one notice found for each expected path, an equal total leaves no room for notices
        // about anything else.
        EXPECT_EQ(errors.size(), input.named.size());
        Finish();
        // What the user chose is remembered as the folder or file names it.
        if (!input.kept.empty()) {
            // The line end is part of the search, so a value that merely begins with the expected
            // bytes does not pass.
            EXPECT_NE(ReadFile("settings.ini").find(input.kept + "\n"), std::string::npos) << input.kept;
        }
    }
}

// The first activation loads the language's first translation and then the
// remembered one: when both are the same broken file, it is reported once. A
// later choice of it by the user is reported again.
TEST_F(ForeignFiles, ABrokenTranslationAtStartUpIsReportedOnce) {
    // The properties name a file that is never written, so loading this translation has to fail.
    WriteFile("Translation/xx/properties.txt", "about\nltr\nT\nmissing.txt\n");
    WriteFile("settings.ini", "[settings]\n" + kTranslation + "Translation_name=T\n");
    TfrmMain& w = Start();
    // Stops the test here if the count is wrong, since the next line reads the first element.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(InFolder("Translation/xx/missing.txt")), std::string::npos) << errors[0];
    // Item 0 is already selected after the start, so the selection is cleared first to make
    // picking it a change again. That second choice brings the total to two.
    Choose(w.txtTrans, -1);
    Choose(w.txtTrans, 0);
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
}  // namespace velmora::testing
