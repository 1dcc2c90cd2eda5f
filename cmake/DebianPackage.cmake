# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made from the installed layout with `cpack -G DEB` in the
# build folder. Its library dependencies are read from the program and its
# sound module (every ELF file in the package); the GStreamer plugins it loads
# by name, and the interface font, are named here.
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora developers")
set(CPACK_PACKAGE_CONTACT "Velmora developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quran reader: the Mushaf page by page, with recitation and translation")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Velmora shows the 604 pages of the Madani Mushaf as pictures and marks the ayah being read. "
    "It plays per-ayah recitations with repetition, pauses and an optional spoken translation, "
    "shows a written translation of the marked ayah and searches the Arabic text. "
    "Ten written translations and seven interface languages come with it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Pages shown at other sizes than their pictures' are drawn from the fonts the
# pictures were made with. The HTTP library is opened only when a download
# starts, so it is named here rather than found among the program's links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-hosny-amiri, libsoup-3.0-0, libsqlite3-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-alsa | gstreamer1.0-pulseaudio, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# xz makes the smallest package and takes most of the packaging time; all
# cores share it. The package check asks for gzip instead (cpack -D), since
# what it reads does not depend on the compression.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_THREADS 0)

include(CPack)
