# Pallorin: `make run` starts the program, `make test` runs every test.
# Both install the Debian packages that are missing first.

BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja
PACKAGES   := cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev libmuparser-dev \
              libgtest-dev libbenchmark-dev xvfb xdotool x11-utils python3 clang-14 libclang-rt-14-dev
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test deps release debug asan bench bench-deps clean fuzz fuzz-build fuzz-smoke \
        web web-deps web-browser web-run web-test web-bench

deps:
	@missing=""; for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

release: deps
	cmake -S . -B $(BUILD)/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DPALLORIN_TESTS=OFF
	cmake --build $(BUILD)/release -j $(JOBS)

debug: deps
	cmake -S . -B $(BUILD)/debug $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD)/debug -j $(JOBS)

asan: deps
	cmake -S . -B $(BUILD)/asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DPALLORIN_SANITIZE=ON
	cmake --build $(BUILD)/asan -j $(JOBS)

run: release
	$(BUILD)/release/shell/pallorin

# A short fuzzing pass, the whole suite, the web build's tests, then the whole suite again
# under AddressSanitizer and UBSan.
test: debug asan
	$(MAKE) --no-print-directory fuzz-smoke
	cd $(BUILD)/debug && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory web-test
	cd $(BUILD)/asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The fuzz targets and the program's libraries, built with clang under ASan and UBSan.
FUZZ_JOBS ?= 4
SOAK_SESSIONS ?= 10000
fuzz-build: deps
	cmake -S . -B $(BUILD)/fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DPALLORIN_FUZZ=ON -DPALLORIN_TESTS=OFF
	cmake --build $(BUILD)/fuzz -j $(JOBS)

# A short pass of every fuzz target (part of `make test`).
fuzz-smoke: fuzz-build
	bash fuzz/run.sh $(BUILD)/fuzz smoke $(FUZZ_JOBS)

# The long campaign: every fuzz target at full length, then the soak at full size under the
# sanitizers. The figures of the last campaign are in docs/reliability.md.
fuzz: fuzz-build asan
	bash fuzz/run.sh $(BUILD)/fuzz long $(FUZZ_JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  bash fuzz/soak.sh $(BUILD)/asan/tests/reliability_tests $(SOAK_SESSIONS) $(FUZZ_JOBS)

# What the benchmarks compare against and measure with, installed by `make bench` only.
BENCH_PACKAGES := gnuplot-nox hyperfine time xvfb xdotool python3

bench-deps: deps
	@missing=""; for p in $(BENCH_PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

# Every benchmark on a Release build; the figures of the last run are in docs/performance.md.
bench: bench-deps
	cmake -S . -B $(BUILD)/bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DPALLORIN_TESTS=OFF -DPALLORIN_BENCH=ON
	cmake --build $(BUILD)/bench -j $(JOBS)
	bash bench/run.sh $(BUILD)/bench

# The browser edition: emscripten (Debian's), the libraries compiled for WebAssembly from
# Debian's source packages (once, kept in $(BUILD)/web-deps), and the static folder
# $(BUILD)/web that any web server can publish.
WEB_PACKAGES := emscripten dpkg-dev python3 cmake ninja-build libgtest-dev
WEB_ENV      := NODE_PATH=/usr/share/nodejs
WEB_PORT     ?= 8640
# node's own WebSocket for the DevTools client where this node has one behind a flag.
WEB_NODE     := node $(shell node --experimental-websocket -e 0 >/dev/null 2>&1 && echo --experimental-websocket)

web-deps:
	@missing=""; for p in $(WEB_PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi
	$(WEB_ENV) bash web/build-deps.sh $(BUILD)/web-deps

web: web-deps
	$(WEB_ENV) cmake -S . -B $(BUILD)/wasm $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
	  -DPALLORIN_WEB_DEPS=$(CURDIR)/$(BUILD)/web-deps/prefix -DPALLORIN_TESTS=ON \
	  "-DCMAKE_CROSSCOMPILING_EMULATOR=$$(command -v node);--no-experimental-fetch"
	$(WEB_ENV) cmake --build $(BUILD)/wasm -j $(JOBS) --target pallorin pallorin-node
	rm -rf $(BUILD)/web && mkdir -p $(BUILD)/web
	cp $(addprefix $(BUILD)/wasm/shell/,index.html page.js pallorin.js pallorin.wasm) $(BUILD)/web/
	@echo "The page is in $(BUILD)/web/ (make web-run serves it)"

# Chromium, for the browser tests and figures.
WEB_TEST_PACKAGES := chromium

web-browser: web
	@missing=""; for p in $(WEB_TEST_PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

# The web build's three test layers: the unit suites under node, the node build replaying
# event scripts against the native build, and the page in Chromium headless.
web-test: web-browser debug
	$(WEB_ENV) cmake --build $(BUILD)/wasm -j $(JOBS)
	cd $(BUILD)/wasm && ctest --output-on-failure -j $(JOBS)
	bash tests/web/replay.sh $(BUILD)/debug/shell/pallorin $(BUILD)/wasm/shell/pallorin-node.js
	$(WEB_NODE) tests/web/browser_test.mjs $(BUILD)/web $(BUILD)/debug/shell/pallorin

# The browser edition's figures in Chromium (docs/performance.md).
web-bench: web-browser
	$(WEB_NODE) bench/web.mjs $(BUILD)/web

web-run: web
	@echo "Pallorin in the browser: http://127.0.0.1:$(WEB_PORT)/index.html  (Ctrl+C stops the server)"
	cd $(BUILD)/web && python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

clean:
	rm -rf $(BUILD)
