#!/bin/sh
# Installs the APRS parser the CWOP tests check our packets with (npm
# js-aprs-fap, pinned) into the folder given, once; never into the sources.
set -eu
dir=$1
version=1.3.2
if grep -q "\"version\": \"$version\"" "$dir/node_modules/js-aprs-fap/package.json" 2>/dev/null; then
  exit 0
fi
command -v npm >/dev/null 2>&1 || { echo "npm is missing: run scripts/setup" >&2; exit 1; }
mkdir -p "$dir"
# npm's cache and logs stay beside the package, not in the home.
npm install --prefix "$dir" --no-audit --no-fund --no-update-notifier --cache "$dir/.npm-cache" --no-save \
  --no-package-lock "js-aprs-fap@$version"
