# Plain wrapper: install what is missing, configure, build, then play, test or measure.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
ARGS       ?=
# A compiler cache (installed by deps) makes a warm CI run rebuild little; paths relative to the
# checkout, so a fresh clone elsewhere hits the same entries.
CCACHE      = $$(command -v ccache >/dev/null && echo -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR  = $(CURDIR)
export CCACHE_NOHASHDIR = true
export CCACHE_MAXSIZE ?= 20G

.PHONY: all deps build play test test-asan bench format format-check clean web web-serve test-web test-arm64

all: build

deps:
	@./scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CCACHE) > /dev/null
	@cmake --build $(BUILD) -j$(JOBS)

# Plays in a window; without a display it says so and plays a headless demo.
play: build
	./$(BUILD)/neonhockey $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# The same suite built by clang under AddressSanitizer (with LeakSanitizer) and
# UndefinedBehaviorSanitizer; the optimised build above is gcc's, so both compilers see the code.
# The soak (hundreds of simulated minutes) runs in the optimised build only.
test-asan: deps
	@grep -qs 'CMAKE_CXX_COMPILER:.*clang' $(ASAN_BUILD)/CMakeCache.txt || rm -rf $(ASAN_BUILD)
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=Debug -DNEONHOCKEY_SANITIZE=ON -DNEONHOCKEY_BENCH=OFF $(CCACHE) > /dev/null
	@cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j$(JOBS) -LE soak

bench: build
	./$(BUILD)/neonhockey_bench $(ARGS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# Fails when a file differs from what clang-format would write.
format-check:
	clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h')

# The game in a browser: wasm libraries built from Debian's sources (cached in ~/.cache), the
# page in build-web/site; web-serve serves it on localhost.
web:
	@./scripts/web-build.sh

web-serve: web
	@./scripts/web-serve.sh

# The page played by headless Chromium as a phone with touch (screenshots in build-web/web-shots).
test-web: web
	cd build-web && ctest -L web --output-on-failure

# The suite cross-built for arm64 Linux and run under qemu-user (no soak); not part of CI.
test-arm64:
	@./scripts/test-arm64.sh

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-web build-arm64
