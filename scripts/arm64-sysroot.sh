#!/usr/bin/env bash
# An arm64 sysroot with the game's libraries, outside the checkout and without touching the
# host's dpkg: a private apt state downloads Debian's arm64 packages, which are only unpacked.
# (Installing arm64 multiarch -dev packages beside the amd64 ones can remove those the main
# build needs.) Prints the sysroot on its last line.
set -euo pipefail
CACHE_ROOT=${NEONHOCKEY_ARM64_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/neonhockey-arm64}
PACKAGES=(libc6-dev libstdc++-12-dev libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
    libbox2d-dev nlohmann-json3-dev libtweeny-dev libfribidi-dev libharfbuzz-dev libsqlite3-dev
    libstb-dev libgtest-dev libgmock-dev)
log() { echo "arm64-sysroot: $*" >&2; }

key=$( { printf '%s\n' "${PACKAGES[@]}"; grep -v "^ *#" "$0"; } | sha256sum | cut -c1-16)
ROOT="$CACHE_ROOT/sysroot-$key"
if [ -f "$ROOT/.complete" ]; then
    log "cached: $ROOT"
    echo "$ROOT"
    exit 0
fi
APT="$CACHE_ROOT/apt"
mkdir -p "$APT"/{state/lists/partial,cache/archives/partial,sources,none}
: >"$APT/status"
# The host's binary sources (no deb-src), read by a private apt that thinks it is arm64.
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    case "$f" in *.sources) grep -Eq '^Types:(.* )? *deb( |$)' "$f" || continue ;; esac
    case "$f" in *.list) grep '^deb ' "$f" >"$APT/sources/$(basename "$f")" || true; continue ;; esac
    cp "$f" "$APT/sources/"
done
opts=(-o APT::Architecture=arm64 -o APT::Architectures=arm64 -o Dir::State="$APT/state"
    -o Dir::State::status="$APT/status" -o Dir::Cache="$APT/cache" -o Dir::Etc::Parts="$APT/none"
    -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$APT/sources"
    -o Dir::Etc::PreferencesParts="$APT/none" -o Debug::NoLocking=1 -o APT::Install-Recommends=0)
log "package lists for arm64"
apt-get "${opts[@]}" update >&2
log "downloading ${PACKAGES[*]} and what they need"
apt-get "${opts[@]}" install -y --download-only "${PACKAGES[@]}" >&2
rm -rf "$ROOT"
mkdir -p "$ROOT"
for deb in "$APT"/cache/archives/*_arm64.deb "$APT"/cache/archives/*_all.deb; do
    [ -f "$deb" ] && dpkg-deb -x "$deb" "$ROOT"
done
# Absolute symbolic links in the packages point into the host; point them into the sysroot.
find "$ROOT" -type l -lname '/*' | while read -r link; do
    ln -sfn "$ROOT$(readlink "$link")" "$link"
done
touch "$ROOT/.complete"
log "$(find "$APT/cache/archives" -name '*.deb' | wc -l) packages unpacked into $ROOT"
echo "$ROOT"
