# SPDX-License-Identifier: GPL-3.0-or-later
# The written translations, one folder per language code, from quran-json 3.1.2.
add_library(velmora_translation_gen STATIC ${CMAKE_CURRENT_LIST_DIR}/shipped_translations.cpp)
target_include_directories(velmora_translation_gen PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(velmora_translation_gen PUBLIC velmora_reference PkgConfig::JSONGLIB PkgConfig::GIO)
add_executable(velmora-translation-gen ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(velmora-translation-gen PRIVATE velmora_translation_gen)

set(VELMORA_SHIPPED_TRANSLATIONS bn en es fr id ru sv tr ur zh CACHE INTERNAL "")
set(VELMORA_TRANSLATION_DIR ${VELMORA_APP_DIR}/Translation CACHE INTERNAL "")
set(translation_outputs "")
foreach(code IN LISTS VELMORA_SHIPPED_TRANSLATIONS)
  list(APPEND translation_outputs ${VELMORA_TRANSLATION_DIR}/${code}/properties.txt)
endforeach()
add_custom_command(
  OUTPUT ${translation_outputs}
  COMMAND velmora-translation-gen ${VELMORA_NODE_MODULES}/quran-json-3 ${VELMORA_TRANSLATION_DIR}
          ${VELMORA_SHIPPED_TRANSLATIONS}
  DEPENDS velmora-translation-gen ${VELMORA_NPM_DIR}/installed.stamp
  COMMENT "Laying out and checking the shipped translations")
add_custom_target(velmora_shipped_translations DEPENDS ${translation_outputs})
add_dependencies(velmora_shipped_translations npm_data)
