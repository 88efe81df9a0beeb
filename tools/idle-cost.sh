#!/usr/bin/env bash
# What an open editor costs at rest, measured side by side in one run: Korvid as the Standalone runs it,
# under one Xvfb display, with the editor open on the EDITOR page, open on the librarian page, and closed,
# the same process showing an empty JUCE window of the editor's size instead (what any window costs), plus
# the shipped Standalone itself when it is built. Each process's CPU time (user + system, from
# /proc/PID/stat) is read over the same window of SECONDS after a warm-up.
#
#     tools/idle-cost.sh [BUILD_DIR [SECONDS]]      (defaults: build-bench, 30)
#
# Measure an optimised build (see Benchmarks in the README). Fails when an open editor costs 0.5 % of a
# core or more over the closed one.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build-bench}"
seconds="${2:-30}"
idle="$build/tools/korvid_idle"
standalone="$(ls "$build"/Korvid_artefacts/*/Standalone/Korvid 2>/dev/null | head -n 1 || true)"
[ -x "$idle" ] || { echo "build $idle first: cmake --build $build -j2 --target korvid_idle" >&2; exit 2; }

if [ -z "${IDLE_COST_INNER:-}" ]; then
    # A private home: nothing of the user's settings is read or written.
    home="$(mktemp -d)"
    trap 'rm -rf "$home"' EXIT
    HOME="$home" IDLE_COST_INNER=1 xvfb-run -a -s "-screen 0 1920x1200x24" "$0" "$build" "$seconds"
    exit $?
fi

declare -A pids
start() { "$@" >/dev/null 2>&1 & echo $!; }
pids[editor]=$(start "$idle" editor)
pids[librarian]=$(start "$idle" librarian)
pids[closed]=$(start "$idle" closed)
pids[blank]=$(start "$idle" blank)
[ -n "$standalone" ] && pids[standalone]=$(start "$standalone")

stop() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; }
trap stop EXIT

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

sleep 5 # start-up and the first paints are not rest
declare -A before
for k in "${!pids[@]}"; do before[$k]=$(ticks "${pids[$k]}"); done
sleep "$seconds"
declare -A percent
for k in "${!pids[@]}"; do
    after=$(ticks "${pids[$k]}")
    percent[$k]=$(awk -v a="$after" -v b="${before[$k]}" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f", (a - b) * 100 / (hz * s) }')
done

printf '%-34s %s\n' "process (${seconds} s at rest)" "% of one core"
printf '%-34s %s\n' "editor closed" "${percent[closed]}"
printf '%-34s %s\n' "empty JUCE window, no editor" "${percent[blank]}"
printf '%-34s %s\n' "editor open, EDITOR page" "${percent[editor]}"
printf '%-34s %s\n' "editor open, librarian page" "${percent[librarian]}"
[ -n "${percent[standalone]:-}" ] && printf '%-34s %s\n' "shipped Standalone (EDITOR page)" "${percent[standalone]}"

status=0
for k in editor librarian; do
    extra=$(awk -v o="${percent[$k]}" -v c="${percent[closed]}" 'BEGIN { printf "%.2f", o - c }')
    own=$(awk -v o="${percent[$k]}" -v b="${percent[blank]}" 'BEGIN { printf "%.2f", o - b }')
    echo "open editor ($k) over closed: $extra % of a core ($own % over an empty JUCE window)"
    awk -v e="$extra" 'BEGIN { exit !(e >= 0.5) }' && status=1
done
exit $status
