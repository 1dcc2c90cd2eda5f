# SPDX-License-Identifier: GPL-3.0-or-later
# Finding one's place without a display: what the go-to box understands and
# the text an ayah is copied as.
add_library(velmora_where_logic STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ayah_copy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/go_to.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typed_number.cpp)
target_include_directories(velmora_where_logic PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(velmora_where_logic PUBLIC velmora_reference velmora_where PkgConfig::GIO)
