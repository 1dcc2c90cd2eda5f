#!/usr/bin/env bash
# Takes the screenshots on a 1600 x 1000 display of their own (the tool itself
# fails when the window, its marked page or the search window does not come)
# and checks each is of the whole screen and shows a state of its own.
#   screenshots_test.sh <screenshots.sh> <build> <output folder>
set -euo pipefail
tool=$1
build=$2
out=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$out"
# A session bus of its own: without one, each start would have one launched
# for it on the display, whose passing windows the window search trips over.
xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- bash "$tool" "$build" "$out" || fail "the screenshots were not taken"
for name in main-window search night arabic; do
  file "$out/$name.png" | grep -q 'PNG image data, 1600 x 1000,' || fail "$name.png is not 1600 x 1000: $(file "$out/$name.png")"
done
# The screenshots differ from one another: each shows its own state.
[ "$(md5sum "$out"/*.png | cut -d' ' -f1 | sort -u | wc -l)" = 4 ] || fail "two screenshots are the same"
echo "screenshots: $(cd "$out" && echo *.png)"
