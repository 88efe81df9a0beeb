#!/usr/bin/env bash
# Fails when a C++ file of Korvid's own (src, tests, bench, tools, fuzz) differs from what clang-format makes
# of it with the project's .clang-format. Until the tree has been formatted once (the marker file
# .clang-format-applied exists), it only says so and counts as skipped (exit 77).
#   tools/check-format.sh            # check
#   tools/check-format.sh --fix      # format every file in place
set -euo pipefail
cd "$(dirname "$0")/.."

format=$(command -v clang-format || command -v clang-format-14 || true)
if [ -z "$format" ]; then
    echo "clang-format not found (Debian: apt-get install clang-format)"
    exit 77
fi

mapfile -t files < <(git ls-files 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp' \
    'tools/*.h' 'tools/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp')

if [ "${1:-}" = "--fix" ]; then
    "$format" -i --style=file "${files[@]}"
    exit
fi

if [ ! -e .clang-format-applied ]; then
    echo "format check skipped: the tree has not been formatted yet (no .clang-format-applied)"
    exit 77
fi

"$format" --dry-run --Werror --style=file "${files[@]}"
echo "format: ${#files[@]} files as clang-format writes them"
