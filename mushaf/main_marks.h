// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's part in marking a memoriser's stumbles and following the
// reading: the page menu's items for the word under the pointer, the marked
// words tinted on the page, the list of the most-missed words and ayahs, the
// pages read (page_read_watch.h says when one counts) and the reading plan.
#pragma once

#include <gtkmm.h>

#include <optional>
#include <vector>

#include "bookmarks/page_read_watch.h"
#include "bookmarks/user_store.h"
#include "mushaf/word_mark_tint.h"
#include "render/word_box_table.h"
#include "widgets/built_on_first_use.h"

namespace velmora {

class TfrmMain;
class TfrmMissedWords;
class TfrmReadingPlan;

class MainMarks {
public:
    explicit MainMarks(TfrmMain& window);
    ~MainMarks();
    MainMarks(const MainMarks&) = delete;
    MainMarks& operator=(const MainMarks&) = delete;

    // Notes the word under each right press, before the page menu opens.
    void NoteRightPresses();
    // Adds the page menu's items after those already there, and the tint.
    void Build();
    // The mark has moved: the page's marks and the page shown follow.
    void FollowMark();
    // A recitation has finished the ayah: its page counts as read.
    void AyahRecited(int surah, int ayah);
    void ApplyLanguage();

    // The word (not a sign) at (x, y) of the page view, if any.
    std::optional<layout::WordBox> WordAt(int x, int y) const;
    // The word the page menu acts on: the one under the last right press.
    const std::optional<layout::WordBox>& MenuWord() const { return menuWord_; }
    void MarkMenuWord(MarkKind kind);
    void ClearMenuWord();
    // The shown page's marked words as tinted.
    const std::vector<TintedWord>& PageMarks() const { return pageMarks_; }

    void ShowMissedWords();
    void ShowReadingPlan();
    // The windows, once they have been opened.
    TfrmMissedWords* MissedWordsWindow();
    TfrmReadingPlan* ReadingPlanWindow();
    // Counts the shown page as read if it has stayed long enough by `now`
    // (seconds of the steady clock); the timer asks this itself.
    void CheckPageRead(double now);

private:
    // Reads the shown page's marks from the store again and redraws.
    void ShowPageMarks();
    void PageRead(int page);
    void WaitForPage(double now);
    std::optional<int> AyahIndexOfBox(const layout::WordBox& box) const;

    TfrmMain& w_;
    std::optional<layout::WordBox> menuWord_;
    std::vector<TintedWord> pageMarks_;
    int marksPage_ = 0;
    PageReadWatch watch_;
    sigc::connection readTimer_;
    bool failureShown_ = false;
    BuiltOnFirstUse<TfrmMissedWords> missed_;
    BuiltOnFirstUse<TfrmReadingPlan> plan_;
};

}  // namespace velmora
