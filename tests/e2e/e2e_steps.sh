# The steps the end-to-end scripts share; sourced, not run.

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs a command until it succeeds or the given seconds are up (then fails):
# each step waits for what it needs to see, however long a loaded machine takes.
poll() {
  local seconds=$1
  shift
  local until=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$until" ] || return 1
    sleep 0.05
  done
}

# The first window that `xdotool search` finds with these arguments, looked
# for again while none is found: a window that goes while the tree is read
# (the toolkit makes and drops a few at start) stops one search. Empty when
# none comes within 30 seconds.
search_window() {
  local found=""
  for _ in $(seq 60); do
    found=$(xdotool search "$@" 2>/dev/null | head -n 1 || true)
    [ -n "$found" ] && break
    sleep 0.5
  done
  echo "$found"
}
