#!/usr/bin/env bash
# Installs what is missing, makes an optimised build of the headless host and runs it on the
# example application configuration (arguments, when given, replace the configuration).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOV_BUILD_TESTS=OFF \
      -DKOV_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)" --target kovhost
if [ "$#" -eq 0 ]; then
    set -- outside/kovhost/example/app.xml
fi
"$build/bin/kovhost" "$@"
