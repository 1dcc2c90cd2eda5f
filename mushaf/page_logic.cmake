# SPDX-License-Identifier: GPL-3.0-or-later
# The page's mark, its night colours, the click hit test, the neighbouring page and ayah, and window layout: plain arithmetic that the window calls.
add_library(velmora_page_logic STATIC
  ${CMAKE_CURRENT_LIST_DIR}/neighbours.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_mark.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hidden_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/night_palette.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_click.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_zoom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_pair.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_layout.cpp)
target_include_directories(velmora_page_logic PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(velmora_page_logic PUBLIC velmora_corpus)
