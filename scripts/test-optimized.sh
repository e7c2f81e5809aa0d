#!/usr/bin/env bash
# Installs what is missing, builds everything (tests and benchmarks) optimised with GCC in
# RelWithDebInfo with warnings as errors, and runs every test on that build: faults that
# only the optimiser shows, and warnings of the optimised build, fail here. Run before every
# stop; CI runs the sanitized build of scripts/test.sh.
#   bash scripts/test-optimized.sh [Release]   the build type (default RelWithDebInfo)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
type="${1:-RelWithDebInfo}"
case "$type" in
    RelWithDebInfo|Release) ;;
    *) echo "test-optimized.sh: the build type is RelWithDebInfo or Release, not $type" >&2; exit 2 ;;
esac
build="build/opt-$(echo "$type" | tr '[:upper:]' '[:lower:]')"
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true CCACHE_DEPEND=true
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DKOV_WERROR=ON -DKOV_BUILD_BENCH=ON \
      -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
cmake --build "$build" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
