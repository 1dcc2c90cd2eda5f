# SPDX-License-Identifier: GPL-3.0-or-later
velmora_test(page_logic_tests
  SOURCES page_mark_test.cpp night_palette_test.cpp page_click_test.cpp page_zoom_test.cpp window_layout_test.cpp
    page_pair_test.cpp
    hidden_text_test.cpp
    page_fixture.cpp
  LIBS velmora_page_logic velmora_layout)
