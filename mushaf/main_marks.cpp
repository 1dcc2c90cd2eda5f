// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/main_marks.h"

#include <glib.h>

#include "bookmarks/khatmah_plan.h"
#include "bookmarks/missed_words_window.h"
#include "bookmarks/reading_plan_window.h"
#include "corpus/ayah_tables.h"
#include "mushaf/hidden_words.h"
#include "mushaf/main_window.h"
#include "mushaf/page_zoom.h"
#include "widgets/error_report.h"

namespace velmora {
namespace {

// Keeps two records in the user's store: words marked as mistakes or hesitations, and pages read.
// A right press leaves the word under it in menuWord_, the page menu's items act on that word, and
// ShowPageMarks then rebuilds the tints that the after-paint step draws. Separately, FollowMark
// tells watch_ which page is shown, and a timer asks later whether it counts as read; a recited
// ayah reaches PageRead without that wait. Times come from the monotonic clock, so setting the
// system clock does not alter a wait.
double SteadySeconds() {
    return static_cast<double>(g_get_monotonic_time()) / G_USEC_PER_SEC;
}

}  // namespace

MainMarks::MainMarks(TfrmMain& window) : w_(window) {}

// The timer's slot holds this object's address, so it must not outlive the object.
MainMarks::~MainMarks() {
    readTimer_.disconnect();
}

void MainMarks::NoteRightPresses() {
    // Before the handler that opens the page menu, which takes the press.
    w_.Image1.signal_button_press_event().connect(
        [this](GdkEventButton* event) {
            // A press beside the words empties menuWord_, so the menu's items cannot act on the
            // word of an earlier press.
            if (event->type == GDK_BUTTON_PRESS && event->button == GDK_BUTTON_SECONDARY)
                menuWord_ = WordAt(static_cast<int>(event->x), static_cast<int>(event->y));
            // False lets the press travel on to the handler that opens the menu.
            return false;
        },
        false);
}

void MainMarks::Build() {
    w_.PagePopup.AddSeparator();
    w_.PagePopup.AddItem([this] { return w_.TranslateText(kMarkMistakeCaption); },
                         [this] { MarkMenuWord(MarkKind::Mistake); },
                         [this] { return menuWord_.has_value(); });
    w_.PagePopup.AddItem([this] { return w_.TranslateText(kMarkHesitationCaption); },
                         [this] { MarkMenuWord(MarkKind::Hesitation); },
                         [this] { return menuWord_.has_value(); });
    w_.PagePopup.AddItem([this] { return w_.TranslateText(kClearMarkCaption); }, [this] { ClearMenuWord(); },
                         [this] {
                             // There is something to clear only when the store already holds a
                             // mark for this word.
                             if (!menuWord_) return false;
                             const std::optional<int> ayah = AyahIndexOfBox(*menuWord_);
                             return ayah && w_.Store().WordMarkAt(*ayah, menuWord_->word).has_value();
                         });
    w_.Image1.AddAfterPaint([this](cairo_t* cr, int pixelRows) {
        // After a page turn the held tints still belong to the old page until ShowPageMarks runs,
        // and must not be painted over the new one.
        if (marksPage_ != w_.state_.CurrentPage) return;
        // Tints are kept in the picture's natural size: a page painted at twice kNaturalRows rows
        // is drawn with a scale of 2.
        DrawWordMarks(cr, pageMarks_, static_cast<double>(pixelRows) / kNaturalRows, w_.page_.Night());
    });
    missed_.SetBuild([this] {
        auto window = std::make_unique<TfrmMissedWords>(BookmarksHost{
            [this](std::string_view text) { return w_.TranslateText(text); },
            [this]() -> UserStore& { return w_.Store(); },
            [this](int ayahIndex) { return w_.AyahReference(ayahIndex); },
            [this](int ayahIndex) { w_.GoToAyahIndex(ayahIndex); },
            [this] { ShowPageMarks(); },
            [this](const StoreMessage& message) { w_.ReportStore(message); },
        });
        window->set_transient_for(w_);
        // ApplyLanguage below passes over windows not yet built, so a new window takes up the
        // language in force here.
        if (w_.texts_.HasLanguage()) window->ApplyLanguage(w_.state_.LayoutDirection);
        return window;
    });
    plan_.SetBuild([this] {
        auto window = std::make_unique<TfrmReadingPlan>(ReadingPlanHost{
            [this](std::string_view text) { return w_.TranslateText(text); },
            [this]() -> UserStore& { return w_.Store(); },
            [this](int page) {
                if (const std::optional<int> first = FirstAyahOfPage(w_.tables_, page))
                    w_.GoToAyahIndex(*first);
            },
            [this](const StoreMessage& message) { w_.ReportStore(message); },
        });
        window->set_transient_for(w_);
        if (w_.texts_.HasLanguage()) window->ApplyLanguage(w_.state_.LayoutDirection);
        return window;
    });
}

std::optional<int> MainMarks::AyahIndexOfBox(const layout::WordBox& box) const {
    return AyahIndexOf(w_.tables_, box.surah, box.ayah);
}

// The press is converted to the picture's natural coordinates, in which the boxes are kept. Boxes
// of signs are skipped, and the first box containing the point wins.
std::optional<layout::WordBox> MainMarks::WordAt(int x, int y) const {
    const int px = static_cast<int>(PictureEdge(x, w_.Zoom()));
    const int py = static_cast<int>(PictureEdge(y, w_.Zoom()));
    for (const layout::WordBox& box : HiddenWords::BoxesOf(w_.state_.CurrentPage)) {
        if (!box.IsSign() && box.Contains(px, py)) return box;
    }
    return std::nullopt;
}

// When the store fails, the message is shown and the tints stay as they were.
void MainMarks::MarkMenuWord(MarkKind kind) {
    if (!menuWord_) return;
    const std::optional<int> ayah = AyahIndexOfBox(*menuWord_);
    if (!ayah) return;
    if (const StoreFailure failed = w_.Store().MarkWord(*ayah, menuWord_->word, kind))
        return w_.ReportStore(*failed);
    ShowPageMarks();
    // Checked first, because using missed_ would otherwise build the window merely to refill it.
    if (missed_.Built()) missed_->Refill();
}

void MainMarks::ClearMenuWord() {
    if (!menuWord_) return;
    const std::optional<int> ayah = AyahIndexOfBox(*menuWord_);
    if (!ayah) return;
    if (const StoreFailure failed = w_.Store().ClearWordMark(*ayah, menuWord_->word))
        return w_.ReportStore(*failed);
    ShowPageMarks();
    if (missed_.Built()) missed_->Refill();
}

// Works out the current page's tints from the store, and asks for a repaint only when the page or
// its marks differ from those held.
void MainMarks::ShowPageMarks() {
    const int page = w_.state_.CurrentPage;
    std::vector<TintedWord> marks;
    const std::optional<int> first = FirstAyahOfPage(w_.tables_, page);
    if (first) {
        const std::optional<int> next = FirstAyahOfPage(w_.tables_, page + 1);
        // If this page's first ayah is 50 and the next page's is 60, last is 59 and the store is
        // asked for 49 to 59. Where no next page exists, the range runs to the table's last ayah;
        // on the first page the lower end stays at 1.
        const int last = next ? *next - 1 : static_cast<int>(w_.tables_.TXTSORANO.size());
        // An ayah that begins on the page before may end on this one.
        std::vector<WordMark> words = w_.Store().WordMarksIn(std::max(*first - 1, 1), last);
        // Without a marked word near the page, the word boxes of all the
        // pages are not read for it.
        if (!words.empty()) {
            marks = TintedWordsOf(HiddenWords::BoxesOf(page), std::move(words), [this](int surah, int ayah) {
                return AyahIndexOf(w_.tables_, surah, ayah);
            });
        }
    }
    if (page == marksPage_ && marks == pageMarks_) return;
    marksPage_ = page;
    pageMarks_ = std::move(marks);
    w_.Image1.queue_draw();
}

void MainMarks::FollowMark() {
    ShowPageMarks();
    const double now = SteadySeconds();
    watch_.Shown(w_.state_.CurrentPage, now);
    WaitForPage(now);
}

// Drops the timer already running, so at most one is pending, and starts none when watch_ has
// nothing to wait for.
void MainMarks::WaitForPage(double now) {
    readTimer_.disconnect();
    const std::optional<double> wait = watch_.WaitFrom(now);
    if (!wait) return;
    // Fires once, since the slot returns false. A wait of 2.5 seconds becomes 2550 milliseconds;
    // the extra 50 cover the fraction cut off by the cast, so that the timer does not ask too
    // early.
    readTimer_ = Glib::signal_timeout().connect(
        [this] {
            Guarded([this] { CheckPageRead(SteadySeconds()); });
            return false;
        },
        static_cast<unsigned>(*wait * 1000) + 50);
}

// When nothing is due yet, the timer is set again for the time still left.
void MainMarks::CheckPageRead(double now) {
    if (const std::optional<int> page = watch_.Due(now)) {
        PageRead(*page);
    } else {
        WaitForPage(now);
    }
}

// Takes the page from the ayah's table row, so the page counted is that of the recited ayah,
// whichever page is on view.
void MainMarks::AyahRecited(int surah, int ayah) {
    const std::optional<int> index = AyahIndexOf(w_.tables_, surah, ayah);
    if (!index) return;
    PageRead(LineNumber(w_.tables_.TXTPAGENO[static_cast<size_t>(*index - 1)]));
}

void MainMarks::PageRead(int page) {
    if (page < 1 || page > kMushafPages) return;
    // failureShown_ is not reset here, so a success in between does not bring the message back.
    // The plan window is refilled only after the page has been stored.
    if (const StoreFailure failed = w_.Store().MarkPageRead(Today(), page)) {
        // Told once: every page would say it again.
        if (!std::exchange(failureShown_, true)) w_.ReportStore(*failed);
        return;
    }
    if (plan_.Built()) plan_->Refill();
}

void MainMarks::ApplyLanguage() {
    if (missed_.Built()) missed_->ApplyLanguage(w_.state_.LayoutDirection);
    if (plan_.Built()) plan_->ApplyLanguage(w_.state_.LayoutDirection);
}

// Gives null while the window has not been built, rather than building it.
TfrmMissedWords* MainMarks::MissedWordsWindow() {
    return missed_.Built() ? missed_.get() : nullptr;
}

TfrmReadingPlan* MainMarks::ReadingPlanWindow() {
    return plan_.Built() ? plan_.get() : nullptr;
}

// Using missed_ builds the window on first need. It is refilled before it is presented, so it
// opens with the marks as they now stand.
void MainMarks::ShowMissedWords() {
    missed_->Refill();
    missed_->present();
}

void MainMarks::ShowReadingPlan() {
    plan_->Refill();
    plan_->present();
}

void TfrmMain::MissedWords1Click() {
    marks_.ShowMissedWords();
}

void TfrmMain::ReadingPlan1Click() {
    marks_.ShowReadingPlan();
}

}  // namespace velmora
