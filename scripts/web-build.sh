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
# fonttools cuts the fonts down for the page; Chromium, node and npm run the browser test (whose
# ctest entry is registered only where they are).
./scripts/install-tools.sh pyftsubset:fonttools chromium:chromium node:nodejs npm:npm
launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
emcmake cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DNEONHOCKEY_WEB_PREFIX="$prefix" \
    -DNEONHOCKEY_TESTS=OFF -DNEONHOCKEY_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$BUILD" -j"$JOBS"
echo "web: $BUILD/site built in $(($(date +%s) - start)) s"
for f in "$BUILD"/site/neonhockey.{wasm,js,data}; do
    printf '  %-28s %8d bytes, %8d gzipped\n' "$(basename "$f")" "$(stat -c %s "$f")" \
        "$(gzip -9c "$f" | wc -c)"
done
