# SPDX-License-Identifier: GPL-3.0-or-later
# What the main window decides without a display: the values it restores and
# writes back, the position bar's pace, what the media controls show, and the
# reciter lists filled again after a download.
add_library(velmora_window_logic STATIC
  ${CMAKE_CURRENT_LIST_DIR}/audio_choices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bar_throttle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/now_playing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/range_choice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/start_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_geometry.cpp)
target_include_directories(velmora_window_logic PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(velmora_window_logic PUBLIC
  velmora_settings velmora_reference velmora_search_logic velmora_page_logic velmora_player_logic velmora_media_controls velmora_common velmora_text_lookup velmora_where)
