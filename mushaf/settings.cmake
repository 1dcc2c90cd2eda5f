# SPDX-License-Identifier: GPL-3.0-or-later
# settings.ini reading and writing (no GTK).
add_library(velmora_settings STATIC ${CMAKE_CURRENT_SOURCE_DIR}/settings_file.cpp)
target_include_directories(velmora_settings PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(velmora_settings PUBLIC PkgConfig::GIO PRIVATE velmora_corpus velmora_user_files)
