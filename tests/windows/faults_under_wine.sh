#!/usr/bin/env bash
# The real wolkenbote.exe under Wine when things go wrong, and MQTT:
#  - installed under C:\Program Files\ with a wolke.ini beside the program,
#    in a folder it may not write: the save at the end says so, and the old
#    wolke.ini stays as it was, with nothing left beside it;
#  - COM42 missing: the program says so and goes on (trying again). (Wine
#    maps a port at its start only, to /dev/ttyS<n-1> when nothing else is
#    set, and a mapping whose device is not yet there opens all the same, so
#    a port that comes back later is not made here.)
#  - a read folder the program may not write: it says so, writes its other
#    files meanwhile, and the read file once the folder is writable again;
#  - MQTT to a mosquitto broker on loopback (the Linux one serves the Windows
#    program): the station's state arrives there, plainly and over TLS;
#  - COM3 busy: another (Linux) program holds the simulator's line
#    exclusively (TIOCEXCL). Wine answers the open with a lock violation
#    (ERROR_LOCK_VIOLATION; Windows itself says ERROR_ACCESS_DENIED): the
#    program says the port is busy, waits, and reads once it is free.
# Everything the program says is taken from its own log of message boxes
# (wolkenbote.messages), which Qt writes to standard error when asked. (Wine
# hands no QT_ variable of Linux to a Windows program; WINEQT_X becomes its
# QT_X.)
#
# As root the kernel lets Wine past what would stop a user: an exclusive
# terminal (CAP_SYS_ADMIN) and a folder's mode (CAP_DAC_OVERRIDE and the
# like). Wine, and so its wineserver, which opens the files, runs without
# those capabilities here (setpriv, util-linux), as a user's would.
#   faults_under_wine.sh LINUX_BIN_DIR WINDOWS_PROGRAM_FOLDER WINE_RUN WINDOWS_BUILD_DIR
set -euo pipefail
linux_bin=$1 win_folder=$2 wine_run=$3 win_build=$4

fail() { echo "faults under Wine: FAILED: $*" >&2; exit 1; }
[ -x "$linux_bin/wx200-sim" ] || fail "no simulator in $linux_bin"
[ -f "$win_folder/wolkenbote.exe" ] || fail "no Windows program folder in $win_folder (scripts/windows package)"
for tool in Xvfb xwininfo mosquitto mosquitto_sub python3 openssl iconv; do
  command -v $tool >/dev/null || fail "no $tool (packages xvfb, x11-utils, mosquitto, mosquitto-clients, python3, openssl, libc-bin)"
done
t_start=$SECONDS

restricted=()
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null ||
    fail "no setpriv (package util-linux): as root Wine would open a busy port and write a read-only folder"
  restricted=(setpriv --bounding-set -sys_admin,-dac_override,-dac_read_search,-fowner --)
  "${restricted[@]}" true || fail "setpriv cannot drop capabilities here: $("${restricted[@]}" true 2>&1)"
fi

tmp=$(mktemp -d)
pids=()
holder=""
cleanup() {
  [ -n "$holder" ] && kill "$holder" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  chmod -R u+w "$tmp" 2>/dev/null || true
  [ -n "${ro:-}" ] && { chmod -R u+w "$ro" 2>/dev/null || true; rm -rf "$ro"; }
  [ -n "${WOLKE_E2E_KEEP:-}" ] && { echo "kept $tmp"; return; }
  rm -rf "$tmp"
}
trap cleanup EXIT

# The end-to-end test's prefix (both run alone): mapping the ports restarts
# its wineserver.
export WINEPREFIX=$win_build/wine-e2e WOLKE_WINEPREFIX=$win_build/wine-e2e WINEDEBUG=${WOLKE_WINEDEBUG:--all}
wine() { "${restricted[@]}" "$wine_run" "$win_build" "$@"; }
PATH=/usr/lib/wine:$PATH
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
# Waits up to $3 s until file $1 holds text $2.
wait_for() {
  local i
  for i in $(seq $(($3 * 10))); do
    grep -aqF -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# A simulator; prints its pseudo-terminal.
simulator() {
  "$linux_bin/wx200-sim" --speed 10 > "$tmp/sim-$1.out" 2>&1 & pids+=($!)
  for _ in $(seq 50); do [ -s "$tmp/sim-$1.out" ] && break; sleep 0.1; done
  head -1 "$tmp/sim-$1.out" | grep . || fail "the simulator printed no device"
}
line_b=$(simulator b)
line_c=$(simulator c)

# Made by the test, for this run only: a CA and the broker's certificate
# for 127.0.0.1.
(cd "$tmp" &&
   openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout ca.key -out ca.crt \
     -days 2 -subj "/CN=Wolkenbote Test CA" &&
   openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout server.key -out server.csr \
     -subj "/CN=127.0.0.1" &&
   printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n' > server.ext &&
   openssl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial -out server.crt -days 2 \
     -extfile server.ext) > "$tmp/openssl.log" 2>&1 || fail "openssl: $(cat "$tmp/openssl.log")"

for port in COM42; do  # (not mapped: left from other runs)
  wine reg delete 'HKLM\Software\Wine\Ports' /v $port /f > /dev/null 2>&1 || true
done
wine reg add 'HKLM\Software\Wine\Ports' /v COM2 /d "$line_b" /f > /dev/null 2>&1 || fail "wine reg add COM2"
wine reg add 'HKLM\Software\Wine\Ports' /v COM3 /d "$line_c" /f > /dev/null 2>&1 || fail "wine reg add COM3"
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
# A fresh wineserver for the prefix, without the capabilities (a server left
# from before would have them). (No Wine program yet: the first one starts
# Wine's desktop, which must have the display of a program.)
"${restricted[@]}" wineserver -p || fail "wineserver -p"
# (Other clones' servers may run beside: ours is the one with our prefix.)
our_server() {
  local p
  for p in $(pgrep -x 'wineserver|wineserver64' || true); do
    { tr '\0' '\n' < "/proc/$p/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && { echo "$p"; return 0; }
  done
  return 1
}
if [ ${#restricted[@]} -gt 0 ]; then
  server=""
  for _ in $(seq 50); do server=$(our_server) && break; sleep 0.1; done
  [ -n "$server" ] || fail "no wineserver for $WINEPREFIX"
  bounding=$(awk '/^CapBnd:/ { print $2 }' "/proc/$server/status")
  (( (0x$bounding >> 21) & 1 )) && fail "the wineserver for $WINEPREFIX has CAP_SYS_ADMIN (bounding set $bounding)"
fi

broker_port=$(free_port)
tls_port=$(free_port)
# (Run by root it would become the user "mosquitto", who may not read the
# test's folder.)
{
  [ "$(id -u)" -eq 0 ] && echo "user root"
  printf 'per_listener_settings false\nallow_anonymous true\npersistence false\nlistener %s 127.0.0.1\nlistener %s 127.0.0.1\ncafile %s\ncertfile %s\nkeyfile %s\n' \
    "$broker_port" "$tls_port" "$tmp/ca.crt" "$tmp/server.crt" "$tmp/server.key"
} > "$tmp/mosquitto.conf"
mosquitto -c "$tmp/mosquitto.conf" > "$tmp/mosquitto.log" 2>&1 & pids+=($!)
for _ in $(seq 50); do
  (exec 3<>"/dev/tcp/127.0.0.1/$broker_port") 2>/dev/null && (exec 3<>"/dev/tcp/127.0.0.1/$tls_port") 2>/dev/null && break
  sleep 0.1
done
mosquitto_sub -h 127.0.0.1 -p "$broker_port" -t 'wetter/#' -v > "$tmp/mqtt.txt" 2>&1 & pids+=($!)

dos() { printf 'Z:%s' "$(printf '%s' "$1" | sed 's|/|\\|g')"; }
# Where the program folder of each run is (by default $tmp/NAME).
declare -A place=()
# A program folder $1 (a copy of the zip's) with the port $2 and more lines of
# [Alles] and other sections after; its other folders in $1-data/.
folder() {
  local f=${place[$1]:-$tmp/$1} d=$tmp/$1-data
  place[$1]=$f
  rm -rf "$f"
  mkdir -p "$f" "$d"
  cp -r "$win_folder"/. "$f/"
  mkdir -p "$d/import" "$d/read" "$d/log" "$d/aprs"
  local w
  w="$(dos "$d")\\"
  printf '[Alles]\r\nComport=%s\r\nActiveAtStratup=1\r\nReadInterval=1000\r\nWinGTImport=%s\r\nWinGTRead=%s\r\nLogOrdner=%s\r\nAPRSFolder=%s\r\n%s' \
    "$2" "${w}import\\" "${w}read\\" "${w}log\\" "${w}aprs\\" "${3:-}" > "$f/wolke.ini"
}
# Starts the program of folder $1 on an X server of its own. What it says
# comes in $1.err ("Caption: text" a box a line); the names of its windows
# show its title.
start() {
  Xvfb -displayfd 7 -screen 0 1280x1024x24 -nolisten tcp 7> "$tmp/$1.display" 2> /dev/null & pids+=($!)
  for _ in $(seq 100); do [ -s "$tmp/$1.display" ] && break; sleep 0.1; done
  [ -s "$tmp/$1.display" ] || fail "Xvfb did not start"
  eval "display_$1=:$(head -1 "$tmp/$1.display")"
  (cd "${place[$1]}" && exec env -u WINEPATH -u QT_PLUGIN_PATH DISPLAY=":$(head -1 "$tmp/$1.display")" \
     WINEQT_FORCE_STDERR_LOGGING=1 WINEQT_LOGGING_RULES="wolkenbote.messages.info=true" \
     "${restricted[@]}" "$wine64" ./wolkenbote.exe > "$tmp/$1.err" 2>&1) &
  pids+=($!)
  eval "pid_$1=$!"
}
# The names of the windows of program $1.
windows() { local d; eval "d=\$display_$1"; xwininfo -display "$d" -root -tree 2>/dev/null | grep -ao '"[^"]*": ("wolkenbote.exe"' | cut -d'"' -f2; }
# Waits up to $3 s until program $1 has a window named $2 (a grep pattern).
wait_window() {
  for _ in $(seq $(($3 * 10))); do
    windows "$1" | grep -q -- "$2" && return 0
    sleep 0.1
  done
  return 1
}
# What program $1 said in boxes with caption $2, a line each.
# (Its standard error is in the ANSI code page, Windows-1252.)
said() {
  iconv -f WINDOWS-1252 -t UTF-8 "$tmp/$1.err" | tr -d '\r' | sed -n "s/^\(wolkenbote\.messages: \)\?$2: //p" || true
}
# A folder the program may not write: its mode, which holds for Wine here.
lock() {
  chmod a-w "$1"
  if "${restricted[@]}" sh -c ': > "$1/.probe"' _ "$1" 2>/dev/null; then
    rm -f "$1/.probe"
    fail "$1 stays writable for Wine's processes without CAP_DAC_OVERRIDE"
  fi
}
unlock() { chmod u+w "$1"; }

# -- a program folder it may not write ------------------------------------------
# An install under Program Files without the %APPDATA% rule: a wolke.ini
# beside the program wins, in a folder the user may not write. Ended the
# Windows way (WM_CLOSE), it saves, which must fail whole.
ro="$WINEPREFIX/drive_c/Program Files/Wolkenbote Faults"
place[readonly]=$ro
folder readonly COM42 $'[MQTT]\r\nAktiv=0\r\n'
sed -i 's/^ActiveAtStratup=1/ActiveAtStratup=0/' "$ro/wolke.ini"
cp "$ro/wolke.ini" "$tmp/readonly.ini.before"
ls -A "$ro" > "$tmp/readonly.list.before"
lock "$ro"
start readonly
wait_window readonly '^Wolkenbote ' 60 || fail "no main window in the read-only folder: $(windows readonly) $(cat "$tmp/readonly.err")"
wine taskkill /IM wolkenbote.exe > /dev/null 2>&1 || true
# (Its start has said on standard error, with the same "Wolkenbote: ",
# that its lock file beside wolke.ini cannot be made.)
for _ in $(seq 300); do said readonly Wolkenbote | grep -q '^nach ' && break; sleep 0.1; done
saved=$(said readonly Wolkenbote | grep '^nach ' || true)
readonly_ini='C:\Program Files\Wolkenbote Faults\wolke.ini'
readonly_ini_slashed=${readonly_ini//\\//}
case $saved in
  "nach $readonly_ini kann nicht geschrieben werden" | "nach $readonly_ini_slashed kann nicht geschrieben werden") ;;
  *) fail "the failed save said \"$saved\", not \"nach $readonly_ini kann nicht geschrieben werden\": $(cat "$tmp/readonly.err")" ;;
esac
# The box waits for its "OK"; closed, the program ends.
for _ in $(seq 100); do
  kill -0 "$pid_readonly" 2>/dev/null || break
  wine taskkill /IM wolkenbote.exe > /dev/null 2>&1 || true
  sleep 0.3
done
kill -0 "$pid_readonly" 2>/dev/null && fail "wolkenbote.exe did not end after its box in the read-only folder"
cmp -s "$tmp/readonly.ini.before" "$ro/wolke.ini" || fail "wolke.ini in the read-only folder changed"
ls -A "$ro" | diff "$tmp/readonly.list.before" - > "$tmp/readonly.diff" ||
  fail "the read-only folder has other files now: $(cat "$tmp/readonly.diff")"
unlock "$ro"
rm -rf "$ro"
said readonly Wolkenbote | grep -q '^Die Sperrdatei .*wolke\.ini\.lock kann nicht angelegt werden' ||
  fail "no word of the lock file that cannot be made: $(said readonly Wolkenbote)"
echo "read-only program folder: said \"$saved\"; wolke.ini unchanged, nothing beside it"

# -- COM42 missing at the start ---------------------------------------------------
folder missing COM42
start missing
wait_window missing 'wartet auf COM-Port COM42' 60 || fail "not waiting for COM42: $(windows missing) $(cat "$tmp/missing.err")"
sleep 5
kill -0 "$pid_missing" 2>/dev/null || fail "the program ended after the missing COM42: $(cat "$tmp/missing.err")"
expected="COM42 kann nich geöffnet werden. Das Gerät COM42 gibt es nicht (kein Adapter eingesteckt, oder er heißt anders)."
[ "$(said missing 'Comport belegt')" = "$expected" ] ||
  fail "the missing COM42 was told other than once as \"$expected\": $(said missing 'Comport belegt')"
echo "missing COM42: told once, the program waits for it: $(windows missing | grep wartet)"

# -- the read folder unwritable; MQTT ------------------------------------------
folder first COM2 $'[MQTT]\r\nAktiv=1\r\nServer=127.0.0.1\r\nPort='"$broker_port"$'\r\nClientId=wolkenbote-wine\r\nPraefix=wetter/garten\r\nIntervall=0\r\n'
lock "$tmp/first-data/read"
start first
wait_for "$tmp/first-data/aprs/wxaprs.txt" "/" 60 || fail "the first program on COM2 wrote no APRS file: $(cat "$tmp/first.err")"
wait_window first '^Read$' 30 || fail "no word of the unwritable read folder: $(windows first)"
ls "$tmp/first-data/log" | grep -q . || fail "the log was not written beside the unwritable read folder"
echo "unwritable read folder: said \"$(said first Read | head -1)\", the other files written"
unlock "$tmp/first-data/read"
wait_for "$tmp/first-data/read/Wetter.txt" "Aktuelle Wetterwerte" 30 ||
  fail "no read file once its folder was writable again: $(cat "$tmp/first.err")"
echo "unwritable read folder: written once writable"
wait_for "$tmp/mqtt.txt" "wetter/garten/" 60 || fail "nothing came to the MQTT broker: $(cat "$tmp/mqtt.txt" "$tmp/first.err")"
echo "MQTT: $(grep -ac '^wetter/garten/' "$tmp/mqtt.txt") messages under wetter/garten/ on the broker at 127.0.0.1:$broker_port"

# -- COM3 busy, then free; MQTT over TLS ------------------------------------------
# The other program: holds the line exclusively until told to let go (a
# signal), then leaves it as a well-behaved one does (TIOCNXCL, close).
python3 - "$line_c" > "$tmp/holder.out" 2>&1 <<'PY' &
import fcntl, os, signal, sys, termios
fd = os.open(sys.argv[1], os.O_RDWR | os.O_NOCTTY)
fcntl.ioctl(fd, termios.TIOCEXCL)
signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM})
print("holding", flush=True)
signal.sigwait({signal.SIGTERM})
fcntl.ioctl(fd, termios.TIOCNXCL)
os.close(fd)
print("let go", flush=True)
PY
holder=$!
wait_for "$tmp/holder.out" holding 10 || fail "the other program cannot hold $line_c: $(cat "$tmp/holder.out")"
folder busy COM3 $'[MQTT]\r\nAktiv=1\r\nServer=127.0.0.1\r\nPort='"$tls_port"$'\r\nClientId=wolkenbote-wine-tls\r\nPraefix=wetter/tls\r\nIntervall=0\r\nTLS=1\r\nCAFile='"$(dos "$tmp/ca.crt")"$'\r\n'
start busy
wait_window busy 'wartet auf COM-Port COM3' 60 || fail "not waiting for the busy COM3: $(windows busy) $(cat "$tmp/busy.err")"
sleep 3
expected="COM3 kann nich geöffnet werden. COM3 ist belegt: ein anderes Programm hat das Gerät geöffnet."
[ "$(said busy 'Comport belegt')" = "$expected" ] ||
  fail "the busy COM3 was told other than once as \"$expected\": $(said busy 'Comport belegt')"
[ -e "$tmp/busy-data/aprs/wxaprs.txt" ] && fail "an APRS file from a port another program holds"
echo "busy COM3: said \"$expected\", waiting: $(windows busy | grep wartet)"
kill -TERM "$holder"
wait "$holder" || fail "the other program did not let go of $line_c: $(cat "$tmp/holder.out")"
holder=""
wait_for "$tmp/busy-data/aprs/wxaprs.txt" "/" 60 ||
  fail "no APRS file once COM3 was free: $(windows busy) $(cat "$tmp/busy.err")"
wait_window busy 'wartet auf COM-Port' 1 && fail "still waiting for COM3 once it is read: $(windows busy)"
echo "busy COM3: read once free: $(windows busy | grep '^Wolkenbote' | head -1)"
wait_for "$tmp/mqtt.txt" "wetter/tls/" 60 ||
  fail "nothing came over TLS to 127.0.0.1:$tls_port: $(said busy MQTT) $(tail -5 "$tmp/mosquitto.log")"
echo "MQTT over TLS: $(grep -ac '^wetter/tls/' "$tmp/mqtt.txt") messages under wetter/tls/ through 127.0.0.1:$tls_port"

echo "faults under Wine: each said and went on ($((SECONDS - t_start)) s)"
