#!/bin/sh
# JUCE 7.0.5 writes the scale points of an LV2 parameter with normalised values (0..1) although the
# parameter's range is its plain one (for example 0..15), so LV2 hosts show and pick the wrong value
# names. This rewrites every scale point of the generated dsp.ttl into its parameter's range.
# Usage: lv2-scale-points.sh <bundle>/dsp.ttl
set -eu
ttl=$1
awk '
    /^[[:space:]]*lv2:minimum / { low = $2 + 0 }
    /^[[:space:]]*lv2:maximum / { high = $2 + 0 }
    /^[[:space:]]*rdf:value / {
        value = low + ($2 + 0) * (high - low)
        nearest = int (value + (value < 0 ? -0.5 : 0.5))
        if (value - nearest < 0.001 && nearest - value < 0.001) value = nearest
        match ($0, /^[[:space:]]*/)
        printf "%srdf:value %s ;\n", substr ($0, 1, RLENGTH), value
        next
    }
    { print }
' "$ttl" > "$ttl.tmp"
mv "$ttl.tmp" "$ttl"
