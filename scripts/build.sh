#!/usr/bin/env bash
# Configures and builds one tree. Usage: build.sh <build-dir> [cmake options...] [-- targets...]
set -euo pipefail
cd "$(dirname "$0")/.."

dir=$1; shift
options=() targets=()
while (($#)); do
    if [[ $1 == -- ]]; then shift; targets=("$@"); break; fi
    options+=("$1"); shift
done

export CCACHE_NOHASHDIR=1 CCACHE_BASEDIR="$PWD"
jobs=${ZARQ_JOBS:-$(nproc)}
cmake -S . -B "$dir" -G Ninja "${options[@]}"
if ((${#targets[@]})); then
    cmake --build "$dir" -j "$jobs" --target "${targets[@]}"
else
    cmake --build "$dir" -j "$jobs"
fi
