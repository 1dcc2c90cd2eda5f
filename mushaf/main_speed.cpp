// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/main_speed.h"

#include "mushaf/main_commands.h"
#include "mushaf/main_menu.h"
#include "mushaf/main_window.h"
#include "translation/text_lookup.h"

namespace velmora {
namespace {

// The keys of a command in the table, shown beside its item.
void ShowKeys(Gtk::MenuItem& item, std::string_view command) {
    for (const MainCommand& c : MainCommands()) {
        // An entry whose first keyval is 0 has no key to show; where a command has several keys,
        // the first is the one drawn.
        if (c.name != command || c.keys[0].keyval == 0) continue;
        // set_accel draws the keys in the label and binds nothing. An item whose child is no
        // AccelLabel is passed over, so the constructor sets the captions before it asks for the
        // keys.
        if (auto* label = dynamic_cast<Gtk::AccelLabel*>(item.get_child())) {
            label->set_accel(c.keys[0].keyval, static_cast<Gdk::ModifierType>(c.keys[0].modifiers));
        }
    }
}

}  // namespace

SpeedMenu::SpeedMenu(Gtk::Menu& menu) {
    SetCaption(Slower1, kSlowerCaption);
    SetCaption(Faster1, kFasterCaption);
    ShowKeys(Slower1, "Slower");
    ShowKeys(Faster1, "Faster");
    menu.append(Slower1);
    menu.append(Faster1);
    menu.append(line_);
    for (Gtk::CheckMenuItem& item : QuickSpeed1) {
        // These are check items with the look of radio items: a real radio group keeps one item
        // checked, while here none is at a speed between the quick choices.
        item.set_draw_as_radio(true);
        menu.append(item);
    }
    menu.show_all();
}

void SpeedMenu::Connect(const std::function<void()>& slower, const std::function<void()>& faster,
                        const std::function<void(double)>& choose) {
    Slower1.signal_activate().connect(slower);
    Faster1.signal_activate().connect(faster);
    for (std::size_t i = 0; i < QuickSpeed1.size(); ++i) {
        Gtk::CheckMenuItem& item = QuickSpeed1[i];
        const double speed = kQuickSpeeds[i];
        // The signal comes for unchecking too, so a click on the checked item also calls choose,
        // and the next Show puts the check back. The speed and choose are copied because the
        // handler outlives this call.
        item.signal_toggled().connect([this, speed, choose] {
            if (showing_) return;
            // A checked choice chosen again stays the speed, still checked.
            choose(speed);
        });
    }
}

void SpeedMenu::Show(double speed, const std::function<std::string(std::string_view)>& translate) {
    // set_active below emits toggled wherever a check changes. Without this mark, moving the check
    // from one item to another would call choose twice, once with the speed just left.
    showing_ = true;
    SetCaption(Slower1, translate(kSlowerCaption));
    SetCaption(Faster1, translate(kFasterCaption));
    for (std::size_t i = 0; i < QuickSpeed1.size(); ++i) {
        const double quick = kQuickSpeeds[i];
        const std::string caption = SpeedCaption(quick);
        QuickSpeed1[i].set_label(
            SameSpeed(quick, kNormalSpeed) ? Filled(translate(kNormalSpeedText), {caption}) : caption);
        QuickSpeed1[i].set_active(SameSpeed(quick, speed));
    }
    Slower1.set_sensitive(!SameSpeed(speed, kLowestSpeed));
    Faster1.set_sensitive(!SameSpeed(speed, kHighestSpeed));
    showing_ = false;
}

// ---------------------------------------------------------------- the window's part

void TfrmMain::Slower1Click() {
    SetSpeed(SlowerSpeed(state_.Speed));
}

void TfrmMain::Faster1Click() {
    SetSpeed(FasterSpeed(state_.Speed));
}

void TfrmMain::SetSpeed(double speed) {
    // The player comes first: it was built on the window's state, and ShowSpeed reads
    // state_.Speed, not this argument.
    recitation_.Recitation().SetSpeed(speed);
    // The timer slept for the old pace; the end must still be found in time.
    recitation_.WakeTimer1();
    ShowSpeed();
    MediaChanged();
}

void TfrmMain::ShowSpeed() {
    const auto translate = [this](std::string_view text) { return TranslateText(text); };
    SetCaption(Speed1, Filled(TranslateText(kSpeedMenuText), {SpeedCaption(state_.Speed)}));
    speedMenu_.Show(state_.Speed, translate);
}

}  // namespace velmora
