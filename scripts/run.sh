#!/usr/bin/env bash
# The main job: builds every deliverable, installs the plug-in bundles where hosts look for them
# (~/.vst3 and ~/.lv2) and the applications with their menu entries and icon (~/.local/bin,
# ~/.local/share/applications and ~/.local/share/icons).
#   scripts/run.sh                        build and install everything
#   scripts/run.sh --install-apps <tree>  install the applications already built in <tree>
set -euo pipefail
cd "$(dirname "$0")/.."

# Every application built in <tree>/apps that has a menu entry there (internal ones have none),
# and the family's icon that the entries name.
install_apps() {
    local tree=$1 bindir="$HOME/.local/bin" appdir="$HOME/.local/share/applications"
    local icondir="$HOME/.local/share/icons/hicolor/256x256/apps"
    mkdir -p "$bindir" "$appdir"
    local icon
    for icon in "$tree"/apps/*.png; do
        mkdir -p "$icondir"
        install -m 644 "$icon" "$icondir/$(basename "$icon")"
        echo "Installed $icondir/$(basename "$icon")"
    done
    local entry exe
    for entry in "$tree"/apps/*.desktop; do
        exe=$(basename "$entry" .desktop)
        [[ -x "$tree/apps/$exe" ]] || continue
        install -m 755 "$tree/apps/$exe" "$bindir/$exe"
        echo "Installed $bindir/$exe"
        sed "s|@ZARQ_BINDIR@|$bindir|g" "$entry" > "$appdir/$exe.desktop"
        echo "Installed $appdir/$exe.desktop"
    done
}

shopt -s nullglob
if [[ ${1:-} == --install-apps ]]; then
    install_apps "${2:?build tree}"
    exit 0
fi

scripts/setup.sh
scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DZARQ_TESTS_ONLY=OFF -DZARQ_SANITIZER= -DZARQ_BUILD_BENCH=OFF -- zarq_all_plugins zarq_all_apps

mkdir -p "$HOME/.vst3" "$HOME/.lv2"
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

install_apps build-release
