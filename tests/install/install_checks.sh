#!/usr/bin/env bash
# Checks of the installed program, each on a fresh staged installation
# (cmake --install with DESTDIR into a temporary folder):
#   install_checks.sh tree <build> "<language codes>" "<translation codes>"
#   install_checks.sh desktop <build>    the desktop entry passes desktop-file-validate
#   install_checks.sh metainfo <build>   the software-centre entry passes appstreamcli and appstream-util
#   install_checks.sh program <build>    the installed program's first start, under a window manager
#   install_checks.sh package <build>    the Debian package's contents and fields, and lintian
#   install_checks.sh hardening <build>  the package build's programs carry the distribution's hardening
#   install_checks.sh fonts <build> <glyph tool> "<translation codes>"
#                                        every shipped text has its glyphs in the fonts the package names
#   install_checks.sh offline <build> <source>
#                                        a build from data packages fetched beforehand runs no npm
# CMAKE_COMMAND and CPACK_COMMAND name the tools, SOUND_MODULE the sound
# module's place under the prefix, VERSION the project's version. Exit status
# 77 means a tool the check needs is not installed, or the build is not one the
# check is for, and the check was skipped.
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
share/applications/org.velmora.Velmora.desktop
share/metainfo/org.velmora.Velmora.metainfo.xml
share/man/man1/velmora.1.gz
share/doc/velmora/copyright
share/doc/velmora/changelog.gz
share/doc/velmora/CREDITS.md
share/lintian/overrides/velmora
share/icons/hicolor/scalable/apps/velmora.svg
share/velmora/recitations.ini"
  for size in 16 32 48 64 128 256 512; do
    expected+=$'\n'"share/icons/hicolor/${size}x${size}/apps/velmora.png"
  done
  for code in $3; do
    expected+=$'\n'"share/velmora/Language/$code/lang.txt"$'\n'"share/velmora/Language/$code/surah.txt"
  done
  for code in $4; do expected+=$'\n'"share/velmora/Translation/$code/properties.txt"; done
  # The page font the program draws zoomed pages with, and its licence.
  for name in $PAGE_FONT_FILES; do expected+=$'\n'"share/velmora/fonts/$name"; done
  cd "$stage/usr"
  # A link may point outside the stage: the Amiri build links its page font
  # to the one Debian installs.
  while read -r file; do
    [ -f "$file" ] || [ -L "$file" ] || fail "$file is not installed"
  done <<<"$expected"
  [ -x bin/velmora ] || fail "bin/velmora is not a program"
  # Each icon is the size its folder says, so nothing upscales a smaller one.
  if command -v file >/dev/null 2>&1; then
    for size in 16 32 48 64 128 256 512; do
      icon=share/icons/hicolor/${size}x${size}/apps/velmora.png
      file "$icon" | grep -q "PNG image data, $size x $size," || fail "$icon is not $size pixels: $(file "$icon")"
    done
  fi
  grep -q '<svg' share/icons/hicolor/scalable/apps/velmora.svg || fail "the scalable icon is not a drawing"
  # Compressed the way Debian asks: gzip at -9 with no name or time in it.
  for compressed in share/man/man1/velmora.1.gz share/doc/velmora/changelog.gz; do
    gzip -t "$compressed" || fail "$compressed is not gzip"
    [ "$(od -An -tu4 -j4 -N4 "$compressed" | tr -d ' ')" = 0 ] || fail "$compressed keeps a time"
    (( ($(od -An -tu1 -j3 -N1 "$compressed") & 8) == 0 )) || fail "$compressed keeps a file name"
  done
  # The manual page names the command line the program reads.
  page=$(gzip -dc share/man/man1/velmora.1.gz)
  for option in '\\-\\-help' '\\-\\-version' '\\-\\-page' 'surah : ayah' 'velmora 2:255'; do
    grep -q -- "$option" <<<"$page" || fail "the manual page lacks $option"
  done
  grep -q "\"Velmora $VERSION\"" <<<"$page" || fail "the manual page is not of version $VERSION"
  [ "$(gzip -dc share/doc/velmora/changelog.gz | head -n 1)" = "velmora ($VERSION) unstable; urgency=medium" ] ||
    fail "the changelog's newest entry is not $VERSION: $(gzip -dc share/doc/velmora/changelog.gz | head -n 1)"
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
    grep -vE '^share/velmora/(Language|Translation)/[a-z]+/[^/]+$|^share/velmora/fonts/[^/]+$' || true)
  [ -z "$unexpected" ] || fail "installed beyond the layout: $unexpected"
  [ -z "$(find "$stage" -mindepth 1 -maxdepth 1 ! -name usr)" ] || fail "installed outside the prefix"
  grep -q 'Credits\|credits' share/doc/velmora/CREDITS.md || fail "the credits are empty"
  echo "installed layout: $(find . -type f | wc -l) files, $(du -sh . | cut -f1)"
  ;;
desktop)
  needs desktop-file-validate desktop-file-utils
  install_staged
  entry=$stage/usr/share/applications/org.velmora.Velmora.desktop
  desktop-file-validate "$entry" || fail "desktop-file-validate"
  # The shipped interface languages read its name, comment and kind in their own words.
  for code in ar fa ur fr id tr; do
    for key in Name GenericName Comment; do
      grep -q "^$key\[$code\]=." "$entry" || fail "the desktop entry has no $key[$code]"
    done
  done
  echo "the desktop entry is valid"
  ;;
metainfo)
  needs appstreamcli appstream
  install_staged
  metainfo=$stage/usr/share/metainfo/org.velmora.Velmora.metainfo.xml
  appstreamcli validate --no-net --pedantic "$metainfo" || fail "validate"
  # The installed tree as a whole: the entry, its desktop entry and its icons together.
  appstreamcli validate-tree --no-net "$stage/usr" || fail "validate-tree"
  # The other validator software centres use, in its strict form.
  if command -v appstream-util >/dev/null 2>&1; then
    appstream-util validate --nonet "$metainfo" || fail "appstream-util validate"
  else
    echo "appstream-util is not installed (Debian package appstream-util): its check is left out"
  fi
  release=$(grep -o '<release version="[^"]*" date="[0-9-]*"' "$metainfo" | head -n 1)
  [[ $release == "<release version=\"$VERSION\" date=\"20"* ]] || fail "the newest release is not $VERSION: $release"
  # Every screenshot named is one kept in the repository.
  for shot in $(grep -o 'screenshots/[a-z-]*\.png' "$metainfo"); do
    [ -f "$(dirname "$0")/../../docs/$shot" ] || fail "docs/$shot, named in the entry, is not in the repository"
  done
  for code in ar fa ur fr id tr; do
    for element in name summary developer_name; do
      grep -q "<$element xml:lang=\"$code\">" "$metainfo" || fail "no $element in $code"
    done
    [ "$(grep -c "<p xml:lang=\"$code\">" "$metainfo")" = "$(grep -c '<p>' "$metainfo")" ] ||
      fail "the description is not whole in $code"
  done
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
  # Shells match a window to its desktop entry by the application id the
  # window carries, which the toolkit sets once the application is on a
  # session bus: it must be the entry's name.
  if command -v xprop >/dev/null 2>&1 && command -v dbus-run-session >/dev/null 2>&1; then
    env -u XDG_DATA_HOME HOME="$home" LANG=C VELMORA_AUDIO_OUTPUT="fakesink sync=true" \
      dbus-run-session -- "$stage/usr/bin/velmora" >"$scratch/on-bus.log" 2>&1 &
    session=$!
    ids=""
    for _ in $(seq 100); do
      for shown in $(xdotool search --onlyvisible --name '^Velmora' 2>/dev/null || true); do
        ids+=$(xprop -id "$shown" _GTK_APPLICATION_ID 2>/dev/null || true)
      done
      [[ $ids == *'"org.velmora.Velmora"'* ]] && break
      sleep 0.1
    done
    pkill -P "$session" -x velmora 2>/dev/null || true
    wait "$session" 2>/dev/null || true
    [[ $ids == *'"org.velmora.Velmora"'* ]] || fail "the window's application id is not org.velmora.Velmora: $ids"
    [ -f "$stage/usr/share/applications/org.velmora.Velmora.desktop" ] || fail "no desktop entry named after the window's id"
  fi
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
  [ "$(field Version)" = "$VERSION" ] || fail "the package's version is $(field Version), the project's $VERSION"
  [[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "the Maintainer has no address: $(field Maintainer)"
  # Fonts for the scripts of the shipped translations that the page fonts lack.
  recommends=$(field Recommends)
  for font in fonts-noto-cjk fonts-lohit-beng-bengali; do
    [[ $recommends == *"$font"* ]] || fail "Recommends lacks $font: $recommends"
  done
  # A real description: a summary, and a body of lines of at most 80 characters.
  description=$(field Description)
  (( $(wc -l <<<"$description") >= 5 )) || fail "the description is too short: $description"
  long=$(awk 'length > 80' <<<"$description")
  [ -z "$long" ] || fail "description lines longer than 80 characters: $long"
  contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
  for file in ./usr/bin/velmora "./usr/$SOUND_MODULE" ./usr/share/applications/org.velmora.Velmora.desktop \
    ./usr/share/metainfo/org.velmora.Velmora.metainfo.xml ./usr/share/icons/hicolor/48x48/apps/velmora.png \
    ./usr/share/velmora/Language/en/lang.txt ./usr/share/velmora/Translation/en/properties.txt \
    ./usr/share/doc/velmora/copyright ./usr/share/doc/velmora/changelog.gz ./usr/share/man/man1/velmora.1.gz; do
    grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
  done
  # The licence is in the copyright file, not beside it a second time.
  ! grep -qxF ./usr/share/doc/velmora/LICENSE <<<"$contents" || fail "the package keeps a second licence file"
  # A private module asks nothing of the system's library cache.
  dpkg-deb -e "$deb" "$scratch/control"
  ! grep -rqs ldconfig "$scratch/control" || fail "the package's scripts call ldconfig: $(ls "$scratch/control")"
  outside=$(grep -v '^\./usr/' <<<"$contents" | grep -vx '\./\|\./usr/' || true)
  [ -z "$outside" ] || fail "the package installs outside /usr: $outside"
  # Files owned by root, as the package will install them.
  owners=$(dpkg-deb -c "$deb" | awk '{print $2}' | sort -u)
  [ "$owners" = root/root ] || fail "files not owned by root: $owners"
  echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) KiB, installed size $(field Installed-Size) KiB"
  # lintian, on everything it can say: an error or a warning fails unless the
  # package's own overrides (each with its reason) answer it.
  if command -v lintian >/dev/null 2>&1; then
    lintian --info --display-info --pedantic --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 ||
      fail "lintian: $(grep -v '^N:' "$scratch/lintian.log")"
    grep -v '^N:' "$scratch/lintian.log" || true
    echo "lintian: no error and no warning"
  else
    echo "lintian is not installed (Debian package lintian): its check is left out"
  fi
  ;;
hardening)
  needs hardening-check devscripts
  grep -qx 'VELMORA_DPKG_BUILDFLAGS:BOOL=ON' "$build/CMakeCache.txt" || {
    echo "SKIPPED: the build was configured with -DVELMORA_DPKG_BUILDFLAGS=OFF, without the distribution's hardening"
    exit 77
  }
  install_staged
  # Every protection the distribution's flags give (this release of dpkg may
  # not yet give control flow integrity; stack clash protection is only
  # reported).
  flags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)
  given=()
  [[ $flags == *-fcf-protection* ]] || given+=(--nocfprotection)
  hardening-check "${given[@]}" "$stage/usr/bin/velmora" || fail "hardening-check of the program"
  # The module copies memory only in sizes known at run time, which the
  # fortified functions cannot check, so it has none of them to call.
  hardening-check "${given[@]}" --nofortify "$stage/usr/$SOUND_MODULE" || fail "hardening-check of the module"
  hardening-check --verbose "$stage/usr/$SOUND_MODULE" | grep -A3 'Fortify' || true
  ;;
fonts)
  needs fc-cache fontconfig
  tool=$3
  # Only the fonts of the packages the package depends on or recommends (the
  # first of each choice), as on a machine that has nothing else.
  wanted=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_\(DEPENDS\|RECOMMENDS\) "\(.*\)")$/\2/p' "$build/CPackConfig.cmake" |
    tr ',' '\n' | sed 's/|.*//; s/^ *//; s/[( ].*//' | grep '^fonts-' || true)
  [ -n "$wanted" ] || fail "the package names no fonts"
  mkdir "$scratch/fonts"
  for package in $wanted; do
    files=$(dpkg -L "$package" 2>/dev/null | grep -E '\.(ttf|otf|ttc|otc)$' || true)
    [ -n "$files" ] || {
      echo "SKIPPED: the font package $package is not installed (tools/setup-debian.sh installs it)"
      exit 77
    }
    for file in $files; do ln -sf "$file" "$scratch/fonts/"; done
  done
  cat >"$scratch/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$scratch/fonts</dir>
  <cachedir>$scratch/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
CONF
  texts=()
  for code in $4; do texts+=("$build"/app/Translation/"$code"/*.txt); done
  for code in $5; do texts+=("$build/app/Language/$code/lang.txt" "$build/app/Language/$code/surah.txt"); done
  FONTCONFIG_FILE=$scratch/fonts.conf "$tool" "${texts[@]}" ||
    fail "texts the package's fonts cannot show (fonts: $(echo $wanted))"
  echo "${#texts[@]} shipped texts shown whole by $(echo $wanted)"
  ;;
offline)
  source=$3
  modules=$build/npm/node_modules
  [ -d "$modules" ] || {
    echo "SKIPPED: the build has no data packages of its own in $modules to take as fetched beforehand"
    exit 77
  }
  # An npm that is found first and says it ran: the build must not call any.
  mkdir "$scratch/bin"
  printf '#!/bin/sh\necho "npm was run: $*" >>"%s"\nexit 1\n' "$scratch/npm-ran" >"$scratch/bin/npm"
  chmod +x "$scratch/bin/npm"
  offline=$scratch/build
  PATH=$scratch/bin:$PATH "$CMAKE_COMMAND" -S "$source" -B "$offline" -DBUILD_TESTING=OFF \
    -DVELMORA_NODE_MODULES="$modules" >"$scratch/configure.log" 2>&1 || fail "configure: $(cat "$scratch/configure.log")"
  ! grep -q '^NPM:' "$offline/CMakeCache.txt" || fail "the configure looked for npm: $(grep '^NPM:' "$offline/CMakeCache.txt")"
  # The shipped translations are made from the fetched packages alone.
  PATH=$scratch/bin:$PATH "$CMAKE_COMMAND" --build "$offline" --target velmora_shipped_translations -j4 \
    >"$scratch/build.log" 2>&1 || fail "build: $(tail -n 20 "$scratch/build.log")"
  [ ! -e "$scratch/npm-ran" ] || fail "$(cat "$scratch/npm-ran")"
  diff -r "$offline/app/Translation" "$build/app/Translation" >/dev/null || fail "the translations made offline differ"
  # Packages that are not the pinned ones are refused at configure, saying which.
  cp -r "$modules" "$scratch/other"
  sed -i 's/"version": *"[^"]*"/"version": "0.0.1"/' "$scratch/other/iso-639-1/package.json"
  rm -r "$scratch/other/quran-json"
  if PATH=$scratch/bin:$PATH "$CMAKE_COMMAND" -S "$source" -B "$scratch/refused" -DBUILD_TESTING=OFF \
    -DVELMORA_NODE_MODULES="$scratch/other" >"$scratch/refused.log" 2>&1; then
    fail "packages not pinned were taken"
  fi
  grep -q 'iso-639-1 is 0.0.1 where the lockfile pins 3.1.6' "$scratch/refused.log" &&
    grep -q 'quran-json 2.0.0 is missing' "$scratch/refused.log" || fail "no reason given: $(cat "$scratch/refused.log")"
  echo "built offline from $modules"
  ;;
*)
  fail "unknown check $mode"
  ;;
esac
