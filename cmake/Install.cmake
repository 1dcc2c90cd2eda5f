# SPDX-License-Identifier: GPL-3.0-or-later
# The installed layout: the program in bin/, its sound module in
# lib/<multiarch>/velmora/ and what it ships in share/velmora/ (both found from
# the program's own folder, see player/sound_library.h and common/work_folder.h), and the
# desktop entry, icons, software-centre entry and documents where desktops look.
include(GNUInstallDirs)
set(VELMORA_INSTALL_SHARED_DIR ${CMAKE_INSTALL_DATADIR}/velmora)
set(VELMORA_INSTALL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/velmora)

install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS velmora-sound LIBRARY DESTINATION ${VELMORA_INSTALL_MODULE_DIR})

# Only the shipped folders: a ready-to-run folder may hold a person's own beside them.
foreach(code IN LISTS VELMORA_SHIPPED_LANGUAGES)
  install(DIRECTORY ${VELMORA_LANGUAGE_DIR}/${code} DESTINATION ${VELMORA_INSTALL_SHARED_DIR}/Language)
endforeach()
foreach(code IN LISTS VELMORA_SHIPPED_TRANSLATIONS)
  install(DIRECTORY ${VELMORA_TRANSLATION_DIR}/${code} DESTINATION ${VELMORA_INSTALL_SHARED_DIR}/Translation)
endforeach()

# The catalogue of recitations the program offers to fetch.
install(FILES ${CMAKE_SOURCE_DIR}/download/recitations.ini DESTINATION ${VELMORA_INSTALL_SHARED_DIR})

# The desktop and software-centre entries, the manual page and the copyright
# file are packaging/'s.
foreach(size IN LISTS VELMORA_ICON_SIZES)
  install(FILES ${VELMORA_ART_DIR}/velmora-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME velmora.png)
endforeach()
install(FILES ${VELMORA_ART_DIR}/velmora.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The credits are the README's own section, so they are written once.
file(READ ${CMAKE_SOURCE_DIR}/README.md readme)
string(REGEX MATCH "## Data, fonts and credits\n[^#]*" credits "${readme}")
if(NOT credits)
  message(FATAL_ERROR "README.md has no \"Data, fonts and credits\" section for the installed credits")
endif()
string(STRIP "${credits}" credits)
file(WRITE ${CMAKE_BINARY_DIR}/CREDITS.md "${credits}\n")
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/README.md)
# The licence is in the copyright file.
install(FILES ${CMAKE_BINARY_DIR}/CREDITS.md DESTINATION ${VELMORA_INSTALL_DOC_DIR})

# The page font the program draws zoomed pages with, unmodified, and its licence.
# Amiri Quran is Debian's own (fonts-hosny-amiri, a dependency): the package
# links to it, relatively, rather than carry a second copy.
if(VELMORA_PAGE_FONT STREQUAL "amiri")
  install(CODE "
    set(fonts \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VELMORA_INSTALL_SHARED_DIR}/fonts\")
    file(MAKE_DIRECTORY \"\${fonts}\")
    file(RELATIVE_PATH target \"\${CMAKE_INSTALL_PREFIX}/${VELMORA_INSTALL_SHARED_DIR}/fonts\" \"${VELMORA_PAGE_FONT_FILE}\")
    file(CREATE_LINK \"\${target}\" \"\${fonts}/${VELMORA_PAGE_FONT_NAME}\" SYMBOLIC)")
else()
  install(FILES ${VELMORA_APP_FONT_FILES} DESTINATION ${VELMORA_INSTALL_SHARED_DIR}/fonts)
endif()
