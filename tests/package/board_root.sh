#!/usr/bin/env bash
# board_root.sh DEB ARCH [HOST_SIM]
# Installs a board's package (arm64, armhf) with dpkg into a throw-away root
# that holds nothing else but what its Depends name, followed through the
# board's packages installed on this machine (scripts/board setup), and starts
# the installed service there once, in a chroot under qemu-user: a library the
# Depends forgot is missing in there. The service reads this machine's
# simulator (HOST_SIM, default build/bin/wx200-sim) through the root's
# /dev/pts and must write its APRS file, then end with 0 on SIGTERM, saving
# its settings. Needs root (chroot, mounts).
set -euo pipefail
deb=$(realpath "$1") arch=$2 sim=${3:-build/bin/wx200-sim}
case $arch in
  arm64) qemu=qemu-aarch64-static ;;
  armhf) qemu=qemu-arm-static ;;
  *) echo "board_root.sh: no board '$arch'" >&2; exit 2 ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "board_root.sh: needs root for chroot and its mounts (run with sudo)" >&2; exit 1; }

root=$(mktemp -d)
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill -TERM "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  for m in dev/pts proc; do mountpoint -q "$root/$m" && umount "$root/$m"; done
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT

# The packages the Depends come to, with what those depend on, as installed
# here for the board (or for all architectures); virtual names through what
# provides them. A name none of them gives is said and left out.
depends=$(dpkg-deb -f "$deb" Depends)
packages=$(python3 - "$arch" "$depends" <<'EOF'
import re, subprocess, sys
arch, wanted = sys.argv[1], sys.argv[2]
fmt = "${Package}\t${Architecture}\t${db:Status-Status}\t${Pre-Depends}, ${Depends}\t${Provides}\n"
out = subprocess.run(["dpkg-query", "-W", "-f=" + fmt], capture_output=True, text=True, check=True).stdout
installed, provides = {}, {}
for line in out.splitlines():
    pkg, a, status, deps, prov = line.split("\t")
    if status != "installed" or a not in (arch, "all"):
        continue
    installed[pkg] = (a, deps)
    for p in prov.split(","):
        p = re.sub(r"\(.*?\)", "", p).strip().split(":")[0]
        if p:
            provides.setdefault(p, pkg)
def bare(alt):
    return re.sub(r"\(.*?\)|\[.*?\]|<.*?>", "", alt).strip().split(":")[0]
todo, seen = [wanted], []
while todo:
    for group in todo.pop().split(","):
        alts = [bare(a) for a in group.split("|") if bare(a)]
        if not alts:
            continue
        pick = next((a for a in alts if a in installed), None) or next((provides[a] for a in alts if a in provides), None)
        if pick is None:
            print("not in the root (here only for this machine's architecture, or not at all): %s"
                  % group.strip(), file=sys.stderr)
            continue
        if pick not in seen:
            seen.append(pick)
            todo.append(installed[pick][1])
for pkg in seen:
    print("%s:%s" % (pkg, installed[pkg][0]))
EOF
)
echo "Root for $arch: $(wc -l <<<"$packages") packages from the Depends: $(tr '\n' ' ' <<<"$packages")"

# Merged /usr as on Debian 12, then the packages' files (not their folders).
mkdir -p "$root"/usr/{bin,sbin,lib} "$root"/{dev/pts,proc,tmp,etc,home/pi,var/lib/dpkg/info,var/lib/dpkg/updates}
for d in bin sbin lib; do ln -s "usr/$d" "$root/$d"; done
chmod 1777 "$root/tmp"
while IFS= read -r pkg; do
  dpkg-query -L "$pkg" | while IFS= read -r f; do
    [ -d "$f" ] && [ ! -L "$f" ] && continue
    [ -e "$f" ] || [ -L "$f" ] || continue
    printf '%s\n' "${f#/}"
  done
done <<<"$packages" | tar -C / -cf - --no-recursion -T - | tar -C "$root" -xf -
mknod -m 666 "$root/dev/null" c 1 3
mknod -m 666 "$root/dev/urandom" c 1 9

# dpkg's list of this root names those packages with their versions here,
# so that dpkg checks the Depends' least versions against the board's; then
# the package itself, with dpkg.
while IFS= read -r pkg; do
  case $(dpkg-query -W -f='${Multi-Arch}' "$pkg") in
    same) list=$pkg ;;
    *) list=${pkg%:*} ;;
  esac
  dpkg-query -L "$pkg" >"$root/var/lib/dpkg/info/$list.list"
  dpkg-query -W -f='Package: ${Package}\nStatus: install ok installed\nArchitecture: ${Architecture}\nMulti-Arch: ${Multi-Arch}\nVersion: ${Version}\nMaintainer: ${Maintainer}\nDescription: ${binary:Summary}\n\n' "$pkg"
done <<<"$packages" >"$root/var/lib/dpkg/status"
dpkg --root="$root" --add-architecture "$arch"
dpkg --root="$root" --force-script-chrootless -i "$deb" >/dev/null
for f in usr/bin/wolkenbote usr/bin/wolkenbote-service usr/bin/wx200-sim \
         usr/lib/systemd/system/wolkenbote@.service usr/lib/systemd/user/wolkenbote.service; do
  [ -e "$root/$f" ] || { echo "FAIL: missing after dpkg -i: /$f" >&2; exit 1; }
done
cp "$(command -v "$qemu")" "$root/usr/bin/"
mount -t proc proc "$root/proc"
mount --bind /dev/pts "$root/dev/pts"

"$sim" --speed 10 >"$root/tmp/sim.out" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$root/tmp/sim.out" ] && break; sleep 0.1; done
port=$(head -n 1 "$root/tmp/sim.out")
mkdir -p "$root/home/pi/.config/wolkenbote"
printf '[Alles]\r\nComport=%s\r\nActiveAtStratup=1\r\n' "$port" >"$root/home/pi/.config/wolkenbote/wolke.ini"

# As the system unit starts it (ExecStart=/usr/bin/wolkenbote --service),
# without a display.
started=$(date +%s%N)
env -i HOME=/home/pi LANG=C.UTF-8 PATH=/usr/bin "$(command -v chroot)" "$root" "/usr/bin/$qemu" /usr/bin/wolkenbote --service \
  2>"$root/tmp/service.err" &
service=$!
pids+=($service)
aprs=$root/home/pi/.local/share/wolkenbote/wxaprs.txt
for _ in $(seq 600); do
  [ -s "$aprs" ] && break
  kill -0 "$service" 2>/dev/null || break
  sleep 0.1
done
took=$(( ($(date +%s%N) - started) / 1000000 ))
[ -s "$aprs" ] || { echo "FAIL: the service in the root wrote no APRS file"; cat "$root/tmp/service.err"; exit 1; }
kill -TERM "$service"
status=0
wait "$service" || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: the service ended with $status"; cat "$root/tmp/service.err"; exit 1; }
grep -q "ActiveAtStratup=1" "$root/home/pi/.config/wolkenbote/wolke.ini" \
  || { echo "FAIL: no settings saved"; exit 1; }
echo "Installed $(basename "$deb") with dpkg into a $arch root of $(wc -l <<<"$packages") packages;" \
     "the service under $qemu read the simulator, wrote its APRS file after ${took} ms and ended with 0"
