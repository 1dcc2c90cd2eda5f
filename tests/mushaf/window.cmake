# SPDX-License-Identifier: GPL-3.0-or-later
# Real windows: these need a display (the test command runs them under Xvfb).
velmora_test(main_window_tests
  SOURCES window_fixture.cpp main_window_test.cpp
  LIBS velmora_ui)
velmora_test(surah_panel_tests SOURCES surah_panel_test.cpp LIBS velmora_surah_panel)
