#!/usr/bin/env bash
# The web page's figures, on the real service (wolkenbote-service) reading
# wx200-sim at the station's own pace, everything on loopback:
#   page weight     bytes of /, /page.css, /page.js and of one live update
#   first render    first contentful paint in headless Chromium
#   group → browser from the group's decoding to the value changed in the
#                   page (median, p99)
#   wrk             200 clients for 30 s on /api/current and on /: requests
#                   per second, p99, refusals (the server keeps 64)
#   groups          sent by the simulator, decoded, rejected: none lost
#   cpu             three services side by side: [Web] on with 10 pages
#                   open, [Web] on with none, [Web] off; each one's processor
#                   time (all threads, in ns from /proc/PID/task/*/schedstat,
#                   not clock ticks) over N rounds of S seconds, and its
#                   wakeups (context switches) per second
#   memory          from /proc/PID/smaps: Rss, Pss, private and anonymous
#                   pages (the process's own: heap, stacks, arenas) and the
#                   pages of library files, of each service and added by
#                   the page, with the libraries that added most
#   bench/web/web.sh [--seconds S] [--rounds N] [--samples N]
# Needs wrk, chromium, node and puppeteer-core (tests/browser/setup.sh).
set -euo pipefail
export LC_ALL=C  # one order for sort and join, a point in the figures
here=$(cd "$(dirname "$0")" && pwd)
bin=${WOLKE_BIN:-$here/../../build/bin}
seconds=60
rounds=3
samples=20
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --samples) samples=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    -h|--help) awk 'NR > 1 && /^#/ {sub(/^# ?/, ""); print; next} NR > 1 {exit}' "$0"; exit 0 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

# station NAME WEB: a simulator and a service on it; sets PORT_NAME, PID_NAME, SIM_NAME
station() {
  local name=$1 web=$2 dir=$work/$1
  mkdir -p "$dir"
  "$bin/wx200-sim" --link "$dir/tty" --log 2> "$dir/sim.log" > /dev/null &
  local sim=$!; pids+=("$sim")
  for _ in $(seq 50); do [ -e "$dir/tty" ] && break; sleep 0.1; done
  printf '[Alles]\r\nComport=%s\r\nLogOrdner=%s/\r\nAPRSFolder=%s/\r\nWinGTRead=%s/\r\nWinGTImport=%s/\r\n[Web]\r\nAktiv=%s\r\nAdresse=127.0.0.1\r\nPort=0\r\n' \
    "$dir/tty" "$dir" "$dir" "$dir" "$dir" "$web" > "$dir/wolke.ini"
  "$bin/wolkenbote-service" --config "$dir/wolke.ini" 2> "$dir/journal" &
  local pid=$!; pids+=("$pid")
  local port=0
  if [ "$web" = 1 ]; then
    for _ in $(seq 100); do
      port=$(grep -o '127.0.0.1:[0-9]*/' "$dir/journal" | head -1 | tr -dc '0-9' | sed 's/^127001//') || true
      [ -n "$port" ] && break; sleep 0.1
    done
  fi
  eval "PORT_$name=$port PID_$name=$pid SIM_$name=$sim"
}
# Processor time in ns and context switches of all of a process's threads.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d", s}'; }
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {s += $2} END {printf "%d", s}'; }
# "rss pss private anonymous heap files" in kB, from smaps.
memory() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / {name = $6; next}
       $1 == "Rss:" {rss += $2; if (name ~ /^\//) file += $2}
       $1 == "Pss:" {pss += $2}
       $1 == "Private_Clean:" || $1 == "Private_Dirty:" {priv += $2}
       $1 == "Anonymous:" {anon += $2; if (name == "[heap]") heap += $2}
       END {print rss, pss, priv, anon, heap, file}' "/proc/$1/smaps"
}
# Each library file's resident kB, "name kB" per line.
file_pages() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / {name = $6; next} $1 == "Rss:" && name ~ /^\// {n = split(name, p, "/"); r[p[n]] += $2}
       END {for (k in r) print k, r[k]}' "/proc/$1/smaps" | sort
}
metric() { curl -s "http://127.0.0.1:$1/metrics" | awk -v m="wolkenbote_$2" '$1 == m {print $2}'; }

station on 1
station bare 1
station off 0
sleep 3
for _ in $(seq 10); do curl -sN "http://127.0.0.1:$PORT_on/events" > /dev/null & pids+=($!); done
sleep 10
names=(on bare off)
declare -A total
for r in $(seq "$rounds"); do
  declare -A ns0 cs0
  for n in "${names[@]}"; do pid=PID_$n; ns0[$n]=$(cpu_ns "${!pid}"); cs0[$n]=$(switches "${!pid}"); done
  sleep "$seconds"
  line="cpu round $r of $seconds s:"
  for n in "${names[@]}"; do
    pid=PID_$n; d=$(( $(cpu_ns "${!pid}") - ns0[$n] )); c=$(( $(switches "${!pid}") - cs0[$n] ))
    total[$n]=$(( ${total[$n]:-0} + d ))
    line+=$(awk -v n="$n" -v d="$d" -v c="$c" -v s="$seconds" 'BEGIN {printf "  %s %.4f %% (%.1f wakeups/s)", n, 100 * d / 1e9 / s, c / s}')
  done
  echo "$line"
done
awk -v a="${total[on]}" -v b="${total[bare]}" -v o="${total[off]}" -v s=$((seconds * rounds)) 'BEGIN {
  printf "cpu over %d s, %% of a core: web with 10 pages %.4f, web with none %.4f, without web %.4f; added by web with 10 pages %.4f, by the server alone %.4f\n",
    s, 100 * a / 1e9 / s, 100 * b / 1e9 / s, 100 * o / 1e9 / s, 100 * (a - o) / 1e9 / s, 100 * (b - o) / 1e9 / s }'
for n in "${names[@]}"; do pid=PID_$n; read -r -a "m_$n" <<< "$(memory "${!pid}")"; done
for n in "${names[@]}"; do
  eval "m=(\"\${m_$n[@]}\")"
  echo "memory $n: rss ${m[0]} kB, pss ${m[1]} kB, private ${m[2]} kB, anonymous ${m[3]} kB (heap ${m[4]} kB), library files ${m[5]} kB"
done
for n in on bare; do
  eval "m=(\"\${m_$n[@]}\")"
  echo "memory added by web ($n less off): rss $((m[0] - m_off[0])) kB, pss $((m[1] - m_off[1])) kB," \
       "private $((m[2] - m_off[2])) kB, anonymous $((m[3] - m_off[3])) kB (heap $((m[4] - m_off[4])) kB)," \
       "library files $((m[5] - m_off[5])) kB"
done
file_pages "$PID_on" > "$work/files.on"; file_pages "$PID_off" > "$work/files.off"
echo "library files added most (on less off): $(join -a1 -e0 -o 0,1.2,2.2 "$work/files.on" "$work/files.off" |
  awk '{print $2 - $3, $1}' | sort -rn | head -8 | awk '{printf "%s%s +%d kB", (NR > 1 ? ", " : ""), $2, $1}')"

base=http://127.0.0.1:$PORT_on
for path in / /page.css /page.js; do
  echo "page weight $path: $(curl -s -o /dev/null -w '%{size_download}' "$base$path") bytes"
done
update=$(timeout 15 curl -sN "$base/events" | grep -m1 '^data: ' || true)
echo "page weight one live update: ${#update} bytes"

chromium=$(command -v chromium || true)
puppeteer=${WOLKE_PUPPETEER_DIR:-$HOME/.cache/wolkenbote/puppeteer-core-24.8.2}
if [ -n "$chromium" ] && [ -d "$puppeteer/node_modules/puppeteer-core" ]; then
  cp "$here/browser.mjs" "$puppeteer/bench-web-browser.mjs"
  echo "browser (first render, group → browser over $samples groups): $(node "$puppeteer/bench-web-browser.mjs" "$base/" "$chromium" "$samples")"
else
  echo "browser: skipped (chromium or puppeteer-core missing)"
fi

decoded0=$(metric "$PORT_on" groups_decoded_total)
sent0=$(grep -c ' ok ' "$work/on/sim.log" || true)
for path in /api/current /; do
  result=$(wrk -t2 -c200 -d30s --latency "$base$path" 2>&1)
  rps=$(awk '/Requests\/sec/ {print $2}' <<< "$result")
  p99=$(awk '$1 == "99%" {print $2}' <<< "$result")
  non2xx=$(awk '/Non-2xx/ {print $5}' <<< "$result")
  errors=$(grep -o 'Socket errors:.*' <<< "$result" || echo "Socket errors: none")
  total=$(awk '/requests in/ {print $1}' <<< "$result")
  echo "wrk 200 clients 30 s $path: $rps requests/s, of them 200: $(( (total - ${non2xx:-0}) / 30 ))/s" \
       "(the rest 503: over 64 connections), p99 $p99, $errors"
done
kill "$SIM_on"; sleep 2
decoded=$(metric "$PORT_on" groups_decoded_total); rejected=$(metric "$PORT_on" groups_rejected_total)
sent=$(grep -c ' ok ' "$work/on/sim.log" || true)
echo "groups during the run: sent $sent, decoded $decoded, rejected $rejected; while wrk ran: sent $((sent - sent0)), decoded $((decoded - decoded0))"
