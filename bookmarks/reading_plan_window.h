// SPDX-License-Identifier: GPL-3.0-or-later
// The reading plan: a khatmah in so many days or at so many pages a day from
// a start day, today's portion with a button that opens its first page, how
// far along the reader is, the days done and missed, and the pages read today.
#pragma once

#include <gtkmm.h>

#include <functional>
#include <string>
#include <string_view>

#include "bookmarks/khatmah_plan.h"
#include "bookmarks/user_store.h"

namespace velmora {

struct ReadingPlanHost {
    std::function<std::string(std::string_view)> translate;
    std::function<UserStore&()> store;
    // Goes to the page, as the page selector does.
    std::function<void(int page)> openPage;
    std::function<void(const StoreMessage&)> report;
    // Today's local date; the clock's unless a test says otherwise.
    std::function<std::string()> today = [] { return Today(); };
};

class TfrmReadingPlan : public Gtk::Window {
public:
    explicit TfrmReadingPlan(ReadingPlanHost host);

    void ApplyLanguage(std::string_view layoutDirection);
    // Reads the plan and the pages read again.
    void Refill();

    // Handlers, public so that tests can act as a user would.
    void btnStartClick();
    void btnStopClick();
    void btnOpenClick();

    Gtk::SpinButton spnCount;
    Gtk::ComboBoxText cmbKind;
    Gtk::Label lblFrom;
    Gtk::Entry txtStart;
    Gtk::Button btnStart, btnStop, btnOpen;
    Gtk::Label lblPortion, lblDay, lblDays, lblToday;
    Gtk::ProgressBar barAlong;

private:
    std::string Translate(std::string_view text) const { return host_.translate(text); }

    ReadingPlanHost host_;
    int openPage_ = 0;
    Gtk::Box outer_{Gtk::ORIENTATION_VERTICAL, 8};
    Gtk::Box choice_{Gtk::ORIENTATION_HORIZONTAL, 6};
    Gtk::Box portion_{Gtk::ORIENTATION_HORIZONTAL, 6};
};

}  // namespace velmora
