# SPDX-License-Identifier: GPL-3.0-or-later
# The interface languages: English made from the program's own texts, the
# others checked and copied from translation/languages/.
add_library(velmora_language_gen STATIC ${CMAKE_CURRENT_LIST_DIR}/shipped_languages.cpp)
target_include_directories(velmora_language_gen PUBLIC ${CMAKE_SOURCE_DIR})
# Only the headers of the text lookup are used: its key table is constexpr.
target_link_libraries(velmora_language_gen PUBLIC velmora_reference PkgConfig::GIO)
add_executable(velmora-language-gen ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(velmora-language-gen PRIVATE velmora_language_gen)

set(VELMORA_SHIPPED_LANGUAGES en ar fa ur fr id tr CACHE INTERNAL "")
set(VELMORA_LANGUAGE_DIR ${VELMORA_APP_DIR}/Language CACHE INTERNAL "")
set(language_sources_dir ${CMAKE_SOURCE_DIR}/translation/languages)
set(language_outputs "")
set(language_sources "")
foreach(code IN LISTS VELMORA_SHIPPED_LANGUAGES)
  list(APPEND language_outputs ${VELMORA_LANGUAGE_DIR}/${code}/lang.txt ${VELMORA_LANGUAGE_DIR}/${code}/surah.txt)
  if(NOT code STREQUAL "en")
    list(APPEND language_sources ${language_sources_dir}/${code}/lang.txt ${language_sources_dir}/${code}/surah.txt)
  endif()
endforeach()
add_custom_command(
  OUTPUT ${language_outputs}
  COMMAND velmora-language-gen ${language_sources_dir} ${VELMORA_LANGUAGE_DIR} ${VELMORA_SHIPPED_LANGUAGES}
  DEPENDS velmora-language-gen ${language_sources}
  COMMENT "Laying out and checking the interface languages")
add_custom_target(velmora_shipped_languages DEPENDS ${language_outputs})
