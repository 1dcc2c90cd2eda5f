#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the page renderer again and again on every processor, each run
# drawing a fifth of the Mushaf, and fails if one run hangs or breaks: the
# drawing must never wait for ever on a lock.
#   page_renderer_runs.sh <renderer> <layout> <font> <heading font> <scratch folder> <runs>
set -u
renderer=$1 layout=$2 font=$3 heading=$4 scratch=$5 runs=$6
pages=$(seq 1 5 604)
mkdir -p "$scratch"
for run in $(seq 1 "$runs"); do
  if ! timeout 120 "$renderer" "$layout" "$font" "$heading" "$scratch" "$scratch/positions.txt" \
      --only $pages >"$scratch/run.log" 2>&1; then
    status=$?
    cat "$scratch/run.log"
    [ "$status" -eq 124 ] && echo "FAIL: run $run of $runs still drawing after 120 s" ||
      echo "FAIL: run $run of $runs ended with status $status"
    exit 1
  fi
done
grep "page-render: [0-9]* pages in" "$scratch/run.log"
echo "$runs runs drew their pages"
