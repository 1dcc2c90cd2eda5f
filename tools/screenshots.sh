#!/usr/bin/env bash
# Takes the screenshots the README and the software-centre entry show, from the
# built program in its ready-to-run folder, each on a fresh copy of it under a
# window manager, the window filling a 1600 x 1000 screen:
#   main-window.png  English, 2:255 marked, its translation shown
#   search.png       the search window over it, with the results of a search
#   night.png        the night palette
#   arabic.png       the Arabic interface
# and, with --languages, main-<code>.png in each shipped interface language.
#
#   xvfb-run -a -s "-screen 0 1600x1000x24" tools/screenshots.sh <build> <output folder> [--languages]
#
# The curated copies are kept in docs/screenshots/; take them again when the
# window changes.
set -euo pipefail
build=$1
out=$2
all_languages=${3:-}
shot=$build/tests/e2e/velmora-screenshot
[ -x "$build/app/velmora" ] && [ -x "$shot" ] || { echo "build the program and its tests in $build first" >&2; exit 2; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT

fail() { echo "screenshots: $*" >&2; exit 1; }
read -r width height < <(xdotool getdisplaygeometry)
[ "$width" = 1600 ] && [ "$height" = 1000 ] || fail "the screen is ${width}x${height}, not 1600x1000"

openbox --sm-disable >/dev/null 2>&1 &
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done

# The first visible window of the program whose name matches $1 and is not
# $2, looked for again while none is found: a window that goes while the
# tree is read (the toolkit makes and drops a few at start) stops one search.
find_window() {
  local found=""
  for _ in $(seq 60); do
    found=$(xdotool search --onlyvisible --pid "$program" --name "$1" 2>/dev/null | grep -vx "${2:-}" | head -n 1 || true)
    [ -n "$found" ] && break
    sleep 0.5
  done
  echo "$found"
}

# Starts the program on a fresh copy with the given settings lines, waits for
# its marked page, and sets $window and $program.
start() {
  local work=$scratch/run-$1
  shift
  rm -rf "$work"
  cp -r "$build/app" "$work"
  printf '[settings]\n' >"$work/settings.ini"
  printf '%s\n' "$@" >>"$work/settings.ini"
  (cd "$work" && exec env VELMORA_AUDIO_OUTPUT="fakesink sync=true" ./velmora >velmora.log 2>&1) &
  program=$!
  window=$(find_window 'Velmora')
  [ -n "$window" ] || fail "no window: $(cat "$work/velmora.log")"
  wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  # The day palette's mark is pure blue, which the probe finds; the night's is not.
  for _ in $(seq 100); do
    read -r _ marked_top _ < <("$shot" probe 800)
    [ "$marked_top" -ge 0 ] && break
    sleep 0.1
  done
  settle
}

# Waits until two readings of the screen a moment apart agree.
settle() {
  local before after
  before=$("$shot" probe 800)
  for _ in $(seq 60); do
    sleep 0.5
    after=$("$shot" probe 800)
    [ "$after" = "$before" ] && return 0
    before=$after
  done
}

stop() {
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
}

reading=(Surah_id=2 Ayah_id=255 Show_translation=1 Volume=75)

start main "${reading[@]}" Language=en
"$shot" save "$out/main-window.png"
# Ctrl+F opens the search window; words of the ayah are searched for.
xdotool key --clearmodifiers ctrl+f
search=$(find_window '.' "$window")
[ -n "$search" ] || fail "no search window"
xdotool windowactivate --sync "$search" >/dev/null 2>&1 || true
before=$(xdotool getwindowname "$search")
xdotool type --delay 40 'الحي القيوم'
xdotool key Return
# The window's title counts the results once they are listed.
for _ in $(seq 100); do [ "$(xdotool getwindowname "$search")" != "$before" ] && break; sleep 0.1; done
settle
"$shot" save "$out/search.png"
stop

start night "${reading[@]}" Language=en Night_palette=1
"$shot" save "$out/night.png"
stop

start arabic "${reading[@]}" Language=ar
"$shot" save "$out/arabic.png"
stop

if [ "$all_languages" = --languages ]; then
  for code in en ar fa ur fr id tr; do
    start "lang-$code" "${reading[@]}" "Language=$code"
    "$shot" save "$out/main-$code.png"
    stop
  done
fi
echo "screenshots in $out: $(cd "$out" && echo *.png)"
