# SPDX-License-Identifier: GPL-3.0-or-later
# Soak runs, by hand and not by ctest; both make their recordings with the
# tests' helpers and report the process's resources.
pkg_check_modules(SOAK_GSTREAMER REQUIRED IMPORTED_TARGET gstreamer-1.0 gstreamer-base-1.0 gstreamer-audio-1.0)
set(soak_helpers ${CMAKE_SOURCE_DIR}/tests/player/recordings.cpp ${CMAKE_SOURCE_DIR}/tests/process_measures.cpp)

# The sound output: many short items back to back, resources, CPU while
# polling, and the silence between items.
add_executable(player_soak ${CMAKE_CURRENT_LIST_DIR}/player_soak.cpp ${soak_helpers})
target_include_directories(player_soak PRIVATE ${CMAKE_SOURCE_DIR}/tests/player)
target_link_libraries(player_soak PRIVATE velmora_audio PkgConfig::SOAK_GSTREAMER)

# The same in the real main window, heard through the tests' listening output.
# Needs a display.
add_executable(playback_soak ${CMAKE_CURRENT_LIST_DIR}/playback_soak.cpp
  ${CMAKE_SOURCE_DIR}/tests/player/output_tap.cpp ${soak_helpers})
target_include_directories(playback_soak PRIVATE ${CMAKE_SOURCE_DIR}/tests/player)
target_link_libraries(playback_soak PRIVATE velmora_ui PkgConfig::SOAK_GSTREAMER)

# CPU of the recitation in the real main window against gst-launch-1.0 (or
# the same pipeline in a child process) playing the same file beside it.
# Needs a display.
add_executable(playback_cpu ${CMAKE_CURRENT_LIST_DIR}/playback_cpu.cpp ${soak_helpers})
target_include_directories(playback_cpu PRIVATE ${CMAKE_SOURCE_DIR}/tests/player)
target_link_libraries(playback_cpu PRIVATE velmora_ui PkgConfig::SOAK_GSTREAMER)
