#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy (bug-prone patterns, needless copies) on every source
# file of src/ and fails on any finding. About 15 s a file, since each parses
# JUCE's headers: run by hand before a release or after a large change, not in CI.
#   tools/tidy.sh [build folder with compile_commands.json, default: build]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh clang-tidy

build="${1:-build}"
if [ ! -e "$build/compile_commands.json" ]; then
    echo "no $build/compile_commands.json: configure a build first (./test.sh or cmake -S . -B $build)"
    exit 2
fi

# GCC's own warning options in the compile commands are unknown to clang.
run-clang-tidy -p "$build" -j "$(nproc)" -quiet -extra-arg=-Wno-unknown-warning-option \
    -warnings-as-errors='*' "$PWD/src/" 2>&1 | grep -v "^clang-tidy\|warnings generated\|Suppressed\|Use -header-filter"
exit "${PIPESTATUS[0]}"
