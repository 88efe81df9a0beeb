#!/usr/bin/env bash
# Draws every image of docs/ with korvid_snapshot, from the code as it is.
#
#   tools/doc-images.sh BUILD_DIR FIXTURES_DIR            # redraws docs/
#   tools/doc-images.sh BUILD_DIR FIXTURES_DIR --check    # draws into BUILD_DIR/doc-images and compares
#
# --check fails when a committed image differs from the drawn one in more than 0.5 % of its pixels by more
# than 8 of 255 levels in a channel (korvid_image_diff), or has another size. Text is drawn with DejaVu Sans
# only (fonts-dejavu-core), whatever else the machine has, so every machine draws the same letters.
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "$1")
fixtures=$(realpath "$2")
check=${3:-}
snapshot="$build/tools/korvid_snapshot"
diff="$build/tools/korvid_image_diff"

fonts=/usr/share/fonts/truetype/dejavu
if [ ! -f "$fonts/DejaVuSans.ttf" ] || [ ! -f "$fonts/DejaVuSans-Bold.ttf" ]; then
    echo "DejaVu Sans is missing ($fonts): install fonts-dejavu-core" >&2
    exit 1
fi
export JUCE_FONT_PATH=$fonts

bank="$fixtures/bank-151-fw2.syx"
if [ ! -f "$bank" ]; then
    echo "no recorded bank at $bank: the librarian and modulation images cannot be drawn" >&2
    exit 77
fi

out=docs
[ "$check" = "--check" ] && out="$build/doc-images"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

draw() { # draw STEM ARGS...: one run of the tool into the scratch folder
    local stem=$1
    shift
    "$snapshot" --out "$work/$stem" "$@" >/dev/null
}

# The EDITOR page: both parts, both firmware generations, advanced sections hidden and shown.
for fw in 3 2; do
    for part in A B; do
        draw "fw$fw-$part" --firmware $fw --part $part
        draw "fw$fw-$part-adv" --firmware $fw --part $part --advanced
        cp "$work/fw$fw-$part-editor.png" "$out/editor-page-fw$fw-$part.png"
        cp "$work/fw$fw-$part-adv-editor.png" "$out/editor-page-fw$fw-$part-advanced.png"
    done
done
# The overlays over the EDITOR page of firmware 3, part A.
cp "$work/fw3-A-setup.png" "$out/setup-dialog.png"
cp "$work/fw3-A-clipboard.png" "$out/clipboard-dialog.png"
cp "$work/fw3-A-about.png" "$out/about-card.png"
# The link on a loopback synthesizer: SETUP after "Test link", and the header with its activity lights.
draw link --link-test
cp "$work/link-linktest.png" "$out/setup-link-test.png"
cp "$work/link-header.png" "$out/header-lights.png"
# A section with its lock on (Filter & Mix) and the Program section with its Blend, at twice their size.
draw locks --locks filter
cp "$work/locks-locked.png" "$out/section-lock.png"
cp "$work/locks-program.png" "$out/blend-control.png"
# ADVANCED on a display 1080 pixels high: the window scaled to fit, whole.
draw fit1080 --firmware 3 --part A --advanced --display-height 1080
cp "$work/fit1080-editor.png" "$out/editor-page-advanced-1080.png"
# The librarian in use with the recorded bank (searched, duplicates, compare, a bank going out), and Save
# of its firmware-2 programs asking which firmware; program 2 of it ("OktArp") for the modulation view.
# A menu needs a display: a virtual one where there is none.
onDisplay=()
[ -z "${DISPLAY:-}" ] && onDisplay=(xvfb-run -a -s "-screen 0 1920x1080x24")
"${onDisplay[@]}" "$snapshot" --out "$work/bank" --bank "$bank" --save-question >/dev/null
cp "$work/bank-librarian.png" "$out/librarian-page.png"
cp "$work/bank-find.png" "$out/librarian-find.png"
cp "$work/bank-duplicates.png" "$out/librarian-duplicates.png"
cp "$work/bank-compare.png" "$out/librarian-compare.png"
cp "$work/bank-sending.png" "$out/librarian-sending.png"
cp "$work/bank-save-question.png" "$out/librarian-save-question.png"
draw mod --program "$bank" --index 1 --hover cut
cp "$work/mod-editor.png" "$out/modview-rings-hover.png"
cp "$work/mod-routes.png" "$out/modview-routes.png"

[ "$check" = "--check" ] || exit 0
failed=0
for drawn in "$out"/*.png; do
    "$diff" "docs/$(basename "$drawn")" "$drawn" || failed=1
done
for committed in docs/*.png; do
    [ -f "$out/$(basename "$committed")" ] || { echo "$(basename "$committed"): not drawn by this script" >&2; failed=1; }
done
[ $failed -eq 0 ] || echo "redraw them with: tools/doc-images.sh $1 $2" >&2
exit $failed
