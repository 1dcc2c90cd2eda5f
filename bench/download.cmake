# SPDX-License-Identifier: GPL-3.0-or-later
# Reading a catalogue far larger than any a person keeps.
add_executable(catalogue_bench ${CMAKE_CURRENT_LIST_DIR}/catalogue_bench.cpp)
target_link_libraries(catalogue_bench PRIVATE velmora_download benchmark::benchmark benchmark::benchmark_main)
