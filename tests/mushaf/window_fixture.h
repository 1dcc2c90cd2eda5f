// SPDX-License-Identifier: GPL-3.0-or-later
// Real windows under a real display: a fresh working folder per test, the
// main window created there, and the event loop run until it is idle.
#pragma once

#include <gtest/gtest.h>
#include <gtkmm.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mushaf/main_window.h"
#include "tests/temp_folder.h"

namespace velmora::testing {

// Initialises the toolkit once for the whole test program.
void EnsureToolkit();

// Handles every pending event, then waits a little for the display to catch up.
void RunPendingEvents(int idleMilliseconds = 30);

// Presses and releases a key in `window`, through GTK's own dispatch, then
// handles what it set off.
void PressKey(Gtk::Window& window, guint keyval, guint state = 0, int idleMilliseconds = 10);

// The key and modifiers a menu item shows as its shortcut (0 and 0 for none).
std::pair<guint, guint> ShownShortcut(Gtk::MenuItem& item);

// The page view as the screen paints it, with everything painted over the
// picture, on a surface of the view's size.
Cairo::RefPtr<Cairo::ImageSurface> PaintedPage(TfrmMain& w);

// The interface-language menu item of the folder `name`.
Gtk::RadioMenuItem& LanguageItem(TfrmMain& w, const std::string& name);

// Where a widget lies in the window, as the toolkit placed it.
Gdk::Rectangle InWindow(TfrmMain& w, Gtk::Widget& widget);

// A test fails on any warning or critical the toolkit prints while it runs,
// each text reported once with the times it came.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Path of a file in the test's working folder.
    std::string InFolder(const std::string& name) const;
    void WriteFile(const std::string& name, const std::string& contents) const;
    std::string ReadFile(const std::string& name) const;
    // Puts the Language and Translation folders the program ships into the
    // working folder, as the ready-to-run folder has them.
    void UseShippedTexts() const;
    // Copies one shipped interface language into the working folder's own
    // Language folder, which a test may then add to without touching the
    // shipped files.
    void CopyShippedLanguage(const std::string& code) const;

    // Creates the main window in the working folder, shows it and lets it be
    // activated, as the program's start does.
    TfrmMain& Start();
    // Closes and destroys the window: the settings are written.
    void Finish();

    // Chooses an item of a selector as a user would.
    static void Choose(Selector& selector, int index);

    // Errors the windows reported while the test ran.
    std::vector<std::string> errors;
    std::unique_ptr<TfrmMain> window;

private:
    test::TempFolder folder_;
    std::string previousFolder_;
};

}  // namespace velmora::testing
