# SPDX-License-Identifier: GPL-3.0-or-later
# Compiles a GResource bundle and links its bytes into an object through the
# assembler's .incbin: tens of megabytes of pictures assemble in well under a
# second, where a generated C array of the same bytes takes the compiler minutes.
#
# velmora_embed_resource(<target> <symbol> <xml> <source dir> DEPENDS <files...>)
# makes <target>, an object library exporting <symbol> and <symbol>_end.
function(velmora_embed_resource target symbol xml sourcedir)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  set(bundle ${CMAKE_CURRENT_BINARY_DIR}/${symbol}.gresource)
  add_custom_command(
    OUTPUT ${bundle}
    COMMAND ${GLIB_COMPILE_RESOURCES} --target=${bundle} --sourcedir=${sourcedir} ${xml}
    DEPENDS ${xml} ${ARG_DEPENDS}
    COMMENT "Bundling ${symbol}")
  set(asm ${CMAKE_CURRENT_BINARY_DIR}/${symbol}.S)
  file(WRITE ${asm}.in
    "    .section .rodata\n"
    "    .balign 16\n"
    "    .global ${symbol}\n"
    "${symbol}:\n"
    "    .incbin \"${bundle}\"\n"
    "    .global ${symbol}_end\n"
    "${symbol}_end:\n"
    "    .byte 0\n"
    "    .section .note.GNU-stack,\"\",@progbits\n")
  configure_file(${asm}.in ${asm} COPYONLY)
  set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS ${bundle})
  add_library(${target} OBJECT ${asm})
  add_custom_target(${target}_bundle DEPENDS ${bundle})
  add_dependencies(${target} ${target}_bundle)
endfunction()
