# SPDX-License-Identifier: GPL-3.0-or-later
# The sound output's soak run: many short items back to back, resources, CPU
# while polling, and the silence between items. Run by hand, not by ctest.
pkg_check_modules(PLAYER_BENCH_GSTREAMER REQUIRED IMPORTED_TARGET gstreamer-1.0 gstreamer-base-1.0)
add_executable(player_soak ${CMAKE_CURRENT_LIST_DIR}/player_soak.cpp)
target_link_libraries(player_soak PRIVATE velmora_audio PkgConfig::PLAYER_BENCH_GSTREAMER)

# The same in the real main window, heard through the tests' listening output.
# Needs a display.
pkg_check_modules(PLAYBACK_SOAK_GSTREAMER REQUIRED IMPORTED_TARGET gstreamer-1.0 gstreamer-base-1.0 gstreamer-audio-1.0)
add_executable(playback_soak ${CMAKE_CURRENT_LIST_DIR}/playback_soak.cpp
  ${CMAKE_SOURCE_DIR}/tests/player/output_tap.cpp ${CMAKE_SOURCE_DIR}/tests/player/recordings.cpp)
target_include_directories(playback_soak PRIVATE ${CMAKE_SOURCE_DIR}/tests/player)
target_link_libraries(playback_soak PRIVATE velmora_ui PkgConfig::PLAYBACK_SOAK_GSTREAMER)
