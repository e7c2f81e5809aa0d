#!/usr/bin/env bash
# Runs a command on an X server of its own: Xvfb chooses a free display and reports it
# through -displayfd, and is ended by its pid afterwards, so that several runs at once never
# share or race for a display.
#   tests/gui/in-xvfb.sh COMMAND [ARGS...]
# KOV_XVFB_SCREEN sets the screen (width x height x depth, 1280x1024x24 by default).
set -uo pipefail
work="$(mktemp -d)"
server=""
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${KOV_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset \
    3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
server=$!
# The server writes its display number once it accepts clients; it closes the pipe when it
# fails first, which ends the read.
display=""
read -r -t 30 display <"$work/display"
if [ -z "$display" ]; then
    echo "in-xvfb.sh: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
DISPLAY=":$display" "$@"
