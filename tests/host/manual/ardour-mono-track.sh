#!/usr/bin/env bash
# By hand, not in the test suite: plays a mono track through the VST3 bundles in Ardour's headless
# session tool (ardour-mono-track.lua) and prints the RMS of each plug-in's left and right output.
# Those with a mono-to-stereo layout (Tolvane Stereo, Vantrel, Kaleida, Vantrel Mono, Stilmo) hear the
# track's input as in that layout and sound on both outputs; Vantrel's right one stays silent with its
# default program, which places the one source a mono input feeds left of the listener. Vantrel
# Stereo and Rastrel, stereo only, take the track as a stereo input with a silent right channel.
# Needs Ardour 7 (Debian 12: apt-get install ardour), sox and xvfb-run.
# Usage: tests/host/manual/ardour-mono-track.sh [folder of the .vst3 bundles, default build/plugins/VST3]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bundles=${1:-$here/../../../build/plugins/VST3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A HOME of its own: Ardour's settings, its plug-in index and ~/.vst3 apart from the user's.
export HOME=$work/home
mkdir -p "$HOME/.vst3"
for name in "Tolvane Stereo" Vantrel Kaleida "Vantrel Mono" Stilmo "Vantrel Stereo" Rastrel; do
    if [[ -f "$bundles/Zarq $name.vst3/Contents/x86_64-linux/Zarq $name.so" ]]; then
        cp -r "$bundles/Zarq $name.vst3" "$HOME/.vst3/"
    else
        echo "no bundle Zarq $name in $bundles"
    fi
done
for bundle in "$HOME"/.vst3/*.vst3; do
    LD_LIBRARY_PATH=/usr/lib/ardour7 xvfb-run -a /usr/lib/ardour7/ardour-vst3-scanner -f "$bundle" > /dev/null 2>&1
done

ZARQ_SESSION_DIR=$work/session ardour7-lua "$here/ardour-mono-track.lua" > "$work/log" 2>&1 || {
    cat "$work/log"
    exit 1
}
grep -E '^(LAYOUT|MISSING)' "$work/log"
rms() { sox "$1" -n stat 2>&1 | awk '/RMS +amplitude/ { print $3 }'; }
printf '%-14s RMS %s\n' input "$(rms "$(echo "$work"/session/interchange/*/audiofiles/*_Ref-*.wav)")"
for left in "$work"/session/interchange/*/audiofiles/*out-*%L.wav; do
    name=$(basename "$left" | sed -E 's/^Take[0-9]+_(.*)out-.*$/\1/')
    grep -q "^LAYOUT $name " "$work/log" || continue
    printf '%-14s left RMS %s  right RMS %s\n' "$name" "$(rms "$left")" "$(rms "${left/\%L.wav/%R.wav}")"
done
