#!/usr/bin/env bash
# Installs what is missing, builds the Qt host kovqthost with what its GUI configuration loads
# (build/gui) and starts it on that configuration (gui/app.xml, assembled from
# data/gui). With a display it runs until you close its main window. Without
# DISPLAY it runs on an X server of its own (tests/gui/in-xvfb.sh): it shows the main window,
# hides and shows the status dock and hides the log's dock through the Window menu with
# xdotool, saves screenshots into build/gui/screenshots and quits after --seconds (default 20).
# --demo-device also builds and starts a demo device process on loopback (ports the system
# chooses) that the host's device search finds and its network connect script connects, and
# stops it when the host ends; that run keeps its settings in a temporary folder.
#   bash scripts/gui.sh [--seconds N] [--demo-device] [kovqthost options...]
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
demo=()
while [ "$#" -ne 0 ]; do
    case "$1" in
        --seconds)
            [ "$#" -ge 2 ] && [[ "$2" =~ ^[0-9]+$ ]] || { echo "gui.sh: --seconds needs a number" >&2; exit 2; }
            seconds="$2"
            shift 2 ;;
        --demo-device)
            demo=(--demo-device)
            shift ;;
        *) break ;;
    esac
done

# With --demo-device: the demo device process, answering the device search as the Vorta5-P
# "Lab" and serving its chip, each on a port the system chooses (as scripts/run.sh starts it),
# and a copy of the configuration whose network connect script reaches that port; the search's
# datagrams go to the process only. Sets config and hostEnv; stopped by stopDemoDevice.
config=gui/app.xml
hostEnv=()
device=""
deviceWork=""
startDemoDevice() {
    deviceWork="$(mktemp -d)"
    "$bin/demodevice" --port 0 --bcp-port 0 --serial N1 --custom Lab --net-type vorta5p \
        --mac 02:4B:7E:F0:00:01 --firmware 4.10 >"$deviceWork/device.log" 2>&1 &
    device=$!
    for _ in $(seq 200); do
        grep -q "listens on" "$deviceWork/device.log" && break
        kill -0 "$device" 2>/dev/null || break
        sleep 0.1
    done
    if ! grep -q "listens on" "$deviceWork/device.log"; then
        cat "$deviceWork/device.log" >&2
        echo "gui.sh: the demo device did not start" >&2
        exit 1
    fi
    local scan port
    scan="$(sed -n 's/^Demo device answers discovery on //p' "$deviceWork/device.log")"
    port="$(sed -n 's/^Demo device listens on .*:\([0-9]*\)$/\1/p' "$deviceWork/device.log")"
    local hide='<HideNoEDsDialog Type="Bool">true</HideNoEDsDialog>'
    sed -e "s|$hide|$hide<ConnectScriptsSettings ContextType=\"ConnectScriptsSettings\"><NetV5PUnknownFw4Connect ContextType=\"NetV5PUnknownFw4Connect\"><sPort Type=\"UCString\">$port</sPort></NetV5PUnknownFw4Connect></ConnectScriptsSettings>|" \
        "$bin/gui/app.xml" >"$deviceWork/app.xml"
    if ! grep -q "<sPort Type=\"UCString\">$port</sPort>" "$deviceWork/app.xml"; then
        echo "gui.sh: the configuration has no device manager settings to take the port" >&2
        exit 1
    fi
    config="$deviceWork/app.xml"
    hostEnv=(env KOV_UDPB_DESTINATION="$scan" KOV_UDPB_PORTS=9000=0,9001=0)
    echo "gui.sh: $(grep "listens on" "$deviceWork/device.log"); Devices > Search devices... finds it as \"Lab (Vorta5-P)\""
}
stopDemoDevice() {
    if [ -n "$device" ]; then
        kill "$device" 2>/dev/null || true
        wait "$device" 2>/dev/null || true
        device=""
    fi
    [ -z "$deviceWork" ] || rm -rf "$deviceWork"
}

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
    trap 'cleanup; stopDemoDevice' EXIT
    mkdir -p "$shots"
    [ "${#demo[@]}" -eq 0 ] || startDemoDevice
    echo "pause($((seconds * 1000))); exit(0, \"gui.sh: $seconds seconds are up\");" >"$work/quit.ksl"
    (cd "$bin" && XDG_CONFIG_HOME="$work/config" "${hostEnv[@]}" ./kovqthost \
        "${logOption[@]}" --script "$work/quit.ksl" "$@" "$config") &
    host=$!
    # Waits for the main window while the host runs: a host that ends first (a bad option,
    # a failed start) ends gui.sh with its own message and exit code.
    window=""
    for _ in $(seq 600); do
        window="$(xdotool search --onlyvisible --name '^Quillon$' 2>/dev/null | head -n 1 || true)"
        [ -z "$window" ] || break
        if ! kill -0 "$host" 2>/dev/null; then
            status=0
            wait "$host" || status=$?
            host=""
            exit "$status"
        fi
        sleep 0.1
    done
    if [ -z "$window" ]; then
        echo "gui.sh: the main window did not show" >&2
        exit 1
    fi
    sleep 1
    # The window may be made anew while the host starts: each step looks it up again.
    mainWindow() { xdotool search --onlyvisible --name '^Quillon$' 2>/dev/null | head -n 1; }
    import -window root "$shots/gui-start.png"
    # The Window menu's first item shows and hides the status dock.
    xdotool windowfocus --sync "$(mainWindow)" key --clearmodifiers alt+w sleep 0.5 key Return sleep 1
    import -window root "$shots/gui-dock-hidden.png"
    xdotool windowfocus --sync "$(mainWindow)" key --clearmodifiers alt+w sleep 0.5 key Return sleep 1
    # The Window menu's "Log messages" (L) hides the log's dock.
    xdotool windowfocus --sync "$(mainWindow)" key --clearmodifiers alt+w sleep 0.5 key l sleep 1
    import -window root "$shots/gui-end.png"
    names="gui-start, gui-dock-hidden, gui-end"
    if [ -n "$device" ]; then
        # Devices > Search devices...: the demo device's row (the first network device) and
        # Connect (Alt+C).
        xdotool windowfocus --sync "$(mainWindow)" key --clearmodifiers alt+d sleep 0.5 key s
        search="$(timeout 30 xdotool search --sync --onlyvisible --name '^Search devices$' | head -n 1 || true)"
        if [ -n "$search" ]; then
            sleep 8
            xdotool mousemove --window "$search" 60 48 click 1 sleep 0.3 type --delay 50 Lab
            xdotool windowfocus --sync "$search" key --clearmodifiers alt+c sleep 3
            import -window root "$shots/gui-device-connected.png"
            names="$names, gui-device-connected"
        fi
    fi
    echo "gui.sh: screenshots in $shots ($names)"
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
    # With --demo-device also the demo device process and its plug-in.
    cmake --build "$build" --parallel "$(nproc)" --target KovQtHostGui \
          ${demo[@]:+demodevice lcUnitDemo}
) 9>"$build/.gui.lock"

if [ -n "${DISPLAY:-}" ]; then
    if [ "${#demo[@]}" -eq 0 ]; then
        cd "$bin"
        exec ./kovqthost "${logOption[@]}" "$@" gui/app.xml
    fi
    trap stopDemoDevice EXIT
    startDemoDevice
    status=0
    # Settings of an earlier run would name another port: this run's stay in its folder.
    (cd "$bin" && XDG_CONFIG_HOME="$deviceWork/config" "${hostEnv[@]}" ./kovqthost \
        "${logOption[@]}" "$@" "$config") || status=$?
    exit "$status"
fi
exec tests/gui/in-xvfb.sh bash scripts/gui.sh --seconds "$seconds" "${demo[@]}" --on-xvfb "$@"
