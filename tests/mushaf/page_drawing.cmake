# SPDX-License-Identifier: GPL-3.0-or-later
velmora_test(page_drawing_tests
  SOURCES page_drawing_test.cpp hidden_words_test.cpp page_font_place_test.cpp
  LIBS velmora_page_drawing velmora_page_logic)
