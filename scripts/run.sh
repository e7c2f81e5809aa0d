#!/usr/bin/env bash
# Installs what is missing, makes an optimised build of the headless host and runs the
# programming job headless against a demo device process that it starts and stops: the
# device search finds the process, the job programs the demo chip with an Intel hex file,
# verifies it, reads it back, saves it and compares it with the input; a serial-number file
# hands the device its first number. Arguments, when given, are passed to the host instead
# (for example another application configuration).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOV_BUILD_TESTS=OFF \
      -DKOV_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)" --target kovhost demodevice lcUnitDemo lcJournal \
      lcUnitMgr lcDocHub KovDBRoot lcSerialNoSource KCENetSockets KCESAXmlSettings
if [ "$#" -ne 0 ]; then
    exec "$build/bin/kovhost" "$@"
fi

bin="$(pwd)/$build/bin"
job="$(pwd)/outside/kovhost/job"
work="$(mktemp -d)"
device=""
cleanup() {
    if [ -n "$device" ]; then
        kill "$device" 2>/dev/null || true
        wait "$device" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# The demo device answers the network scan on a UDP port of its own as the Vorta5-P "Lab"
# and serves its chip on TCP port 47110, where the network connect script looks for it.
bcpPort="$(python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM);
s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
"$bin/demodevice" --port 47110 --serial N1 --custom Lab --bcp-port "$bcpPort" \
    --net-type vorta5p --mac 02:4B:7E:F0:00:01 --firmware 4.10 >"$work/device.log" 2>&1 &
device=$!
for _ in $(seq 100); do
    grep -q "listens on" "$work/device.log" && break
    kill -0 "$device" 2>/dev/null || { cat "$work/device.log"; exit 1; }
    sleep 0.1
done
echo "run.sh: $(head -n 1 "$work/device.log")"

# The job's input, its serial numbers and its settings.
srec_cat -generate 0x100 0x4100 -repeat-string 'Demo chip job ' -generate 0x20000 0x20400 \
    -constant 0x5A -o "$work/in.hex" -intel
printf '1, 0123ABCD, 1000, 4, R\n2, 0123ABCE, 1000, 4, R\n' >"$work/serial.csv"
cp "$job/job.ksl" "$job/connect.ksl" "$work/"
cat >"$work/jobsettings.ksl" <<EOF
string deviceRow = "Lab (Vorta5-P)";
string chipDescription = "$bin/db/Demo/dn.DemoChip/DemoChip.ksl";
string hexIn = "$work/in.hex";
string hexOut = "$work/out.hex";
bool doProgram = true; bool doVerify = true; bool doRead = true;
string serialFile = "$work/serial.csv";
EOF

# The host runs in its program folder, where the device manager finds its scripts; the
# scan's datagrams go to the demo device only. Its debug lines ("<source>:<line>: ...") go
# to a log file, everything else to the terminal.
debugLog="$(pwd)/$build/job-debug.log"
echo "run.sh: the host's debug output goes to $debugLog"
(cd "$bin" && KOV_UDPB_DESTINATION="127.0.0.1:$bcpPort" KOV_UDPB_PORTS="9000=0,9001=0" \
    ./kovhost --script "$work/job.ksl" "$job/app.xml" \
    2> >(tee "$debugLog" | grep -v -E '^([A-Za-z0-9_.]+:[0-9]+: |[[:space:]]*$)' >&2))
srec_cmp "$work/in.hex" -intel "$work/out.hex" -intel
echo "run.sh: the chip read back equals $(basename "$work/in.hex") (srec_cmp)"
echo "run.sh: serial numbers after the job:"
cat "$work/serial.csv"
