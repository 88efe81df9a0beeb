#!/bin/sh
# Times the korvid tool as whole processes, start-up included, on a 10,000-program bank made of the
# recorded bank repeated: list, and convert to the other layout. Usage: bench/tool-timing.sh KORVID [RUNS]
set -eu
tool=$1
runs=${2:-5}
fixtures="$(dirname "$0")/../../shared/fixtures"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

python3 - "$fixtures/bank-151-fw2.syx" "$scratch/bank-10000.syx" <<'PY'
import sys
dumps = open(sys.argv[1], 'rb').read()
size = 176
programs = [dumps[k:k + size] for k in range(0, len(dumps), size)]
open(sys.argv[2], 'wb').write(b''.join(programs[k % len(programs)] for k in range(10000)))
PY
"$tool" convert --firmware 3 "$scratch/bank-10000.syx" -o "$scratch/bank-10000-fw3.syx" >/dev/null

measure() {
    label=$1
    shift
    for k in $(seq "$runs"); do
        /usr/bin/time -f "%e %M" "$@" >/dev/null 2>>"$scratch/times-$label" || true
    done
    grep -E '^[0-9.]+ [0-9]+$' "$scratch/times-$label" | sort -n | awk -v label="$label" '
        { t[NR] = $1; m[NR] = $2 }
        END { printf "%-34s best %.2f s, median %.2f s, worst %.2f s, peak memory %d KB\n", label, t[1], t[int((NR + 1) / 2)], t[NR], m[NR] }'
}

measure "start-up (korvid --help)" "$tool" --help
measure "list, 10,000 firmware-2 programs" "$tool" list "$scratch/bank-10000.syx"
measure "list, 10,000 firmware-3 programs" "$tool" list "$scratch/bank-10000-fw3.syx"
measure "convert 10,000 to firmware 3" "$tool" convert --firmware 3 "$scratch/bank-10000.syx" -o "$scratch/out3.syx"
measure "convert 10,000 to firmware 2" "$tool" convert --firmware 2 "$scratch/bank-10000-fw3.syx" -o "$scratch/out2.syx"
measure "dupes, 10,000 programs" "$tool" dupes "$scratch/bank-10000.syx"
