# SPDX-License-Identifier: GPL-3.0-or-later
# Needs a display: xvfb-run -a build/bench/window_bench
add_executable(window_bench window_bench.cpp ${CMAKE_SOURCE_DIR}/tests/process_measures.cpp)
target_link_libraries(window_bench PRIVATE velmora_ui benchmark::benchmark)
target_compile_definitions(window_bench PRIVATE VELMORA_SHIPPED_LANGUAGE_DIR="${VELMORA_LANGUAGE_DIR}")
add_dependencies(window_bench velmora_shipped_languages)

# Start-up from exec to the first frame, beside a bare gtkmm window; needs a display.
add_executable(bare_window bare_window.cpp ${CMAKE_SOURCE_DIR}/widgets/first_frame.cpp)
target_include_directories(bare_window PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(bare_window PRIVATE PkgConfig::GTKMM)
add_executable(startup_bench startup_bench.cpp)
target_link_libraries(startup_bench PRIVATE PkgConfig::GTKMM)
target_compile_definitions(startup_bench PRIVATE
  VELMORA_PROGRAM="$<TARGET_FILE:velmora>" VELMORA_BARE_WINDOW="$<TARGET_FILE:bare_window>"
  VELMORA_SHIPPED_LANGUAGE_DIR="${VELMORA_LANGUAGE_DIR}" VELMORA_SHIPPED_TRANSLATION_DIR="${VELMORA_TRANSLATION_DIR}")
add_dependencies(startup_bench velmora bare_window velmora_shipped_texts)

# Needs a display: xvfb-run -a build/bench/list_fill_bench
add_executable(list_fill_bench list_fill_bench.cpp)
target_link_libraries(list_fill_bench PRIVATE velmora_ui benchmark::benchmark)

# A page change with its mark at several zooms; needs a display of 1920 x 1080:
# xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/zoom_bench
add_executable(zoom_bench zoom_bench.cpp ${CMAKE_SOURCE_DIR}/tests/process_measures.cpp)
target_link_libraries(zoom_bench PRIVATE velmora_ui benchmark::benchmark)

# Revealing hidden text at 100 % and 200 %, by day and night; needs a display:
# xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/reveal_bench
add_executable(reveal_bench reveal_bench.cpp)
target_link_libraries(reveal_bench PRIVATE velmora_ui benchmark::benchmark)
