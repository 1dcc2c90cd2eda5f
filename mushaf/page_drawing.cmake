# SPDX-License-Identifier: GPL-3.0-or-later
# Drawing pages at the size they are shown: the layout and the pictures' type
# sizes compiled in (the layout compressed: it is read only when first
# needed), the fonts those of the pictures.
set(drawing_dir ${CMAKE_CURRENT_BINARY_DIR}/drawing)
add_custom_command(
  OUTPUT ${drawing_dir}/layout.json ${drawing_dir}/style.txt ${drawing_dir}/word_boxes.bin
  COMMAND ${CMAKE_COMMAND} -E make_directory ${drawing_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${VELMORA_LAYOUT_FILE} ${drawing_dir}/layout.json
  COMMAND ${CMAKE_COMMAND} -E copy ${VELMORA_PAGE_STYLE_FILE} ${drawing_dir}/style.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${VELMORA_WORD_BOX_FILE} ${drawing_dir}/word_boxes.bin
  DEPENDS ${VELMORA_NPM_DIR}/installed.stamp ${VELMORA_PAGE_STYLE_FILE} ${VELMORA_WORD_BOX_FILE}
  COMMENT "Gathering the page layout and type sizes")
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/drawing.gresource.xml CONTENT
"<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<gresources>
  <gresource prefix=\"/velmora/DRAWING\">
    <file alias=\"LAYOUT\" compressed=\"true\">layout.json</file>
    <file alias=\"STYLE\">style.txt</file>
    <file alias=\"WORDS\" compressed=\"true\">word_boxes.bin</file>
  </gresource>
</gresources>
")
velmora_embed_resource(velmora_drawing_resource velmora_drawing
  ${CMAKE_CURRENT_BINARY_DIR}/drawing.gresource.xml ${drawing_dir}
  DEPENDS ${drawing_dir}/layout.json ${drawing_dir}/style.txt ${drawing_dir}/word_boxes.bin)
add_dependencies(velmora_drawing_resource_bundle page_pictures npm_data)

add_library(velmora_page_drawing STATIC
  ${CMAKE_CURRENT_LIST_DIR}/page_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hidden_words.cpp
  $<TARGET_OBJECTS:velmora_drawing_resource>)
target_include_directories(velmora_page_drawing PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(velmora_page_drawing PUBLIC velmora_corpus velmora_page_render)
target_compile_definitions(velmora_page_drawing PRIVATE
  VELMORA_PAGE_FONT="${VELMORA_PAGE_FONT}"
  VELMORA_HEADING_FONT="${VELMORA_HEADING_FONT}")
