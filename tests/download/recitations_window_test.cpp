// SPDX-License-Identifier: GPL-3.0-or-later
// "Get recitations…" in the real windows under a display: a reciter fetched
// from a loopback server while the main window stays in use, then offered and
// played without a restart.
#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

// Before the window fixture, whose namespace would hide the test framework's from it.

#include "download/recitations_window.h"
#include "player/reciters.h"
#include "player/translation_chooser.h"
#include "recitation_server.h"
#include "tests/mushaf/window_fixture.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Answer = test::RecitationServer::Answer;
using testing::RunPendingEvents;

class RecitationsWindowTest : public testing::WindowTest {
protected:
    // Runs the loop until the window's download has ended.
    void WaitForDownload(TfrmRecitations& w) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (w.Downloading() && std::chrono::steady_clock::now() < until) RunPendingEvents(10);
        RunPendingEvents(50);
        ASSERT_FALSE(w.Downloading()) << "the download did not end";
    }

    static int EntryOf(const TfrmRecitations& w, const std::string& folder) {
        for (std::size_t i = 0; i < w.Entries().entries.size(); ++i)
            if (w.Entries().entries[i].folder == folder) return static_cast<int>(i);
        return -1;
    }

    // A picture of the window for a person to look at, when asked for.
    static void SaveShot(Gtk::Window& w, const std::string& name) {
        const char* dir = g_getenv("VELMORA_SHOT_DIR");
        if (dir == nullptr) return;
        RunPendingEvents(200);
        const Glib::RefPtr<Gdk::Window> gdk = w.get_window();
        const Glib::RefPtr<Gdk::Pixbuf> shot =
            Gdk::Pixbuf::create(gdk, 0, 0, gdk->get_width(), gdk->get_height());
        shot->save(std::string(dir) + "/" + name + ".png", "png");
    }
};

TEST_F(RecitationsWindowTest, FromAFreshStartAReciterIsFetchedOfferedAndPlayed) {
    test::RecitationServer server(test::ServedTone());
    // Slow answers keep the download going while the main window is used.
    for (int ayah = 1; ayah <= 3; ++ayah)
        server.SetAnswer(RecordingFileName(113, ayah, "mp3"), Answer::Slow, 1, 400);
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
    ASSERT_TRUE(d.Downloading());
    EXPECT_FALSE(d.btnDownload.get_sensitive());
    EXPECT_TRUE(d.btnPause.get_sensitive());

    // The main window answers while the files arrive.
    RunPendingEvents(50);
    Choose(w.txtSurah, 2);
    RunPendingEvents();
    EXPECT_EQ(w.State().CurrentSurah, 3);
    EXPECT_TRUE(d.Downloading());
    SaveShot(d, "recitations-downloading");

    WaitForDownload(d);
    EXPECT_EQ(d.lblMessage.get_text(), "Finished: 9 of 9 files");
    // Offered without a restart, and taken up as the reciter.
    ASSERT_EQ(w.txtReciter.Items(), std::vector<std::string>{"Test reciter"});
    EXPECT_EQ(w.txtReciter.Text(), "Test reciter");
    EXPECT_EQ(w.State().ReciterName, "Test reciter");
    EXPECT_EQ(w.State().AudioFileExt, "mp3");
    SaveShot(d, "recitations-finished");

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
    std::ofstream(InFolder("Audio/Reciter A/001001.mp3")) << test::ServedTone();
    TfrmMain& w = Start();
    ASSERT_EQ(w.txtReciter.Text(), "Reciter A");

    w.GetRecitations1.activate();
    RunPendingEvents();
    TfrmRecitations& d = *w.frmRecitations;
    d.txtAddress.set_text(server.BaseAddress());
    d.txtFolder.set_text("../outside");
    d.btnDownload.clicked();
    EXPECT_FALSE(d.Downloading());
    EXPECT_EQ(d.lblMessage.get_text(), "Type a web address and a folder name");

    d.txtFolder.set_text("English translation");
    d.spnFrom.set_value(112);
    d.spnTo.set_value(112);
    d.btnDownload.clicked();
    WaitForDownload(d);
    const std::string message = d.lblMessage.get_text();
    EXPECT_NE(message.find("Not found at the address: 112003.mp3"), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(InFolder("Audio/English translation/112003.mp3")));
    EXPECT_TRUE(fs::exists(InFolder("Audio/English translation/112004.mp3")));
    SaveShot(d, "recitations-missing-file");

    // The reciter chosen stays chosen; the new folder is offered in both lists.
    EXPECT_EQ(w.txtReciter.Text(), "Reciter A");
    EXPECT_EQ(w.txtReciter.FindIgnoringCase("English translation") >= 0, true);
    EXPECT_EQ(
        w.frmTranslation->txtTranslation.Items(),
        (std::vector<std::string>{w.frmTranslation->txtTranslation.ItemText(0), "English translation"}));
    EXPECT_EQ(w.frmTranslation->txtTranslation.SelectedIndex(), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(RecitationsWindowTest, AFolderLeftHalfwayThroughSurahOneIsNotOfferedAndTheChoicesStay) {
    test::RecitationServer server(test::ServedTone());
    server.SetAnswer("001005.mp3", Answer::Slow, 1, 3000);
    for (const std::string folder : {"Reciter A", "Reciter B", "English translation"}) {
        fs::create_directories(InFolder("Audio/" + folder));
        std::ofstream(InFolder("Audio/" + folder + "/001001.mp3")) << test::ServedTone();
    }
    // What a download cut off by a crash leaves.
    fs::create_directories(InFolder("Audio/Crashed"));
    std::ofstream(InFolder("Audio/Crashed/001001.mp3")) << test::ServedTone();
    std::ofstream(InFolder("Audio/Crashed/.001002.mp3.part")) << "half";
    std::ofstream(InFolder("Audio/Crashed/" + std::string(kUnfinishedDownloadNote)));
    TfrmMain& w = Start();
    EXPECT_EQ(w.txtReciter.FindIgnoringCase("Crashed"), -1);
    EXPECT_EQ(w.txtReciter.Count(), 3);

    // A reciter other than the first, and a spoken translation.
    Choose(w.txtReciter, w.txtReciter.FindIgnoringCase("Reciter B"));
    w.Soundtranslation1.activate();
    RunPendingEvents();
    Selector& chooser = w.frmTranslation->txtTranslation;
    Choose(chooser, chooser.FindIgnoringCase("English translation"));
    w.frmTranslation->btnOK.clicked();
    ASSERT_EQ(w.State().SoundTranslationName, "English translation");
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
    while (!fs::exists(InFolder("Audio/Urdu translation/001004.mp3")) &&
           std::chrono::steady_clock::now() < until)
        RunPendingEvents(10);
    d.btnCancel.clicked();
    WaitForDownload(d);
    EXPECT_EQ(d.lblMessage.get_text(), "Cancelled");
    ASSERT_FALSE(fs::exists(InFolder("Audio/Urdu translation/001005.mp3")));
    // Surah 1 is not whole: offered in neither list.
    EXPECT_EQ(w.txtReciter.FindIgnoringCase("Urdu translation"), -1);
    EXPECT_EQ(chooser.FindIgnoringCase("Urdu translation"), -1);
    expectChoicesKept();

    // Taken up again and gone through: offered in both, the choices untouched.
    server.SetAnswer("001005.mp3", Answer::Serve);
    d.btnDownload.clicked();
    WaitForDownload(d);
    EXPECT_EQ(d.lblMessage.get_text(), "Finished: 7 of 7 files");
    EXPECT_EQ(w.txtReciter.Count(), 4);
    EXPECT_GE(w.txtReciter.FindIgnoringCase("Urdu translation"), 0);
    EXPECT_GE(chooser.FindIgnoringCase("Urdu translation"), 0);
    EXPECT_EQ(w.txtReciter.FindIgnoringCase("Crashed"), -1);
    expectChoicesKept();
    SaveShot(d, "recitations-surah-one-fetched");
    d.hide();
    SaveShot(w, "main-after-download");
    EXPECT_TRUE(errors.empty());
}

// What a download cut off by a crash left goes when the window opens, but not
// while a download runs: the person may open it then to watch.
TEST_F(RecitationsWindowTest, PartsLeftByACrashGoWhenTheWindowOpensWhileNothingDownloads) {
    test::RecitationServer server(test::ServedTone());
    server.SetAnswer("114001.mp3", Answer::Hold);
    WriteFile("recitations.ini", "[Test reciter]\nAddress=" + server.BaseAddress() + "\n");
    for (const std::string folder : {"Reciter A", "Reciter B"}) {
        fs::create_directories(InFolder("Audio/" + folder));
        std::ofstream(InFolder("Audio/" + folder + "/001001.mp3")) << test::ServedTone();
        std::ofstream(InFolder("Audio/" + folder + "/.001002.mp3.part")) << "half";
    }
    std::ofstream(InFolder("Audio/Reciter A/.001003.mp3.part.mine")) << "a person's own";
    TfrmMain& w = Start();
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
    std::ofstream(InFolder("Audio/Reciter B/.002001.mp3.part")) << "half";
    open();
    EXPECT_TRUE(fs::exists(InFolder("Audio/Reciter B/.002001.mp3.part")));
    EXPECT_TRUE(d.Downloading());

    server.Release("114001.mp3");
    WaitForDownload(d);
    EXPECT_EQ(d.lblMessage.get_text(), "Finished: 6 of 6 files");
    open();
    EXPECT_FALSE(fs::exists(InFolder("Audio/Reciter B/.002001.mp3.part")));
    EXPECT_TRUE(errors.empty());
}

TEST_F(RecitationsWindowTest, TheShippedCatalogueIsListedInTheInterfaceLanguage) {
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
        EXPECT_TRUE(entry.address.starts_with("https://")) << entry.folder;
        spokenTranslation |= IsTranslationFolder(entry.folder);
    }
    EXPECT_TRUE(spokenTranslation);
    EXPECT_EQ(d.get_title(), "جلب التلاوات…");
    EXPECT_EQ(d.btnDownload.get_label(), "تحميل");
    EXPECT_EQ(d.get_direction(), Gtk::TEXT_DIR_RTL);
    EXPECT_EQ(d.txtAddress.get_direction(), Gtk::TEXT_DIR_LTR);
    SaveShot(d, "recitations-arabic");
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace velmora
