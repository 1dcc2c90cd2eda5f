// SPDX-License-Identifier: GPL-3.0-or-later
// What the person keeps, as the main window offers it: the store opened
// beside settings.ini, Ctrl+D and the note on the marked ayah, the window that
// lists them, the positions that follow the mark and the signs on the page.
#include <algorithm>

#include "bookmarks/bookmarks_window.h"
#include "bookmarks/note_dialog.h"
#include "corpus/reference_tables.h"
#include "mushaf/main_window.h"
#include "mushaf/page_mark.h"
#include "translation/interface_languages.h"
#include "widgets/error_report.h"

namespace velmora {

// Connects the user's store to the main window: bookmarks, notes and reading positions go in
// through the menu handlers and come back as signs on the page and rows in the bookmarks window.
// Ayahs are passed around as one running number from 1, turned into surah and ayah through row
// number minus one of the reference tables. A handler that writes reports a failure and stops;
// after a successful change to a bookmark or note it calls KeptThingsChanged, which refreshes both
// views. The page signs are kept in pageSigns_, which ShowPageSigns rebuilds and the paint
// callback set here draws.
void TfrmMain::OpenStore(const std::string& folder) {
    std::vector<StoreMessage> messages;
    store_ = UserStore::Open(folder + "/" + std::string(kUserStoreName), messages);
    for (const StoreMessage& message : messages) ReportStore(message);
    Image1.AddAfterPaint([this](cairo_t* cr, int pixelRows) { DrawAyahSigns(cr, pageSigns_, pixelRows); });
    frmBookmarks.SetBuild([this] {
        auto window = std::make_unique<TfrmBookmarks>(BookmarksHost{
            [this](std::string_view text) { return TranslateText(text); },
            [this]() -> UserStore& { return Store(); },
            [this](int ayahIndex) { return AyahReference(ayahIndex); },
            [this](int ayahIndex) {
                // Ayah 1 is row 0. An index of 0 gives -1, which becomes a huge size_t, so the
                // single size check below turns away both ends.
                const size_t line = static_cast<size_t>(ayahIndex - 1);
                if (line >= tables_.TXTSORANO.size()) return;
                OpenAyah(LineNumber(tables_.TXTSORANO[line]), LineNumber(tables_.TXTAYANO[line]));
            },
            [this] { ShowPageSigns(); },
            [this](const StoreMessage& message) { ReportStore(message); },
        });
        window->set_transient_for(*this);
        if (texts_.HasLanguage()) window->ApplyLanguage(state_.LayoutDirection);
        return window;
    });
}

// Callers get a reference and need no null check. The const methods NoteLines and HasNotes read
// store_ directly instead, and take a null one as having no notes.
UserStore& TfrmMain::Store() {
    // A window that was never given a folder still keeps things for its run.
    if (!store_) store_ = UserStore::InMemory();
    return *store_;
}

void TfrmMain::ReportStore(const StoreMessage& message) {
    const auto value = [&](size_t i) -> std::string_view {
        // A message may carry fewer than two values; a missing one is filled in as empty text.
        return i < message.values.size() ? std::string_view(message.values[i]) : std::string_view();
    };
    ReportError(Filled(TranslateText(message.text), {value(0), value(1)}));
}

// If row 7 of the tables holds surah 2, ayah 1, index 8 gives the surah's name followed by "2:1".
// An index outside the tables gives an empty string.
std::string TfrmMain::AyahReference(int ayahIndex) const {
    const size_t line = static_cast<size_t>(ayahIndex - 1);
    if (ayahIndex < 1 || line >= tables_.TXTSORANO.size()) return {};
    const int surah = LineNumber(tables_.TXTSORANO[line]);
    return SurahName(txtSurah.Items(), surah) + " " + std::to_string(surah) + ":" +
           std::to_string(LineNumber(tables_.TXTAYANO[line]));
}

void TfrmMain::KeptThingsFollowMark() {
    if (const StoreFailure failed = Store().FollowMark(state_.CurrentAyahIndex)) {
        // Told once: the mark moves with every ayah of a recitation.
        if (!std::exchange(positionFailureShown_, true)) ReportStore(*failed);
    }
    // The signs are refreshed even when the position could not be stored, as they depend on the
    // page and not on the position.
    ShowPageSigns();
}

void TfrmMain::ShowPageSigns() {
    std::vector<AyahSign> signs;
    const std::optional<int> first = FirstAyahOfPage(tables_, state_.CurrentPage);
    // Without a first ayah the list stays empty, which clears the signs of the page shown before.
    if (first) {
        const std::optional<int> next = FirstAyahOfPage(tables_, state_.CurrentPage + 1);
        // The page ends just before the next page's first ayah: with firsts of 8 and 13 it holds 8
        // to 12. The last page has no next one and runs to the end of the table.
        const int last = next ? *next - 1 : static_cast<int>(tables_.TXTSORANO.size());
        const auto add = [&](const std::vector<int>& ayahs, SignKind kind) {
            for (int ayah : ayahs) {
                if (const std::optional<MarkedLines> lines = LinesToMark(tables_, ayah, false)) {
                    // An ayah that spans several lines gets its sign at the first of them; one
                    // with both a bookmark and a note gets two entries.
                    signs.push_back({lines->firstLine, kind});
                }
            }
        };
        add(Store().BookmarkedAyahs(*first, last), SignKind::Bookmark);
        add(Store().NotedAyahs(*first, last), SignKind::Note);
    }
    // This runs whenever the mark moves, so an unchanged list ends here without a repaint. The
    // comparison depends on order, which holds because bookmarks are added before notes each time.
    if (signs == pageSigns_) return;
    pageSigns_ = std::move(signs);
    Image1.queue_draw();
}

void TfrmMain::KeptThingsChanged() {
    ShowPageSigns();
    // Built() is asked first, so a window not yet made is left alone; ShowBookmarks1Click fills it
    // when it is opened.
    if (frmBookmarks.Built()) frmBookmarks->Refill();
}

// Works as a switch: an ayah without a bookmark gets one at once, while removing one waits for the
// answer to a question.
void TfrmMain::Bookmark1Click() {
    const int ayah = state_.CurrentAyahIndex;
    if (ayah < 1) return;
    if (!Store().BookmarkAt(ayah)) {
        if (const StoreFailure failed = Store().SetBookmark(ayah, "", {})) return ReportStore(*failed);
        return KeptThingsChanged();
    }
    // The dialog is a member because show() returns at once and a local one would be gone before
    // the answer. The false keeps the text from being read as markup; the true makes the dialog
    // modal.
    RemoveBookmarkQuestion = std::make_unique<Gtk::MessageDialog>(
        *this, Filled(TranslateText(kRemoveBookmarkQuestion), {AyahReference(ayah)}), false,
        Gtk::MESSAGE_QUESTION, Gtk::BUTTONS_NONE, true);
    RemoveBookmarkQuestion->add_button(TranslateText("Cancel"), Gtk::RESPONSE_CANCEL);
    RemoveBookmarkQuestion->add_button(TranslateText(kRemoveText), Gtk::RESPONSE_OK);
    RemoveBookmarkQuestion->set_default_response(Gtk::RESPONSE_OK);
    RemoveBookmarkQuestion->set_direction(InterfaceDirection());
    // The ayah is copied into the handler, so the answer applies to the ayah asked about even if
    // the mark has moved since.
    RemoveBookmarkQuestion->signal_response().connect([this, ayah](int response) {
        RemoveBookmarkQuestion->hide();
        // Closing the dialog or pressing Escape also lands here and keeps the bookmark.
        if (response != Gtk::RESPONSE_OK) return;
        if (const StoreFailure failed = Store().RemoveBookmark(ayah)) return ReportStore(*failed);
        KeptThingsChanged();
    });
    RemoveBookmarkQuestion->show();
}

void TfrmMain::Note1Click() {
    const int ayah = state_.CurrentAyahIndex;
    if (ayah < 1) return;
    const std::optional<Note> kept = Store().NoteAt(ayah);
    frmNote = std::make_unique<NoteDialog>(
        *this, Filled(TranslateText(kNoteTitleText), {AyahReference(ayah)}), kept ? kept->text : "",
        TranslateText("Save"), TranslateText("Cancel"), InterfaceDirection());
    frmNote->signal_response().connect([this, ayah](int response) {
        // Hidden rather than destroyed: the dialog is still emitting this signal, and its text is
        // read below.
        frmNote->hide();
        if (response != Gtk::RESPONSE_OK) return;
        if (const StoreFailure failed = Store().SetNote(ayah, frmNote->Text())) return ReportStore(*failed);
        KeptThingsChanged();
    });
    frmNote->show();
}

// Gives one line per ayah, in step with the tables: the note on ayah 8 is at index 7, and ayahs
// without a note have an empty line. With no notes at all the list itself is empty.
LineList TfrmMain::NoteLines() const {
    if (!store_) return {};
    const std::vector<Note> notes = store_->Notes();
    if (notes.empty()) return {};
    LineList lines(tables_.TXTSORANO.size());
    for (const Note& note : notes) {
        const size_t line = static_cast<size_t>(note.ayahIndex - 1);
        if (line >= lines.size()) continue;
        // A result shows one line: the note's lines follow each other.
        std::string& text = lines[line] = note.text;
        // Working byte by byte leaves Arabic letters whole, since UTF-8 does not use these control
        // values inside a longer character.
        std::replace_if(
            text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    }
    return lines;
}

bool TfrmMain::HasNotes() const {
    return store_ && !store_->NotedAyahs(1, static_cast<int>(tables_.TXTSORANO.size())).empty();
}

void TfrmMain::ShowBookmarks1Click() {
    frmBookmarks->Refill();
    frmBookmarks->Select(state_.CurrentAyahIndex);
    frmBookmarks->present();
}

void TfrmMain::SwitchPosition1Click() {
    // The switch comes first, so that PositionInUse below reads the new position and the list is
    // refilled with it.
    if (const StoreFailure failed = Store().UseNextPosition()) return ReportStore(*failed);
    const std::optional<Position> inUse = Store().PositionInUse();
    if (frmBookmarks.Built()) frmBookmarks->Refill();
    if (!inUse || !inUse->ayahIndex) {
        // A position never used starts where the mark is.
        KeptThingsFollowMark();
        return;
    }
    const size_t line = static_cast<size_t>(*inUse->ayahIndex - 1);
    // A position outside the tables leaves the page where it is, though the switch itself has been
    // made.
    if (line >= tables_.TXTSORANO.size()) return;
    GoTo(LineNumber(tables_.TXTSORANO[line]), LineNumber(tables_.TXTAYANO[line]), true);
}

}  // namespace velmora
