# SPDX-License-Identifier: GPL-3.0-or-later
# Needs a display: xvfb-run -a build/bench/window_bench
add_executable(window_bench window_bench.cpp ${CMAKE_SOURCE_DIR}/tests/process_measures.cpp)
target_link_libraries(window_bench PRIVATE velmora_ui benchmark::benchmark)
target_compile_definitions(window_bench PRIVATE VELMORA_SHIPPED_LANGUAGE_DIR="${VELMORA_LANGUAGE_DIR}")
add_dependencies(window_bench velmora_shipped_languages)
