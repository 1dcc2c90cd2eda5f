# SPDX-License-Identifier: GPL-3.0-or-later
# A search for a common word, and the file work of a language switch.
add_executable(search_bench ${CMAKE_CURRENT_LIST_DIR}/search_bench.cpp)
target_link_libraries(search_bench PRIVATE velmora_search_logic velmora_translation
  benchmark::benchmark benchmark::benchmark_main)
target_compile_definitions(search_bench PRIVATE VELMORA_SHIPPED_LANGUAGE_DIR="${VELMORA_LANGUAGE_DIR}"
  VELMORA_SHIPPED_TRANSLATION_DIR="${VELMORA_TRANSLATION_DIR}")
add_dependencies(search_bench velmora_shipped_languages velmora_shipped_texts)

# The same search through the real window, tree included; needs a display.
add_executable(search_window_bench ${CMAKE_CURRENT_LIST_DIR}/search_window_bench.cpp)
target_link_libraries(search_window_bench PRIVATE velmora_ui benchmark::benchmark)
target_compile_definitions(search_window_bench PRIVATE VELMORA_SHIPPED_LANGUAGE_DIR="${VELMORA_LANGUAGE_DIR}"
  VELMORA_SHIPPED_TRANSLATION_DIR="${VELMORA_TRANSLATION_DIR}")
add_dependencies(search_window_bench velmora_shipped_languages velmora_shipped_texts)
