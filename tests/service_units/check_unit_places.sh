#!/usr/bin/env bash
# check_unit_places.sh README CMAKE DATA_INSTALL_SCRIPT
# Installs data/ for every prefix README's "cmake --install build --prefix"
# lines name, and for the package's /usr, each into a throw-away root as
# cpack does (DESTDIR), and asks systemd-analyze whether the service managers
# would find the units there: the user unit in a folder of
# "systemd-analyze --user unit-paths", the system template in one of
# "systemd-analyze unit-paths". The home is a throw-away one too.
set -uo pipefail
readme=$1 cmake=$2 install_script=$3

if ! command -v systemd-analyze >/dev/null; then
  echo "FAIL: systemd-analyze is missing; it comes with the Debian package systemd (scripts/setup installs it)."
  exit 1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

home=$tmp/home
mkdir -p "$home" && mkdir -m 700 "$tmp/run"
# What a user's manager and the system's manager search, for this home.
user_paths=$(HOME=$home XDG_RUNTIME_DIR=$tmp/run env -u XDG_CONFIG_HOME -u XDG_DATA_HOME \
  systemd-analyze --user unit-paths) || fail "systemd-analyze --user unit-paths failed"
system_paths=$(systemd-analyze unit-paths) || fail "systemd-analyze unit-paths failed"

mapfile -t prefixes < <(grep -oE 'cmake --install build --prefix [^ `]+' "$readme" | awk '{print $5}')
[ ${#prefixes[@]} -ge 2 ] || fail "README names no install prefixes (cmake --install build --prefix ...)"
prefixes+=(/usr)  # the package (CPACK_PACKAGING_INSTALL_PREFIX)

n=0
for named in "${prefixes[@]}"; do
  n=$((n + 1))
  prefix=${named/#\~/$home}
  root=$tmp/root$n
  if ! DESTDIR=$root HOME=$home env -u XDG_CONFIG_HOME -u XDG_DATA_HOME \
      "$cmake" -DCMAKE_INSTALL_PREFIX="$prefix" -P "$install_script" >"$tmp/install$n.log" 2>&1; then
    cat "$tmp/install$n.log"
    fail "$named: installing data/ failed"
    continue
  fi
  in_home=no
  [[ $prefix == "$home"/* ]] && in_home=yes
  for unit in wolkenbote.service wolkenbote@.service; do
    mapfile -t found < <(cd "$root" && find . -name "$unit" -printf '/%P\n')
    if [ "$unit" = wolkenbote@.service ] && [ $in_home = yes ]; then
      # No system manager reads a home; a template there would only mislead.
      [ ${#found[@]} -eq 0 ] || fail "$named: $unit installed in a home, where no system manager looks: ${found[*]}"
      continue
    fi
    if [ ${#found[@]} -ne 1 ]; then
      fail "$named: $unit installed ${#found[@]} times: ${found[*]}"
      continue
    fi
    dir=$(dirname "${found[0]}")
    if [ "$unit" = wolkenbote.service ]; then paths=$user_paths manager="systemctl --user"; else paths=$system_paths manager=systemctl; fi
    grep -qxF "$dir" <<<"$paths" || fail "$named: $unit in $dir, which $manager never searches"
    grep -qxF "ExecStart=$prefix/bin/wolkenbote --service" "$root${found[0]}" ||
      fail "$named: $unit does not start $prefix/bin/wolkenbote"
    echo "$named: $unit in $dir"
  done
done
exit $status
