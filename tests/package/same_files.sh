#!/usr/bin/env bash
# same_files.sh HOST_BIN BOARD_BIN QEMU
# The board's service, run under qemu-user, reads this machine's simulator
# from its pseudo-terminal as this machine's service does, and both write
# the same read, log and APRS files, byte for byte. The scenario holds every
# value and the station clock fixed, and the APRS file takes the station's
# time, so neither timing nor the computer's clock reaches the files (the log
# file's name and its year are the computer's date; both runs share it).
set -euo pipefail
host_bin=$1 board_bin=$2 qemu=$3

tmp=$(mktemp -d)
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill -TERM "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

scenario=$(dirname "$(realpath "$0")")/same_files_scenario.txt

# start NAME BIN [EMULATOR]: the service in a folder of its own (settings and
# output folders beside it), on a simulator of its own; sets NAME_pid.
start() {
  local name=$1 bin=$2 emulator=${3:-}
  local dir=$tmp/$name
  mkdir -p "$dir"/{import,read,log,aprs}
  cp "$bin/wolkenbote-service" "$dir/"
  "$host_bin/wx200-sim" --speed 10 --scenario "$scenario" >"$dir/sim.out" 2>"$dir/sim.err" &
  pids+=($!)
  local waited=0
  until [ -s "$dir/sim.out" ]; do
    sleep 0.1
    waited=$((waited + 1))
    [ $waited -lt 100 ] || { echo "FAIL: the simulator gave no port"; cat "$dir/sim.err"; exit 1; }
  done
  local port
  port=$(head -n 1 "$dir/sim.out")
  printf '[Alles]\r\nComport=%s\r\nActiveAtStratup=1\r\nReadInterval=1000\r\nAPRSRechnerZeit=0\r\nautoImport=0\r\n' "$port" >"$dir/wolke.ini"
  printf 'WinGTImport=%s/import/\r\nWinGTRead=%s/read/\r\nLogOrdner=%s/log/\r\nAPRSFolder=%s/aprs/\r\n' \
    "$dir" "$dir" "$dir" "$dir" >>"$dir/wolke.ini"
  (cd "$dir" && exec env -u NOTIFY_SOCKET -u WATCHDOG_USEC -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
      LANG=de_DE.UTF-8 $emulator ./wolkenbote-service >"$dir/service.out" 2>"$dir/service.err") &
  pids+=($!)
  eval "${name}_pid=$!"
}

# All three files there (the log's name is the computer's date at writing).
written() {
  local dir=$tmp/$1
  [ -s "$dir/read/Wetter.txt" ] && [ -s "$dir/aprs/wxaprs.txt" ] && compgen -G "$dir/log/t*.txt" >/dev/null
}

start host "$host_bin"
start board "$board_bin" "$qemu"
for _ in $(seq 600); do
  written host && written board && break
  sleep 0.1
done
# Each rewrites its read file every second from the same groups: one more
# round, then both end in order (SIGTERM saves and ends with 0).
sleep 2
status=0
for name in host board; do
  pid_var=${name}_pid
  kill -TERM "${!pid_var}"
  wait "${!pid_var}" || { echo "FAIL: the $name service ended with $?"; cat "$tmp/$name/service.err"; status=1; }
done
for name in host board; do
  written "$name" || { echo "FAIL: the $name service did not write all three files"; ls -R "$tmp/$name"; \
                       cat "$tmp/$name/service.err"; status=1; }
done
[ $status -eq 0 ] || exit 1

for sub in read log aprs; do
  if ! diff <(cd "$tmp/host/$sub" && ls) <(cd "$tmp/board/$sub" && ls) >/dev/null; then
    echo "FAIL: $sub/ holds other files: host $(ls "$tmp/host/$sub"), board $(ls "$tmp/board/$sub")"
    status=1
    continue
  fi
  for f in "$tmp/host/$sub"/*; do
    name=$sub/$(basename "$f")
    if cmp -s "$f" "$tmp/board/$name"; then
      echo "same: $name ($(stat -c %s "$f") bytes)"
    else
      echo "FAIL: $name differs"
      diff <(od -c "$f") <(od -c "$tmp/board/$name") | head -20
      status=1
    fi
  done
done
exit $status
