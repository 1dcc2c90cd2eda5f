#!/usr/bin/env bash
# The program from a terminal: its help, its version, arguments it refuses
# without opening a window, a place to open at, and one instance: a second
# start hands its place to the running window and ends.
#   desktop_e2e.sh <app folder>   (under a session bus of its own, on the test display)
set -euo pipefail
app=$1
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
cp -r "$app"/. "$work"
cd "$work"
rm -f settings.ini

fail() { echo "FAIL: $*" >&2; exit 1; }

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
timeout 30 xdotool search --sync --name '^Velmora 1' >/dev/null || fail "no window: $(cat first.log)"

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
timeout 30 xdotool search --sync --name '^Velmora 1' >/dev/null || fail "no window: $(cat third.log)"
kill -TERM "$third"
wait "$third" || fail "the window ended with $?"
grep -qx 'Surah_id=3' settings.ini || fail "page 50 is not surah 3's: $(cat settings.ini)"
echo "all passed"
