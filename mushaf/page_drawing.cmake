# SPDX-License-Identifier: GPL-3.0-or-later
# Drawing pages at the size they are shown: the layout and the pictures' type
# sizes compiled in (the layout in its compact form, uncompressed: the first
# zoom reads it in place), the fonts those of the pictures.
set(drawing_dir ${CMAKE_CURRENT_BINARY_DIR}/drawing)
add_custom_command(
  OUTPUT ${drawing_dir}/layout.bin ${drawing_dir}/style.txt ${drawing_dir}/word_boxes.bin
  COMMAND ${CMAKE_COMMAND} -E make_directory ${drawing_dir}
  COMMAND velmora-layout-pack ${VELMORA_LAYOUT_FILE} ${drawing_dir}/layout.bin
  COMMAND ${CMAKE_COMMAND} -E copy ${VELMORA_PAGE_STYLE_FILE} ${drawing_dir}/style.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${VELMORA_WORD_BOX_FILE} ${drawing_dir}/word_boxes.bin
  DEPENDS velmora-layout-pack ${VELMORA_NPM_DIR}/installed.stamp ${VELMORA_PAGE_STYLE_FILE} ${VELMORA_WORD_BOX_FILE}
  COMMENT "Gathering the page layout and type sizes")
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/drawing.gresource.xml CONTENT
"<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<gresources>
  <gresource prefix=\"/velmora/DRAWING\">
    <file alias=\"LAYOUT\">layout.bin</file>
    <file alias=\"STYLE\">style.txt</file>
    <file alias=\"WORDS\" compressed=\"true\">word_boxes.bin</file>
  </gresource>
</gresources>
")
velmora_embed_resource(velmora_drawing_resource velmora_drawing
  ${CMAKE_CURRENT_BINARY_DIR}/drawing.gresource.xml ${drawing_dir}
  DEPENDS ${drawing_dir}/layout.bin ${drawing_dir}/style.txt ${drawing_dir}/word_boxes.bin)
add_dependencies(velmora_drawing_resource_bundle page_pictures npm_data)

# The page font beside the program, as the layout package ships it, with its
# licence: the pages drawn at other sizes need the pictures' own font.
set(VELMORA_APP_FONTS_DIR ${VELMORA_APP_DIR}/fonts CACHE INTERNAL "")
set(app_font_files ${VELMORA_APP_FONTS_DIR}/${VELMORA_PAGE_FONT_NAME})
set(font_copies COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VELMORA_PAGE_FONT_FILE} ${VELMORA_APP_FONTS_DIR}/)
if(VELMORA_PAGE_FONT_LICENCE)
  get_filename_component(licence_name ${VELMORA_PAGE_FONT_LICENCE} NAME)
  list(APPEND app_font_files ${VELMORA_APP_FONTS_DIR}/${licence_name})
  list(APPEND font_copies COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VELMORA_PAGE_FONT_LICENCE} ${VELMORA_APP_FONTS_DIR}/)
endif()
add_custom_command(
  OUTPUT ${app_font_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMORA_APP_FONTS_DIR}
  ${font_copies}
  DEPENDS ${VELMORA_NPM_DIR}/installed.stamp ${VELMORA_PAGE_FONT_LICENCE}
  COMMENT "Placing the page font beside the program")
add_custom_target(velmora_app_fonts DEPENDS ${app_font_files})
add_dependencies(velmora_app_fonts npm_data)
set(VELMORA_APP_FONT_FILES ${app_font_files} CACHE INTERNAL "")

add_library(velmora_page_drawing STATIC
  ${CMAKE_CURRENT_LIST_DIR}/page_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hidden_words.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_font_place.cpp
  $<TARGET_OBJECTS:velmora_drawing_resource>)
target_include_directories(velmora_page_drawing PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(velmora_page_drawing PUBLIC velmora_corpus velmora_page_render)
target_link_libraries(velmora_page_drawing PUBLIC velmora_work_folder)
add_dependencies(velmora_page_drawing velmora_app_fonts)
# The font is looked for beside the program, then in the installed
# share/velmora folder, then in the build's ready-to-run folder (for the
# tests, which run from elsewhere).
include(GNUInstallDirs)
file(RELATIVE_PATH fonts_from_program ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/velmora/fonts)
target_compile_definitions(velmora_page_drawing PRIVATE
  VELMORA_PAGE_FONT_NAME="${VELMORA_PAGE_FONT_NAME}"
  VELMORA_FONTS_FROM_PROGRAM="${fonts_from_program}"
  VELMORA_APP_FONTS_DIR="${VELMORA_APP_FONTS_DIR}"
  VELMORA_HEADING_FONT="${VELMORA_HEADING_FONT}")
