#!/usr/bin/env bash
# Soak run: the real program fed by the station simulator for a stretch of
# simulated time, with the read, import and log files written every simulated
# minute. Prints the groups sent and decoded, the files written, resident
# memory over the run and whatever the sanitizers reported.
#
#   bench/soak.sh [--service] [--minutes M | --hours H] [--speed S] [--bin DIR]
#
# --service soaks "wolkenbote --service" instead of the window: no display at
# all (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset for it), the
# lean wolkenbote-service when DIR has it (else the service in the window
# program's process), its journal lines instead of message boxes.
#
# M simulated minutes (default 120), S times the station's pace (default 10;
# the poll takes one group per 100 ms tick and the station sends about 0.6 a
# second, so much above 10 the program would fall behind). The run takes
# M * 60 / S real seconds: 12 minutes by default, 2.4 hours for --hours 24.
# DIR holds wolkenbote and wx200-sim: build-asan/bin when it has been built
# (WOLKE_SANITIZE=ON), else build/bin; any other build's bin folder soaks
# that build. Under AddressSanitizer freed memory is
# held back (16 MB here, ASAN_OPTIONS=quarantine_size_mb=N to change it), so
# the resident size first grows by that much.
#
# The APRS file follows the computer's minute, not the simulated one: it is
# written once a real minute.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
minutes=120
speed=10
bin=
service=
while [ $# -gt 0 ]; do
    case "$1" in
    --minutes) minutes=$2; shift 2 ;;
    --hours) minutes=$(($2 * 60)); shift 2 ;;
    --speed) speed=$2; shift 2 ;;
    --bin) bin=$2; shift 2 ;;
    --service) service=1; shift ;;
    -h|--help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
    *) echo "soak: unknown option $1 (see --help)" >&2; exit 2 ;;
    esac
done
case "$minutes$speed" in
*[!0-9]*) echo "soak: minutes, hours and speed are whole numbers" >&2; exit 2 ;;
esac
if [ "$speed" -lt 1 ] || [ "$minutes" -lt 1 ]; then
    echo "soak: minutes and speed must be 1 or more" >&2
    exit 2
fi
if [ -z "$bin" ]; then
    if [ -x "$top/build-asan/bin/wolkenbote" ]; then bin=$top/build-asan/bin; else bin=$top/build/bin; fi
fi
needed=(wolkenbote wx200-sim)
# The service draws no trend pictures.
[ -n "$service" ] || needed+=(image1.bmp)
for f in "${needed[@]}"; do
    [ -e "$bin/$f" ] || { echo "soak: $bin/$f missing: build first" >&2; exit 1; }
done

# The station sends six groups every ten simulated seconds.
groups=$((minutes * 36))
realSeconds=$((minutes * 60 / speed))
intervalMs=$((60000 / speed))
warmupSeconds=$((600 / speed))  # the first ten simulated minutes

work=$(mktemp -d "${TMPDIR:-/tmp}/wolke-soak.XXXXXX")
runtime=$(mktemp -d "${TMPDIR:-/tmp}/wolke-soak-xdg.XXXXXX")
chmod 700 "$runtime"
if [ -n "$service" ]; then
    cp "$bin/wolkenbote" "$work/"
    # "wolkenbote --service" becomes the lean program when it stands beside it.
    if [ -x "$bin/wolkenbote-service" ]; then
        cp "$bin/wolkenbote-service" "$work/"
        what="wolkenbote --service (exec'd into wolkenbote-service)"
    else
        what="wolkenbote --service (in the window program's process: no wolkenbote-service in $bin)"
    fi
else
    cp "$bin/wolkenbote" "$bin"/image1.bmp "$bin"/image2.bmp "$bin"/image3.bmp "$work/"
    what="wolkenbote"
fi
mkdir "$work/read" "$work/import" "$work/log" "$work/aprs"
sim=
prog=
cleanup() {
    [ -n "$sim" ] && kill "$sim" 2>/dev/null || true
    [ -n "$prog" ] && kill "$prog" 2>/dev/null || true
    rm -rf "$runtime"
}
trap cleanup EXIT

echo "soak: $minutes simulated minutes at ${speed}x ($realSeconds s), $groups groups, program $bin/$what"
echo "soak: files in $work"

"$bin/wx200-sim" --speed "$speed" --count "$groups" --log >"$work/sim.out" 2>"$work/sim.log" &
sim=$!
for _ in $(seq 100); do
    [ -s "$work/sim.out" ] && break
    sleep 0.1
done
port=$(head -n 1 "$work/sim.out")
case "$port" in /dev/*) ;; *) echo "soak: the simulator gave no port" >&2; exit 1 ;; esac

{
    printf '%s\r\n' "[Alles]" "Comport=$port" "ActiveAtStratup=1" \
        "WinGTImport=$work/import/" "WinGTRead=$work/read/" "LogOrdner=$work/log/" "APRSFolder=$work/aprs/" \
        "ReadInterval=$intervalMs" "ImportInterval=$intervalMs" "LogInterval=$intervalMs" "LogUpdate=0" \
        "MaxProfil=2" "[Profile]" "Profil1=Lokal" "Profil2=DB0XYZ"
} >"$work/wolke.ini"

cd "$work"
sanitizers=(ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:quarantine_size_mb=16${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
if [ -n "$service" ]; then
    # Nothing of a desktop, and no service manager of ours to notify: one
    # the soak itself runs under would take the READY=1 for its own.
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u NOTIFY_SOCKET -u WATCHDOG_USEC -u WATCHDOG_PID \
        QT_LOGGING_RULES="wolkenbote.station.info=true" "${sanitizers[@]}" \
        ./wolkenbote --service 2>"$work/program.err" &
else
    env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" \
        QT_LOGGING_RULES="wolkenbote.messages.info=true;wolkenbote.station.info=true" "${sanitizers[@]}" \
        ./wolkenbote 2>"$work/program.err" &
fi
prog=$!

# The simulator's log: "<ms> <header> <ok|bad> ..." per group sent.
sentGroups() { awk -v what="$1" '$3 == what { n++ } END { print n + 0 }' "$work/sim.log"; }
rssKb() { awk '/^VmRSS:/ { print $2 }' "/proc/$prog/status" 2>/dev/null || echo 0; }
# Each output file is replaced as a whole (a new file renamed over the old):
# a new inode number is one more write.
replaced=(read/Wetter.txt import/DB0XYZ.txt aprs/wxaprs.txt)
declare -A inode writes
for f in "${replaced[@]}"; do inode[$f]=; writes[$f]=0; done

start=$SECONDS
warmRss=
feedRss=
lastReport=0
: >"$work/rss.txt"
while kill -0 "$sim" 2>/dev/null; do
    if ! kill -0 "$prog" 2>/dev/null; then
        echo "soak: the program ended during the run" >&2
        break
    fi
    for f in "${replaced[@]}"; do
        i=$(stat -c %i "$f" 2>/dev/null || true)
        if [ -n "$i" ] && [ "$i" != "${inode[$f]}" ]; then
            inode[$f]=$i
            writes[$f]=$((writes[$f] + 1))
        fi
    done
    elapsed=$((SECONDS - start))
    rss=$(rssKb)
    feedRss=$rss
    echo "$elapsed $rss" >>"$work/rss.txt"
    if [ -z "$warmRss" ] && [ "$elapsed" -ge "$warmupSeconds" ]; then
        warmRss=$rss
    fi
    if [ $((elapsed - lastReport)) -ge 60 ]; then
        lastReport=$elapsed
        echo "soak: ${elapsed} s, RSS ${rss} KB, groups sent $(sentGroups ok)"
    fi
    sleep 1
done
wait "$sim" && simStatus=0 || simStatus=$?
sim=

# After the simulator's hang-up, with its message box open (the window) or
# its error said (the service).
finalRss=$(rssKb)
peakRss=$(awk '/^VmHWM:/ { print $2 }' "/proc/$prog/status" 2>/dev/null || echo 0)
status=none
if kill -0 "$prog" 2>/dev/null; then
    kill -TERM "$prog"
    wait "$prog" && status=0 || status=$?
else
    wait "$prog" && status=0 || status=$?
fi
prog=

sentOk=$(sentGroups ok)
sentBad=$(sentGroups bad)
decoded=$(sed -n 's/.*wolkenbote.station: groups decoded: \([0-9]*\).*/\1/p' "$work/program.err" | tail -n 1)
if [ -z "$decoded" ]; then
    # The service's last journal line: "<6>Beendet; N Gruppen gelesen, M verworfen."
    decoded=$(sed -n 's/^<[0-9]>Beendet; \([0-9]*\) Gruppen gelesen.*/\1/p' "$work/program.err" | tail -n 1)
fi
logLines=0
logFiles=0
for f in log/*.txt; do
    [ -e "$f" ] || continue
    logFiles=$((logFiles + 1))
    logLines=$((logLines + $(wc -l <"$f") - 1))  # less the header
done
expectWrites=$((realSeconds * 1000 / intervalMs))

echo
echo "== soak: $minutes simulated minutes at ${speed}x, $((SECONDS - start)) s =="
echo "groups sent:     $sentOk good, $sentBad bad (simulator exit $simStatus)"
echo "groups decoded:  ${decoded:-unknown (program said nothing)}"
echo "log lines:       $logLines in $logFiles file(s) (about $expectWrites expected)"
for f in "${replaced[@]}"; do
    echo "$f: written ${writes[$f]} times"
done
echo "RSS:             after warm-up ${warmRss:-n/a} KB, at the end of the feed ${feedRss:-n/a} KB," \
    "after the hang-up $finalRss KB, peak $peakRss KB (samples in $work/rss.txt)"
if [ -n "$warmRss" ] && [ -n "$feedRss" ]; then
    echo "RSS growth:      $((feedRss - warmRss)) KB from warm-up to the end of the feed"
fi
echo "program exit:    $status"
if [ -n "$service" ]; then
    echo "journal errors and warnings (the simulator hangs up when done: one \"Comport belegt\" at the end is expected):"
    grep -E '^<[0-4]>' "$work/program.err" | sort | uniq -c || echo "  none"
else
    echo "boxes opened (the simulator hangs up when done: one \"Comport belegt\" at the end is expected):"
    grep 'wolkenbote.messages:' "$work/program.err" | sort | uniq -c || echo "  none"
fi
if grep -qE 'Sanitizer|runtime error:' "$work/program.err"; then
    echo "sanitizer reports:"
    grep -nE 'ERROR: |runtime error:|SUMMARY: ' "$work/program.err"
    echo "(whole report: $work/program.err)"
else
    echo "sanitizer reports: none"
fi
