# SPDX-License-Identifier: GPL-3.0-or-later
velmora_test(page_drawing_tests
  SOURCES page_drawing_test.cpp hidden_words_test.cpp page_font_place_test.cpp page_drawing_paths_test.cpp
  LIBS velmora_page_drawing velmora_page_logic)
# The layout data, the pictures' type sizes and the headings' font, which the
# pages drawn whole from the data are drawn with.
target_compile_definitions(page_drawing_tests PRIVATE
  VELMORA_LAYOUT_FILE="${VELMORA_LAYOUT_FILE}"
  VELMORA_PAGE_STYLE_FILE="${VELMORA_PAGE_STYLE_FILE}"
  VELMORA_HEADING_FONT="${VELMORA_HEADING_FONT}")
