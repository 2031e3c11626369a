#!/usr/bin/env bash
# make test-arm64: the game and its tests cross-built for arm64 Linux with Debian's aarch64 gcc
# against an arm64 sysroot (scripts/arm64-sysroot.sh, cached), then the suite without the soak
# run under qemu-user. Not part of CI: it takes a while and proves the phone's CPU, not the code.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${ARM64_BUILD:-build-arm64}
JOBS=${JOBS:-4}
./scripts/install-tools.sh aarch64-linux-gnu-g++:g++-aarch64-linux-gnu qemu-aarch64:qemu-user
# NEONHOCKEY_ARM64_SYSROOT may name a sysroot made before.
sysroot=${NEONHOCKEY_ARM64_SYSROOT:-$(./scripts/arm64-sysroot.sh | tail -1)}
start=$(date +%s)
NEONHOCKEY_ARM64_SYSROOT=$sysroot cmake -S . -B "$BUILD" -DCMAKE_TOOLCHAIN_FILE=cmake/Arm64Toolchain.cmake \
    -DNEONHOCKEY_ARM64_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNEONHOCKEY_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j"$JOBS"
echo "test-arm64: built in $(($(date +%s) - start)) s"
cd "$BUILD"
QEMU_LD_PREFIX=$sysroot SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    ctest --output-on-failure -j"$JOBS" -LE soak
