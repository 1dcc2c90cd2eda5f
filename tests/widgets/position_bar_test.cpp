// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/position_bar.h"

#include <atk/atk.h>
#include <gtest/gtest.h>
#include <gtkmm.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace velmora {
namespace {

class PositionBarTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static bool started = [] {
            gtk_init(nullptr, nullptr);
            Gtk::Main::init_gtkmm_internals();
            return true;
        }();
        (void)started;
    }

    static void RunPendingEvents(int rounds = 20) {
        // A few frames of the window's clock.
        for (int round = 0; round < rounds; ++round) {
            while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
            g_usleep(3000);
        }
    }

    // The bar and, beside it, the theme's own scale, as the window places them.
    struct Side {
        Gtk::Window window;
        Gtk::Fixed fixed;
        Gtk::Label neighbour{"Position:"};
        Gtk::Scale scale{Gtk::ORIENTATION_HORIZONTAL};
        PositionBar bar;
        Side() {
            window.set_default_size(240, 120);
            scale.set_draw_value(false);
            for (Gtk::Widget* w : std::initializer_list<Gtk::Widget*>{&scale, &bar}) {
                w->set_size_request(152, 30);
            }
            fixed.put(neighbour, 2, 8);
            fixed.put(scale, 52, 0);
            fixed.put(bar, 52, 40);
            window.add(fixed);
            window.show_all();
            RunPendingEvents();
        }
    };
};

// The pixels a widget draws for itself at its size.
std::vector<unsigned char> Drawn(Gtk::Widget& widget) {
    const int width = widget.get_allocated_width(), height = widget.get_allocated_height();
    auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, width, height);
    {
        auto cr = Cairo::Context::create(surface);
        gtk_widget_draw(widget.gobj(), cr->cobj());
    }
    surface->flush();
    const unsigned char* data = surface->get_data();
    return {data, data + static_cast<size_t>(surface->get_stride()) * height};
}

// Drawn by the theme as its own scale is: at either end and between, able or
// not, by day and with the desktop's dark theme asked for.
TEST_F(PositionBarTest, LooksLikeTheThemesScaleAtEveryValueAndState) {
    Side side;
    ASSERT_EQ(side.bar.get_allocated_width(), 152);
    ASSERT_EQ(side.bar.get_allocated_height(), side.scale.get_allocated_height());
    const Glib::RefPtr<Gtk::Settings> settings = Gtk::Settings::get_default();
    for (const bool dark : {false, true}) {
        settings->property_gtk_application_prefer_dark_theme() = dark;
        side.window.reset_style();
        RunPendingEvents();
        for (const bool sensitive : {true, false}) {
            for (Gtk::Widget* w : std::initializer_list<Gtk::Widget*>{&side.scale, &side.bar}) {
                w->set_sensitive(sensitive);
            }
            // The scale fades from one state's colours to the other's; the bar
            // takes the new ones at once.
            RunPendingEvents(150);
            for (const double value : {0.0, 0.5, 37.0, 99.0, 100.0}) {
                SCOPED_TRACE(std::string(dark ? "dark" : "light") + (sensitive ? ", able" : ", unable") +
                             ", value " + std::to_string(value));
                side.scale.set_range(0, 100);
                side.bar.set_range(0, 100);
                side.scale.set_value(value);
                side.bar.set_value(value);
                RunPendingEvents();
                EXPECT_TRUE(Drawn(side.bar) == Drawn(side.scale));
            }
        }
    }
    settings->property_gtk_application_prefer_dark_theme() = false;
}

// Following playback moves the bar many times a second: each move repaints
// the slider's two places and lays nothing out again, neither the bar nor
// what stands beside it nor the window.
TEST_F(PositionBarTest, AMoveRepaintsTheSliderOnlyAndLaysNothingOut) {
    Side side;
    side.bar.set_range(0, 60000);
    side.bar.set_sensitive(true);
    RunPendingEvents();
    int allocations = 0;
    std::vector<sigc::connection> counted;
    for (Gtk::Widget* w : std::initializer_list<Gtk::Widget*>{&side.window, &side.neighbour, &side.bar}) {
        counted.push_back(w->signal_size_allocate().connect([&](Gtk::Allocation&) { ++allocations; }));
    }
    double widestRepaint = 0;
    int repaints = 0;
    counted.push_back(side.bar.signal_draw().connect(
        [&](const Cairo::RefPtr<Cairo::Context>& cr) {
            double x1, y1, x2, y2;
            cr->get_clip_extents(x1, y1, x2, y2);
            widestRepaint = std::max(widestRepaint, x2 - x1);
            ++repaints;
            return false;
        },
        false));
    for (int ms = 0; ms <= 60000; ms += 600) {
        side.bar.set_value(ms);
        RunPendingEvents();
    }
    for (sigc::connection& c : counted) c.disconnect();
    EXPECT_EQ(allocations, 0) << "size allocations during the moves";
    EXPECT_GT(repaints, 50) << "the bar was painted as it moved";
    EXPECT_LT(widestRepaint, 152 / 2) << "the widest repaint, in pixels";
    EXPECT_EQ(side.bar.get_value(), 60000);
}

guint16 KeycodeOf(guint keyval) {
    guint16 keycode = 0;
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), keyval,
                                          &keys, &count)) {
        keycode = static_cast<guint16>(keys[0].keycode);
        g_free(keys);
    }
    return keycode;
}

// The keys move the bar as a horizontal scale's keys move it: the arrows by
// a step (Up as Right), with Control and Page Up and Down by a page, Home and
// End to the ends; other keys are not the bar's.
TEST_F(PositionBarTest, TheKeysMoveItAsAScalesKeysDo) {
    Side side;
    struct Case {
        const char* name;
        guint key;
        guint modifiers;
        double steps;  // from 50, in steps of 1
        double pages;  // and in pages
        double end;    // or to this end when not NAN
    };
    const double none = NAN;
    const Case cases[] = {
        {"left", GDK_KEY_Left, 0, -1, 0, none},
        {"right", GDK_KEY_Right, 0, 1, 0, none},
        {"up", GDK_KEY_Up, 0, 1, 0, none},
        {"down", GDK_KEY_Down, 0, -1, 0, none},
        {"keypad left", GDK_KEY_KP_Left, 0, -1, 0, none},
        {"keypad up", GDK_KEY_KP_Up, 0, 1, 0, none},
        {"page up", GDK_KEY_Page_Up, 0, 0, 1, none},
        {"page down", GDK_KEY_Page_Down, 0, 0, -1, none},
        {"control+left", GDK_KEY_Left, GDK_CONTROL_MASK, 0, -1, none},
        {"control+right", GDK_KEY_Right, GDK_CONTROL_MASK, 0, 1, none},
        {"home", GDK_KEY_Home, 0, 0, 0, 0},
        {"end", GDK_KEY_End, 0, 0, 0, 100},
        {"a letter", GDK_KEY_a, 0, 0, 0, none},
        {"alt+left", GDK_KEY_Left, GDK_MOD1_MASK, 0, 0, none},
    };
    // As the window sets its position bar (a page of nothing) and the volume bar.
    for (const double page : {0.0, 10.0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", page " + std::to_string(page));
            side.bar.set_range(0, 100);
            side.bar.set_increments(1, page);
            side.bar.set_value(50);
            side.bar.grab_focus();
            ASSERT_TRUE(side.bar.is_focus());
            GdkEvent* const event = gdk_event_new(GDK_KEY_PRESS);
            event->key.window = GDK_WINDOW(g_object_ref(side.window.get_window()->gobj()));
            event->key.keyval = c.key;
            event->key.state = c.modifiers;
            event->key.time = GDK_CURRENT_TIME;
            event->key.hardware_keycode = KeycodeOf(c.key);
            gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(
                                            gdk_window_get_display(event->key.window))));
            gtk_main_do_event(event);
            gdk_event_free(event);
            EXPECT_EQ(side.bar.get_value(), std::isnan(c.end) ? 50 + c.steps + c.pages * page : c.end);
            EXPECT_TRUE(side.bar.is_focus()) << "the focus stays";
        }
    }
}

// Held, the slider follows the pointer with the bar's margins at its ends;
// the right button and a bar that cannot be used do not drag it.
TEST_F(PositionBarTest, HeldTheSliderFollowsThePointerBetweenTheMargins) {
    Side side;
    side.bar.set_range(0, 60000);
    side.bar.set_value(1234);
    GdkWindow* input = nullptr;
    for (GList* child = gdk_window_peek_children(side.bar.get_window()->gobj()); child != nullptr;
         child = child->next) {
        gpointer owner = nullptr;
        gdk_window_get_user_data(GDK_WINDOW(child->data), &owner);
        if (owner == side.bar.gobj()) input = GDK_WINDOW(child->data);
    }
    ASSERT_NE(input, nullptr) << "the bar takes the pointer in a window of its own";
    const auto send = [&](GdkEventType type, guint button, double x) {
        GdkEvent* const event = gdk_event_new(type);
        event->any.window = GDK_WINDOW(g_object_ref(input));
        if (type == GDK_MOTION_NOTIFY) {
            event->motion.x = x;
            event->motion.y = 15;
            event->motion.state = GDK_BUTTON1_MASK;
        } else {
            event->button.x = x;
            event->button.y = 15;
            event->button.button = button;
        }
        gdk_event_set_device(event,
                             gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
        gtk_main_do_event(event);
        gdk_event_free(event);
    };
    struct Case {
        const char* name;
        bool sensitive;
        guint button;
        double x;
        double value;
    };
    const Case cases[] = {
        {"the middle", true, GDK_BUTTON_PRIMARY, 76, 30000},
        {"in the left margin", true, GDK_BUTTON_PRIMARY, 5, 0},
        {"at the left margin", true, GDK_BUTTON_PRIMARY, 11, 0},
        {"at the right margin", true, GDK_BUTTON_PRIMARY, 141, 60000},
        {"past the bar", true, GDK_BUTTON_PRIMARY, 400, 60000},
        {"a tenth in", true, GDK_BUTTON_MIDDLE, 24, 6000},
        {"the right button", true, GDK_BUTTON_SECONDARY, 76, 1234},
        {"a bar that cannot be used", false, GDK_BUTTON_PRIMARY, 76, 1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        side.bar.set_sensitive(c.sensitive);
        side.bar.set_value(1234);
        send(GDK_BUTTON_PRESS, c.button, 60);
        EXPECT_EQ(side.bar.get_value(), 1234) << "a press leaves the place to the program";
        send(GDK_MOTION_NOTIFY, c.button, c.x);
        EXPECT_EQ(side.bar.get_value(), c.value);
        send(GDK_BUTTON_RELEASE, c.button, c.x);
        send(GDK_MOTION_NOTIFY, c.button, 100);
        EXPECT_EQ(side.bar.get_value(), c.value) << "released, it stays";
    }
}

// A screen reader meets a slider and reads its value and range as they change,
// and can set it.
TEST_F(PositionBarTest, AScreenReaderReadsAndSetsItsValue) {
    Side side;
    side.bar.set_range(0, 60000);
    side.bar.set_value(1500);
    AtkObject* const accessible = gtk_widget_get_accessible(GTK_WIDGET(side.bar.gobj()));
    ASSERT_TRUE(ATK_IS_VALUE(accessible));
    EXPECT_EQ(atk_object_get_role(accessible), ATK_ROLE_SLIDER);
    int notified = 0;
    const gulong handler = g_signal_connect(
        accessible, "notify::accessible-value",
        G_CALLBACK(+[](GObject*, GParamSpec*, gpointer count) { ++*static_cast<int*>(count); }), &notified);
    const auto read = [&] {
        double value = -1;
        gchar* text = nullptr;
        atk_value_get_value_and_text(ATK_VALUE(accessible), &value, &text);
        g_free(text);
        return value;
    };
    EXPECT_EQ(read(), 1500);
    side.bar.set_value(2500);
    EXPECT_EQ(read(), 2500);
    EXPECT_EQ(notified, 1) << "the change is told";
    side.bar.set_range(0, 2000);
    EXPECT_EQ(read(), 2000) << "clamped to the new range";
    AtkRange* const range = atk_value_get_range(ATK_VALUE(accessible));
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(atk_range_get_lower_limit(range), 0);
    EXPECT_EQ(atk_range_get_upper_limit(range), 2000);
    atk_range_free(range);
    atk_value_set_value(ATK_VALUE(accessible), 700);
    EXPECT_EQ(side.bar.get_value(), 700);
    g_signal_handler_disconnect(accessible, handler);
}

}  // namespace
}  // namespace velmora
