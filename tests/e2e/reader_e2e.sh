#!/usr/bin/env bash
# A reader's first session, end to end: the built program started from a copy
# of its ready-to-run folder, under a window manager on the test display;
# the page read back from the screen, a click on the page, a real close, and
# the settings the next start will find.
#   reader_e2e.sh <app folder> <velmora-screenshot>
set -euo pipefail
source "$(dirname "$0")/e2e_steps.sh"
app=$1
shot=$2
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
cp -r "$app"/. "$work"
cd "$work"


openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# The window manager is ready once it names itself on the display.
wm_ready() {
  kill -0 "$wm" 2>/dev/null || fail "the window manager ended"
  wmctrl -m >/dev/null 2>&1
}
poll 30 wm_ready || fail "the window manager did not start"
VELMORA_AUDIO_OUTPUT="fakesink sync=true" ./velmora >velmora.log 2>&1 &
program=$!
window=$(search_window --onlyvisible --name '^Velmora')
[ -n "$window" ] || fail "no window"
xdotool windowmove --sync "$window" 0 0

# The first start opens on 5:55, marked in blue on page 117 (lines 11 and 12).
# The page may be painted in steps: it is read once two readings agree on a
# page with a mark.
last=
painted() {
  local now
  now=$("$shot" probe 250)
  read -r page_top marked_top marked_bottom <<<"$now"
  [ "$now" = "$last" ] && [ "$page_top" -ge 0 ] && [ "$marked_top" -gt "$page_top" ] && return 0
  last=$now
  return 1
}
poll 30 painted || fail "no page with a mark on the screen (page top, marked rows: $last)"
"$shot" save first-start.png
echo "page top $page_top, marked rows $marked_top to $marked_bottom"
[ "$page_top" -ge 0 ] || fail "the page is not on the screen"
[ "$marked_top" -gt "$page_top" ] || fail "nothing is marked on the page"
height=$((marked_bottom - marked_top))
[ "$height" -gt 80 ] && [ "$height" -lt 120 ] || fail "the mark is not two lines high ($height rows)"

# A click two lines below the top of the mark (on line 13) marks the ayah
# that ends there, 5:56.
xdotool mousemove --sync 400 $((marked_top + 150)) click 1
moved() {
  read -r _ clicked_top clicked_bottom < <("$shot" probe 250)
  [ "$clicked_top" -ge $((marked_top + 55)) ]
}
poll 20 moved || fail "the mark did not move down (marked rows $clicked_top to $clicked_bottom)"
"$shot" save after-click.png
echo "after the click: marked rows $clicked_top to $clicked_bottom"

# F11 makes the window fill the screen, whatever has the focus; F11 again gives it back.
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
size() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p'; }
read -r width height < <(size)
xdotool windowactivate --sync "$window" key F11
full() {
  read -r full_width full_height < <(size)
  [ "$full_width" -eq "$screen_width" ] && [ "$full_height" -eq "$screen_height" ]
}
poll 20 full || fail "F11 did not fill the screen (${full_width}x${full_height}, screen ${screen_width}x${screen_height})"
echo "window ${width}x${height}, after F11 ${full_width}x${full_height}, screen ${screen_width}x${screen_height}"
xdotool key F11
back() {
  read -r back_width back_height < <(size)
  [ "$back_width" -eq "$width" ] && [ "$back_height" -eq "$height" ]
}
poll 20 back || fail "F11 again did not give the size back (${back_width}x${back_height}, was ${width}x${height})"

# A real close through the window manager writes the settings.
wmctrl -i -c "$window"
for _ in $(seq 50); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program" 2>/dev/null && fail "the program did not end when its window was closed"
wait "$program" || fail "the program ended with an error: $(cat velmora.log)"
grep -qx 'Surah_id=5' settings.ini || fail "Surah_id not kept: $(cat settings.ini)"
grep -qx 'Ayah_id=56' settings.ini || fail "Ayah_id not kept: $(cat settings.ini)"
grep -qx 'Volume=75' settings.ini || fail "Volume not kept"
echo "1 passed, 0 failed"
