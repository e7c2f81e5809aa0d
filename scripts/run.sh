#!/usr/bin/env bash
# Installs what is missing, makes an optimised build and runs the main job.
# Until the headless host exists, the main job is the benchmark suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOV_BUILD_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)"
"$build/bin/KovCoreBench" "$@"
