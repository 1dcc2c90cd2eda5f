#!/bin/sh
# Fails, naming each file, when a C++ source of the repository is not laid out
# as .clang-format says. Runs from anywhere; the repository is this script's.
set -eu
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null 2>&1 || { echo "clang-format is not installed" >&2; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files '*.cpp' '*.h')
else
  files=$(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
# One run over every file: clang-format names each place that differs.
# shellcheck disable=SC2086
if ! clang-format --dry-run --Werror $files; then
  echo "not formatted as .clang-format says; clang-format -i on the files named above mends them" >&2
  exit 1
fi
