#!/usr/bin/env bash
# The browser test of the web build: makes sure playwright-core (pinned) is in the cache outside
# the checkout, then plays the built site in headless Chromium.
#   scripts/web-test.sh SITE_DIR SHOT_DIR
set -euo pipefail
PLAYWRIGHT_VERSION=1.57.0
here=$(cd "$(dirname "$0")/.." && pwd)
CACHE_ROOT=${NEONHOCKEY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/neonhockey-web}
node_dir="$CACHE_ROOT/node-playwright-$PLAYWRIGHT_VERSION"
if [ ! -f "$node_dir/node_modules/playwright-core/package.json" ]; then
    echo "web-test: installing playwright-core $PLAYWRIGHT_VERSION into $node_dir"
    mkdir -p "$node_dir"
    npm install --prefix "$node_dir" --no-audit --no-fund --no-save "playwright-core@$PLAYWRIGHT_VERSION" >&2
fi
NODE_PATH="$node_dir/node_modules" exec node "$here/tests/web/browser.mjs" "$@"
