# SPDX-License-Identifier: GPL-3.0-or-later
# The sound output's soak run: many short items back to back, resources, CPU
# while polling, and the silence between items. Run by hand, not by ctest.
pkg_check_modules(PLAYER_BENCH_GSTREAMER REQUIRED IMPORTED_TARGET gstreamer-1.0 gstreamer-base-1.0)
add_executable(player_soak ${CMAKE_CURRENT_LIST_DIR}/player_soak.cpp)
target_link_libraries(player_soak PRIVATE velmora_audio PkgConfig::PLAYER_BENCH_GSTREAMER)
