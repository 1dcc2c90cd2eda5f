// SPDX-License-Identifier: GPL-3.0-or-later
// What the person keeps, in the real main window: Ctrl+D and its question,
// a note, the signs on the page, the bookmarks window, the positions, and
// all of it again after a restart.
#include <gtest/gtest.h>

#include "bookmarks/bookmarks_window.h"
#include "bookmarks/note_dialog.h"
#include "corpus/ayah_tables.h"
#include "mushaf/page_mark.h"
#include "search/search_window.h"
#include "tests/mushaf/window_fixture.h"

namespace velmora::testing {
namespace {

void Mark(TfrmMain& w, int ayahIndex) {
    const size_t line = static_cast<size_t>(ayahIndex - 1);
    w.ColorAyah(LineNumber(w.Tables().TXTSORANO[line]), LineNumber(w.Tables().TXTAYANO[line]), 0, false,
                true);
    RunPendingEvents(10);
}

// An ayah may cover several lines of its page, and its sign is expected at the first. The result
// is used unchecked, so the ayah must be one that LinesToMark can place.
int FirstLineOf(TfrmMain& w, int ayahIndex) {
    return LinesToMark(w.Tables(), ayahIndex, false)->firstLine;
}

// Red, green and blue of a pixel of the painted page, in the page's units.
std::array<int, 3> PixelAt(const Cairo::RefPtr<Cairo::ImageSurface>& surface, double x, double y) {
    // Each pixel takes four bytes, which lie in memory as blue, green, red and an unused or alpha
    // byte on a little-endian machine; the return turns them round. Fractions of a coordinate are
    // cut off.
    const unsigned char* p =
        surface->get_data() + static_cast<int>(y) * surface->get_stride() + static_cast<int>(x) * 4;
    return {p[2], p[1], p[0]};
}

// Looks at one point only, halfway across the sign's box and a third of the way down. With shown
// false it therefore proves that the sign's colour is missing there, not that the whole box is
// empty.
void ExpectSignPainted(TfrmMain& w, int line, SignKind kind, bool shown) {
    const SignBox box = SignPlace({line, kind}, kNaturalRows);
    const auto painted = PaintedPage(w);
    const std::array<int, 3> middle = PixelAt(painted, box.x + box.width / 2, box.y + box.height / 3);
    // The signs are red and green; the page around them is cream.
    const bool red = middle[0] > 150 && middle[1] < 80 && middle[2] < 80;
    // Cream has a strong red part, so it fails the limit of 60 here, and its strong green and blue
    // parts fail the limits of 80 for red.
    const bool green = middle[1] > 100 && middle[0] < 60 && middle[2] < 110;
    EXPECT_EQ(kind == SignKind::Bookmark ? red : green, shown)
        << "line " << line << ": " << middle[0] << "," << middle[1] << "," << middle[2];
}

using KeptThings = WindowTest;

// The first run makes the bookmark and checks it in the store, in the list of signs and in the
// painted pixels. The second run has only what was kept on disk, and returns to the ayah through
// the bookmarks window.
TEST_F(KeptThings, ControlDBookmarksTheAyahWhichARestartKeepsAndTheListGoesBackTo) {
    constexpr int kThrone = 262;  // 2:255
    {
        // The block ends the use of this window at Finish, so that nothing below reaches for it
        // after the restart.
        TfrmMain& w = Start();
        Mark(w, kThrone);
        EXPECT_TRUE(w.PageSigns().empty());
        ExpectSignPainted(w, FirstLineOf(w, kThrone), SignKind::Bookmark, false);
        PressKey(w, GDK_KEY_d, GDK_CONTROL_MASK);
        const std::optional<Bookmark> made = w.Store().BookmarkAt(kThrone);
        ASSERT_TRUE(made);
        EXPECT_FALSE(made->created.empty());
        EXPECT_EQ(w.PageSigns(), (std::vector<AyahSign>{{FirstLineOf(w, kThrone), SignKind::Bookmark}}));
        ExpectSignPainted(w, FirstLineOf(w, kThrone), SignKind::Bookmark, true);
        // No question for a new bookmark.
        EXPECT_FALSE(w.RemoveBookmarkQuestion && w.RemoveBookmarkQuestion->get_visible());
        Finish();
    }
    TfrmMain& w = Start();
    // Moving to ayah 1 first shows a page without the bookmark, so the checks after the row is
    // activated can only pass if the list really changed the page.
    Mark(w, 1);
    EXPECT_TRUE(w.PageSigns().empty());
    w.ShowBookmarks1Click();
    RunPendingEvents();
    TfrmBookmarks& list = *w.frmBookmarks;
    ASSERT_EQ(list.ShownAyahs(), std::vector<int>{kThrone});
    const Gtk::TreeModel::Path row("0");
    // Emits the signal a double-click on the row would, without needing pointer events.
    list.lstKept.row_activated(row, *list.lstKept.get_column(0));
    RunPendingEvents();
    EXPECT_EQ(w.State().CurrentSurah, 2);
    EXPECT_EQ(w.State().CurrentAyah, 255);
    EXPECT_EQ(w.State().CurrentAyahIndex, kThrone);
    EXPECT_EQ(w.PageSigns(), (std::vector<AyahSign>{{FirstLineOf(w, kThrone), SignKind::Bookmark}}));
    EXPECT_TRUE(errors.empty());
}

// The question is answered twice, first with Cancel and then with OK. The store, the signs and the
// painted page must change only after the second answer.
TEST_F(KeptThings, ASecondControlDOffersToRemoveTheBookmarkAndOnlyRemoveDoesIt) {
    TfrmMain& w = Start();
    const int ayah = w.State().CurrentAyahIndex;
    PressKey(w, GDK_KEY_d, GDK_CONTROL_MASK);
    ASSERT_TRUE(w.Store().BookmarkAt(ayah));
    PressKey(w, GDK_KEY_d, GDK_CONTROL_MASK);
    ASSERT_TRUE(w.RemoveBookmarkQuestion);
    EXPECT_TRUE(w.RemoveBookmarkQuestion->get_visible());
    EXPECT_NE(w.RemoveBookmarkQuestion->property_text().get_value().raw().find(w.AyahReference(ayah)),
              std::string::npos);
    // Sends the answer as a signal, as pressing the button would. The dialog is only hidden
    // afterwards, so the same object is asked again below.
    w.RemoveBookmarkQuestion->response(Gtk::RESPONSE_CANCEL);
    RunPendingEvents(10);
    EXPECT_FALSE(w.RemoveBookmarkQuestion->get_visible());
    EXPECT_TRUE(w.Store().BookmarkAt(ayah));
    EXPECT_FALSE(w.PageSigns().empty());

    // With Shift held the key arrives as a capital D, a different key value, and the shortcut must
    // accept it too.
    PressKey(w, GDK_KEY_D, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    ASSERT_TRUE(w.RemoveBookmarkQuestion->get_visible());
    w.RemoveBookmarkQuestion->response(Gtk::RESPONSE_OK);
    RunPendingEvents(10);
    EXPECT_FALSE(w.Store().BookmarkAt(ayah));
    EXPECT_TRUE(w.PageSigns().empty());
    ExpectSignPainted(w, FirstLineOf(w, ayah), SignKind::Bookmark, false);
    EXPECT_TRUE(errors.empty());
}

// The text mixes Arabic with its marks, a line break and left-to-right words, and must come back
// from the store and from both edit boxes exactly as written.
TEST_F(KeptThings, ANoteInAnyDirectionSurvivesARestartWithItsSignAndItsRow) {
    const std::string text = "ﵟٱللَّهُ لَآ إِلَٰهَ إِلَّا هُوَﵞ\nA line left to right, then مختلط mixed.";
    int ayah = 0;
    {
        TfrmMain& w = Start();
        ayah = w.State().CurrentAyahIndex;
        PressKey(w, GDK_KEY_n, GDK_CONTROL_MASK);
        ASSERT_TRUE(w.frmNote);
        EXPECT_TRUE(w.frmNote->get_visible());
        w.frmNote->txtNote.get_buffer()->set_text(text);
        w.frmNote->response(Gtk::RESPONSE_OK);
        RunPendingEvents(10);
        EXPECT_EQ(w.PageSigns(), (std::vector<AyahSign>{{FirstLineOf(w, ayah), SignKind::Note}}));
        Finish();
    }
    TfrmMain& w = Start();
    // The restart must return to the same ayah, or the signs checked below would belong to another
    // page.
    ASSERT_EQ(w.State().CurrentAyahIndex, ayah);
    ASSERT_TRUE(w.Store().NoteAt(ayah));
    EXPECT_EQ(w.Store().NoteAt(ayah)->text, text);
    EXPECT_EQ(w.PageSigns(), (std::vector<AyahSign>{{FirstLineOf(w, ayah), SignKind::Note}}));
    ExpectSignPainted(w, FirstLineOf(w, ayah), SignKind::Note, true);
    // Opened again, the note shows its text; cancelled, it stays as it was.
    w.Note1Click();
    EXPECT_EQ(w.frmNote->Text(), text);
    w.frmNote->txtNote.get_buffer()->set_text("changed");
    w.frmNote->response(Gtk::RESPONSE_CANCEL);
    EXPECT_EQ(w.Store().NoteAt(ayah)->text, text);
    w.ShowBookmarks1Click();
    RunPendingEvents();
    EXPECT_EQ(w.frmBookmarks->ShownAyahs(), std::vector<int>{ayah});
    // The row is selected without a click, which is why txtNote already holds the note.
    EXPECT_EQ(w.frmBookmarks->SelectedAyah(), ayah);
    EXPECT_EQ(w.frmBookmarks->txtNote.get_buffer()->get_text().raw(), text);
    EXPECT_TRUE(errors.empty());
}

TEST_F(KeptThings, TheBookmarksWindowSortsFiltersAndEditsWhatItLists) {
    TfrmMain& w = Start();
    UserStore& store = w.Store();
    // The store's setters return something that tests false on success, so a failed write stops
    // the test here.
    ASSERT_FALSE(store.SetBookmark(300, "late", {"teacher"}, "2026-12-05T10:00:00Z"));
    ASSERT_FALSE(store.SetBookmark(20, "early", {"daily", "teacher"}, "2026-12-01T10:00:00Z"));
    ASSERT_FALSE(store.SetNote(100, "a note alone"));
    w.ShowBookmarks1Click();
    RunPendingEvents();
    TfrmBookmarks& list = *w.frmBookmarks;
    EXPECT_EQ(list.ShownAyahs(), (std::vector<int>{20, 100, 300}));
    list.cmbSort.set_active(1);  // by date, newest first: the note was written today
    EXPECT_EQ(list.ShownAyahs(), (std::vector<int>{100, 300, 20}));
    // Ayah 300 has another tag and the note on 100 has none, so only 20 is left.
    list.cmbTag.set_active_text("daily");
    EXPECT_EQ(list.ShownAyahs(), (std::vector<int>{20}));
    // Entry 0 of each choice brings back all tags and Mushaf order. Ayah 300 lacks the tag daily,
    // so the filter must go before that row can be selected.
    list.cmbTag.set_active(0);
    list.cmbSort.set_active(0);

    list.Select(300);
    list.txtName.set_text("renamed");
    list.txtTags.set_text(" teacher ,review,, review");
    list.btnSaveClick();
    const std::optional<Bookmark> saved = store.BookmarkAt(300);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name, "renamed");
    // The typed text loses its spaces, its empty piece and the second review, and the store gives
    // the tags back sorted. Editing must also leave the creation date alone.
    EXPECT_EQ(saved->tags, (std::vector<std::string>{"review", "teacher"}));
    EXPECT_EQ(saved->created, "2026-12-05T10:00:00Z");
    // A note alone given no name and no tag stays a note alone.
    list.Select(100);
    list.txtNote.get_buffer()->set_text("rewritten");
    list.btnSaveClick();
    EXPECT_FALSE(store.BookmarkAt(100));
    EXPECT_EQ(store.NoteAt(100)->text, "rewritten");

    list.Select(20);
    list.btnRemoveClick();
    // Ayah 20 had a bookmark and no note, so removing the bookmark leaves nothing to list.
    EXPECT_EQ(list.ShownAyahs(), (std::vector<int>{100, 300}));
    EXPECT_TRUE(errors.empty());
}

// Each position remembers its own ayah. Memorising starts at 1000 and moves to 2000, Reading is
// found again at 1000 and moves to 1010, and the restart keeps both along with which one is in
// use.
TEST_F(KeptThings, ThePositionInUseFollowsTheMarkAndSwitchingGoesToTheOther) {
    {
        TfrmMain& w = Start();
        Mark(w, 1000);
        PressKey(w, GDK_KEY_p, GDK_CONTROL_MASK);  // Memorising, never used: it starts here
        EXPECT_EQ(w.State().CurrentAyahIndex, 1000);
        Mark(w, 2000);
        PressKey(w, GDK_KEY_p, GDK_CONTROL_MASK);  // back to Reading
        EXPECT_EQ(w.State().CurrentAyahIndex, 1000);
        Mark(w, 1010);
        Finish();
    }
    TfrmMain& w = Start();
    EXPECT_EQ(w.Store().Positions(),
              (std::vector<Position>{{"Reading", 1010, true}, {"Memorising", 2000, false}}));
    w.SwitchPosition1Click();
    RunPendingEvents(10);
    EXPECT_EQ(w.State().CurrentAyahIndex, 2000);
    EXPECT_TRUE(errors.empty());
}

TEST_F(KeptThings, TheSearchWindowFindsNotesAsItsThirdScopeAndRemembersIt) {
    {
        TfrmMain& w = Start();
        // The notes are written before the search window opens, because the scope choice offers
        // its notes entry only while there are notes.
        ASSERT_FALSE(w.Store().SetNote(262, "Read this one every night\nbefore sleeping"));
        ASSERT_FALSE(w.Store().SetNote(5000, "مراجعة مع الشيخ، every NIGHT"));
        ASSERT_FALSE(w.Store().SetNote(6000, "nothing to find here"));
        Mark(w, 1);
        w.Search1Click();
        RunPendingEvents();
        TfrmSearch& search = *w.frmSearch;
        // The notes entry is the last one, after however many translations are offered, so its
        // place is counted from the end.
        const int notesEntry = static_cast<int>(search.cmbScope.get_model()->children().size()) - 1;
        search.cmbScope.set_active(notesEntry);
        EXPECT_EQ(search.cmbScope.get_active_text(), "Notes");
        EXPECT_EQ(search.Options().scope, SearchScope::Notes);
        // Case does not count, and a note's lines are searched as one.
        search.txtSearch.set_text("night before");
        search.btnSearch.clicked();
        RunPendingEvents();
        std::vector<ResultGroup> shown = search.Results();
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_EQ(shown[0].children.size(), 1u);
        // The row starts with the ayah's number in its surah, 255, not its index 262, and the line
        // break between night and before reads as a space.
        EXPECT_EQ(shown[0].children[0], "255- Read this one every night before sleeping");
        search.txtSearch.set_text("night");
        search.btnSearch.clicked();
        RunPendingEvents();
        shown = search.Results();
        ASSERT_EQ(shown.size(), 2u);
        // The hits lie in two surahs, so there are two groups, and 1:0 is the first hit of the
        // second. Its group is opened first, because a row under a closed node cannot be selected,
        // and the double-click handler is given no row of its own.
        const Gtk::TreeModel::Path hit("1:0");
        search.TreeView1.expand_to_path(hit);
        search.TreeView1.get_selection()->select(hit);
        search.TreeView1.row_activated(hit, *search.TreeView1.get_column(0));
        RunPendingEvents();
        EXPECT_EQ(w.State().CurrentAyahIndex, 5000);
        Finish();
    }
    TfrmMain& w = Start();
    w.Search1Click();
    RunPendingEvents();
    EXPECT_EQ(w.frmSearch->Options().scope, SearchScope::Notes);
    EXPECT_TRUE(errors.empty());
}

TEST_F(KeptThings, ADamagedDatabaseIsMovedAsideWithAMessageAndTheWindowKeepsWorking) {
    // The file must be in place before Start, which opens the store and finds the damage.
    WriteFile("velmora.db", "not a database at all");
    TfrmMain& w = Start();
    // Exactly one message is expected, and the assertion also guards errors[0] below.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("velmora.db.damaged-"), std::string::npos) << errors[0];
    PressKey(w, GDK_KEY_d, GDK_CONTROL_MASK);
    EXPECT_TRUE(w.Store().BookmarkAt(w.State().CurrentAyahIndex));
    EXPECT_TRUE(w.Store().Keeps());
}

}  // namespace
}  // namespace velmora::testing
