#!/usr/bin/env bash
# Builds everything and runs every test: the full tree (with the plug-in bundles and GUI tests
# under a virtual display), then the engine and effect tests under AddressSanitizer and
# ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

run_ctest() {
    local dir=$1; shift
    # GUI tests need a display; give them a private virtual one. Tests run in parallel, each its
    # own X client: without -noreset the server resets whenever the last client leaves, and a test
    # connecting at that moment loses its connection.
    xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" ctest --test-dir "$dir" --output-on-failure -j "${ZARQ_JOBS:-$(nproc)}" "$@"
}

scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DZARQ_TESTS_ONLY=OFF -DZARQ_SANITIZER=
run_ctest build

if [[ ${ZARQ_SKIP_SANITIZERS:-0} != 1 ]]; then
    scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DZARQ_TESTS_ONLY=ON -DZARQ_SANITIZER=address
    # The system's OpenGL driver is not instrumented: it keeps allocations the leak checker cannot
    # attribute and locks the thread checker cannot see. Widgets draw in software in the sanitizer
    # runs; the full run above covers the OpenGL path.
    ZARQ_NO_OPENGL=1 ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" run_ctest build-asan

    scripts/build.sh build-tsan -DCMAKE_BUILD_TYPE=Release -DZARQ_TESTS_ONLY=ON -DZARQ_SANITIZER=thread
    # The state fuzzers run one thread on thousands of chunks: the thread checker has nothing to
    # find there, and the address checker above runs them.
    ZARQ_NO_OPENGL=1 TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tests/tsan.supp" \
        run_ctest build-tsan --exclude-regex 'StateFuzz\.'
fi
