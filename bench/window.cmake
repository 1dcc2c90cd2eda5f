# SPDX-License-Identifier: GPL-3.0-or-later
# Needs a display: xvfb-run -a build/bench/window_bench
add_executable(window_bench window_bench.cpp)
target_link_libraries(window_bench PRIVATE velmora_ui benchmark::benchmark)
