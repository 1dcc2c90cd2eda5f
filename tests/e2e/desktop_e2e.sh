#!/usr/bin/env bash
# The program from a terminal: its help, its version, arguments it refuses
# without opening a window, a place to open at, and one instance: a second
# start hands its place to the running window and ends.
#   desktop_e2e.sh <app folder> <velmora-accessible-tree>
#   (under a session bus of its own, on the test display)
set -euo pipefail
source "$(dirname "$0")/e2e_steps.sh"
app=$1
tree=$2
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
cp -r "$app"/. "$work"
cd "$work"
rm -f settings.ini


./velmora --help >out.txt 2>err.txt || fail "--help ended with $?"
for part in "velmora [OPTION…] [SURAH:AYAH]" "--page=PAGE" "--version" "2:255"; do
  grep -qF -- "$part" out.txt || fail "--help does not name $part: $(cat out.txt)"
done
[ ! -s err.txt ] || fail "--help wrote to stderr: $(cat err.txt)"
./velmora --version >out.txt || fail "--version ended with $?"
grep -qE '^Velmora [0-9]+\.[0-9]+' out.txt || fail "--version printed: $(cat out.txt)"

# Refused without a display: no window is even tried.
for args in "--frobnicate" "2:300" "--page 0" "--page" "abc" "1:1 2:2" "--page 3 2:255"; do
  status=0
  # shellcheck disable=SC2086
  env -u DISPLAY timeout 10 ./velmora $args >out.txt 2>err.txt || status=$?
  [ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "'$args' ended with $status"
  grep -q '^velmora: ' err.txt || fail "'$args' gave no reason: $(cat err.txt)"
  grep -qF "[SURAH:AYAH]" err.txt || fail "'$args' gave no usage"
  [ ! -s out.txt ] || fail "'$args' wrote to stdout"
  [ ! -e settings.ini ] || fail "'$args' wrote the settings"
done

window_count() { xdotool search --onlyvisible --name '^Velmora 1' 2>/dev/null | wc -l; }
VELMORA_AUDIO_OUTPUT="fakesink sync=true" ./velmora --page 50 >first.log 2>&1 &
first=$!
[ -n "$(search_window --name '^Velmora 1')" ] || fail "no window: $(cat first.log)"

# A screen reader finds a name and a role for every control it can focus, and
# the page by its number with the marked ayah.
for _ in $(seq 100); do "$tree" check velmora >tree.txt 2>&1 && break; sleep 0.1; done
"$tree" check velmora >tree.txt 2>&1 || fail "over AT-SPI: $(cat tree.txt)"
echo "over AT-SPI: $(tail -n 1 tree.txt)"
"$tree" name velmora "drawing area" >page.txt || fail "no page over AT-SPI"
[ "$(head -n 1 page.txt)" = "Page 50" ] || fail "the page is called: $(cat page.txt)"
grep -q '^Surah .*, ayah ' page.txt || fail "the marked ayah is not described: $(cat page.txt)"

# The second start ends at once with success, leaving one window and the settings unwritten.
status=0
timeout 20 ./velmora 2:255 >second.log 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the second start ended with $status: $(cat second.log)"
kill -0 "$first" 2>/dev/null || fail "the first window went away"
[ "$(window_count)" -eq 1 ] || fail "$(window_count) windows"
[ ! -e settings.ini ] || fail "the second start wrote the settings"

# Ending the session closes the window as its close button does: the settings
# are written once, with the place the second start asked for.
kill -TERM "$first"
status=0
wait "$first" || status=$?
[ "$status" -eq 0 ] || fail "the window ended with $status: $(cat first.log)"
grep -qx 'Surah_id=2' settings.ini || fail "not at surah 2: $(cat settings.ini)"
grep -qx 'Ayah_id=255' settings.ini || fail "not at ayah 255: $(cat settings.ini)"

# A page to open at replaces the remembered place for that start.
VELMORA_AUDIO_OUTPUT="fakesink sync=true" ./velmora --page 50 >third.log 2>&1 &
third=$!
[ -n "$(search_window --name '^Velmora 1')" ] || fail "no window: $(cat third.log)"
kill -TERM "$third"
wait "$third" || fail "the window ended with $?"
grep -qx 'Surah_id=3' settings.ini || fail "page 50 is not surah 3's: $(cat settings.ini)"
# Under a window manager: Escape leaves full screen, and a maximised window
# comes back maximised.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
poll 30 wmctrl -m >/dev/null || fail "the window manager did not start"
state() { xprop -id "$window" _NET_WM_STATE; }
VELMORA_AUDIO_OUTPUT="fakesink sync=true" ./velmora >fourth.log 2>&1 &
fourth=$!
window=$(search_window --onlyvisible --name '^Velmora 1')
[ -n "$window" ] || fail "no window: $(cat fourth.log)"
xdotool windowactivate --sync "$window" key F11
full() { state | grep -q FULLSCREEN; }
poll 20 full || fail "F11 did not fill the screen: $(state)"
xdotool key Escape
poll 20 eval '! full' || fail "Escape did not leave full screen: $(state)"
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
maximised() { state | grep -q MAXIMIZED_VERT; }
poll 20 maximised || fail "not maximised: $(state)"
wmctrl -i -c "$window"
wait "$fourth" || fail "the window ended with $?"
grep -qx 'Window_maximised=1' settings.ini || fail "the maximised state was not kept: $(cat settings.ini)"
VELMORA_AUDIO_OUTPUT="fakesink sync=true" ./velmora >fifth.log 2>&1 &
fifth=$!
window=$(search_window --onlyvisible --name '^Velmora 1')
[ -n "$window" ] || fail "no window: $(cat fifth.log)"
poll 20 maximised || fail "the window did not come back maximised: $(state)"
wmctrl -i -c "$window"
wait "$fifth" || fail "the window ended with $?"
kill "$wm"
echo "all passed"
