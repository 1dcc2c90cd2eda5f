// SPDX-License-Identifier: GPL-3.0-or-later
// The search window as a user meets it, on a real display: searching the
// corpus, the tree it fills, saving through the real dialogs, opening a hit
// and switching the interface language while results are shown.
#include "search/search_window.h"

#include <gdk/gdk.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtkmm.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "corpus/reference_tables.h"
#include "search/search_host.h"
#include "tests/corpus_once.h"
#include "tests/temp_folder.h"
#include "translation/interface_languages.h"
#include "widgets/error_report.h"

namespace velmora {
namespace {

// A query with more than a thousand matching ayahs, as the first window test asserts. Tests that
// need a filled tree share it, and the double-click test also relies on its second surah having at
// least three hits.
const std::string kAllah = "الله";

using test::Corpus;

// The main window's part, recorded instead of acted on.
class FakeHost : public SearchHost {
public:
    // These overrides answer from the public fields below at the moment of the call, so a test
    // changes what the window sees by assigning a field. Nothing tells the window about the
    // change: the tests call ApplyLanguage after new texts or surah names, and RefreshScopes after
    // a new translation name or list.
    const CorpusTables& Tables() const override { return Corpus(); }
    const std::vector<std::string>& SurahSelectorItems() const override { return surahItems; }
    std::string TranslateText(std::string_view text) const override { return texts.TranslateText(text); }
    const LineList& TranslationLines() const override { return translation; }
    bool TranslationReadsRightToLeft() const override { return translationRightToLeft; }
    std::string TranslationName() const override { return translationName; }
    // The names come in the order of others, and the scope test expects the entries of the scope
    // box in that same order, after the Arabic text and the shown translation.
    std::vector<std::string> InterfaceLanguageTranslations() const override {
        std::vector<std::string> names;
        for (const auto& [name, lines] : others) names.push_back(name);
        return names;
    }
    // The read is counted before the lookup, so failed reads count too; that lets a test tell a
    // read from a reuse of lines already held. A name offered by InterfaceLanguageTranslations can
    // still fail here if others changed in between, and the message then quotes the name so that a
    // test can find it in the reported error.
    Outcome<SearchedTranslation> ReadTranslation(std::string_view name) const override {
        ++reads;
        for (const auto& [other, lines] : others) {
            if (other == name) return Outcome<SearchedTranslation>::Success({lines, false});
        }
        return Outcome<SearchedTranslation>::Failure("The translation \"" + std::string(name) +
                                                     "\" is gone.");
    }
    // Only notes the pair, numbered from 1 as in the tables: the third line of the corpus arrives
    // as {1, 3}.
    void OpenAyah(int surah, int ayah) override { opened.emplace_back(surah, ayah); }

    std::vector<std::string> surahItems = SurahItems();
    InterfaceTexts texts;
    LineList translation;
    bool translationRightToLeft = false;  // English until a language is loaded
    std::string translationName;
    // The other translations of the interface language, by name, with their lines.
    std::vector<std::pair<std::string, LineList>> others;
    // Mutable because ReadTranslation is const in the interface yet has to be counted.
    mutable int reads = 0;
    std::vector<std::pair<int, int>> opened;
};

// What a search must show, worked out from the tables without the search code.
struct Expected {
    std::vector<ResultGroup> groups;
    int occurrences = 0;
    int ayahs = 0;
    std::vector<std::pair<int, int>> hits;  // surah and ayah of each hit, in tree order
};

// Builds the expected result by plain byte finds in the search table, with no folding, so callers
// pass the bare spelling the table uses. The surah names are a parameter because a language switch
// changes them: the same query with another list gives the same children under other headings.
Expected ExpectedFor(const std::vector<std::string>& surahItems, const std::string& query) {
    const CorpusTables& t = Corpus();
    Expected expected;
    // Surah numbers start at 1, so 0 differs from the first one found. The first hit therefore
    // opens a group, and groups.back() below has something to refer to.
    int lastSurah = 0;
    for (std::size_t i = 0; i < t.TXTAYASEARCH.size(); ++i) {
        const std::string& line = t.TXTAYASEARCH[i];
        // An empty query is taken as not found. A plain find would match it at position 0 of each
        // line and count the whole corpus, while the window is expected to show 0 results.
        std::size_t at = query.empty() ? std::string::npos : line.find(query);
        if (at == std::string::npos) continue;
        // Stepping on by one byte rather than by the query's length counts overlapping matches:
        // "aa" in "aaa" gives 2. A line can thus add several occurrences but only one ayah.
        for (; at != std::string::npos; at = line.find(query, at + 1)) ++expected.occurrences;
        ++expected.ayahs;
        const int surah = std::stoi(t.TXTSORANO[i]);
        // Only surahs with a hit get a group. This needs the table to hold the lines of a surah
        // together, since a surah met again later would open a second group.
        if (surah != lastSurah) expected.groups.push_back({surahItems.at(surah - 1), {}});
        expected.groups.back().children.push_back(t.TXTAYANO[i] + "- " + t.TXTAYATEXT[i]);
        expected.hits.emplace_back(surah, std::stoi(t.TXTAYANO[i]));
        lastSurah = surah;
    }
    return expected;
}

// The English title, with the plural kept for any count, as in "Search - 1 Results in 1 Ayas".
std::string TitleFor(const Expected& e) {
    return "Search - " + std::to_string(e.occurrences) + " Results in " + std::to_string(e.ayahs) + " Ayas";
}

// Creating the application initialises GTK, which must happen before the first widget is built.
// The static keeps it for the rest of the process, so later fixtures get the same one. It is never
// run: the tests turn the main loop themselves through RunPendingEvents. As a non-unique
// application it does not hand over to another instance with the same id.
void EnsureToolkit() {
    static const Glib::RefPtr<Gtk::Application> app = [] {
        int argc = 1;
        static char name[] = "velmora-search-tests";
        static char* args[] = {name, nullptr};
        char** argv = args;
        return Gtk::Application::create(argc, argv, "org.velmora.SearchTests", Gio::APPLICATION_NON_UNIQUE);
    }();
}

// Handles events until the given time has passed and the queue is empty, both at once. With 0 it
// still makes one full pass, which is enough after a handler that ran directly; layout, focus and
// resizing go through the display and are given 50 to 200 milliseconds. The iterations do not
// block, so a quiet queue cannot hang the test.
void RunPendingEvents(int idleMilliseconds = 30) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(idleMilliseconds);
    do {
        while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
        // Gives the display server time to answer and keeps the wait from spinning at full load.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < until || Gtk::Main::events_pending());
}

// Input as the display delivers it, handed to GTK's own event dispatch.
GdkDevice* DeviceOf(GdkWindow* window, bool keyboard) {
    GdkSeat* const seat = gdk_display_get_default_seat(gdk_window_get_display(window));
    return keyboard ? gdk_seat_get_keyboard(seat) : gdk_seat_get_pointer(seat);
}

// GTK does not take over an event passed to it this way, so it is freed here. Freeing also drops
// the reference to the window that the callers took when they filled the event in; without that
// g_object_ref the window would lose a reference it still needs.
void Dispatch(GdkEvent* event) {
    gtk_main_do_event(event);
    gdk_event_free(event);
}

// Sends a press and a release to the toplevel, which passes them on to its focused widget, so the
// caller must give the right widget the focus first. The window must be realized, or it has no
// GdkWindow to send to.
void PressKey(Gtk::Window& window, guint keyval) {
    GdkWindow* const target = window.get_window()->gobj();
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    // Looks up a real key of the current layout, as the event carries a hardware keycode and group
    // besides the key value. The lookup fails if no key gives the value, so keys[0] below exists.
    // A failed ASSERT leaves this helper only; the calling test runs on.
    ASSERT_TRUE(gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_window_get_display(target)),
                                                  keyval, &keys, &count));
    for (const GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* const event = gdk_event_new(type);
        event->key.window = GDK_WINDOW(g_object_ref(target));
        event->key.time = GDK_CURRENT_TIME;
        event->key.keyval = keyval;
        event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
        event->key.group = static_cast<guint8>(keys[0].group);
        // Events built by hand carry no device, and GTK looks at the device when it dispatches
        // input, for grabs among other things.
        gdk_event_set_device(event, DeviceOf(target, true));
        Dispatch(event);
    }
    g_free(keys);
}

// The position is in the coordinates of the target GdkWindow, not of the toplevel. Two ordinary
// clicks are sent and GTK is left to count them.
void DoubleClick(GdkWindow* target, double x, double y) {
    guint32 time = static_cast<guint32>(g_get_monotonic_time() / 1000);
    for (int click = 0; click < 2; ++click) {
        for (const GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
            GdkEvent* const event = gdk_event_new(type);
            event->button.window = GDK_WINDOW(g_object_ref(target));
            // Time stamps are made up instead of waited for. They grow by 20 for each event, so
            // the presses stand at +20 and +60: 40 milliseconds apart and at the same point, well
            // within GTK's default double-click time.
            event->button.time = time += 20;
            event->button.x = x;
            event->button.y = y;
            event->button.button = GDK_BUTTON_PRIMARY;
            gdk_event_set_device(event, DeviceOf(target, false));
            Dispatch(event);
        }
    }
}

// Answers the modal dialogs the window opens, in order, from inside their own
// loops, as a user would. An answer returns false while its dialog is not yet
// ready for it. A dialog nobody expected is cancelled and counted.
class DialogAnswers {
public:
    using Answer = std::function<bool(Gtk::Dialog&)>;

    // Must be built before the click that opens a dialog, since that click does not return until
    // the dialog has been dealt with. The timer is served by the dialog's own loop. The ten
    // seconds run from here and cover all the answers together, not each one.
    explicit DialogAnswers(std::vector<Answer> answers) : answers_(std::move(answers)) {
        deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        tick_ = Glib::signal_timeout().connect(
            [this] {
                Tick();
                // True keeps the timer going; false would stop it after the first tick.
                return true;
            },
            20);
    }
    // The timer must go first, as it calls into this object. The weak pointer must go too, or a
    // dialog that is destroyed later would write null into memory that is no longer ours.
    ~DialogAnswers() {
        tick_.disconnect();
        Forget();
    }
    // The timer holds this object's address and GObject holds the address of answered_, so a copy
    // would share neither correctly.
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    // Counts answers that returned true. SaveAs and Replace also return true after recording a
    // failure for a dialog of the wrong kind, so the count alone does not show that a dialog was
    // the right one.
    std::size_t answered() const { return next_; }
    int unexpected = 0;

private:
    // Deals with at most one dialog per tick. Other toplevels, the search window among them, are
    // passed over by the cast. An answer that returns false leaves next_ alone and is tried again
    // on the next tick, 20 milliseconds later.
    void Tick() {
        for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
            auto* const dialog = dynamic_cast<Gtk::Dialog*>(window);
            if (dialog == nullptr || !dialog->get_visible()) continue;
            // The save dialog checks the chosen name before it closes, so an
            // answered dialog may still be up for a moment.
            if (G_OBJECT(dialog->gobj()) == answered_) continue;
            // Past the deadline even a dialog with an answer waiting is cancelled. Otherwise an
            // answer that never becomes ready would keep the dialog's loop, and with it the whole
            // test run, going for ever.
            if (next_ >= answers_.size() || std::chrono::steady_clock::now() > deadline_) {
                ++unexpected;
                dialog->response(Gtk::RESPONSE_CANCEL);
            } else if (answers_[next_](*dialog)) {
                ++next_;
                // The registration on the earlier dialog has to be removed before answered_ takes
                // a new value. If it stayed, the end of the earlier dialog would clear the pointer
                // to this one, and this one could be answered twice.
                Forget();
                answered_ = G_OBJECT(dialog->gobj());
                // Once the dialog is gone the pointer becomes null, so a later dialog that happens
                // to get the same address is not mistaken for the answered one.
                g_object_add_weak_pointer(answered_, reinterpret_cast<gpointer*>(&answered_));
            }
            return;
        }
    }

    // Does nothing when no dialog is remembered, so it can be called before the first answer and
    // again from the destructor.
    void Forget() {
        if (answered_ != nullptr)
            g_object_remove_weak_pointer(answered_, reinterpret_cast<gpointer*>(&answered_));
        answered_ = nullptr;
    }

    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    GObject* answered_ = nullptr;  // cleared by GObject when the dialog goes
    sigc::connection tick_;
};

class SearchWindowTest : public ::testing::Test {
protected:
    // The temporary folder is made the current one before the window exists; SaveAs accepts a name
    // only when the save dialog resolves it inside that folder. The error sink is set before the
    // window too, so errors raised while it is built are also collected.
    void SetUp() override {
        EnsureToolkit();
        previousFolder_ = Glib::get_current_dir();
        ASSERT_EQ(g_chdir(folder_.Dir().c_str()), 0);
        SetErrorSink([this](const std::string& text) { errors.push_back(text); });
        window = std::make_unique<TfrmSearch>(host);
        window->show();
        RunPendingEvents(100);
    }

    // The window goes first, while the host and the error sink it may use are still there. The
    // sink is cleared because it captures this fixture. The old folder is restored here because
    // the temporary one is removed only when the fixture's members are destroyed, and the process
    // must not be left standing in it.
    void TearDown() override {
        window.reset();
        RunPendingEvents(0);
        SetErrorSink({});
        g_chdir(previousFolder_.c_str());
    }

    std::string InFolder(const std::string& name) const { return folder_.Path(name); }
    void WriteFile(const std::string& name, const std::string& contents) const {
        folder_.Write(name, contents);
    }
    std::string ReadFile(const std::string& name) const { return folder_.Read(name); }
    bool Exists(const std::string& name) const {
        return g_file_test(InFolder(name).c_str(), G_FILE_TEST_EXISTS);
    }

    // Sets the text and presses the button directly, with no focus or key events. The button's
    // handler has run when clicked() returns; the one pass after it lets GTK catch up with the new
    // rows.
    void SearchFor(const std::string& typed) {
        window->txtSearch.set_text(typed);
        window->btnSearch.clicked();
        RunPendingEvents(0);
    }

    // Counts the surah nodes, not the ayahs under them.
    int TopLevelRows() const { return window->TreeView1.get_model()->children().size(); }

    // Types the name into the save dialog and accepts it once the dialog has taken it in.
    DialogAnswers::Answer SaveAs(const std::string& name, std::string* proposed = nullptr) {
        // Runs at least once per tick until it is satisfied. A pass that finds another name stores
        // the proposal and types ours; the answer stays false until the dialog reports the full
        // path. If the dialog stood in another folder, the paths would never agree, and the
        // deadline would cancel it and count it as unexpected.
        return [this, name, proposed](Gtk::Dialog& dialog) {
            auto* const chooser = dynamic_cast<Gtk::FileChooserDialog*>(&dialog);
            if (chooser == nullptr) {
                ADD_FAILURE() << "expected the save dialog, got \"" << dialog.get_title() << "\"";
                dialog.response(Gtk::RESPONSE_CANCEL);
                return true;
            }
            if (chooser->get_current_name() != name) {
                // The proposal has to be read before set_current_name overwrites it. On later
                // ticks the name already matches, so the stored proposal is not replaced by our
                // own.
                if (proposed != nullptr) *proposed = chooser->get_current_name();
                // GTK's own question would be about the name as typed, such as "results", while
                // the file written is "results.txt". The window therefore asks for itself, and the
                // dialog must stay silent.
                EXPECT_FALSE(chooser->get_do_overwrite_confirmation());
                chooser->set_current_name(name);
            }
            if (chooser->get_filename() != InFolder(name)) return false;
            chooser->response(Gtk::RESPONSE_ACCEPT);
            return true;
        };
    }

    // Keeps the name the dialog suggests, then cancels. With another kind of dialog the string is
    // left as it was, so callers check its contents.
    DialogAnswers::Answer CancelSave(std::string* proposed) {
        return [proposed](Gtk::Dialog& dialog) {
            if (auto* const chooser = dynamic_cast<Gtk::FileChooserDialog*>(&dialog)) {
                *proposed = chooser->get_current_name();
            }
            dialog.response(Gtk::RESPONSE_CANCEL);
            return true;
        };
    }

    // Answers the overwrite question, keeping its text.
    static DialogAnswers::Answer Replace(bool yes, std::string* question) {
        // The text is copied out before the response, while the dialog is sure to exist.
        return [yes, question](Gtk::Dialog& dialog) {
            auto* const message = dynamic_cast<Gtk::MessageDialog*>(&dialog);
            if (message == nullptr) {
                ADD_FAILURE() << "expected the overwrite question";
                dialog.response(Gtk::RESPONSE_CANCEL);
                return true;
            }
            *question = message->property_text().get_value();
            message->response(yes ? Gtk::RESPONSE_YES : Gtk::RESPONSE_NO);
            return true;
        };
    }

    // Declared before the window so that it outlives it: the window keeps asking the host for
    // texts, names and lines, which is why tests can change the host's fields after SetUp.
    FakeHost host;
    std::unique_ptr<TfrmSearch> window;
    std::vector<std::string> errors;

private:
    test::TempFolder folder_;
    std::string previousFolder_;
};

// --- Searching ------------------------------------------------------------

TEST_F(SearchWindowTest, ACommonWordListsEveryHitBySurahWithTheCountsInTheTitle) {
    const Expected expected = ExpectedFor(host.surahItems, kAllah);
    // Guards the comparison below: with an empty expectation, a search that finds nothing would
    // pass.
    ASSERT_GT(expected.ayahs, 1000);

    SearchFor(kAllah);

    EXPECT_EQ(window->get_title(), TitleFor(expected));
    EXPECT_GE(expected.occurrences, expected.ayahs);
    const std::vector<ResultGroup> shown = window->Results();
    ASSERT_EQ(shown.size(), expected.groups.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, expected.groups[i].text);
        EXPECT_EQ(shown[i].children, expected.groups[i].children) << shown[i].text;
    }
    // The view shows these very rows, every surah closed.
    const Glib::RefPtr<Gtk::TreeModel> model = window->TreeView1.get_model();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->children().size(), expected.groups.size());
    for (const Gtk::TreeRow& row : model->children()) {
        EXPECT_FALSE(window->TreeView1.row_expanded(model->get_path(row)));
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(SearchWindowTest, EnterInTheEditRunsTheSearch) {
    window->present();
    window->txtSearch.grab_focus();
    window->txtSearch.set_text(kAllah);
    // Focus is granted by the display and arrives as events, so the wait is needed. The check
    // after it stops the test here if the window never became active, rather than failing later
    // over a key that went nowhere.
    RunPendingEvents(100);
    ASSERT_TRUE(window->txtSearch.has_focus());

    PressKey(*window, GDK_KEY_Return);
    RunPendingEvents(0);

    EXPECT_EQ(window->get_title(), TitleFor(ExpectedFor(host.surahItems, kAllah)));
}

TEST_F(SearchWindowTest, FarsiYehAndKehehAreWrittenBackAsArabicAndFindTheSame) {
    const std::string arabic = "الكتاب الذي";  // kaf U+0643, yeh U+064A
    const std::string farsi = "الکتاب الذی";   // keheh U+06A9, Farsi yeh U+06CC
    const Expected expected = ExpectedFor(host.surahItems, arabic);
    // Without this check two empty results would agree and prove nothing about the letters.
    ASSERT_GT(expected.ayahs, 0);

    SearchFor(farsi);

    EXPECT_EQ(window->txtSearch.get_text(), arabic);
    EXPECT_EQ(window->get_title(), TitleFor(expected));
    EXPECT_EQ(window->Results().size(), expected.groups.size());
}

TEST_F(SearchWindowTest, IgnoringLetterFormsFindsThePersianSpellingAndTheMatchedWordsAreBold) {
    SearchFor("إبراهيم");
    EXPECT_EQ(std::string(window->get_title()), "Search - 0 Results in 0 Ayas")
        << "the search table has no hamza";
    window->chkIgnoreLetterForms.set_active(true);
    // The test searches again after ticking the box. The expected numbers come from the bare
    // spelling in the search table, which has no hamza.
    SearchFor("إبراهيم");
    EXPECT_EQ(window->get_title(), TitleFor(ExpectedFor(host.surahItems, "ابراهيم")));

    SearchFor("موسی");
    // Fixed numbers, because ExpectedFor does no folding and cannot work them out from the Persian
    // spelling. The search test without a window expects the same 136 and 131.
    EXPECT_EQ(std::string(window->get_title()), "Search - 136 Results in 131 Ayas");
    EXPECT_EQ(window->txtSearch.get_text(), "موسي");
    // The first hit, 2:51, shows its word in bold; the tree keeps the plain text for saving.
    const std::string markup = window->RowMarkup(Gtk::TreeModel::Path("0:0"));
    EXPECT_NE(markup.find("<span weight=\"bold\">مُوسَىٰ"), std::string::npos) << markup;
    const std::vector<ResultGroup> shown = window->Results();
    EXPECT_EQ(shown.at(0).children.at(0).find('<'), std::string::npos);
    EXPECT_EQ(window->TreeView1.get_direction(), Gtk::TEXT_DIR_RTL);
}

TEST_F(SearchWindowTest, TheTranslationScopeSearchesTheShownTranslationInItsDirection) {
    // Line n of a translation belongs to line n of the corpus, so these four are 1:1 to 1:4. Only
    // the first and third hold the word, hence the children numbered 1 and 3 under a single surah.
    host.translation = {"In the name of Allah, the Entirely Merciful", "[All] praise is [due] to Allah",
                        "The Entirely Merciful", "Sovereign of the Day of Recompense"};
    window->cmbScope.set_active(1);
    EXPECT_FALSE(window->chkIgnoreLetterForms.get_sensitive());
    EXPECT_EQ(window->txtSearch.get_direction(), Gtk::TEXT_DIR_LTR);
    SearchFor("MERCIFUL");
    EXPECT_EQ(std::string(window->get_title()), "Search - 2 Results in 2 Ayas");
    const std::vector<ResultGroup> shown = window->Results();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].children,
              (std::vector<std::string>{"1- " + host.translation[0], "3- " + host.translation[2]}));
    EXPECT_NE(window->RowMarkup(Gtk::TreeModel::Path("0:1")).find("<span weight=\"bold\">Merciful</span>"),
              std::string::npos);
    EXPECT_EQ(window->TreeView1.get_direction(), Gtk::TEXT_DIR_LTR);
    // A double-click goes to the ayah as from an Arabic hit.
    window->TreeView1.expand_all();
    // The tree has to be expanded first, since a row under a closed parent cannot be selected.
    // Path "0:1" is the second hit, which is ayah 3 and not ayah 2: the row's place and its ayah
    // number differ.
    window->TreeView1.get_selection()->select(Gtk::TreeModel::Path("0:1"));
    window->TreeView1DblClick();
    EXPECT_EQ(host.opened, (std::vector<std::pair<int, int>>{{1, 3}}));

    // A right-to-left translation reads so, and a Persian letter is searched as typed.
    host.translation = {"به نام خداوند بخشنده مهربان"};
    // The new lines and direction are picked up by the next search; no refresh of the scopes is
    // needed for them.
    host.translationRightToLeft = true;
    SearchFor("خداوند بخشنده");
    EXPECT_EQ(std::string(window->get_title()), "Search - 1 Results in 1 Ayas");
    EXPECT_EQ(window->txtSearch.get_text(), "خداوند بخشنده");
    EXPECT_EQ(window->TreeView1.get_direction(), Gtk::TEXT_DIR_RTL);

    window->cmbScope.set_active(0);
    EXPECT_TRUE(window->chkIgnoreLetterForms.get_sensitive());
    EXPECT_EQ(window->txtSearch.get_direction(), Gtk::TEXT_DIR_RTL);
}

// A word typed as it is spelt finds nothing while letter forms count; the
// window says what ignoring them would find, and one click searches so.
TEST_F(SearchWindowTest, ASpeltWordThatFindsNothingOffersTheSearchWithLetterFormsIgnored) {
    const struct {
        std::string typed;
        std::string bare;
    } spellings[] = {{"إبراهيم", "ابراهيم"}, {"الرَّحْمَٰنِ", "الرحمن"}, {"ٱلرَّحۡمَٰنِ", "الرحمن"}};
    for (const auto& c : spellings) {
        SCOPED_TRACE(c.typed);
        const Expected bare = ExpectedFor(host.surahItems, c.bare);
        // The offer's button leaves the box ticked at the end of each pass, so it is cleared
        // before the next spelling is searched.
        window->chkIgnoreLetterForms.set_active(false);
        SearchFor(c.typed);
        EXPECT_EQ(std::string(window->get_title()), "Search - 0 Results in 0 Ayas") << "letter forms count";
        ASSERT_TRUE(window->lblLetterFormsHint.is_visible());
        ASSERT_TRUE(window->btnIgnoreLetterForms.is_visible());
        EXPECT_EQ(std::string(window->lblLetterFormsHint.get_text()),
                  "No ayah has these letters exactly as typed. With letter forms and marks ignored, " +
                      std::to_string(bare.ayahs) + " ayahs have them.");
        // The hint lies over the empty tree, inside it and whole.
        const Gdk::Rectangle tree = window->TreeView1.get_parent()->get_allocation();
        // The button's corner is translated into the coordinates of the tree's parent, so 0 is the
        // left edge there, and corner plus size must stay within the parent's width and height.
        int x = 0;
        int y = 0;
        ASSERT_TRUE(
            window->btnIgnoreLetterForms.translate_coordinates(*window->TreeView1.get_parent(), 0, 0, x, y));
        EXPECT_GE(x, 0);
        EXPECT_LE(x + window->btnIgnoreLetterForms.get_allocated_width(), tree.get_width());
        EXPECT_LE(y + window->btnIgnoreLetterForms.get_allocated_height(), tree.get_height());

        // This one click both ticks the box and searches; the test does not press Search itself.
        // The typed text keeps its marks.
        window->btnIgnoreLetterForms.clicked();
        RunPendingEvents(0);
        EXPECT_TRUE(window->chkIgnoreLetterForms.get_active());
        EXPECT_EQ(window->txtSearch.get_text(), c.typed);
        EXPECT_EQ(TopLevelRows(), static_cast<int>(bare.groups.size()));
        EXPECT_FALSE(window->lblLetterFormsHint.is_visible()) << "the search found them";
    }

    // Nothing to offer: found as typed, found in no form, or a new search after the offer.
    window->chkIgnoreLetterForms.set_active(false);
    for (const std::string query : {"ابراهيم", "قققق", ""}) {
        // The offer is brought up afresh for each query, so that its absence afterwards shows that
        // the second search removed it.
        SearchFor("إبراهيم");
        ASSERT_TRUE(window->lblLetterFormsHint.is_visible());
        SearchFor(query);
        EXPECT_FALSE(window->lblLetterFormsHint.is_visible()) << query;
    }
    SearchFor("إبراهيم");
    window->btnClear.clicked();
    EXPECT_FALSE(window->lblLetterFormsHint.is_visible()) << "Clear takes the offer away";
}

TEST_F(SearchWindowTest, TheLetterFormOfferSpeaksTheInterfaceLanguage) {
    SearchFor("إبراهيم");
    const int ayahs = ExpectedFor(host.surahItems, "ابراهيم").ayahs;
    for (const std::string code : {"ar", "fa", "ur", "fr", "id", "tr"}) {
        SCOPED_TRACE(code);
        auto language = LoadInterfaceLanguage(VELMORA_SHIPPED_LANGUAGE_DIR "/", code);
        ASSERT_TRUE(language) << language.error;
        // The texts must be in the host before ApplyLanguage is called, because the window asks
        // the host for its captions. The direction passed along is the language's own translation
        // of the key "ltr".
        host.texts = language.value->texts;
        window->ApplyLanguage(host.texts.TranslateText("ltr"));
        RunPendingEvents(0);
        const std::string hint = window->lblLetterFormsHint.get_text();
        // The hint already on screen is translated without a new search. Its count must survive in
        // the digits std::to_string writes, in the Arabic, Persian and Urdu texts as well, and the
        // placeholder "%1" must be filled in.
        EXPECT_NE(hint.find(std::to_string(ayahs)), std::string::npos) << hint;
        EXPECT_EQ(hint.find("%1"), std::string::npos) << hint;
        EXPECT_EQ(hint.find("No ayah"), std::string::npos) << hint;
        EXPECT_EQ(std::string(window->btnIgnoreLetterForms.get_label()),
                  host.texts.TranslateText("Search with letter forms and marks ignored"));
        EXPECT_NE(std::string(window->btnIgnoreLetterForms.get_label()),
                  "Search with letter forms and marks ignored");
    }
}

// The scope choice names the translation it searches, and offers the other
// translations of the interface language without changing the shown one.
TEST_F(SearchWindowTest, TheScopeNamesEachTranslationAndSearchesTheOneChosen) {
    host.translationName = "Эльмир Кулиев";
    host.translation = {"Во имя Аллаха, Милостивого, Милосердного!", "Хвала Аллаху, Господу миров,",
                        "Милостивому, Милосердному,"};
    const LineList english = {"In the name of Allah, the Entirely Merciful, the Especially Merciful.",
                              "[All] praise is [due] to Allah, Lord of the worlds -",
                              "The Entirely Merciful, the Especially Merciful,"};
    host.others = {{"Saheeh International", english}, {"Pickthall", {"Pickthall's line"}}};
    window->RefreshScopes();
    // Reads the first column of the box's model, which holds the entries as the user sees them.
    const auto entries = [this] {
        std::vector<std::string> texts;
        Gtk::TreeModel::Children rows = window->cmbScope.get_model()->children();
        for (const Gtk::TreeRow& row : rows) {
            Glib::ustring text;
            row.get_value(0, text);
            texts.push_back(text);
        }
        return texts;
    };
    EXPECT_EQ(entries(),
              (std::vector<std::string>{"Arabic text", "Translation: Эльмир Кулиев",
                                        "Translation: Saheeh International", "Translation: Pickthall"}));

    window->cmbScope.set_active(1);
    SearchFor("Merciful");
    EXPECT_EQ(std::string(window->get_title()), "Search - 0 Results in 0 Ayas") << "the Russian lines";

    // Entry 0 is the Arabic text, 1 the shown translation, and the others follow from 2. Choosing
    // one reads it at once, before any search; the two searches below must then leave the counter
    // at 1.
    window->cmbScope.set_active(2);
    EXPECT_EQ(host.reads, 1) << "read when chosen";
    EXPECT_FALSE(window->chkIgnoreLetterForms.get_sensitive());
    EXPECT_EQ(window->txtSearch.get_direction(), Gtk::TEXT_DIR_LTR);
    SearchFor("Merciful");
    SearchFor("MERCIFUL");
    EXPECT_EQ(std::string(window->get_title()), "Search - 4 Results in 2 Ayas");
    ASSERT_EQ(window->Results().size(), 1u);
    EXPECT_EQ(window->Results()[0].children,
              (std::vector<std::string>{"1- " + english[0], "3- " + english[2]}));
    EXPECT_EQ(host.reads, 1) << "kept for the next search";
    EXPECT_EQ(host.translation.size(), 3u);
    EXPECT_EQ(host.translation[0], "Во имя Аллаха, Милостивого, Милосердного!")
        << "the shown one is untouched";
    EXPECT_EQ(window->Options().scope, SearchScope::Translation);

    // The choice stays while it is offered, in whatever place; when it goes, the shown translation is
    // searched.
    host.others = {{"Pickthall", {"Pickthall's line"}}, {"Saheeh International", english}};
    // Saheeh International moves from entry 2 to entry 3, so the choice has to be kept by name,
    // not by position.
    window->RefreshScopes();
    EXPECT_EQ(window->cmbScope.get_active_text(), "Translation: Saheeh International");
    // The chosen translation now becomes the shown one and leaves the others. The entry's text is
    // the same as before, so the row number below is what shows that the choice fell back to entry
    // 1.
    host.translationName = "Saheeh International";
    host.others = {{"Pickthall", {"Pickthall's line"}}};
    window->RefreshScopes();
    EXPECT_EQ(window->cmbScope.get_active_text(), "Translation: Saheeh International");
    EXPECT_EQ(window->cmbScope.get_active_row_number(), 1);

    // Without a shown translation the entry says only what it is.
    host.translationName.clear();
    window->RefreshScopes();
    EXPECT_EQ(window->cmbScope.get_active_text(), "Translation");

    // A translation that cannot be read is reported, and the results stay.
    host.others = {{"Gone", {}}};
    window->RefreshScopes();
    // Emptied after RefreshScopes, so the box still offers "Gone" while the host can no longer
    // read it.
    host.others.clear();
    const std::string title = window->get_title();
    const int rows = TopLevelRows();
    // The rows of the earlier search must still be there, or the check that they survive the
    // failed read would be empty.
    ASSERT_GT(rows, 0);
    window->cmbScope.set_active(2);
    window->btnSearch.clicked();
    EXPECT_EQ(std::string(window->get_title()), title);
    EXPECT_EQ(TopLevelRows(), rows);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("\"Gone\""), std::string::npos) << errors.back();
}

// A long ayah is cut at the row's end; its row shows the words before the
// first hit and the hit itself, where they can be seen.
TEST_F(SearchWindowTest, ARowTooLongForItsWidthShowsItsFirstHit) {
    std::string early = "The start";
    std::string late;
    // Eighty words before the hit push it far beyond the row's width. The row is expected to drop
    // them and keep the number, an ellipsis and the three words just before the hit.
    for (int i = 0; i < 80; ++i) late += "word" + std::to_string(i) + " ";
    host.translation = {late + "and Allah is Forgiving and Merciful", "Forgiving is said at the start here",
                        early};
    window->cmbScope.set_active(1);
    SearchFor("forgiving");
    window->TreeView1.expand_all();
    // The cell's size is only known once the expanded rows have been laid out.
    RunPendingEvents(50);

    const Gtk::TreeModel::Path longRow("0:0");
    const std::string markup = window->RowMarkup(longRow);
    EXPECT_EQ(markup.rfind("1- … and Allah is <span weight=\"bold\">Forgiving</span>", 0), 0u) << markup;
    // Everything up to the end of the hit lies inside the row as it is drawn.
    Gdk::Rectangle cell;
    window->TreeView1.get_cell_area(longRow, *window->TreeView1.get_column(0), cell);
    int width = 0;
    int height = 0;
    auto layout = window->TreeView1.create_pango_layout("");
    // The 7 is the length of "</span>": the cut falls after the closing tag, so the piece is whole
    // markup that Pango can parse and measure.
    layout->set_markup(markup.substr(0, markup.find("</span>") + 7));
    layout->get_pixel_size(width, height);
    EXPECT_LT(width, cell.get_width());

    // A row that shows whole, and a hit at the start, stay as they are.
    EXPECT_EQ(window->RowMarkup(Gtk::TreeModel::Path("0:1")),
              "2- <span weight=\"bold\">Forgiving</span> is said at the start here");
    // The saved text and the hint keep the whole ayah.
    EXPECT_EQ(window->Results()[0].children[0], "1- " + host.translation[0]);
}

TEST_F(SearchWindowTest, AnEmptyQueryFindsNothing) {
    SearchFor("");
    EXPECT_EQ(window->get_title(), "Search - 0 Results in 0 Ayas");
    EXPECT_EQ(TopLevelRows(), 0);
}

TEST_F(SearchWindowTest, ClearEmptiesTheTreeAndTitlesTheWindowInEnglish) {
    auto persian = LoadInterfaceLanguage(VELMORA_SHIPPED_LANGUAGE_DIR "/", "fa");
    ASSERT_TRUE(persian) << persian.error;
    host.texts = persian.value->texts;
    host.surahItems = persian.value->surahItems;
    window->ApplyLanguage("rtl");
    // The search is made under the Persian interface, so the title afterwards shows that Clear
    // writes the plain English "Search" there too.
    SearchFor(kAllah);
    ASSERT_GT(TopLevelRows(), 0);

    window->btnClear.clicked();
    RunPendingEvents(0);

    EXPECT_EQ(TopLevelRows(), 0);
    EXPECT_EQ(window->get_title(), "Search");
}

TEST_F(SearchWindowTest, ClosingOnlyHidesTheWindowAndKeepsTheResults) {
    SearchFor(kAllah);
    const int rows = TopLevelRows();
    // Asks the window to close as its frame button would, rather than hiding it directly. The
    // object must live on, since it is presented again below.
    window->close();
    RunPendingEvents(50);
    EXPECT_FALSE(window->get_visible());
    window->present();
    RunPendingEvents(50);
    EXPECT_EQ(TopLevelRows(), rows);
}

// --- Opening a hit ---------------------------------------------------------

TEST_F(SearchWindowTest, DoubleClickOnAnAyahOpensItThroughTheMainWindow) {
    const Expected expected = ExpectedFor(host.surahItems, kAllah);
    SearchFor(kAllah);
    Gtk::TreeView& tree = window->TreeView1;
    // The third hit of the second surah with hits, as the tree shows it.
    const Gtk::TreeModel::Path surahPath("1");
    Gtk::TreeModel::Path ayahPath = surahPath;
    // Gives the path "1:2", counted from 0: third child of the second surah with hits.
    ayahPath.push_back(2);
    tree.expand_row(surahPath, false);
    tree.scroll_to_row(ayahPath);
    // The row must be expanded, scrolled into view and laid out before its cell has a place that
    // can be clicked.
    RunPendingEvents(100);

    Gdk::Rectangle cell;
    // The cell area is given in the coordinates of the tree's bin window, so the click is sent to
    // that window and not to the tree's outer one.
    tree.get_cell_area(ayahPath, *tree.get_column(0), cell);
    const Glib::RefPtr<Gdk::Window> bin = tree.get_bin_window();
    const int x = cell.get_x() + cell.get_width() / 2;
    const int y = cell.get_y() + cell.get_height() / 2;
    DoubleClick(bin->gobj(), x, y);
    RunPendingEvents(0);

    // The hits form one flat list in tree order, so the first surah's hits are skipped to reach
    // the second. Were there 2 of them, the row "1:2" would be hit 2 + 2 = 4.
    const std::size_t firstOfSecondSurah = expected.groups[0].children.size();
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0], expected.hits[firstOfSecondSurah + 2]);
}

TEST_F(SearchWindowTest, ASurahNodeOrNoSelectionOpensNothing) {
    SearchFor(kAllah);
    window->TreeView1DblClick();  // nothing selected
    const Gtk::TreeModel::Path surahPath("0");
    window->TreeView1.get_selection()->select(surahPath);
    // Emits the activation signal itself; no mouse events are needed for a surah node.
    window->TreeView1.row_activated(surahPath, *window->TreeView1.get_column(0));
    RunPendingEvents(0);
    EXPECT_TRUE(host.opened.empty());
    // It opens the surah instead, as a tree node does.
    EXPECT_TRUE(window->TreeView1.row_expanded(surahPath));
}

// --- Saving ----------------------------------------------------------------

TEST_F(SearchWindowTest, SavedFileHoldsTabIndentedAyahsWithLfAndNoByteOrderMark) {
    SearchFor(kAllah);
    const Expected expected = ExpectedFor(host.surahItems, kAllah);
    std::string proposed;
    {
        // The block ends the timer as soon as the click is over, so it cannot answer anything in
        // the checks that follow. The click returns only after the dialogs it opened have been
        // answered.
        DialogAnswers answers({SaveAs("results", &proposed)});
        window->btnSave.clicked();
        EXPECT_EQ(answers.answered(), 1u);
        EXPECT_EQ(answers.unexpected, 0);
    }
    // The name says what was searched, and where; the file holds the tree alone.
    EXPECT_EQ(proposed, "Search - " + kAllah + " - Arabic text - " + std::to_string(expected.occurrences) +
                            " Results in " + std::to_string(expected.ayahs) + " Ayas.txt");
    EXPECT_FALSE(Exists("results"));
    const std::string saved = ReadFile("results.txt");
    std::string wanted;
    for (const ResultGroup& group : expected.groups) {
        wanted += group.text + "\n";
        for (const std::string& child : group.children) wanted += "\t" + child + "\n";
    }
    EXPECT_EQ(saved, wanted);
    // Looks at position 0 only: the file must not begin with a UTF-8 byte order mark.
    EXPECT_NE(saved.rfind("\xEF\xBB\xBF", 0), 0u);
    EXPECT_EQ(saved.find('\r'), std::string::npos);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SearchWindowTest, TheQuestionConcernsTheFileActuallyWrittenAndIsAskedOnce) {
    SearchFor(kAllah);
    WriteFile("results.txt", "the old results");
    std::string question;
    {
        // Typed without an extension, yet the question comes up for the existing "results.txt",
        // since that is the file that would be written. After a No its old contents stay.
        DialogAnswers answers({SaveAs("results"), Replace(false, &question)});
        window->btnSave.clicked();
        EXPECT_EQ(answers.answered(), 2u);
        EXPECT_EQ(answers.unexpected, 0);  // no second question from the dialog itself
    }
    EXPECT_EQ(question, "File already exists. Do you want to replace it?");
    EXPECT_EQ(ReadFile("results.txt"), "the old results");

    question.clear();
    {
        DialogAnswers answers({SaveAs("results"), Replace(true, &question)});
        window->btnSave.clicked();
        EXPECT_EQ(answers.answered(), 2u);
        EXPECT_EQ(answers.unexpected, 0);
    }
    EXPECT_EQ(question, "File already exists. Do you want to replace it?");
    EXPECT_EQ(ReadFile("results.txt"), SavedResultsText(window->Results()));

    // Chosen with its ".txt": still one question, ours.
    WriteFile("results.txt", "the old results");
    question.clear();
    {
        // A name that already ends in ".txt" gets no second extension, and SaveAs matches the
        // dialog's path against that full name.
        DialogAnswers answers({SaveAs("results.txt"), Replace(true, &question)});
        window->btnSave.clicked();
        EXPECT_EQ(answers.answered(), 2u);
        EXPECT_EQ(answers.unexpected, 0);
    }
    EXPECT_EQ(question, "File already exists. Do you want to replace it?");
    EXPECT_EQ(ReadFile("results.txt"), SavedResultsText(window->Results()));
}

TEST_F(SearchWindowTest, AFileOfTheChosenNameWithoutTxtIsNeitherAskedAboutNorTouched) {
    SearchFor(kAllah);
    // Only "results" exists, not "results.txt". A question here would appear as an unexpected
    // dialog.
    WriteFile("results", "not results");
    {
        DialogAnswers answers({SaveAs("results")});
        window->btnSave.clicked();
        EXPECT_EQ(answers.answered(), 1u);
        EXPECT_EQ(answers.unexpected, 0);
    }
    EXPECT_EQ(ReadFile("results"), "not results");
    EXPECT_EQ(ReadFile("results.txt"), SavedResultsText(window->Results()));
}

TEST_F(SearchWindowTest, AFailedSaveIsReportedAndChangesNothing) {
    SearchFor(kAllah);
    const std::string title = window->get_title();
    const std::vector<ResultGroup> before = window->Results();
    // A folder of the target name makes the write fail without touching permissions, even when the
    // answer to the question is Yes. The error has to reach the sink once, and the folder must
    // still be a folder.
    ASSERT_EQ(g_mkdir(InFolder("results.txt").c_str(), 0700), 0);  // cannot be replaced by a file
    std::string question;
    {
        DialogAnswers answers({SaveAs("results"), Replace(true, &question)});
        window->btnSave.clicked();
        EXPECT_EQ(answers.unexpected, 0);
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("results.txt"), std::string::npos) << errors[0];
    EXPECT_TRUE(g_file_test(InFolder("results.txt").c_str(), G_FILE_TEST_IS_DIR));
    EXPECT_EQ(window->get_title(), title);
    EXPECT_EQ(window->Results().size(), before.size());
}

TEST_F(SearchWindowTest, CancellingOrAnEmptyTreeWritesNothing) {
    {
        // With no answers given, a dialog that did appear would be cancelled and counted, not left
        // to block the test.
        DialogAnswers answers({});
        window->btnSave.clicked();  // empty tree: no dialog at all
        RunPendingEvents(0);
        EXPECT_EQ(answers.unexpected, 0);
    }
    SearchFor(kAllah);
    std::string proposed;
    {
        DialogAnswers answers({CancelSave(&proposed)});
        window->btnSave.clicked();
        EXPECT_EQ(answers.answered(), 1u);
    }
    EXPECT_FALSE(proposed.empty());
    EXPECT_FALSE(Exists(proposed));
}

// --- Size and language -----------------------------------------------------

Gdk::Rectangle Place(Gtk::Widget& widget) {
    return widget.get_allocation();
}

TEST_F(SearchWindowTest, ResizingKeepsTheDesignedMarginsAndTheButtonsOnTheRight) {
    window->resize(600, 300);
    RunPendingEvents(200);
    // Button widths depend on the font and the captions, so they are measured; only the margins
    // and gaps are fixed numbers.
    const int searchWidth = Place(window->btnSearch).get_width();
    const int clearWidth = Place(window->btnClear).get_width();

    const Gdk::Rectangle tree = Place(*window->TreeView1.get_parent());
    // The 15 is a left margin of 8 and a right margin of 7, which gives 585. The height left for
    // the tree is 300 - 26 - 40 = 234.
    EXPECT_EQ(tree.get_width(), 600 - 15);
    EXPECT_EQ(tree.get_height(), 300 - 26 - 40);
    EXPECT_EQ(Place(window->btnSave).get_y(), tree.get_y() + tree.get_height() + 2);
    EXPECT_EQ(Place(window->btnSave).get_width(), 600 - 15);
    const int optionsWidth =
        Place(window->cmbScope).get_width() + Place(window->chkIgnoreLetterForms).get_width();
    // The edit takes what the others leave. The last 20 is four gaps of 5 between the five widgets
    // of the top row.
    EXPECT_EQ(Place(window->txtSearch).get_width(), 600 - 15 - optionsWidth - searchWidth - clearWidth - 20);
    EXPECT_EQ(Place(window->cmbScope).get_x(), 8 + Place(window->txtSearch).get_width() + 5);
    // Anchored to the right edge: the designed distances from it stay.
    EXPECT_EQ(Place(window->btnSearch).get_x(), 600 - (439 - 294));
    EXPECT_EQ(Place(window->btnClear).get_x(), 600 - (439 - 371));
}

TEST_F(SearchWindowTest, ALanguageSwitchRenamesSurahNodesMirrorsTheTopRowAndBack) {
    SearchFor(kAllah);
    const Expected english = ExpectedFor(host.surahItems, kAllah);
    auto persian = LoadInterfaceLanguage(VELMORA_SHIPPED_LANGUAGE_DIR "/", "fa");
    ASSERT_TRUE(persian) << persian.error;
    host.texts = persian.value->texts;
    host.surahItems = persian.value->surahItems;

    // Everything the host supplies is in place before this call. No new search follows it, so the
    // renamed surah nodes below come from the language switch alone.
    window->ApplyLanguage(host.texts.TranslateText("ltr"));
    RunPendingEvents(100);

    const Expected renamed = ExpectedFor(host.surahItems, kAllah);
    const std::vector<ResultGroup> shown = window->Results();
    ASSERT_EQ(shown.size(), renamed.groups.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, renamed.groups[i].text);
        // The ayahs are compared with the English run: only the surah names may change.
        EXPECT_EQ(shown[i].children, english.groups[i].children);
    }
    EXPECT_NE(shown[0].text, english.groups[0].text);
    // The key is also the menu's caption, with its access key, which a title and a button do not show.
    EXPECT_EQ(window->get_title(), WithoutAccessKeys(host.texts.TranslateText("Search")));
    EXPECT_EQ(window->btnSearch.get_label(), WithoutAccessKeys(host.texts.TranslateText("Search")));
    EXPECT_EQ(window->btnClear.get_label(), host.texts.TranslateText("Clear"));
    EXPECT_EQ(window->btnSave.get_label(), host.texts.TranslateText("Save"));
    EXPECT_NE(window->btnClear.get_label(), "Clear");
    EXPECT_EQ(window->get_direction(), Gtk::TEXT_DIR_RTL);
    EXPECT_EQ(window->btnSave.get_direction(), Gtk::TEXT_DIR_RTL);
    EXPECT_EQ(window->txtSearch.get_direction(), Gtk::TEXT_DIR_RTL);
    EXPECT_EQ(window->TreeView1.get_direction(), Gtk::TEXT_DIR_RTL);
    // Mirrored: Clear, Search, the check box, the scope, then the edit, from the left edge.
    const Gdk::Rectangle clear = Place(window->btnClear);
    const Gdk::Rectangle search = Place(window->btnSearch);
    const Gdk::Rectangle letterForms = Place(window->chkIgnoreLetterForms);
    const Gdk::Rectangle scope = Place(window->cmbScope);
    // The left margin stays 8 and the gaps stay 5; only the order is turned round.
    EXPECT_EQ(clear.get_x(), 8);
    EXPECT_EQ(search.get_x(), 8 + clear.get_width() + 5);
    EXPECT_EQ(letterForms.get_x(), search.get_x() + search.get_width() + 5);
    EXPECT_EQ(scope.get_x(), letterForms.get_x() + letterForms.get_width() + 5);
    EXPECT_EQ(Place(window->txtSearch).get_x(), scope.get_x() + scope.get_width() + 5);
    EXPECT_EQ(window->chkIgnoreLetterForms.get_label(),
              host.texts.TranslateText("Ignore letter forms and marks"));
    EXPECT_EQ(window->cmbScope.get_active_text(), host.texts.TranslateText("Arabic text"));
    EXPECT_NE(window->cmbScope.get_active_text(), "Arabic text");
    EXPECT_EQ(window->chkIgnoreLetterForms.get_direction(), Gtk::TEXT_DIR_RTL);
    // Anchored to the left edge now.
    window->resize(600, 300);
    RunPendingEvents(200);
    EXPECT_EQ(Place(window->btnClear).get_x(), 8);
    const Gdk::Rectangle edit = Place(window->txtSearch);
    // The edit now ends at the right margin of 7, at 593, where Clear ended before.
    EXPECT_EQ(edit.get_x() + edit.get_width(), 600 - 7);

    // A save after the switch still names the search that was made, not the translated title.
    std::string proposed;
    {
        DialogAnswers answers({CancelSave(&proposed)});
        window->btnSave.clicked();
    }
    EXPECT_EQ(proposed, "Search - " + kAllah + " - Arabic text - " + std::to_string(english.occurrences) +
                            " Results in " + std::to_string(english.ayahs) + " Ayas.txt");

    host.texts = InterfaceTexts();
    host.surahItems = SurahItems();
    // The way back is the same order: default texts and surah names first, then the call.
    window->ApplyLanguage("ltr");
    RunPendingEvents(100);
    EXPECT_EQ(window->Results()[0].text, english.groups[0].text);
    EXPECT_EQ(window->get_title(), "Search");
    EXPECT_EQ(window->btnClear.get_label(), "Clear");
    EXPECT_EQ(window->get_direction(), Gtk::TEXT_DIR_LTR);
    EXPECT_EQ(window->btnSave.get_direction(), Gtk::TEXT_DIR_LTR);
    // The edit and the tree follow what is searched, which is still the Arabic text, and not the
    // interface language.
    EXPECT_EQ(window->txtSearch.get_direction(), Gtk::TEXT_DIR_RTL);
    EXPECT_EQ(window->TreeView1.get_direction(), Gtk::TEXT_DIR_RTL);
    EXPECT_EQ(Place(window->txtSearch).get_x(), 8);
    const Gdk::Rectangle editAfter = Place(window->txtSearch);
    EXPECT_EQ(Place(window->cmbScope).get_x(), editAfter.get_x() + editAfter.get_width() + 5);
    // The window grows when the captions would squeeze the edit below its designed width.
    const int clientWidth = Place(*window->get_child()).get_width();
    EXPECT_GE(clientWidth, 600);
    EXPECT_GE(editAfter.get_width(), 279);
    // Measured against the actual client width, which may be more than the 600 asked for. Clear is
    // back at the right margin.
    EXPECT_EQ(Place(window->btnClear).get_x() + Place(window->btnClear).get_width(), clientWidth - 7);
}

TEST_F(SearchWindowTest, PositionsMirrorOnlyForExactlyRtl) {
    // "rt " reads right to left, yet the row keeps its left-to-right order.
    window->ApplyLanguage("rt ");
    RunPendingEvents(100);
    EXPECT_EQ(window->get_direction(), Gtk::TEXT_DIR_RTL);
    // With exactly "rtl" the first place at 8 would be Clear's, as the language switch test shows;
    // here the edit keeps it and Clear stays to the right of Search.
    EXPECT_EQ(Place(window->txtSearch).get_x(), 8);
    EXPECT_GT(Place(window->btnClear).get_x(), Place(window->btnSearch).get_x());
}

}  // namespace
}  // namespace velmora
