#!/usr/bin/env bash
# make web: the libraries for wasm (cached), then the game from the same CMake project with
# emscripten's toolchain, tests and benchmarks off. The page ends up in $BUILD/site.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
BUILD=${WEB_BUILD:-build-web}
JOBS=${JOBS:-6}
start=$(date +%s)
prefix=$(./scripts/web-deps.sh | tail -1)
# fonttools cuts the fonts down for the page (the build says so when it is missing).
if ! command -v pyftsubset >/dev/null; then
    if [ "$(id -u)" -eq 0 ]; then apt-get install -y fonttools >&2; else sudo apt-get install -y fonttools >&2; fi
fi
emcmake cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DNEONHOCKEY_WEB_PREFIX="$prefix" \
    -DNEONHOCKEY_TESTS=OFF -DNEONHOCKEY_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j"$JOBS"
echo "web: $BUILD/site built in $(($(date +%s) - start)) s"
for f in "$BUILD"/site/neonhockey.{wasm,js,data}; do
    printf '  %-28s %8d bytes, %8d gzipped\n' "$(basename "$f")" "$(stat -c %s "$f")" \
        "$(gzip -9c "$f" | wc -c)"
done
