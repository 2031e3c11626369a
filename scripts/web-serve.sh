#!/usr/bin/env bash
# make web-serve: serves the built page on this machine (a service worker needs localhost or
# https, so plain file:// would not do).
set -euo pipefail
cd "$(dirname "$0")/.."
SITE=${WEB_BUILD:-build-web}/site
PORT=${PORT:-8080}
[ -f "$SITE/index.html" ] || { echo "web-serve: no $SITE yet; run make web" >&2; exit 1; }
echo "web-serve: http://localhost:$PORT/  (a bot's match: http://localhost:$PORT/?match&autoplay)"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$SITE"
