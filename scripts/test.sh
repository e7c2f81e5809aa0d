#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs all tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build/test
# The compiler cache (the user's own) hashes paths below the source root relative to it and
# leaves the build folder out, so a clone elsewhere of a commit built before compiles almost
# nothing; this build's own hits and misses are logged apart and shown after it.
# Depend mode takes the included files from the compiler's own dependency output instead of
# running the preprocessor once more for each unit it has not seen.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true CCACHE_DEPEND=true
export CCACHE_STATSLOG="$PWD/$build/ccache-stats.log"
mkdir -p "$build"
rm -f "$CCACHE_STATSLOG"
# clang builds the sanitized programs in about half of GCC's time (the optimised build of
# scripts/run.sh stays with GCC). A build folder made with another compiler starts over.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++$' "$build/CMakeCache.txt"; then
    rm -rf "$build"
    mkdir -p "$build"
fi
# The build's scripts run on the Python that setup.sh installs, not on a version manager's
# wrapper that may come first in PATH (it costs a good part of a second each call).
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKOV_SANITIZE=ON -DKOV_WERROR=ON \
      -DKOV_BUILD_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DPython3_EXECUTABLE=/usr/bin/python3
cmake --build "$build" --parallel "$(nproc)"
if [ -f "$CCACHE_STATSLOG" ]; then
    ccache --show-log-stats || true
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1
export QT_QPA_PLATFORM=offscreen
# Many tests spend much of their time waiting (device scans, windows, child processes): two
# more tests than cores keep the cores busy (on two cores, two a core).
ctest --test-dir "$build" --output-on-failure --parallel "$(( $(nproc) + 2 ))"
