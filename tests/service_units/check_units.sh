#!/usr/bin/env bash
# check_units.sh UNITS_DIR PROGRAM CMAKE DATA_INSTALL_SCRIPT
# The systemd units of data/: UNITS_DIR holds copies whose ExecStart names
# PROGRAM, the program just built, as systemd-analyze verify wants an
# executable there. Checks their settings, has systemd-analyze verify them,
# and installs data/ into a throw-away root to see that the installed units
# name the installed program.
set -uo pipefail
units=$1 program=$2 cmake=$3 install_script=$4

if ! command -v systemd-analyze >/dev/null; then
  echo "FAIL: systemd-analyze is missing; it comes with the Debian package systemd (scripts/setup installs it)."
  exit 1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

status=0
fail() { echo "FAIL: $*"; status=1; }

user_unit=$units/wolkenbote.service
template=$units/wolkenbote@.service

# has FILE LINE: FILE holds LINE as a whole line.
has() { grep -qxF "$2" "$1" || fail "$(basename "$1") lacks the line $2"; }
for unit in "$user_unit" "$template"; do
  [ -f "$unit" ] || { fail "no $unit"; continue; }
  has "$unit" "Type=notify"
  has "$unit" "NotifyAccess=main"
  has "$unit" "WatchdogSec=30"
  has "$unit" "Restart=on-failure"
  # A second program on the same settings ends with 10 (app/settings_lock.h);
  # the service test runs one and compares.
  has "$unit" "RestartPreventExitStatus=10"
  # The broker and the weather networks are reached over the network.
  has "$unit" "Wants=network-online.target"
  has "$unit" "After=network-online.target"
  has "$unit" "ExecStart=$program --service"
  has "$unit" 'ExecReload=/bin/kill -HUP $MAINPID'
  has "$unit" "NoNewPrivileges=yes"
  has "$unit" "ProtectSystem=strict"
  # Each of these would shut the serial ports out (ProtectClock= by the
  # DeviceAllow= line it adds).
  shut=$(grep -nE '^(PrivateDevices|DevicePolicy|DeviceAllow|ProtectClock)=' "$unit")
  [ -z "$shut" ] || fail "$(basename "$unit") keeps the program from the serial ports: $shut"
done
has "$user_unit" "ReadWritePaths=%h"
has "$user_unit" "WantedBy=default.target"
has "$template" "User=%i"
has "$template" "SupplementaryGroups=dialout"
has "$template" "ReadWritePaths=-/home/%i"
has "$template" "WantedBy=multi-user.target"

# verify LABEL ARGS...: runs systemd-analyze ARGS. It ends with 0 after some
# faults it only warns about, so every line that names one of our units
# (their names and paths all hold "wolkenbote") counts as a fault too; lines
# about other units of this machine, if any, are shown but do not count.
verify() {
  local label=$1 out rc
  shift
  out=$("$@" 2>&1)
  rc=$?
  [ -n "$out" ] && printf '%s output:\n%s\n' "$label" "$out"
  [ $rc -eq 0 ] || fail "$label: systemd-analyze ended with $rc"
  if grep -q wolkenbote <<<"$out"; then fail "$label: systemd-analyze complains about the unit"; fi
}

# The user unit as the user's service manager reads it. --user needs no
# running user manager, only a runtime folder of its own to set up in.
mkdir -m 700 "$tmp/run"
verify "user unit" env XDG_RUNTIME_DIR="$tmp/run" systemd-analyze --user verify "$user_unit"

# The template can only be verified as an instance; systemd-analyze takes
# the template from the folder the named instance would be in.
mkdir "$tmp/system"
cp "$template" "$tmp/system/"
verify "system template" systemd-analyze verify "$tmp/system/wolkenbote@tester.service"

# The installed units: made while installing, so they name the prefix given
# then, not the one configured. Installed here as cpack does, with DESTDIR.
prefix=/opt/wolkenbote-unit-check
if ! DESTDIR="$tmp/root" "$cmake" -DCMAKE_INSTALL_PREFIX=$prefix -P "$install_script" >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log"
  fail "installing data/ into $tmp/root$prefix failed"
else
  for unit in user/wolkenbote.service system/wolkenbote@.service; do
    installed=$tmp/root$prefix/lib/systemd/$unit
    if [ ! -f "$installed" ]; then
      fail "not installed: $prefix/lib/systemd/$unit"
      continue
    fi
    # Apart from the program's path the same as the copy verified above.
    verified=$(<"$units/$(basename "$unit")")
    diff <(printf '%s\n' "${verified//"$program"/$prefix/bin/wolkenbote}") "$installed" ||
      fail "installed $unit differs from the one verified (other than ExecStart=$prefix/bin/wolkenbote)"
  done
fi

[ $status -eq 0 ] && echo "wolkenbote.service and wolkenbote@.service: verified by systemd-analyze, installed with ExecStart=$prefix/bin/wolkenbote"
exit $status
