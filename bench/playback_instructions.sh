#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Instructions of the recitation against the bare pipeline, counted by
# callgrind: the program reciting a 60-s recording in its main window
# (playback_cpu), and gst-launch-1.0 playing the same file to the same clocked
# null sink. Each process runs without instrumentation until its recording is
# open and playing; then its instructions are counted over the same span of
# time. Run by hand, with a display:
#
#   bench/playback_instructions.sh [build folder (build)] [seconds (20)] [runs (1)] [folder for the profiles]
#
# Prints, per run, the instructions of each and their ratio; with a folder,
# leaves there each run's profiles for callgrind_annotate.
set -eu

build=${1:-build}
seconds=${2:-20}
runs=${3:-1}
kept=${4:-}
settle=3
work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-instructions-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The process's recording is open: a descriptor of pid links to a file named so.
has_open() {
    ls -l "/proc/$1/fd" 2>/dev/null | grep -q "$2"
}

# Waits up to the given seconds for the test to pass.
wait_for() {
    limit=$1
    shift
    while ! "$@"; do
        limit=$((limit - 1))
        [ "$limit" -gt 0 ] || return 1
        sleep 1
    done
}

# The instructions counted in the last dump of pid.
count_of() {
    dump=$(ls -t "$work/out.$1".* 2>/dev/null | head -n 1)
    sed -n 's/^\(summary\|totals\): *\([0-9]*\).*/\2/p' "$dump" | head -n 1
}

# The bare pipeline the program starts beside its recitation runs.
bare_beside() {
    pgrep -P "$1" gst-launch-1.0 >/dev/null
}

# Counts the process pid over `seconds` once the test passes.
measure() {
    pid=$1
    shift
    wait_for 240 "$@" || {
        echo "the recording never played" >&2
        return 1
    }
    sleep "$settle"
    callgrind_control -i on "$pid" >/dev/null 2>&1
    callgrind_control -z "$pid" >/dev/null 2>&1
    sleep "$seconds"
    callgrind_control -d "$pid" >/dev/null 2>&1
    count_of "$pid"
}

# The program's own recording is made in its own folder; the bare pipeline plays a copy of it.
sound="$work/002003.mp3"

run=1
while [ "$run" -le "$runs" ]; do
    # The program: one window of measure that outlasts the count.
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/out.%p" \
        "$build/bench/playback_cpu" 1 40 >"$work/program.log" 2>&1 &
    program=$!
    # The program has been reciting a second when it starts its own bare
    # pipeline beside it (which is not counted).
    program_count=$(measure "$program" bare_beside "$program")
    if [ ! -f "$sound" ]; then
        copy=$(ls -l "/proc/$program/fd" 2>/dev/null | sed -n 's/.*-> \(.*002003\.mp3\)$/\1/p' | head -n 1)
        cp "$copy" "$sound"
    fi
    beside=$(pgrep -P "$program" gst-launch-1.0 || true)
    kill "$program" $beside 2>/dev/null || true
    wait "$program" 2>/dev/null || true

    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/out.%p" \
        gst-launch-1.0 -q filesrc location="$sound" ! decodebin ! audioconvert ! audioresample ! volume ! \
        fakesink sync=true >"$work/bare.log" 2>&1 &
    bare=$!
    bare_count=$(measure "$bare" has_open "$bare" 002003.mp3)
    kill "$bare" 2>/dev/null || true
    wait "$bare" 2>/dev/null || true

    echo "run $run over ${seconds} s: program $program_count, bare pipeline $bare_count instructions," \
        "ratio $(awk "BEGIN { printf \"%.2f\", $program_count / $bare_count }") (target 1.1 at most)"
    if [ -n "$kept" ]; then
        mkdir -p "$kept"
        for dump in "$work"/out.*.*; do cp "$dump" "$kept/run$run-$(basename "$dump")"; done
    fi
    rm -f "$work"/out.*
    run=$((run + 1))
done
