# SPDX-License-Identifier: GPL-3.0-or-later
# Real windows: these need a display (the test command runs them under Xvfb).
add_library(velmora_window_fixture STATIC window_fixture.cpp)
target_link_libraries(velmora_window_fixture PUBLIC velmora_ui GTest::gtest)
target_compile_definitions(velmora_window_fixture PUBLIC
  VELMORA_SHIPPED_LANGUAGE_DIR="${VELMORA_LANGUAGE_DIR}"
  VELMORA_SHIPPED_TRANSLATION_DIR="${VELMORA_TRANSLATION_DIR}")
add_dependencies(velmora_window_fixture velmora_shipped_texts)

velmora_test(main_window_tests DISPLAY
  SOURCES main_window_test.cpp texts_and_search_test.cpp long_captions_test.cpp shortcuts_test.cpp
    foreign_files_test.cpp zoom_window_test.cpp
  LIBS velmora_window_fixture)
# The whole program at the display scale 2, set before the toolkit starts.
# The keyboard, a screen reader's view, the session's language and the
# window's place, with real recordings for the play keys.
pkg_check_modules(DESKTOP_WINDOW_GSTREAMER REQUIRED IMPORTED_TARGET gstreamer-1.0 gstreamer-base-1.0 gstreamer-audio-1.0)
velmora_test(desktop_window_tests DISPLAY
  SOURCES desktop_window_test.cpp ../player/recordings.cpp
  LIBS velmora_window_fixture PkgConfig::DESKTOP_WINDOW_GSTREAMER)
# The whole program at the text scale 1.5, set before the toolkit starts.
velmora_test(large_text_window_tests DISPLAY
  SOURCES large_text_window_test.cpp
  LIBS velmora_window_fixture)
velmora_test(hidpi_window_tests DISPLAY
  SOURCES hidpi_window_test.cpp
  LIBS velmora_window_fixture)
velmora_test(surah_facts_tests SOURCES surah_facts_test.cpp LIBS velmora_surah_facts)
velmora_test(side_panel_tests DISPLAY SOURCES side_panel_test.cpp LIBS velmora_window_fixture)
velmora_test(main_window_look_tests DISPLAY
  SOURCES window_look_test.cpp
  LIBS velmora_window_fixture)
# The table of commands needs no display.
velmora_test(main_commands_tests SOURCES main_commands_test.cpp LIBS velmora_ui)
target_compile_definitions(main_commands_tests PRIVATE VELMORA_SHIPPED_LANGUAGE_DIR="${VELMORA_LANGUAGE_DIR}")
# Hiding the text and revealing it, on the page's pixels.
velmora_test(hidden_text_window_tests DISPLAY
  SOURCES hidden_text_window_test.cpp
  LIBS velmora_window_fixture)
velmora_test(hidden_text_hidpi_tests DISPLAY
  SOURCES hidden_text_hidpi_test.cpp
  LIBS velmora_window_fixture)
# The range of ayahs a run repeats, in the real window.
velmora_test(range_window_tests DISPLAY SOURCES range_window_test.cpp LIBS velmora_window_fixture)
target_compile_definitions(range_window_tests PRIVATE VELMORA_SHIPPED_LANGUAGE_DIR="${VELMORA_LANGUAGE_DIR}")
# Finding one's place: the keys, the Go menu, the go-to box, copying.
velmora_test(where_window_tests DISPLAY SOURCES where_window_test.cpp LIBS velmora_window_fixture)
# Two pages side by side, as the Mushaf lies open.
velmora_test(two_pages_window_tests DISPLAY SOURCES two_pages_window_test.cpp LIBS velmora_window_fixture)
# The first frame as painted, with no window manager to activate the window.
velmora_test(first_page_tests DISPLAY SOURCES first_page_test.cpp LIBS velmora_window_fixture)
