#!/usr/bin/env bash
# Builds Korvid, installs the VST3 into ~/.vst3, the LV2 into ~/.lv2 and the korvid tool into ~/.local/bin,
# then starts the Standalone editor.
set -euo pipefail
cd "$(dirname "$0")"

tools/setup-debian.sh

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release "${launcher[@]}"
cmake --build build-release -j2 --target Korvid_VST3 Korvid_LV2 Korvid_Standalone korvid_cli

artefacts=build-release/Korvid_artefacts/Release
mkdir -p ~/.vst3 ~/.lv2
rm -rf ~/.vst3/Korvid.vst3 ~/.lv2/Korvid.lv2
cp -r "$artefacts/VST3/Korvid.vst3" ~/.vst3/
cp -r "$artefacts/LV2/Korvid.lv2" ~/.lv2/
mkdir -p ~/.local/bin
install -m 755 build-release/tools/korvid ~/.local/bin/korvid
echo "Installed ~/.vst3/Korvid.vst3, ~/.lv2/Korvid.lv2 and ~/.local/bin/korvid"

exec "$artefacts/Standalone/Korvid"
