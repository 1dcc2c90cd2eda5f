// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmarks/reading_plan_window.h"

#include <algorithm>

#include "translation/interface_languages.h"
#include "translation/text_lookup.h"
#include "widgets/escape_hides.h"
#include "widgets/reading_direction.h"

namespace velmora {
namespace {

// A caption with "&" before its access key, as a button shows it.
std::string Underlined(const std::string& caption) {
    std::string shown;
    for (const char c : caption) {
        // GTK reads a single "_" as the access key mark, so a real underscore is doubled: "Open
        // &page_1" becomes "Open _page__1".
        if (c == '_') {
            shown += "__";
        } else {
            shown += c == '&' ? '_' : c;
        }
    }
    return shown;
}

}  // namespace

// Builds the window once; the texts come from ApplyLanguage, which ends in Refill. The host's
// translate, store and today functions are therefore called before the constructor returns and
// must be ready by then.
TfrmReadingPlan::TfrmReadingPlan(ReadingPlanHost host) : host_(std::move(host)) {
    set_border_width(10);
    set_resizable(false);
    add(outer_);
    spnCount.set_range(1, kMushafPages);
    spnCount.set_increments(1, 10);
    spnCount.set_value(30);
    spnCount.set_numeric(true);
    txtStart.set_width_chars(11);
    txtStart.set_text(host_.today());
    choice_.pack_start(spnCount, Gtk::PACK_SHRINK);
    choice_.pack_start(cmbKind, Gtk::PACK_SHRINK);
    choice_.pack_start(lblFrom, Gtk::PACK_SHRINK);
    choice_.pack_start(txtStart, Gtk::PACK_SHRINK);
    choice_.pack_start(btnStart, Gtk::PACK_SHRINK);
    choice_.pack_start(btnStop, Gtk::PACK_SHRINK);
    outer_.pack_start(choice_, Gtk::PACK_SHRINK);
    for (Gtk::Label* label : {&lblPortion, &lblDay, &lblDays, &lblToday}) {
        label->set_xalign(0);
        label->set_line_wrap(true);
    }
    Pango::AttrList bold;
    Pango::Attribute weight = Pango::Attribute::create_attr_weight(Pango::WEIGHT_BOLD);
    bold.insert(weight);
    lblPortion.set_attributes(bold);
    portion_.pack_start(lblPortion, Gtk::PACK_EXPAND_WIDGET);
    portion_.pack_end(btnOpen, Gtk::PACK_SHRINK);
    outer_.pack_start(portion_, Gtk::PACK_SHRINK);
    barAlong.set_show_text(true);
    outer_.pack_start(lblDay, Gtk::PACK_SHRINK);
    outer_.pack_start(barAlong, Gtk::PACK_SHRINK);
    outer_.pack_start(lblDays, Gtk::PACK_SHRINK);
    outer_.pack_start(lblToday, Gtk::PACK_SHRINK);
    btnStart.signal_clicked().connect([this] { btnStartClick(); });
    btnStop.signal_clicked().connect([this] { btnStopClick(); });
    btnOpen.signal_clicked().connect([this] { btnOpenClick(); });
    txtStart.signal_activate().connect([this] { btnStartClick(); });
    HideOnEscape(*this);
    // Must come before ApplyLanguage: Refill hides the widgets that do not apply, and showing the
    // children afterwards would bring them back.
    show_all_children();
    ApplyLanguage("ltr");
}

void TfrmReadingPlan::ApplyLanguage(std::string_view layoutDirection) {
    set_title(Translate(kReadingPlanTitle));
    // remove_all below clears the selection, so the row is saved first. With nothing selected yet
    // GTK gives -1, which becomes row 0, days.
    const int kind = std::max(cmbKind.get_active_row_number(), 0);
    cmbKind.remove_all();
    cmbKind.append(Translate(kPlanDaysUnitText));
    cmbKind.append(Translate(kPlanPagesUnitText));
    cmbKind.set_active(kind);
    lblFrom.set_text(Translate(kPlanFromText));
    btnStart.set_label(Underlined(Translate(kStartPlanCaption)));
    btnStart.set_use_underline(true);
    btnStop.set_label(Underlined(Translate(kStopPlanCaption)));
    btnStop.set_use_underline(true);
    btnOpen.set_use_underline(true);
    // Sets the direction of the whole tree, the start entry included, so the entry's own direction
    // has to be set after it.
    SetDirectionTree(*this, ReadsLeftToRight(layoutDirection) ? Gtk::TEXT_DIR_LTR : Gtk::TEXT_DIR_RTL);
    // Dates and counts read left to right in every language.
    txtStart.set_direction(Gtk::TEXT_DIR_LTR);
    // The labels with numbers in them are built in Refill, so they change language only when it
    // runs again.
    Refill();
}

// Rebuilds what is shown from the store. The start and stop handlers end here too, so after a
// failed change the window goes back to the plan really kept.
void TfrmReadingPlan::Refill() {
    const UserStore& store = host_.store();
    const std::optional<ReadingPlan> plan = store.Plan();
    const std::string today = host_.today();
    int readToday = 0;
    const std::vector<PageRead> read = store.PagesRead();
    // A comparison adds 1 when true, so this counts the entries dated today.
    for (const PageRead& page : read) readToday += page.day == today;
    lblToday.set_text(Filled(Translate(kReadTodayText), {std::to_string(readToday)}));
    std::optional<PlanProgress> progress;
    if (plan) progress = ProgressOf(*plan, today, read);
    btnStop.set_sensitive(plan.has_value());
    for (Gtk::Widget* shown : {static_cast<Gtk::Widget*>(&lblDay), static_cast<Gtk::Widget*>(&barAlong),
                               static_cast<Gtk::Widget*>(&lblDays)})
        shown->set_visible(progress.has_value());
    // Cleared first, so that without a plan btnOpenClick has no page to go to.
    openPage_ = 0;
    if (!progress) {
        lblPortion.set_text(Translate(kNoPlanText));
        btnOpen.hide();
        return;
    }
    // The input fields take the kept plan's values, so a choice typed but not yet started is
    // replaced by a refill.
    spnCount.set_value(plan->count);
    // The rows follow the order in which ApplyLanguage appends them: 0 is days, 1 is pages a day.
    // btnStartClick reads them the same way.
    cmbKind.set_active(plan->kind == ReadingPlan::Kind::Days ? 0 : 1);
    txtStart.set_text(plan->start);
    const std::string first = std::to_string(progress->firstPage), last = std::to_string(progress->lastPage);
    switch (progress->state) {
        case PlanProgress::State::Upcoming:
            lblPortion.set_text(Filled(Translate(kPlanUpcomingText), {plan->start, first, last}));
            break;
        case PlanProgress::State::Reading:
            lblPortion.set_text(Filled(Translate(kPortionText), {first, last}));
            break;
        case PlanProgress::State::Late:
            lblPortion.set_text(Filled(Translate(kPlanLateText), {first, last}));
            break;
        case PlanProgress::State::Finished:
            lblPortion.set_text(Translate(kPlanFinishedText));
            break;
    }
    // A first page of 0 means there is nothing to open, and the button is hidden.
    openPage_ = progress->firstPage;
    btnOpen.set_visible(openPage_ > 0);
    btnOpen.set_label(Underlined(Filled(Translate(kOpenPortionCaption), {first})));
    // Narrows what was shown above: with a plan but a day of 0 the line stays hidden.
    lblDay.set_visible(progress->day > 0);
    lblDay.set_text(Filled(Translate(kPlanDayText),
                           {std::to_string(progress->day), std::to_string(progress->totalDays)}));
    // The cast avoids integer division, which would give 0 until the last page was read.
    barAlong.set_fraction(static_cast<double>(progress->pagesRead) / kMushafPages);
    barAlong.set_text(Filled(Translate(kPlanPagesReadText), {std::to_string(progress->pagesRead)}));
    lblDays.set_text(Filled(Translate(kPlanDaysDoneText),
                            {std::to_string(progress->daysDone), std::to_string(progress->daysMissed)}));
}

void TfrmReadingPlan::btnStartClick() {
    const std::string start = txtStart.get_text();
    // With the same text on both sides this tests the date alone: no result means it is not a
    // date, and the store is left untouched.
    if (!DaysBetween(start, start)) {
        host_.report({kPlanDateWrongText, {}});
        return;
    }
    const ReadingPlan plan{
        start,
        cmbKind.get_active_row_number() == 1 ? ReadingPlan::Kind::PagesPerDay : ReadingPlan::Kind::Days,
        spnCount.get_value_as_int()};
    if (const StoreFailure failed = host_.store().SetPlan(plan)) host_.report(*failed);
    Refill();
}

void TfrmReadingPlan::btnStopClick() {
    // An empty plan tells the store to delete the one it has.
    if (const StoreFailure failed = host_.store().SetPlan(std::nullopt)) host_.report(*failed);
    Refill();
}

void TfrmReadingPlan::btnOpenClick() {
    if (openPage_ > 0) host_.openPage(openPage_);
}

}  // namespace velmora
