#!/usr/bin/env bash
# Installs the pinned puppeteer-core for the browser test into the folder
# given (the build tree's, for the tests) or the user's cache (never into the
# sources); quick when it is there. It drives Debian's chromium and downloads
# no browser of its own.
#   tests/browser/setup.sh [folder]
set -euo pipefail
version=24.8.2
dir=${1:-${WOLKE_PUPPETEER_DIR:-$HOME/.cache/wolkenbote/puppeteer-core-$version}}
if [ -f "$dir/node_modules/puppeteer-core/package.json" ]; then
  exit 0
fi
command -v npm >/dev/null || { echo "no npm: the browser test will be skipped" >&2; exit 0; }
mkdir -p "$dir"
[ -f "$dir/package.json" ] || echo '{"private": true}' > "$dir/package.json"
cd "$dir"
# npm's cache and logs stay beside the package, not in the home.
npm install --no-audit --no-fund --no-update-notifier --cache "$dir/.npm-cache" --ignore-scripts --save-exact \
  "puppeteer-core@$version" >&2
