#!/usr/bin/env bash
# The weight of the history page (/verlauf) at its first load, on the real
# service (wolkenbote-service) reading a generated weather log (one line a
# minute, made by bench-history --keep), everything on loopback:
#   html            bytes of the page, and gzip -6 of it for comparison (the
#                   server sends it uncompressed)
#   inline charts   bytes of each chart inside the page: the wide drawing and
#                   the phone's (the page holds both, the style shows one)
#   files           bytes of the style and the script the page loads
#   chart images    bytes of each chart alone (/verlauf/<chart>.svg)
# for a day and for a year of the log.
#   bench/web/verlauf_weight.sh [--log FOLDER]
# --log reads a log folder as it is (its newest year); without it one year
# is generated into a temporary folder.
set -euo pipefail
export LC_ALL=C  # lengths in bytes
here=$(cd "$(dirname "$0")" && pwd)
bin=${WOLKE_BIN:-$here/../../build/bin}
log=
while [ $# -gt 0 ]; do
  case $1 in
    --log) log=$2; shift 2 ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
work=$(mktemp -d)
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

if [ -z "$log" ]; then
  log=$work/log
  # bench-history writes one year (2025) with the program's own log code.
  "$bin/bench-history" --years 1 --keep "$log" > "$work/generate.txt" 2>&1 ||
    { cat "$work/generate.txt" >&2; exit 1; }
fi
# The newest year of the log: its files' names end in it ("t15.06.2025.txt").
year=$(ls "$log" | grep -o '[0-9]\{4\}\.txt$' | sort | tail -1 | cut -c1-4)
[ -n "$year" ] || { echo "no log files in $log" >&2; exit 1; }

# The service with [Web] on and no station: the history needs none.
export XDG_CACHE_HOME=$work/cache
printf '[Alles]\r\nComport=%s/no-port\r\nLogOrdner=%s/\r\nAPRSFolder=%s/\r\nWinGTRead=%s/\r\nWinGTImport=%s/\r\n[Web]\r\nAktiv=1\r\nAdresse=127.0.0.1\r\nPort=0\r\n' \
  "$work" "$log" "$work" "$work" "$work" > "$work/wolke.ini"
"$bin/wolkenbote-service" --config "$work/wolke.ini" 2> "$work/journal" &
pid=$!
port=
for _ in $(seq 100); do
  port=$(grep -o '127\.0\.0\.1:[0-9]*/' "$work/journal" | head -1 | sed 's/.*://; s/\///') || true
  [ -n "$port" ] && break; sleep 0.1
done
[ -n "$port" ] || { echo "the service did not say where it listens:" >&2; cat "$work/journal" >&2; exit 1; }
base=http://127.0.0.1:$port

# get PATH FILE: waits while the log is read (503), then keeps the answer.
get() {
  local status
  for _ in $(seq 600); do
    status=$(curl -s -o "$2" -w '%{http_code}' "$base$1")
    [ "$status" != 503 ] && break; sleep 0.2
  done
  [ "$status" = 200 ] || { echo "$1: HTTP $status" >&2; exit 1; }
}
bytes() { wc -c < "$1" | tr -d ' '; }

charts="temperatur luftfeuchtigkeit luftdruck regen wind"
get /verlauf/stil.css "$work/style"
get /verlauf/ansicht.js "$work/script"
echo "files: stil.css $(bytes "$work/style") bytes, ansicht.js $(bytes "$work/script") bytes"
for range in "tag $year-06-15" "jahr $year-06-15"; do
  set -- $range
  query="zeitraum=$1&bei=$2"
  get "/verlauf?$query" "$work/page"
  echo "$1 ($2): html $(bytes "$work/page") bytes (gzip $(gzip -6c "$work/page" | wc -c | tr -d ' '))"
  # Each <svg …>…</svg> of the page on a line of its own: wide ones first in
  # each figure, then the phone's.
  sed 's/<svg /\n<svg /g; s/<\/svg>/<\/svg>\n/g' "$work/page" | grep '^<svg ' > "$work/inline" || true
  wide=(); phone=()
  while IFS= read -r svg; do
    if [[ $svg == '<svg class="wb-chart phone"'* ]]; then phone+=(${#svg}); else wide+=(${#svg}); fi
  done < "$work/inline"
  n=0
  for chart in $charts; do
    get "/verlauf/$chart.svg?$query" "$work/chart"
    echo "  $chart: inline ${wide[$n]:-?} + phone ${phone[$n]:-?} bytes, image $(bytes "$work/chart") bytes"
    n=$((n + 1))
  done
done
