// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/range_window.h"

#include <algorithm>

#include "corpus/reference_tables.h"
#include "mushaf/main_menu.h"
#include "translation/text_lookup.h"
#include "widgets/reading_direction.h"

namespace velmora {
namespace {

// Lays out a modal dialog with a surah and an ayah selector for each end of a range, a selector
// for the repeat count and three quick choices, and reads the selected rows back as a range.
// ShowRange fills the selectors and Chosen reads them. The ayah lists depend on the surah beside
// them, so both the user's choice of a surah and the code's own go through FillAyahs. The
// constructor leaves the ayah lists empty, so ShowRange belongs before the window is used. Rows
// count from 0 while surahs, ayahs and repeats count from 1.
constexpr int kSurahWidth = 190;
constexpr int kAyahWidth = 80;

std::vector<std::string> TimesItems() {
    std::vector<std::string> items;
    for (int n = 1; n <= kMostRangeTimes; ++n) items.push_back(std::to_string(n));
    // The endless choice comes after the counts, so its row is exactly kMostRangeTimes; ShowRange
    // and Chosen rely on that.
    items.push_back(RangeTimesText(kEndlessRange));
    return items;
}

int SelectedNumber(const Selector& list, int fallback) {
    const int index = list.SelectedIndex();
    return index < 0 ? fallback : index + 1;
}

void MnemonicCaption(Gtk::Button& button, std::string_view caption) {
    button.set_label(Mnemonic(caption));
    // Without this GTK would show the underscore as text instead of making an access key.
    button.set_use_underline(true);
}

}  // namespace

TfrmRange::TfrmRange(Gtk::Window& parent) : Gtk::Dialog("Range of ayahs", parent, true) {
    set_resizable(false);
    set_border_width(8);
    Grid1.set_row_spacing(6);
    Grid1.set_column_spacing(8);
    lblFrom.set_text("From:");
    lblTo.set_text("To:");
    lblTimes.set_text("Times:");
    for (Gtk::Label* label : {&lblFrom, &lblTo, &lblTimes}) label->set_xalign(0);
    txtFromSurah.SetItems(SurahItems());
    txtToSurah.SetItems(SurahItems());
    txtTimes.SetItems(TimesItems());
    txtTimes.Select(0);
    for (Selector* s : {&txtFromSurah, &txtToSurah}) s->set_size_request(kSurahWidth, -1);
    for (Selector* s : {&txtFromAyah, &txtToAyah, &txtTimes}) s->set_size_request(kAyahWidth, -1);
    Grid1.attach(lblFrom, 0, 0);
    Grid1.attach(txtFromSurah, 1, 0);
    Grid1.attach(txtFromAyah, 2, 0);
    Grid1.attach(lblTo, 0, 1);
    Grid1.attach(txtToSurah, 1, 1);
    Grid1.attach(txtToAyah, 2, 1);
    Grid1.attach(lblTimes, 0, 2);
    Grid1.attach(txtTimes, 2, 2);
    MnemonicCaption(btnThisPage, kThisPageCaption);
    MnemonicCaption(btnThisSurah, kThisSurahCaption);
    MnemonicCaption(btnThisQuarter, kThisQuarterCaption);
    QuickBox.set_layout(Gtk::BUTTONBOX_START);
    QuickBox.set_spacing(6);
    QuickBox.pack_start(btnThisPage);
    QuickBox.pack_start(btnThisSurah);
    QuickBox.pack_start(btnThisQuarter);
    Gtk::Box& content = *get_content_area();
    content.set_spacing(10);
    content.pack_start(Grid1);
    content.pack_start(QuickBox);
    btnClear = add_button(Mnemonic(kClearRangeCaption), kClearResponse);
    btnCancel = add_button("Cancel", Gtk::RESPONSE_CANCEL);
    btnOK = add_button("OK", Gtk::RESPONSE_OK);
    // Set once here; ApplyLanguage later replaces only the label, and the access key keeps
    // working.
    btnClear->set_use_underline(true);
    set_default_response(Gtk::RESPONSE_OK);

    // A surah chosen by the user lists its own ayahs, the first chosen.
    txtFromSurah.signal_user_changed().connect(
        [this] { FillAyahs(txtFromAyah, SelectedNumber(txtFromSurah, 1), 1); });
    // The range's end takes the surah's last ayah, so choosing the same surah at both ends covers
    // it whole: surah 112 gives 1 to 4.
    txtToSurah.signal_user_changed().connect([this] {
        const int surah = SelectedNumber(txtToSurah, 1);
        FillAyahs(txtToAyah, surah, SurahAyahCountOf(surah));
    });
    // The quick choices are asked for at each click, so they follow the ayah marked then. Until
    // SetQuickChoices is called the buttons do nothing.
    btnThisPage.signal_clicked().connect([this] {
        if (pageRange_) ShowQuick(pageRange_());
    });
    btnThisSurah.signal_clicked().connect([this] {
        if (surahRange_) ShowQuick(surahRange_());
    });
    btnThisQuarter.signal_clicked().connect([this] {
        if (quarterRange_) ShowQuick(quarterRange_());
    });
    // Shows the contents only; the dialog itself stays hidden until it is opened.
    Grid1.show_all();
    QuickBox.show_all();
}

void TfrmRange::ApplyLanguage(const Translate& translate, const std::vector<std::string>& surahItems,
                              Gtk::TextDirection direction) {
    set_title(translate(kRangeWindowTitle));
    lblFrom.set_text(translate(kRangeFromLabel));
    lblTo.set_text(translate(kRangeToLabel));
    lblTimes.set_text(translate(kRangeTimesLabel));
    MnemonicCaption(btnThisPage, translate(kThisPageCaption));
    MnemonicCaption(btnThisSurah, translate(kThisSurahCaption));
    MnemonicCaption(btnThisQuarter, translate(kThisQuarterCaption));
    btnClear->set_label(Mnemonic(translate(kClearRangeCaption)));
    btnCancel->set_label(translate("Cancel"));
    btnOK->set_label(translate("OK"));
    for (Selector* s : {&txtFromSurah, &txtToSurah}) {
        // SetItems empties the list and with it the selection, so the row is read first and put
        // back after. Neither call counts as a user's change, so the ayah selectors keep their
        // choice. With nothing chosen the row is -1, which Select ignores.
        const int chosen = s->SelectedIndex();
        s->SetItems(surahItems);
        s->Select(chosen);
    }
    SetDirectionTree(*this, direction);
}

void TfrmRange::FillAyahs(Selector& ayahs, int surah, int ayah) {
    std::vector<std::string> items;
    const int count = SurahAyahCountOf(surah);
    for (int n = 1; n <= count; ++n) items.push_back(std::to_string(n));
    ayahs.SetItems(items);
    // An ayah beyond the surah's end falls back to its last. The max keeps the clamp's bounds in
    // order when the count is 0; Select then ignores row 0 of the empty list.
    ayahs.Select(std::clamp(ayah, 1, std::max(count, 1)) - 1);
}

void TfrmRange::Show(Selector& surah, Selector& ayah, AyahRef at) {
    // Selecting from code does not raise the user-changed signal, so the ayah list must be filled
    // here. 2:255 selects surah row 1 and ayah row 254.
    surah.Select(at.surah - 1);
    FillAyahs(ayah, at.surah, at.ayah);
}

void TfrmRange::ShowRange(const std::optional<AyahRange>& range, AyahRef marked) {
    if (!IsAyah(marked)) marked = {1, 1};
    // With no range the repeat count already selected stays. The endless row reads as
    // kMostRangeTimes + 1, and the - 1 below leads back to that same row.
    const AyahRange shown = range ? *range : AyahRange{marked, marked, SelectedNumber(txtTimes, 1)};
    Show(txtFromSurah, txtFromAyah, shown.first);
    Show(txtToSurah, txtToAyah, shown.last);
    txtTimes.Select(shown.times == kEndlessRange ? kMostRangeTimes : shown.times - 1);
}

void TfrmRange::ShowQuick(const std::optional<AyahRange>& range) {
    // No range leaves the selectors as they are; a quick choice replaces both ends but never the
    // repeat count.
    if (!range) return;
    Show(txtFromSurah, txtFromAyah, range->first);
    Show(txtToSurah, txtToAyah, range->last);
}

void TfrmRange::SetQuickChoices(std::function<std::optional<AyahRange>()> page,
                                std::function<std::optional<AyahRange>()> surah,
                                std::function<std::optional<AyahRange>()> quarter) {
    pageRange_ = std::move(page);
    surahRange_ = std::move(surah);
    quarterRange_ = std::move(quarter);
}

AyahRange TfrmRange::Chosen() const {
    const int timesIndex = txtTimes.SelectedIndex();
    // No selection gives row -1, which max turns into one play.
    const int times = timesIndex == kMostRangeTimes ? kEndlessRange : std::max(timesIndex, 0) + 1;
    // Nothing stops the user from choosing an end before the start, so the two go through
    // OrderedRange.
    return OrderedRange({SelectedNumber(txtFromSurah, 1), SelectedNumber(txtFromAyah, 1)},
                        {SelectedNumber(txtToSurah, 1), SelectedNumber(txtToAyah, 1)}, times);
}

}  // namespace velmora
