// SPDX-License-Identifier: GPL-3.0-or-later
// "Get recitations…" in the real windows under a display: a reciter fetched
// from a loopback server while the main window stays in use, then offered and
// played without a restart.
#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

// Before the window fixture, whose namespace would hide the test framework's from it.

#include "download/recitations_window.h"
#include "download/size_probe.h"
#include "player/reciters.h"
#include "player/translation_chooser.h"
#include "recitation_server.h"
#include "tests/mushaf/window_fixture.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Answer = test::RecitationServer::Answer;
using testing::RunPendingEvents;

// Downloads end on the main loop, so these tests wait by running events, never by sleeping. The
// helpers give a bounded wait, a lookup by folder and optional pictures.
class RecitationsWindowTest : public testing::WindowTest {
protected:
    // Runs the loop until the window's download has ended.
    void WaitForDownload(TfrmRecitations& w) {
        // The deadline turns a download that hangs into a failure instead of a test run that never
        // ends; the steady clock keeps it right if the system time is changed meanwhile.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (w.Downloading() && std::chrono::steady_clock::now() < until) RunPendingEvents(10);
        // Lets work queued by the end of the download run before the caller reads labels and
        // lists.
        RunPendingEvents(50);
        // A fatal assertion in a helper leaves only the helper: the calling test goes on to its
        // own checks after this failure.
        ASSERT_FALSE(w.Downloading()) << "the download did not end";
    }

    // Finds a catalogue row by its folder, not its displayed name. The result is the index
    // SelectEntry takes, or -1 when no entry has that folder, so a caller should check it before
    // selecting.
    static int EntryOf(const TfrmRecitations& w, const std::string& folder) {
        for (std::size_t i = 0; i < w.Entries().entries.size(); ++i)
            if (w.Entries().entries[i].folder == folder) return static_cast<int>(i);
        return -1;
    }

    // A picture of the window for a person to look at, when asked for.
    static void SaveShot(Gtk::Window& w, const std::string& name) {
        const char* dir = g_getenv("VELMORA_SHOT_DIR");
        if (dir == nullptr) return;
        // Gives the window time to be drawn; a picture taken straight after a change could show
        // the old contents.
        RunPendingEvents(200);
        const Glib::RefPtr<Gdk::Window> gdk = w.get_window();
        // Reads the pixels back from the window on the display, so the window must be realized:
        // get_window() gives null before that.
        const Glib::RefPtr<Gdk::Pixbuf> shot =
            Gdk::Pixbuf::create(gdk, 0, 0, gdk->get_width(), gdk->get_height());
        shot->save(std::string(dir) + "/" + name + ".png", "png");
    }
};

TEST_F(RecitationsWindowTest, FromAFreshStartAReciterIsFetchedOfferedAndPlayed) {
    // Starts with no recordings at all, the one case here in which a finished download also
    // becomes the chosen reciter. The next two tests cover the opposite, a choice already made
    // that must be kept.
    test::RecitationServer server(test::ServedTone());
    // Slow answers keep the download going while the main window is used.
    for (int ayah = 1; ayah <= 3; ++ayah)
        server.SetAnswer(RecordingFileName(113, ayah, "mp3"), Answer::Slow, 1, 400);
    // The section name is the folder below Audio and the identity used by EntryOf and the reciter
    // list; Name is another text, kept different here so that a mix-up of the two shows.
    WriteFile("recitations.ini", "[Test reciter]\nName=A test reciter\nStyle=Murattal\nBitrate=32\nAddress=" +
                                     server.BaseAddress() + "\n");
    TfrmMain& w = Start();
    ASSERT_EQ(w.txtReciter.Count(), 0);

    w.GetRecitations1.activate();
    RunPendingEvents();
    TfrmRecitations& d = *w.frmRecitations;
    ASSERT_TRUE(d.get_visible());
    const int entry = EntryOf(d, "Test reciter");
    ASSERT_GE(entry, 0);
    d.SelectEntry(entry);
    d.spnFrom.set_value(112);
    d.spnTo.set_value(113);
    d.btnDownload.clicked();
    // Checked with no events run in between: the click itself must start the download and switch
    // the buttons.
    ASSERT_TRUE(d.Downloading());
    EXPECT_FALSE(d.btnDownload.get_sensitive());
    EXPECT_TRUE(d.btnPause.get_sensitive());

    // The main window answers while the files arrive.
    RunPendingEvents(50);
    // The index counts from 0 and surahs from 1, so index 2 is surah 3.
    Choose(w.txtSurah, 2);
    RunPendingEvents();
    EXPECT_EQ(w.State().CurrentSurah, 3);
    // Without this the check above could pass after the download had ended. The slow answers of
    // 400 ms for three files of surah 113 keep it running.
    EXPECT_TRUE(d.Downloading());
    SaveShot(d, "recitations-downloading");

    WaitForDownload(d);
    // 4 ayahs of surah 112, 5 of surah 113 and 1 file for the basmala make 10.
    EXPECT_EQ(d.lblMessage.get_text(), "Finished: 10 of 10 files") << "surahs 112 and 113 and the basmala";
    // Offered without a restart, and taken up as the reciter.
    ASSERT_EQ(w.txtReciter.Items(), std::vector<std::string>{"Test reciter"});
    // The list was empty before, so there was no choice to keep and the new folder is taken.
    EXPECT_EQ(w.txtReciter.Text(), "Test reciter");
    EXPECT_EQ(w.State().ReciterName, "Test reciter");
    EXPECT_EQ(w.State().AudioFileExt, "mp3");
    SaveShot(d, "recitations-finished");

    // Index 111 is surah 112, one of the two just fetched, so playing needs no file that is
    // absent.
    Choose(w.txtSurah, 111);
    RunPendingEvents();
    w.btnPlay.clicked();
    RunPendingEvents(100);
    EXPECT_TRUE(w.State().IsPlaying);
    EXPECT_EQ(w.State().CurrentSurah, 112);
    EXPECT_TRUE(errors.empty());
}

TEST_F(RecitationsWindowTest, ATypedAddressFetchesASpokenTranslationAndNamesAMissingFile) {
    test::RecitationServer server(test::ServedTone());
    server.SetAnswer("112003.mp3", Answer::NotFound);
    fs::create_directories(InFolder("Audio/Reciter A"));
    // The temporary stream is closed at the end of the statement, so the file is whole on disk
    // before Start() looks for reciters. This one file is enough for the folder to be offered.
    std::ofstream(InFolder("Audio/Reciter A/001001.mp3")) << test::ServedTone();
    TfrmMain& w = Start();
    ASSERT_EQ(w.txtReciter.Text(), "Reciter A");

    w.GetRecitations1.activate();
    RunPendingEvents();
    TfrmRecitations& d = *w.frmRecitations;
    d.txtAddress.set_text(server.BaseAddress());
    // A folder name that would lead out of Audio. The address beside it is a good one, so the
    // refusal below can come from the folder alone.
    d.txtFolder.set_text("../outside");
    d.btnDownload.clicked();
    EXPECT_FALSE(d.Downloading());
    EXPECT_EQ(d.lblMessage.get_text(), "Type a web address and a folder name");

    // The address typed above is still in its field; a refused click must not clear it.
    d.txtFolder.set_text("English translation");
    d.spnFrom.set_value(112);
    d.spnTo.set_value(112);
    d.btnDownload.clicked();
    WaitForDownload(d);
    const std::string message = d.lblMessage.get_text();
    EXPECT_NE(message.find("Not found at the address: 112003.mp3"), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(InFolder("Audio/English translation/112003.mp3")));
    // Ayah 4 comes after the missing ayah 3: a file not found is reported at the end and does not
    // stop the rest.
    EXPECT_TRUE(fs::exists(InFolder("Audio/English translation/112004.mp3")));
    SaveShot(d, "recitations-missing-file");

    // The reciter chosen stays chosen; the new folder is offered in both lists.
    EXPECT_EQ(w.txtReciter.Text(), "Reciter A");
    EXPECT_EQ(w.txtReciter.FindIgnoringCase("English translation") >= 0, true);
    // Item 0 is compared with itself, so its wording is left open. What is checked is that the
    // list has exactly two items and the second is the new folder; Reciter A must not be among
    // them.
    EXPECT_EQ(
        w.frmTranslation->txtTranslation.Items(),
        (std::vector<std::string>{w.frmTranslation->txtTranslation.ItemText(0), "English translation"}));
    EXPECT_EQ(w.frmTranslation->txtTranslation.SelectedIndex(), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(RecitationsWindowTest, AFolderLeftHalfwayThroughSurahOneIsNotOfferedAndTheChoicesStay) {
    test::RecitationServer server(test::ServedTone());
    // The 3000 ms before ayah 5 are the time in which the test sees ayah 4 arrive and cancels.
    server.SetAnswer("001005.mp3", Answer::Slow, 1, 3000);
    for (const std::string folder : {"Reciter A", "Reciter B", "English translation"}) {
        fs::create_directories(InFolder("Audio/" + folder));
        std::ofstream(InFolder("Audio/" + folder + "/001001.mp3")) << test::ServedTone();
    }
    // What a download cut off by a crash leaves.
    fs::create_directories(InFolder("Audio/Crashed"));
    // The folder has the same 001001.mp3 that gets the three others offered. What sets it apart is
    // the part file and the note, which is created empty by opening a stream on it.
    std::ofstream(InFolder("Audio/Crashed/001001.mp3")) << test::ServedTone();
    std::ofstream(InFolder("Audio/Crashed/.001002.mp3.part")) << "half";
    std::ofstream(InFolder("Audio/Crashed/" + std::string(kUnfinishedDownloadNote)));
    TfrmMain& w = Start();
    EXPECT_EQ(w.txtReciter.FindIgnoringCase("Crashed"), -1);
    // The two reciters and the English translation: a translation folder is listed among the
    // reciters too.
    EXPECT_EQ(w.txtReciter.Count(), 3);

    // A reciter other than the first, and a spoken translation.
    Choose(w.txtReciter, w.txtReciter.FindIgnoringCase("Reciter B"));
    w.Soundtranslation1.activate();
    RunPendingEvents();
    Selector& chooser = w.frmTranslation->txtTranslation;
    Choose(chooser, chooser.FindIgnoringCase("English translation"));
    // The choice in the list reaches State() through OK, as the assertion after it requires before
    // the download begins.
    w.frmTranslation->btnOK.clicked();
    ASSERT_EQ(w.State().SoundTranslationName, "English translation");
    // Run after the cancelled download and again after the finished one. It compares both the
    // lists and State(), since a refilled list could show one name while the state held another.
    const auto expectChoicesKept = [&] {
        EXPECT_EQ(w.txtReciter.Text(), "Reciter B");
        EXPECT_EQ(w.State().ReciterName, "Reciter B");
        EXPECT_EQ(chooser.Text(), "English translation");
        EXPECT_EQ(w.State().SoundTranslationName, "English translation");
    };

    w.GetRecitations1.activate();
    RunPendingEvents();
    TfrmRecitations& d = *w.frmRecitations;
    d.txtAddress.set_text(server.BaseAddress());
    d.txtFolder.set_text("Urdu translation");
    d.spnFrom.set_value(1);
    d.spnTo.set_value(1);
    d.btnDownload.clicked();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Watches the disk rather than the window: once ayah 4 is there under its final name, the
    // download stands in the middle of surah 1.
    while (!fs::exists(InFolder("Audio/Urdu translation/001004.mp3")) &&
           std::chrono::steady_clock::now() < until)
        RunPendingEvents(10);
    d.btnCancel.clicked();
    WaitForDownload(d);
    EXPECT_EQ(d.lblMessage.get_text(), "Cancelled");
    // If ayah 5 had arrived before the cancel, the checks below would no longer be about a surah
    // left halfway.
    ASSERT_FALSE(fs::exists(InFolder("Audio/Urdu translation/001005.mp3")));
    // Surah 1 is not whole: offered in neither list.
    EXPECT_EQ(w.txtReciter.FindIgnoringCase("Urdu translation"), -1);
    EXPECT_EQ(chooser.FindIgnoringCase("Urdu translation"), -1);
    expectChoicesKept();

    // Taken up again and gone through: offered in both, the choices untouched.
    server.SetAnswer("001005.mp3", Answer::Serve);
    // The fields and the range are as they were, so the same click takes up the same folder. The
    // total is 7, as surah 1 has 7 ayahs and no further file for the basmala.
    d.btnDownload.clicked();
    WaitForDownload(d);
    EXPECT_EQ(d.lblMessage.get_text(), "Finished: 7 of 7 files");
    // The three folders from the start and the new one.
    EXPECT_EQ(w.txtReciter.Count(), 4);
    EXPECT_GE(w.txtReciter.FindIgnoringCase("Urdu translation"), 0);
    EXPECT_GE(chooser.FindIgnoringCase("Urdu translation"), 0);
    // Finishing one folder must not bring in another that is still unfinished.
    EXPECT_EQ(w.txtReciter.FindIgnoringCase("Crashed"), -1);
    expectChoicesKept();
    SaveShot(d, "recitations-surah-one-fetched");
    // Keeps this window from covering the main one in the next picture.
    d.hide();
    SaveShot(w, "main-after-download");
    EXPECT_TRUE(errors.empty());
}

TEST_F(RecitationsWindowTest, AChosenRowAndTypedFieldsExcludeEachOtherAndTheButtonNamesWhatItFetches) {
    test::RecitationServer server(test::ServedTone());
    WriteFile("recitations.ini", "[Listed]\nName=A listed reciter\nAddress=" + server.BaseAddress() + "\n");
    TfrmMain& w = Start();
    w.GetRecitations1.activate();
    RunPendingEvents();
    TfrmRecitations& d = *w.frmRecitations;
    const int listed = EntryOf(d, "Listed");
    ASSERT_GE(listed, 0);
    // The selection gives an iterator that converts to false when no row is chosen.
    const auto rowChosen = [&] { return static_cast<bool>(d.lstCatalogue.get_selection()->get_selected()); };
    d.SelectEntry(listed);
    // U+2068 and U+2069 isolate the name, so that its own writing direction cannot disturb the
    // words around it.
    EXPECT_EQ(d.btnDownload.get_label(), "Download \u2068A listed reciter\u2069");

    // One action and the whole state expected after it: row, both fields, button text and whether
    // the button can be pressed.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool rowChosen;
        std::string address, folder, button;
        bool offered;
    };
    // The order matters, as a step starts from what the one before left. The second expects the
    // address typed in the first; the last ends with nothing chosen because the third had already
    // cleared the address. An address alone enables the button, though it names no folder yet.
    const Step steps[] = {
        {"typing an address lets go of the row", [&] { d.txtAddress.set_text(server.BaseAddress()); }, false,
         server.BaseAddress(), "", "Download", true},
        {"the typed folder is named", [&] { d.txtFolder.set_text("Typed"); }, false, server.BaseAddress(),
         "Typed", "Download \u2068Typed\u2069", true},
        {"choosing the row clears the fields", [&] { d.SelectEntry(listed); }, true, "", "",
         "Download \u2068A listed reciter\u2069", true},
        {"typing a folder lets go of the row", [&] { d.txtFolder.set_text("Typed"); }, false, "", "Typed",
         "Download \u2068Typed\u2069", true},
        {"nothing chosen, nothing offered", [&] { d.txtFolder.set_text(""); }, false, "", "", "Download",
         false},
    };
    for (const Step& step : steps) {
        // Adds the step's description to a failure, which would otherwise point at the same line
        // for all five.
        SCOPED_TRACE(step.what);
        step.act();
        RunPendingEvents();
        EXPECT_EQ(rowChosen(), step.rowChosen);
        EXPECT_EQ(d.txtAddress.get_text(), step.address);
        EXPECT_EQ(d.txtFolder.get_text(), step.folder);
        EXPECT_EQ(d.btnDownload.get_label(), step.button);
        EXPECT_EQ(d.btnDownload.get_sensitive(), step.offered);
    }

    // Text left in the fields, then the row chosen: the row is fetched.
    d.txtAddress.set_text(server.BaseAddress());
    d.txtFolder.set_text("Typed");
    // Typing had let go of the row, so choosing it again is the latest act and must win over the
    // text.
    d.SelectEntry(listed);
    d.spnFrom.set_value(112);
    d.spnTo.set_value(112);
    d.btnDownload.clicked();
    WaitForDownload(d);
    EXPECT_TRUE(fs::exists(InFolder("Audio/Listed/112001.mp3")));
    // The folder must not even be created for the choice that lost.
    EXPECT_FALSE(fs::exists(InFolder("Audio/Typed")));
    EXPECT_EQ(d.btnDownload.get_label(), "Download \u2068A listed reciter\u2069")
        << "still the choice after the list is refilled";

    // Typed after the row was chosen: the typed folder is fetched, and stays
    // the choice when the list is refilled at the end.
    d.txtAddress.set_text(server.BaseAddress());
    d.txtFolder.set_text("Typed");
    // The range is still 112 to 112 from the download above.
    d.btnDownload.clicked();
    WaitForDownload(d);
    EXPECT_TRUE(fs::exists(InFolder("Audio/Typed/112001.mp3")));
    EXPECT_FALSE(rowChosen());
    EXPECT_EQ(d.btnDownload.get_label(), "Download \u2068Typed\u2069");
    SaveShot(d, "recitations-typed-choice");
    EXPECT_TRUE(errors.empty());
}

TEST_F(RecitationsWindowTest, TheFreeSpaceWhereTheRecordingsGoIsShownBeforeTheAudioFolderExists) {
    // The point of the test: free space cannot be asked of a folder that is not there, so it has
    // to come from one above it.
    ASSERT_FALSE(fs::exists(InFolder("Audio")));
    TfrmMain& w = Start();
    w.GetRecitations1.activate();
    RunPendingEvents();
    const std::string shown = w.frmRecitations->lblFreeSpace.get_text();
    const std::string before = "Free space on the disk of the Audio folder: ";
    // Fatal, because the number is cut out by position below and would be nonsense if the text had
    // another form.
    ASSERT_TRUE(shown.starts_with(before) && shown.ends_with(" MB")) << shown;
    // stod reads the number and stops at the " MB" after it.
    const double megabytes = std::stod(shown.substr(before.size()));
    const std::optional<std::uint64_t> free = FreeSpaceFor(InFolder(""));
    ASSERT_TRUE(free);
    // Other programs write to the same disk meanwhile.
    EXPECT_NEAR(megabytes, static_cast<double>(*free) / (1024.0 * 1024.0), 64.0);
    // Four levels are absent here, so looking just one level up would not be enough.
    EXPECT_EQ(FreeSpaceFor(InFolder("Audio/not/yet/made/")).has_value(), true) << "its disk is its parent's";
    EXPECT_TRUE(errors.empty());
}

// The text of the size column of catalogue row index.
std::string SizeShown(TfrmRecitations& w, int index) {
    // The C interface reads a column by its number, with no need for the window's column record.
    GtkTreeModel* model = w.lstCatalogue.get_model()->gobj();
    GtkTreeIter iter;
    // Differs from the empty text of a row whose size is unknown, so a wrong index cannot pass as
    // such a row.
    if (!gtk_tree_model_iter_nth_child(model, &iter, nullptr, index)) return "<no row>";
    gchar* text = nullptr;
    // Column 3 must hold text. The model hands out a copy that the caller frees, and the -1 ends
    // the argument list.
    gtk_tree_model_get(model, &iter, 3, &text, -1);
    std::string shown = text != nullptr ? text : "";
    g_free(text);
    return shown;
}

TEST_F(RecitationsWindowTest, AChosenEntryOfUnknownSizeIsEstimatedFromItsServerWithoutFetchingIt) {
    test::RecitationServer server(test::ServedTone());
    // Three cases: a size stated in the catalogue, none stated with a server that answers, and
    // none stated with an address where this test runs no server.
    WriteFile("recitations.ini", "[Known]\nSize=1234567890\nAddress=" + server.BaseAddress() +
                                     "\n[Asked]\nAddress=" + server.BaseAddress() +
                                     "\n[Unreachable]\nAddress=http://127.0.0.1:9/nothing/\n");
    TfrmMain& w = Start();
    w.GetRecitations1.activate();
    RunPendingEvents(200);
    TfrmRecitations& d = *w.frmRecitations;
    const int known = EntryOf(d, "Known"), asked = EntryOf(d, "Asked"),
              unreachable = EntryOf(d, "Unreachable");
    ASSERT_TRUE(known >= 0 && asked >= 0 && unreachable >= 0);
    // 1234567890 / (1024 * 1024) is 1177.38, shown with one decimal and without "about", since it
    // is no estimate.
    EXPECT_EQ(SizeShown(d, known), "1177.4 MB") << "as the catalogue says";
    EXPECT_EQ(SizeShown(d, asked), "") << "nothing is asked before a choice";
    EXPECT_EQ(server.TotalRequests(), 0);

    // Three choices with no events run between them. The passing ones must neither hold up nor
    // spoil the answer for the last.
    d.SelectEntry(known);
    d.SelectEntry(unreachable);
    d.SelectEntry(asked);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (SizeShown(d, asked).empty() && std::chrono::steady_clock::now() < until) RunPendingEvents(10);
    char expected[64];
    // The mean size of the sampled files times the 6236 ayahs. As the samples are all the tone,
    // the mean is its size: a tone of 10000 bytes would give 62360000 bytes, "about 59.5 MB".
    std::snprintf(expected, sizeof expected, "about %.1f MB",
                  static_cast<double>(test::ServedTone().size()) * 6236 / (1024.0 * 1024.0));
    EXPECT_EQ(SizeShown(d, asked), expected) << "every file the server has is the tone";
    // One request for each sample ayah. The entry of known size uses the same server, so asking
    // about it as well would raise the count.
    EXPECT_EQ(server.TotalRequests(), static_cast<int>(SizeSampleAyahs().size())) << "a few files, once";
    EXPECT_FALSE(fs::exists(InFolder("Audio/Asked"))) << "nothing fetched";
    EXPECT_EQ(SizeShown(d, unreachable), "") << "a server out of reach tells nothing";
    EXPECT_EQ(SizeShown(d, known), "1177.4 MB");

    // Told once: the list refilled keeps it, and no one is asked again.
    d.SelectEntry(known);
    d.SelectEntry(asked);
    // Builds the rows anew, so an estimate kept only in the old row would be lost here.
    d.FillCatalogue();
    // Time for a repeated question to reach the server and be counted.
    RunPendingEvents(100);
    EXPECT_EQ(SizeShown(d, asked), expected);
    EXPECT_EQ(server.TotalRequests(), static_cast<int>(SizeSampleAyahs().size()));
    SaveShot(d, "recitations-sizes");
    EXPECT_TRUE(errors.empty());
}

TEST_F(RecitationsWindowTest, ARangeBeyondTheFreeSpaceIsRefusedBeforeAnythingIsFetched) {
    test::RecitationServer server(test::ServedTone());
    // Far beyond any disk, even for the ninth of a thousandth of it asked for.
    WriteFile("recitations.ini", "[Huge]\nSize=999999999999999999\nAddress=" + server.BaseAddress() + "\n");
    TfrmMain& w = Start();
    w.GetRecitations1.activate();
    RunPendingEvents();
    TfrmRecitations& d = *w.frmRecitations;
    d.SelectEntry(EntryOf(d, "Huge"));
    // Surahs 112 and 113 have 9 ayahs. Of 10^18 bytes for all 6236, that share is still about 1.4
    // * 10^15.
    d.spnFrom.set_value(112);
    d.spnTo.set_value(113);
    d.btnDownload.clicked();
    WaitForDownload(d);
    const std::string message = d.lblMessage.get_text();
    // Two fragments are looked for, so the text between them stays free to change.
    EXPECT_NE(message.find("The disk is full; "), std::string::npos) << message;
    EXPECT_NE(message.find("Huge was not saved"), std::string::npos) << message;
    // The refusal has to rest on the catalogue's Size, as no file was asked for that could have
    // told it.
    EXPECT_EQ(server.TotalRequests(), 0);
    EXPECT_FALSE(fs::exists(InFolder("Audio/Huge/112001.mp3")));
    // A refusal ends like any other download: the person can choose a smaller range and try again.
    EXPECT_TRUE(d.btnDownload.get_sensitive());
    SaveShot(d, "recitations-disk-full");
    EXPECT_TRUE(errors.empty());
}

// What a download cut off by a crash left goes when the window opens, but not
// while a download runs: the person may open it then to watch.
TEST_F(RecitationsWindowTest, PartsLeftByACrashGoWhenTheWindowOpensWhileNothingDownloads) {
    test::RecitationServer server(test::ServedTone());
    // Keeps the download running for as long as the test needs, with no guess at timing. Without
    // the Release below it would not end.
    server.SetAnswer("114001.mp3", Answer::Hold);
    WriteFile("recitations.ini", "[Test reciter]\nAddress=" + server.BaseAddress() + "\n");
    for (const std::string folder : {"Reciter A", "Reciter B"}) {
        fs::create_directories(InFolder("Audio/" + folder));
        std::ofstream(InFolder("Audio/" + folder + "/001001.mp3")) << test::ServedTone();
        std::ofstream(InFolder("Audio/" + folder + "/.001002.mp3.part")) << "half";
    }
    // Begins like a part file but has a further ending: the clearing must match the whole name,
    // not its beginning.
    std::ofstream(InFolder("Audio/Reciter A/.001003.mp3.part.mine")) << "a person's own";
    TfrmMain& w = Start();
    // Hidden first, so that activating the menu item opens the window anew, which is what sets off
    // the clearing.
    const auto open = [&] {
        w.frmRecitations->hide();
        w.GetRecitations1.activate();
        RunPendingEvents();
    };
    open();
    TfrmRecitations& d = *w.frmRecitations;
    EXPECT_FALSE(fs::exists(InFolder("Audio/Reciter A/.001002.mp3.part")));
    EXPECT_FALSE(fs::exists(InFolder("Audio/Reciter B/.001002.mp3.part")));
    EXPECT_TRUE(fs::exists(InFolder("Audio/Reciter A/001001.mp3")));
    EXPECT_TRUE(fs::exists(InFolder("Audio/Reciter A/.001003.mp3.part.mine")));

    d.SelectEntry(EntryOf(d, "Test reciter"));
    d.spnFrom.set_value(114);
    d.spnTo.set_value(114);
    d.btnDownload.clicked();
    ASSERT_TRUE(d.Downloading());
    // Put into a folder the download does not touch. It must survive because something is
    // downloading, not because its own folder is in use.
    std::ofstream(InFolder("Audio/Reciter B/.002001.mp3.part")) << "half";
    open();
    EXPECT_TRUE(fs::exists(InFolder("Audio/Reciter B/.002001.mp3.part")));
    EXPECT_TRUE(d.Downloading());

    server.Release("114001.mp3");
    WaitForDownload(d);
    // 6 ayahs of surah 114 and 1 file for the basmala make 7.
    EXPECT_EQ(d.lblMessage.get_text(), "Finished: 7 of 7 files") << "surah 114 and the basmala";
    open();
    // The same file goes once nothing downloads, which shows that the running download was what
    // spared it before.
    EXPECT_FALSE(fs::exists(InFolder("Audio/Reciter B/.002001.mp3.part")));
    EXPECT_TRUE(errors.empty());
}

TEST_F(RecitationsWindowTest, TheShippedCatalogueIsListedInTheInterfaceLanguage) {
    // Comes before Start(), so that the window is built with the shipped texts and catalogue.
    UseShippedTexts();
    TfrmMain& w = Start();
    testing::LanguageItem(w, "ar").activate();
    RunPendingEvents();
    w.GetRecitations1.activate();
    RunPendingEvents();
    TfrmRecitations& d = *w.frmRecitations;
    // Nothing is fetched by opening it: every entry is listed, none present.
    EXPECT_TRUE(d.Entries().problems.empty());
    ASSERT_GE(d.Entries().entries.size(), 4u);
    bool spokenTranslation = false;
    for (const CatalogueEntry& entry : d.Entries().entries) {
        // Collects over the whole list: one translation folder among the entries is enough.
        EXPECT_TRUE(entry.address.starts_with("https://")) << entry.folder;
        spokenTranslation |= IsTranslationFolder(entry.folder);
    }
    EXPECT_TRUE(spokenTranslation);
    EXPECT_EQ(d.get_title(), "جلب التلاوات…");
    // Opening chooses a row by itself, and the button text below shows that it is the first.
    ASSERT_TRUE(d.lstCatalogue.get_selection()->get_selected());
    // U+200F comes first so that the label is laid out from right to left, whatever the script of
    // the reciter's name.
    EXPECT_EQ(d.btnDownload.get_label(), "\u200Fتحميل \u2068" + d.Entries().entries[0].name + "\u2069")
        << "it names what it fetches, set apart from the right-to-left text";
    EXPECT_EQ(d.get_direction(), Gtk::TEXT_DIR_RTL);
    // A web address reads from left to right even in a mirrored window.
    EXPECT_EQ(d.txtAddress.get_direction(), Gtk::TEXT_DIR_LTR);
    SaveShot(d, "recitations-arabic");
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace velmora
