#!/bin/sh
# Installs the build into a scratch prefix, checks what landed where, loads the installed VST3 and LV2 in
# a host and runs the installed tool; then builds the Debian package and checks what it holds.
# Usage: check-install.sh BUILD_DIR LOADER FIXTURES_DIR
set -eu
build=$1
loader=$2
fixtures=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix with space"

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log"
for f in lib/vst3/Korvid.vst3/Contents/x86_64-linux/Korvid.so \
         lib/lv2/Korvid.lv2/manifest.ttl lib/lv2/Korvid.lv2/dsp.ttl lib/lv2/Korvid.lv2/libKorvid.so \
         bin/korvid bin/Korvid share/applications/Korvid.desktop; do
    if [ ! -e "$prefix/$f" ]; then
        echo "not installed: $f"
        exit 1
    fi
done
test -x "$prefix/bin/korvid" && test -x "$prefix/bin/Korvid"
grep -q '^Exec=Korvid$' "$prefix/share/applications/Korvid.desktop"

"$prefix/bin/korvid" list "$fixtures/init-fw2.syx" | grep -q 'INIT'
# HOME in the scratch folder: no plug-in the user installed can stand in for the one under test.
HOME="$scratch" "$loader" "$prefix"

# The Debian package holds the same files under /usr.
(cd "$build" && cpack -G DEB -B "$scratch/deb" >"$scratch/cpack.log") || { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/deb/korvid_*.deb)
dpkg --contents "$deb" >"$scratch/contents.txt"
for f in ./usr/lib/vst3/Korvid.vst3/Contents/x86_64-linux/Korvid.so ./usr/lib/lv2/Korvid.lv2/manifest.ttl \
         ./usr/lib/lv2/Korvid.lv2/libKorvid.so ./usr/bin/korvid ./usr/bin/Korvid ./usr/share/applications/Korvid.desktop; do
    if ! grep -q " $f\$" "$scratch/contents.txt"; then
        echo "not in the package: $f"
        cat "$scratch/contents.txt"
        exit 1
    fi
done
dpkg --info "$deb" | grep -E 'Package|Version|Architecture|Depends|Section'
echo "installed, loaded and packaged"
