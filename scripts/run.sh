#!/usr/bin/env bash
# Installs what is missing, makes an optimised build of the headless host and its tools and
# runs the programming job headless against a demo device process that it starts and stops:
# the device search finds the process, the job programs the demo chip with an image and the
# first number of a serial-number file, verifies it, reads it back, saves it and compares it
# with the image with the serial number laid over it.
#   bash scripts/run.sh [--image FILE] [--out FILE]   the job (default: a generated Intel
#                                                     hex image, read back into
#                                                     build/release/job-readback-*.hex)
#   bash scripts/run.sh ARGS...                       the host with ARGS instead (for example
#                                                     another application configuration)
# Paths are taken from the folder run.sh is called from.
set -euo pipefail
caller="$(pwd)"
cd "$(dirname "$0")/.."
root="$(pwd)"

image=""
out=""
imageArg=""
outArg=""
job=true
if [ "$#" -ne 0 ] && [ "$1" != "--image" ] && [ "$1" != "--out" ]; then
    job=false
fi
if $job; then
    while [ "$#" -ne 0 ]; do
        case "$1" in
            --image|--out)
                [ "$#" -ge 2 ] || { echo "run.sh: $1 needs a file" >&2; exit 2; }
                # Relative to where run.sh was called from.
                file="$(cd "$caller" && realpath -m -- "$2")"
                if [ "$1" = "--image" ]; then
                    image="$file"; imageArg="$2"
                else
                    out="$file"; outArg="$2"
                fi
                shift 2 ;;
            *)
                echo "run.sh: unknown option $1 (the job takes --image FILE and --out FILE)" >&2
                exit 2 ;;
        esac
    done
    if [ -n "$image" ] && [ ! -r "$image" ]; then
        echo "run.sh: cannot read the image $image" >&2
        exit 2
    fi
    # The read-back must not replace the image, also not through a link: a second job would
    # program the chip's serial number as part of it.
    if [ -n "$image" ] && [ -n "$out" ] && [ "$image" -ef "$out" ]; then
        echo "run.sh: the output would replace the input file $imageArg ($outArg is that file)" >&2
        exit 2
    fi
fi

bash scripts/setup.sh
build=build/release
# One build at a time in the build folder: a second run waits for the first one's build.
mkdir -p "$build"
(
    flock 9
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOV_BUILD_TESTS=OFF \
          -DKOV_BUILD_BENCH=OFF
    cmake --build "$build" --parallel "$(nproc)" --target kovhost kslrun kovbufconv demodevice \
          lcUnitDemo lcJournal lcUnitMgr lcDocHub lcChipTree lcSerialNoSource KCENetSockets \
          KCESAXmlSettings
) 9>"$build/.run.lock"
bin="$root/$build/bin"
if ! $job; then
    # The host's path arguments (a configuration, a script) from the caller's folder.
    cd "$caller"
    exec "$bin/kovhost" "$@"
fi

jobdir="$root/apps/kovhost/job"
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

# The demo device answers the network scan as the Vorta5-P "Lab" and serves its chip, each
# on a port the system chooses; it prints both.
"$bin/demodevice" --port 0 --bcp-port 0 --serial N1 --custom Lab --net-type vorta5p \
    --mac 02:4B:7E:F0:00:01 --firmware 4.10 >"$work/device.log" 2>&1 &
device=$!
for _ in $(seq 200); do
    grep -q "listens on" "$work/device.log" && break
    kill -0 "$device" 2>/dev/null || { cat "$work/device.log" >&2; exit 1; }
    sleep 0.1
done
grep -q "listens on" "$work/device.log" || { echo "run.sh: the demo device did not start" >&2; exit 1; }
scan="$(sed -n 's/^Demo device answers discovery on //p' "$work/device.log")"
port="$(sed -n 's/^Demo device listens on .*:\([0-9]*\)$/\1/p' "$work/device.log")"
echo "run.sh: $(grep "listens on" "$work/device.log")"

# The job's image, its serial numbers, its configuration (the connect script gets the
# device's port) and its settings.
if [ -z "$image" ]; then
    image="$work/in.hex"
    srec_cat -generate 0x100 0x4100 -repeat-string 'Demo chip job ' -generate 0x20000 0x20400 \
        -constant 0x5A -o "$image" -intel
fi
# Without --out the read-back stays beside the job's debug log, where it can be opened.
[ -n "$out" ] || out="$root/$build/job-readback-$(date +%Y%m%d-%H%M%S)-$$.hex"
printf '1, 0123ABCD, 1000, 4, R\n2, 0123ABCE, 1000, 4, R\n' >"$work/serial.csv"
cp "$jobdir/job.ksl" "$jobdir/connect.ksl" "$work/"
sed "s|<sPort Type=\"UCString\"></sPort>|<sPort Type=\"UCString\">$port</sPort>|" \
    "$jobdir/app.xml" >"$work/app.xml"
cat >"$work/jobsettings.ksl" <<EOF
string deviceRow = "Lab (Vorta5-P)";
string deviceSerial = "N1";
string chipDescription = "$bin/db/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg";
string hexIn = "$image";
string hexOut = "$out";
bool doProgram = true; bool doVerify = true; bool doRead = true;
string serialFile = "$work/serial.csv";
EOF

# The scan's datagrams go to the demo device only. The host writes its debug lines to a log
# file of this run (and names it), warnings and errors to the terminal.
debugLog="$root/$build/job-debug-$(date +%Y%m%d-%H%M%S)-$$.log"
status=0
KOV_UDPB_DESTINATION="$scan" KOV_UDPB_PORTS="9000=0,9001=0" \
    "$bin/kovhost" --debug-log "$debugLog" --script "$work/job.ksl" "$work/app.xml" || status=$?
if [ "$status" -ne 0 ]; then
    echo "run.sh: the job failed (the host's exit code $status; its debug lines are in $debugLog)" >&2
    exit 1
fi
# srec_cmp's name for the format of a file, from its name, else from its content.
srecFormat() {
    case "${1,,}" in
        *.hex|*.ihex) echo -intel ;;
        *.mhx|*.s19|*.s28|*.s37|*.srec|*.mot) echo -motorola ;;
        *.bin) echo -binary ;;
        *) echo -guess ;;
    esac
}
# The chip holds the image with the serial bytes of the block the job used laid over it:
# each data record (R, B) marked used, its hex digits, then 0x00 up to its data length.
serialArgs=()
serialRanges=()
while read -r hexAddress length digits; do
    address=$((16#$hexAddress))
    bytes=()
    for ((i = 0; i < length; i++)); do
        if [ $((2 * i + 2)) -le "${#digits}" ]; then
            bytes+=("0x${digits:$((2 * i)):2}")
        else
            bytes+=(0)
        fi
    done
    serialArgs+=(-generate "$address" $((address + length)) -repeat-data "${bytes[@]}")
    serialRanges+=("$(printf '0x%08X' "$address") $((address + length))")
done < <(awk -F'[ \t,]+' '{ sub(/^[ \t,]+/, "") }
    ($5 == "R" || $5 == "B") && $6 ~ /u$/ && $4 > 0 { print $3, $4, $2 }' "$work/serial.csv")
expected="$work/expected.hex"
excludes=()
for range in "${serialRanges[@]}"; do
    excludes+=(-exclude $range)
done
# srec_cat and srec_cmp say in their own words what went wrong; the last line says what it
# means for the job.
if ! srec_cat "$image" "$(srecFormat "$image")" "${excludes[@]}" "${serialArgs[@]}" \
    -o "$expected" -intel; then
    echo "run.sh: srec_cat cannot read the image $image (as $(srecFormat "$image")), so the" \
         "read-back $out was not compared with it; the job itself passed" >&2
    exit 1
fi
# Within the expected ranges: a binary read-back also holds the zero fill between them.
if ! srec_cmp "$expected" -intel "$out" "$(srecFormat "$out")" -crop -within "$expected" -intel; then
    echo "run.sh: the chip read back into $out differs from $image with the serial number" \
         "laid over it (srec_cmp)" >&2
    exit 1
fi
if [ "${#serialRanges[@]}" -eq 0 ]; then
    echo "run.sh: the chip read back into $out equals $image within its address ranges" \
         "(srec_cmp)"
else
    echo "run.sh: the chip read back into $out equals $image with the serial number laid" \
         "over it, within their address ranges (srec_cmp)"
    for range in "${serialRanges[@]}"; do
        read -r first end <<<"$range"
        held="$(srec_cat "$out" "$(srecFormat "$out")" -crop "$first" "$end" -offset "-$first" \
                -o - -binary | od -An -v -tx1 | tr 'a-f' 'A-F' | xargs)" ||
            { echo "run.sh: srec_cat cannot show the bytes of $out at $first" >&2; exit 1; }
        echo "run.sh: the chip holds at $first: $held"
    done
fi
echo "run.sh: serial numbers after the job:"
cat "$work/serial.csv"
