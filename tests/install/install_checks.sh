#!/usr/bin/env bash
# Checks of the installed program, each on a fresh staged installation
# (cmake --install with DESTDIR into a temporary folder):
#   install_checks.sh tree <build> "<language codes>" "<translation codes>"
#   install_checks.sh desktop <build>    the desktop entry passes desktop-file-validate
#   install_checks.sh metainfo <build>   the software-centre entry passes appstreamcli
#   install_checks.sh program <build>    the installed program's first start, under a window manager
#   install_checks.sh package <build>    the Debian package's contents and fields
# CMAKE_COMMAND and CPACK_COMMAND name the tools, SOUND_MODULE the sound
# module's place under the prefix. Exit status 77 means a tool the check needs
# is not installed, and the check was skipped.
set -euo pipefail
mode=$1
build=$2
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
needs() {
  command -v "$1" >/dev/null 2>&1 && return 0
  echo "SKIPPED: $1 is not installed (Debian package $2)"
  exit 77
}

stage=$scratch/stage
install_staged() {
  DESTDIR=$stage "$CMAKE_COMMAND" --install "$build" --prefix /usr >/dev/null
}

case $mode in
tree)
  install_staged
  expected="bin/velmora
$SOUND_MODULE
share/applications/velmora.desktop
share/metainfo/org.velmora.Velmora.metainfo.xml
share/doc/velmora/LICENSE
share/doc/velmora/CREDITS.md
share/velmora/recitations.ini"
  for size in 16 32 48 64 128; do
    expected+=$'\n'"share/icons/hicolor/${size}x${size}/apps/velmora.png"
  done
  for code in $3; do
    expected+=$'\n'"share/velmora/Language/$code/lang.txt"$'\n'"share/velmora/Language/$code/surah.txt"
  done
  for code in $4; do expected+=$'\n'"share/velmora/Translation/$code/properties.txt"; done
  # The page font the program draws zoomed pages with, and its licence.
  for name in $PAGE_FONT_FILES; do expected+=$'\n'"share/velmora/fonts/$name"; done
  cd "$stage/usr"
  while read -r file; do
    [ -f "$file" ] || fail "$file is not installed"
  done <<<"$expected"
  [ -x bin/velmora ] || fail "bin/velmora is not a program"
  # GStreamer is the sound module's alone: the program opens the module when
  # sound is first needed instead of linking the sound libraries.
  if command -v readelf >/dev/null 2>&1; then
    needed=$(readelf -d bin/velmora | grep NEEDED || true)
    ! grep -qE 'libgst|liborc|libdw|libelf|libunwind|libbz2' <<<"$needed" ||
      fail "bin/velmora links the sound libraries: $needed"
    readelf -d "$SOUND_MODULE" | grep -q 'NEEDED.*libgstreamer-1.0' || fail "$SOUND_MODULE does not link GStreamer"
  fi
  # Nothing beyond these, and the shipped folders' own files.
  unexpected=$(find . -type f | sed 's|^\./||' | grep -vxF "$expected" |
    grep -vE '^share/velmora/(Language|Translation)/[a-z]+/[^/]+$' || true)
  [ -z "$unexpected" ] || fail "installed beyond the layout: $unexpected"
  [ -z "$(find "$stage" -mindepth 1 -maxdepth 1 ! -name usr)" ] || fail "installed outside the prefix"
  grep -q 'Credits\|credits' share/doc/velmora/CREDITS.md || fail "the credits are empty"
  echo "installed layout: $(find . -type f | wc -l) files, $(du -sh . | cut -f1)"
  ;;
desktop)
  needs desktop-file-validate desktop-file-utils
  install_staged
  desktop-file-validate "$stage/usr/share/applications/velmora.desktop" || fail "desktop-file-validate"
  echo "the desktop entry is valid"
  ;;
metainfo)
  needs appstreamcli appstream
  install_staged
  appstreamcli validate --no-net "$stage/usr/share/metainfo/org.velmora.Velmora.metainfo.xml" || fail "validate"
  # The installed tree as a whole: the entry, its desktop entry and its icons together.
  appstreamcli validate-tree --no-net "$stage/usr" || fail "validate-tree"
  ;;
program)
  install_staged
  home=$scratch/home
  started=$scratch/started-here
  mkdir "$home" "$started"
  cd "$started"
  openbox --sm-disable >/dev/null 2>&1 &
  sleep 1
  # A fresh person: no data folder of their own, and a working directory without
  # the program's folders, as when started from the application menu.
  env -u XDG_DATA_HOME HOME="$home" LANG=C VELMORA_AUDIO_OUTPUT="fakesink sync=true" \
    "$stage/usr/bin/velmora" >"$scratch/velmora.log" 2>&1 &
  program=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$program" | head -n 1 || true)
  [ -n "$window" ] || fail "no window: $(cat "$scratch/velmora.log")"
  # The sound starts after the first frame, from the installed module.
  module=$stage/usr/$SOUND_MODULE
  for _ in $(seq 100); do grep -qF "$module" "/proc/$program/maps" && break; sleep 0.1; done
  grep -qF "$module" "/proc/$program/maps" || fail "the program did not open $module: $(cat "$scratch/velmora.log")"
  mine=$home/.local/share/velmora
  [ -d "$mine/Audio" ] || fail "no Audio folder in $mine"
  for shipped in Language/en Language/ar Translation/en; do
    [ "$(readlink "$mine/$shipped")" = "$stage/usr/share/velmora/$shipped" ] ||
      fail "$shipped is not linked to the shipped folder: $(ls -l "$mine/${shipped%/*}")"
  done
  # A real close through the window manager writes the settings.
  wmctrl -i -c "$window"
  for _ in $(seq 50); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$program" 2>/dev/null && fail "the program did not end when its window was closed"
  wait "$program" || fail "the program ended with an error: $(cat "$scratch/velmora.log")"
  settings=$mine/settings.ini
  [ -f "$settings" ] || fail "no settings.ini in $mine"
  # English is loaded from the shipped languages (without them the setting would keep "C"),
  # and the translation selectors were filled from the shipped translations.
  grep -qx 'Language=en' "$settings" || fail "the shipped languages were not found: $(cat "$settings")"
  grep -qx 'Translation_language=..*' "$settings" || fail "no translation language: $(cat "$settings")"
  grep -qx 'Translation_name=..*' "$settings" || fail "no written translation: $(cat "$settings")"
  [ -z "$(ls -A "$started")" ] || fail "the program wrote into its start folder: $(ls -A "$started")"
  ! grep -q 'Error initializing audio' "$scratch/velmora.log" || fail "no sound: $(cat "$scratch/velmora.log")"
  [ ! -s "$scratch/velmora.log" ] || echo "the program said: $(cat "$scratch/velmora.log")"
  echo "first start in $mine: $(cd "$mine" && echo *)"
  # Without its own module the installed program has no sound: it never opens
  # the one in the tree it was built in.
  rm "$module"
  env -u XDG_DATA_HOME HOME="$home" LANG=C VELMORA_AUDIO_OUTPUT="fakesink sync=true" \
    "$stage/usr/bin/velmora" >"$scratch/without-module.log" 2>&1 &
  program=$!
  for _ in $(seq 100); do grep -q 'velmora-sound' "$scratch/without-module.log" && break; sleep 0.1; done
  grep -q 'velmora-sound' "/proc/$program/maps" && fail "the program opened a sound module not its own"
  kill "$program"
  wait "$program" 2>/dev/null || true
  grep -q 'velmora-sound.so is in none of' "$scratch/without-module.log" ||
    fail "no reason given for the missing module: $(cat "$scratch/without-module.log")"
  ;;
package)
  needs dpkg-deb dpkg
  needs dpkg-shlibdeps dpkg-dev
  needs file file
  needs ar binutils
  # The release package is compressed with xz, which takes most of the packaging
  # time; the contents and fields checked here are the same with gzip, so the
  # check's own package is made with that, and the release setting is read.
  grep -qx 'set(CPACK_DEBIAN_COMPRESSION_TYPE "xz")' "$build/CPackConfig.cmake" ||
    fail "the release package is not compressed with xz: $(grep COMPRESSION "$build/CPackConfig.cmake")"
  (cd "$build" && "$CPACK_COMMAND" -G DEB -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip -B "$scratch" >"$scratch/cpack.log") ||
    fail "cpack: $(cat "$scratch/cpack.log")"
  debs=("$scratch"/velmora_*.deb)
  [ -f "${debs[0]}" ] || fail "no velmora_*.deb: $(ls "$scratch")"
  deb=${debs[0]}
  members=$(ar t "$deb")
  grep -qx data.tar.gz <<<"$members" || fail "the check's package was not made with gzip: $members"
  fields=$(dpkg-deb -f "$deb")
  echo "$fields"
  field() { dpkg-deb -f "$deb" "$1"; }
  [ "$(field Package)" = velmora ] || fail "the package is not named velmora"
  [ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture $(field Architecture)"
  depends=$(field Depends)
  # Read from the libraries of the program and its sound module (GStreamer is
  # the module's alone), the plugins and the HTTP library it loads by name and
  # the fonts it draws pages at other sizes with.
  for library in libgtkmm-3.0-1v5 libgstreamer1.0-0 libgstreamer-plugins-base1.0-0 libglib2.0-0 libgif7 libc6 \
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good libsoup-3.0-0 fonts-hosny-amiri; do
    [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] ||
      fail "Depends lacks $library: $depends"
  done
  contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
  for file in ./usr/bin/velmora "./usr/$SOUND_MODULE" ./usr/share/applications/velmora.desktop \
    ./usr/share/metainfo/org.velmora.Velmora.metainfo.xml ./usr/share/icons/hicolor/48x48/apps/velmora.png \
    ./usr/share/velmora/Language/en/lang.txt ./usr/share/velmora/Translation/en/properties.txt \
    ./usr/share/doc/velmora/LICENSE; do
    grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
  done
  outside=$(grep -v '^\./usr/' <<<"$contents" | grep -vx '\./\|\./usr/' || true)
  [ -z "$outside" ] || fail "the package installs outside /usr: $outside"
  # Files owned by root, as the package will install them.
  owners=$(dpkg-deb -c "$deb" | awk '{print $2}' | sort -u)
  [ "$owners" = root/root ] || fail "files not owned by root: $owners"
  echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) KiB, installed size $(field Installed-Size) KiB"
  ;;
*)
  fail "unknown check $mode"
  ;;
esac
