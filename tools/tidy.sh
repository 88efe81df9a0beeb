#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy (bug-prone patterns, needless copies) on every source
# file of src/ and fails on any finding. About 15 s a file, since each parses
# JUCE's headers: run by hand before a release or after a large change, not in CI.
#   tools/tidy.sh [build folder with compile_commands.json, default: build] [files, default: all of src/]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh clang-tidy

build="${1:-build}"
[ $# -gt 0 ] && shift
if [ ! -e "$build/compile_commands.json" ]; then
    echo "no $build/compile_commands.json: configure a build first (./test.sh or cmake -S . -B $build)"
    exit 2
fi
files=("$@")
[ ${#files[@]} -eq 0 ] && files=("$PWD/src/")

# GCC's own warning options in the compile commands are unknown to clang. Every finding is an error
# (.clang-tidy), so the run fails on any.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
run-clang-tidy -p "$build" -j "$(nproc)" -quiet -extra-arg=-Wno-unknown-warning-option "${files[@]}" >"$log" 2>&1 ||
    status=$?
grep -v "^clang-tidy\|^run-clang-tidy\|warnings generated\|Suppressed\|Use -header-filter\|^$" "$log" || true
[ $status -eq 0 ] && echo "clang-tidy: no findings"
exit $status
