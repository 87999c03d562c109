#!/usr/bin/env bash
# The main job: builds every deliverable and installs the plug-in bundles where hosts look for
# them (~/.vst3 and ~/.lv2).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DZARQ_TESTS_ONLY=OFF -DZARQ_SANITIZER= -DZARQ_BUILD_BENCH=OFF -- zarq_all_plugins

mkdir -p "$HOME/.vst3" "$HOME/.lv2"
shopt -s nullglob
for bundle in build-release/plugins/VST3/*.vst3 build-release/plugins/LV2/*.lv2; do
    name=$(basename "$bundle")
    [[ $name == "Zarq Test Effect."* ]] && continue # internal, never shipped
    case $bundle in
        *.vst3) dest="$HOME/.vst3/$name" ;;
        *.lv2) dest="$HOME/.lv2/$name" ;;
    esac
    rm -rf "$dest"
    cp -r "$bundle" "$dest"
    echo "Installed $dest"
done
