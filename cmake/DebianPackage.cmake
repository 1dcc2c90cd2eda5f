# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made from the installed layout with `cpack -G DEB` in the
# build folder. Its library dependencies are read from the program and its
# sound module (every ELF file in the package); the GStreamer plugins it loads
# by name, and the interface font, are named here.
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora developers")
set(CPACK_PACKAGE_CONTACT "Velmora developers <developers@velmora.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quran reader: the Mushaf page by page, with recitation and translation")
# Wrapped here as the package shows it; an empty line starts a paragraph.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Velmora is a desktop Quran reader for people who read and memorise the\n"
    "Quran every day. It shows the 604 pages of the Madani Mushaf as the print\n"
    "sets them and marks the ayah being read in blue; it moves by page, surah,\n"
    "ayah and juz, and searches the Arabic text.\n"
    "\n"
    "It plays per-ayah recitations with repetition, pauses and an optional\n"
    "spoken translation after each ayah, and the page follows the recitation.\n"
    "Recitations are fetched from inside the program, from a public per-ayah\n"
    "collection, or put in its folder by hand.\n"
    "\n"
    "It shows a written translation of the marked ayah. Ten written\n"
    "translations (Bengali, Chinese, English, French, Indonesian, Russian,\n"
    "Spanish, Swedish, Turkish and Urdu) and seven interface languages\n"
    "(English, Arabic, Persian, Urdu, French, Indonesian and Turkish), left to\n"
    "right or right to left, come with it, and more can be added.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://velmora.org/)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Pages shown at other sizes than their pictures' are drawn from the fonts the
# pictures were made with. The HTTP library is opened only when a download
# starts, so it is named here rather than found among the program's links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-hosny-amiri, libsoup-3.0-0, libsqlite3-0")
# The shipped Chinese and Bengali translations need fonts of their scripts,
# which no font of the page and interface has.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "gstreamer1.0-alsa | gstreamer1.0-pulseaudio, fonts-dejavu-core, fonts-noto-cjk, fonts-lohit-beng-bengali | fonts-noto-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# xz makes the smallest package and takes most of the packaging time; all
# cores share it. The package check asks for gzip instead (cpack -D), since
# what it reads does not depend on the compression.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_THREADS 0)

include(CPack)
