#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws all 604 pages on two processors and reports the time against the
# target of 60 s.
#   render_two_cores.sh <renderer> <layout> <font> <heading font> <scratch folder>
set -eu
renderer=$1 layout=$2 font=$3 heading=$4 scratch=$5
mkdir -p "$scratch"
start=$(date +%s.%N)
taskset -c 0,1 "$renderer" "$layout" "$font" "$heading" "$scratch" "$scratch/positions.txt" | grep "pages in"
seconds=$(echo "$(date +%s.%N) - $start" | bc)
echo "604 pages on two processors: $seconds s (target: under 60 s)"
(( $(echo "$seconds < 60" | bc) ))
