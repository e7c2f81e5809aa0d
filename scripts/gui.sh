#!/usr/bin/env bash
# Installs what is missing, builds the Qt host kovqthost with what its GUI configuration loads
# (build/gui) and starts it on that configuration (gui/app.xml, assembled from
# data/gui). With a display it runs until you close its main window. Without
# DISPLAY it runs on an X server of its own (tests/gui/in-xvfb.sh): it shows the main window,
# hides and shows the status dock through the Window menu and closes the test document with
# xdotool, saves screenshots into build/gui/screenshots and quits after --seconds (default 20).
#   bash scripts/gui.sh [--seconds N] [kovqthost options...]
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build=build/gui
bin="$root/$build/bin"
shots="$root/$build/screenshots"

seconds=20
# The host's debug lines go to a log file of this run, which it names, unless the options
# given say where.
logOption=(--debug-log "$root/$build/gui-debug-$(date +%Y%m%d-%H%M%S)-$$.log")
for arg in "$@"; do
    case "$arg" in --debug-log | --debug-log=* | --debug-terminal) logOption=() ;; esac
done
if [ "${1:-}" = "--seconds" ]; then
    [ "$#" -ge 2 ] && [[ "$2" =~ ^[0-9]+$ ]] || { echo "gui.sh: --seconds needs a number" >&2; exit 2; }
    seconds="$2"
    shift 2
fi

# On the X server of tests/gui/in-xvfb.sh: the host, a demonstration with real input, and the
# screenshots; the host quits by a script once the time is up.
if [ "${1:-}" = "--on-xvfb" ]; then
    shift
    work="$(mktemp -d)"
    host=""
    cleanup() {
        if [ -n "$host" ]; then
            kill "$host" 2>/dev/null || true
            wait "$host" 2>/dev/null || true
        fi
        rm -rf "$work"
    }
    trap cleanup EXIT
    mkdir -p "$shots"
    echo "pause($((seconds * 1000))); exit(0, \"gui.sh: $seconds seconds are up\");" >"$work/quit.ksl"
    (cd "$bin" && XDG_CONFIG_HOME="$work/config" ./kovqthost \
        "${logOption[@]}" --script "$work/quit.ksl" "$@" gui/app.xml) &
    host=$!
    window="$(timeout 60 xdotool search --sync --onlyvisible --name '^Quillon$' | head -n 1 || true)"
    if [ -z "$window" ]; then
        echo "gui.sh: the main window did not show" >&2
        exit 1
    fi
    sleep 1
    import -window root "$shots/gui-start.png"
    # The Window menu's first item shows and hides the status dock.
    xdotool windowfocus --sync "$window" key --clearmodifiers alt+w sleep 0.5 key Return sleep 1
    import -window root "$shots/gui-dock-hidden.png"
    xdotool windowfocus --sync "$window" key --clearmodifiers alt+w sleep 0.5 key Return sleep 1
    # A click into the test document (the MDI area's top left, right of the device tree) and
    # Ctrl+W close it.
    xdotool mousemove --window "$window" 330 75 click 1 sleep 0.2 key --clearmodifiers ctrl+w \
        sleep 1
    import -window root "$shots/gui-end.png"
    echo "gui.sh: screenshots in $shots (gui-start, gui-dock-hidden, gui-end)"
    status=0
    wait "$host" || status=$?
    host=""
    exit "$status"
fi

bash scripts/setup.sh
# The compiler cache hashes paths below the source root relative to it (as in test.sh).
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
# One build at a time in the build folder: a second run waits for the first one's build.
mkdir -p "$build"
(
    flock 9
    # The product's view plug-ins only: no tests.
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOV_BUILD_TESTS=OFF \
          -DKOV_BUILD_BENCH=OFF >/dev/null
    # KovQtHostGui depends on every module the configuration loads.
    cmake --build "$build" --parallel "$(nproc)" --target KovQtHostGui
) 9>"$build/.gui.lock"

if [ -n "${DISPLAY:-}" ]; then
    cd "$bin"
    exec ./kovqthost "${logOption[@]}" "$@" gui/app.xml
fi
exec tests/gui/in-xvfb.sh bash scripts/gui.sh --seconds "$seconds" --on-xvfb "$@"
