# SPDX-License-Identifier: GPL-3.0-or-later
add_executable(word_marks_bench word_marks_bench.cpp)
target_link_libraries(word_marks_bench PRIVATE velmora_user_store velmora_word_mark_tint velmora_page_drawing
  velmora_page_logic velmora_corpus)
