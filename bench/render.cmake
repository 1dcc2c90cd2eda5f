# SPDX-License-Identifier: GPL-3.0-or-later
# Decoding a page picture (target: median under 5 ms), painting it in the
# night colours, and drawing one.
add_executable(page_bench page_bench.cpp)
target_link_libraries(page_bench PRIVATE velmora_corpus velmora_page_logic velmora_page_render velmora_page_drawing
                                         benchmark::benchmark benchmark::benchmark_main)
target_compile_definitions(page_bench PRIVATE
  VELMORA_LAYOUT_FILE="${VELMORA_LAYOUT_FILE}"
  VELMORA_PAGE_FONT="${VELMORA_PAGE_FONT_FILE}"
  VELMORA_PAGE_STYLE_FILE="${VELMORA_PAGE_STYLE_FILE}"
  VELMORA_HEADING_FONT="${VELMORA_HEADING_FONT}")
add_dependencies(page_bench page_pictures)

# The whole Mushaf drawn on two processors (target: under 60 s), as a build
# on a small machine draws it: `cmake --build build --target render_two_cores`.
add_custom_target(render_two_cores
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/render_two_cores.sh $<TARGET_FILE:velmora-page-render>
          ${VELMORA_LAYOUT_FILE} ${VELMORA_PAGE_FONT_FILE} ${VELMORA_HEADING_FONT}
          ${CMAKE_CURRENT_BINARY_DIR}/two_cores
  DEPENDS velmora-page-render npm_data
  USES_TERMINAL)
