#!/usr/bin/env bash
# Korvid in a real DAW: Ardour, headless. One process makes a session with Korvid (VST3 and LV2) on a
# MIDI track, edits it and saves; a new process reloads it, checks the values and saves it again; the
# plug-in state written by both processes must be the same and hold the edits.
# Usage: run-daw-test.sh <Korvid.vst3 bundle> <Korvid.lv2 bundle> <scratch folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
vst3=$(cd "$1" && pwd)
lv2=$(cd "$2" && pwd)
work=$3

"$here/ensure-ardour.sh"

rm -rf "$work"
mkdir -p "$work/home"
work=$(cd "$work" && pwd)
# A home of its own: Ardour's settings and plug-in index, and no installed copy of Korvid, are seen.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export VST3_PATH=$(dirname "$vst3") LV2_PATH=$(dirname "$lv2")

# An instrumented plug-in brings the sanitizer runtime with it. Preloading that runtime into Ardour
# deadlocks Ardour's start-up (in bindtextdomain), so the runtime is loaded with the plug-in instead.
export ASAN_OPTIONS="detect_leaks=0:verify_asan_link_order=0:detect_odr_violation=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export ASAN_OPTIONS="${ASAN_OPTIONS//detect_leaks=1/detect_leaks=0}"

# The headless session only reads Ardour's VST3 index; its scanner writes that index.
LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst3-scanner -q "$vst3"

session="$work/session"
ardour7-lua "$here/save-session.lua" "$session" korvid
ardour7-lua "$here/check-session.lua" "$session" korvid

# The Korvid element of the plug-in state a snapshot holds for a format, decoded. Ardour writes a new
# LV2 state folder only when the plug-in's state differs from the one it loaded, so a reloaded snapshot
# naming the first folder is Ardour's own verdict that the state came back unchanged.
state_of() {
    local snapshot=$1 format=$2 blob
    case $format in
        VST3) blob=$(sed -n 's:.*<chunk>\(.*\)</chunk>.*:\1:p' "$session/$snapshot.ardour") ;;
        LV2)  local dir
              dir=$(grep -o 'state-dir="[^"]*"' "$session/$snapshot.ardour" | head -1 | cut -d'"' -f2)
              blob=$(grep -o 'StateString> "[^"]*"' "$session"/plugins/*/"$dir"/state.ttl | cut -d'"' -f2) ;;
    esac
    [ -n "$blob" ] || { echo "FAIL: no $format state in $snapshot" >&2; return 1; }
    # Ardour stores VST3 state in standard Base64; JUCE's LV2 wrapper uses JUCE's own form.
    case $format in
        VST3) printf '%s' "$blob" | base64 -d ;;
        LV2)  printf '%s' "$blob" | perl "$here/juce-base64.pl" ;;
    esac | tr -d '\0' | grep -a -o '<Korvid .*</Korvid>'
}

# The edits save-session.lua makes (korvid.lua) must be in the state both processes wrote.
for format in VST3 LV2; do
    first=$(state_of korvid $format)
    again=$(state_of reloaded $format)
    for expected in '<A name="Init" cat="14"' ' cut="200" ' ; do
        grep -q -- "$expected" <<<"$first" || { echo "FAIL: $format state lacks $expected: $first"; exit 1; }
    done
    grep -q '<B name="Init".* drv="5" ' <<<"$first" || { echo "FAIL: $format state lacks B drv=5"; exit 1; }
    [ "$first" = "$again" ] || { echo "FAIL: $format state changed across the reload"; diff <(echo "$first") <(echo "$again"); exit 1; }
    echo "$format state intact across the reload"
done
echo "PASS"
