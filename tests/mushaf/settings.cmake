# SPDX-License-Identifier: GPL-3.0-or-later
velmora_test(settings_file_tests SOURCES settings_file_test.cpp LIBS velmora_settings velmora_corpus)
velmora_test(window_logic_tests SOURCES window_logic_test.cpp command_line_test.cpp window_geometry_test.cpp
  LIBS velmora_window_logic)
