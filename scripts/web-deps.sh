#!/usr/bin/env bash
# Builds the game's C libraries for WebAssembly from Debian's own source packages and caches
# them outside the checkout, keyed by the package versions, the compiler and this recipe.
# Prints the prefix (include/, lib/) on its last line. Emscripten's ports would download at
# link time, which fails offline, so nothing here uses them.
set -euo pipefail

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
JOBS=${JOBS:-6}
CACHE_ROOT=${NEONHOCKEY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/neonhockey-web}
SOURCES=(libsdl2 libsdl2-mixer libsdl2-ttf freetype harfbuzz fribidi box2d sqlite3)
log() { echo "web-deps: $*" >&2; }

sudo_if_needed() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# --- tools ------------------------------------------------------------------------------------
need=()
for pkg in emscripten dpkg-dev tcl cmake make; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed" || need+=("$pkg")
done
# The header-only libraries are taken from the host's packages.
for pkg in nlohmann-json3-dev libtweeny-dev libstb-dev; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed" || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
    log "installing ${need[*]}"
    sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y "${need[@]}" >&2
fi

# --- source lines -----------------------------------------------------------------------------
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    log "adding the bookworm deb-src line"
    sudo_if_needed tee /etc/apt/sources.list.d/neonhockey-web-src.sources >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    sudo_if_needed apt-get update >&2
fi

# --- cache key: the exact .dsc files apt would fetch, the compiler and this recipe (comments aside)
dscs=""
for src in "${SOURCES[@]}"; do
    dsc=$(apt-get source --print-uris "$src" 2>/dev/null | grep -o "'[^']*\.dsc'" | tr -d "'" | head -1)
    if [ -z "$dsc" ]; then
        sudo_if_needed apt-get update >&2
        dsc=$(apt-get source --print-uris "$src" | grep -o "'[^']*\.dsc'" | tr -d "'" | head -1)
    fi
    dscs+="$(basename "$dsc") "
done
key=$( { echo "$dscs"; emcc --version | head -1; grep -v "^ *#" "$0"; } | sha256sum | cut -c1-16)
PREFIX="$CACHE_ROOT/$key"
if [ -f "$PREFIX/.complete" ]; then
    log "cached: $PREFIX"
    echo "$PREFIX"
    exit 0
fi

log "building into $PREFIX ($dscs)"
start=$(date +%s)
WORK="$CACHE_ROOT/src-$key"
rm -rf "$PREFIX" "$WORK"
mkdir -p "$PREFIX/include" "$PREFIX/lib" "$WORK"
cd "$WORK"
for src in "${SOURCES[@]}"; do
    apt-get source --download-only "$src" >&2
done
for dsc in *.dsc; do dpkg-source -x "$dsc" >&2; done
srcdir() { find "$WORK" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

EMCMAKE=(emcmake cmake -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX"
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF)
cmake_build() {  # source dir, build dir, extra arguments
    local s=$1 b=$2
    shift 2
    "${EMCMAKE[@]}" -S "$s" -B "$b" "$@" >"$b.log" 2>&1 || { tail -40 "$b.log" >&2; exit 1; }
    cmake --build "$b" -j"$JOBS" >>"$b.log" 2>&1 || { tail -40 "$b.log" >&2; exit 1; }
    cmake --install "$b" >>"$b.log" 2>&1
}

# SDL2: no threads (the page has one), static only; the configure checks take most of the time.
log "SDL2"
cmake_build "$(srcdir libsdl2)" "$WORK/b-sdl2" -DSDL_THREADS=OFF -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
# FreeType: none of its optional codecs.
log "freetype"
cmake_build "$(srcdir freetype)" "$WORK/b-freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON
# HarfBuzz: its single unity source with the FreeType glue.
log "harfbuzz"
hb=$(srcdir harfbuzz)
mkdir -p "$PREFIX/include/harfbuzz"
if [ -f "$hb/src/hb-features.h.in" ] && [ ! -f "$hb/src/hb-features.h" ]; then
    sed -e 's/#mesondefine HB_HAS_FREETYPE/#define HB_HAS_FREETYPE 1/' -e 's/#mesondefine .*//' \
        "$hb/src/hb-features.h.in" >"$hb/src/hb-features.h"
fi
em++ -O2 -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -DHB_NO_MT \
    -I"$PREFIX/include/freetype2" -c "$hb/src/harfbuzz.cc" -o "$WORK/harfbuzz.o"
emar rcs "$PREFIX/lib/libharfbuzz.a" "$WORK/harfbuzz.o"
cp "$hb"/src/hb.h "$hb"/src/hb-*.h "$PREFIX/include/harfbuzz/"
rm -f "$PREFIX"/include/harfbuzz/hb-*-private.h
# FriBidi: its config.sub knows no emscripten host, so it is told it builds for i686.
log "fribidi"
fb=$(srcdir fribidi)
(cd "$fb" && emconfigure ./configure --host=i686-pc-linux-gnu --build=x86_64-pc-linux-gnu \
    --prefix="$PREFIX" --disable-shared --enable-static --disable-docs >"$WORK/fribidi.log" 2>&1 &&
    emmake make -j"$JOBS" -C lib >>"$WORK/fribidi.log" 2>&1 &&
    emmake make -C lib install >>"$WORK/fribidi.log" 2>&1) || { tail -40 "$WORK/fribidi.log" >&2; exit 1; }
# Box2D 2.4.
log "box2d"
cmake_build "$(srcdir box2d)" "$WORK/b-box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF \
    -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
# SDL2_mixer: raw chunks only; the game synthesises its own PCM.
log "SDL2_mixer"
cmake_build "$(srcdir libsdl2-mixer)" "$WORK/b-mixer" -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF
# SDL_ttf: one source file, shaped by HarfBuzz.
log "SDL2_ttf"
ttf=$(srcdir libsdl2-ttf)
emcc -O2 -DTTF_USE_HARFBUZZ=1 -I"$PREFIX/include/SDL2" -I"$PREFIX/include/freetype2" \
    -I"$PREFIX/include/harfbuzz" -c "$ttf/SDL_ttf.c" -o "$WORK/SDL_ttf.o"
emar rcs "$PREFIX/lib/libSDL2_ttf.a" "$WORK/SDL_ttf.o"
cp "$ttf/SDL_ttf.h" "$PREFIX/include/SDL2/"
# SQLite: the source package holds the tree, so the amalgamation is generated natively first.
log "sqlite3"
sq=$(srcdir sqlite3)
mkdir -p "$WORK/b-sqlite"
(cd "$WORK/b-sqlite" && "$sq/configure" >"$WORK/sqlite.log" 2>&1 &&
    make -j"$JOBS" sqlite3.c >>"$WORK/sqlite.log" 2>&1) || { tail -40 "$WORK/sqlite.log" >&2; exit 1; }
# Exclusive locking: the page is the store's only user, and WAL then keeps its index in the heap.
# A shared-memory index would be an mmap of prefs.db-shm, whose changes reach the file only when
# unmapped (which a page never does), so IDBFS would keep a stale index beside the log.
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1 -c "$WORK/b-sqlite/sqlite3.c" \
    -o "$WORK/sqlite3.o"
emar rcs "$PREFIX/lib/libsqlite3.a" "$WORK/sqlite3.o"
cp "$WORK/b-sqlite/sqlite3.h" "$PREFIX/include/"
# stb: the host's package links a prebuilt implementation; here it is compiled once.
log "stb"
printf '#define STB_IMAGE_IMPLEMENTATION\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image.h>\n#include <stb_image_write.h>\n' >"$WORK/stb.c"
emcc -O2 -I/usr/include/stb -c "$WORK/stb.c" -o "$WORK/stb.o"
emar rcs "$PREFIX/lib/libstb.a" "$WORK/stb.o"
# Header-only libraries, copied so the web build never searches the host's /usr/include.
mkdir -p "$PREFIX/include/stb"
cp /usr/include/stb/*.h "$PREFIX/include/stb/"
cp -r /usr/include/nlohmann /usr/include/tweeny "$PREFIX/include/"

touch "$PREFIX/.complete"
rm -rf "$WORK"
log "built in $(($(date +%s) - start)) s"
echo "$PREFIX"
