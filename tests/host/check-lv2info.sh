#!/usr/bin/env bash
# lilv's lv2info must find Korvid in the built bundle: its URI, the binary the manifest names (the built
# one), and an atom input and an atom output port that carry MIDI.
# Usage: check-lv2info.sh <Korvid.lv2 bundle>
set -euo pipefail
bundle=$(cd "$1" && pwd)
uri=https://korvid.audio/plugins/korvid
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

export LV2_PATH=$(dirname "$bundle")
info=$(lv2info "$uri" 2>&1) || { echo "FAIL: lv2info does not know $uri"; echo "$info"; exit 1; }
fail() { echo "FAIL: $*"; echo "$info"; exit 1; }
lv2info -p "$scratch/korvid.ttl" "$uri" >/dev/null 2>&1 || fail "lv2info cannot describe the plug-in"

[ "$(head -1 <<<"$info")" = "$uri" ] || fail "lv2info does not list $uri first"
[ "$(lv2ls | grep -c -x "$uri")" -eq 1 ] || fail "$uri is not listed exactly once by lv2ls"
grep -q -x "[[:space:]]*Bundle:[[:space:]]*file://$bundle/" <<<"$info" || fail "the bundle is not $bundle"
grep -q -x "[[:space:]]*Binary:[[:space:]]*file://$bundle/libKorvid.so" <<<"$info" || fail "the binary is not the built one"
[ -f "$bundle/libKorvid.so" ] || fail "the manifest names a binary that is not there"
grep -q "Extension Data:.*state#interface" <<<"$info" || fail "no state interface"

# One port description per record; a MIDI port is an atom port that supports MIDI events.
midi_ports() {
    awk -v RS='\\] , \\[' -v dir="$1" \
        '/atom#AtomPort/ && /midi#MidiEvent/ && $0 ~ ("lv2:" dir "Port") { match ($0, /lv2:symbol "[^"]*"/); print substr ($0, RSTART + 12, RLENGTH - 13) }' \
        "$scratch/korvid.ttl"
}
[ -n "$(midi_ports Input)" ] || fail "no MIDI input port"
[ -n "$(midi_ports Output)" ] || fail "no MIDI output port"
echo "lv2info lists $uri with MIDI in ($(midi_ports Input)) and MIDI out ($(midi_ports Output))"
