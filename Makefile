# Pallorin: `make run` starts the program, `make test` runs every test, `make deb` builds the
# Debian package, `make install` installs the program and `make web` builds the browser
# edition. Each installs the Debian packages it needs that are missing first.

BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja
PREFIX     ?= /usr/local
VERSION    := $(shell sed -n 's/^project.Pallorin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
DEB        := $(BUILD)/pallorin_$(VERSION)_$(shell dpkg --print-architecture).deb
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# The Debian packages each purpose needs. Building and running (dpkg-dev gives Debian's
# hardening flags to the release build):
BUILD_PACKAGES := cmake ninja-build g++ pkg-config dpkg-dev libsdl2-dev libpng-dev zlib1g-dev libmuparser-dev
# The tests, the window tests under Xvfb (setxkbmap of x11-xkb-utils sets their keyboard
# layouts), the package's checks and the count of the writer's flushes (strace):
TEST_PACKAGES  := clang-format-14 libgtest-dev xvfb xdotool x11-utils x11-xkb-utils python3 lintian desktop-file-utils strace
# The fuzz targets (python3 for the source list of the muParser they compile):
FUZZ_PACKAGES  := clang-14 libclang-rt-14-dev python3
# The benchmarks and what they compare against and measure with:
BENCH_PACKAGES := libbenchmark-dev gnuplot-nox time xvfb xdotool python3 python3-numpy
# The web edition (apt-get source unpacks with dpkg-dev, patch amends muParser; GoogleTest's
# sources for the web build's tests come with libgtest-dev), and the browser for its tests and
# figures:
WEB_PACKAGES   := emscripten dpkg-dev patch python3 cmake ninja-build libgtest-dev
BROWSER_PACKAGES := chromium
# The package: CPack asks file which files dpkg-shlibdeps (of dpkg-dev, above) is to scan.
DEB_PACKAGES   := file

# Installs those of the given Debian packages that are missing.
define install_missing
	@missing=""; for p in $(1); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi
endef

# The Makefile's builds fail on a warning in the project's own code (never in the libraries
# the web build compiles from Debian's sources, which web/build-deps.sh builds apart).
WERROR := -DPALLORIN_WERROR=ON

# Debian's compiler and linker flags (hardening included) for the release build, which is
# also the package's build.
DEB_FLAGS = -DCMAKE_CXX_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS) \
              $$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)" \
            -DCMAKE_EXE_LINKER_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)"

.PHONY: run test format format-check deps test-deps fuzz-deps deb-deps release debug asan bench bench-deps clean fuzz \
        fuzz-build fuzz-smoke install deb package-check deb-check \
        web web-deps web-browser web-run web-test web-bench

deps:
	$(call install_missing,$(BUILD_PACKAGES))

test-deps: deps
	$(call install_missing,$(TEST_PACKAGES))

fuzz-deps: deps
	$(call install_missing,$(FUZZ_PACKAGES))

deb-deps: deps
	$(call install_missing,$(DEB_PACKAGES))

release: deps
	cmake -S . -B $(BUILD)/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DPALLORIN_TESTS=OFF $(WERROR) $(DEB_FLAGS)
	cmake --build $(BUILD)/release -j $(JOBS)

debug: test-deps
	cmake -S . -B $(BUILD)/debug $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR)
	cmake --build $(BUILD)/debug -j $(JOBS)

# The sanitized builds compile muParser from Debian's source package, fetched where the web
# build's libraries fetch theirs.
DEBIAN_SOURCES = -DPALLORIN_DEBIAN_SOURCES=$(abspath $(BUILD))/web-deps

asan: test-deps
	cmake -S . -B $(BUILD)/asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DPALLORIN_SANITIZE=ON $(WERROR) \
	  $(DEBIAN_SOURCES)
	cmake --build $(BUILD)/asan -j $(JOBS)

run: release
	$(BUILD)/release/shell/pallorin

# One style for every C and C++ file of the project (.clang-format): `make format` applies it;
# `make format-check`, the first step of `make test`, fails on a file it would change and on a
# constant named with a k prefix (constants are CamelCase, as functions are).
FORMAT_FILES = $$(git ls-files '*.cpp' '*.h' '*.c')
format: test-deps
	clang-format-14 -i $(FORMAT_FILES)

format-check: test-deps
	clang-format-14 --dry-run --Werror $(FORMAT_FILES)
	@! git grep -nE 'constexpr[^=(]*\bk[A-Z][A-Za-z0-9]* *[=\[{]' -- '*.cpp' '*.h' '*.c' || \
	  { echo "constants are named in CamelCase without a k prefix"; exit 1; }

# A short fuzzing pass, the package's checks, the whole suite, the web build's tests, then
# the whole suite again under AddressSanitizer and UBSan.
test: format-check debug asan
	$(MAKE) --no-print-directory fuzz-smoke
	$(MAKE) --no-print-directory package-check
	cd $(BUILD)/debug && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory web-test
	cd $(BUILD)/asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The fuzz targets and the program's libraries, built with clang under ASan and UBSan.
FUZZ_JOBS ?= 4
SOAK_SESSIONS ?= 10000
fuzz-build: fuzz-deps
	cmake -S . -B $(BUILD)/fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DPALLORIN_FUZZ=ON -DPALLORIN_TESTS=OFF $(WERROR) $(DEBIAN_SOURCES)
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

bench-deps: deps
	$(call install_missing,$(BENCH_PACKAGES))

# Every benchmark on a Release build, each figure checked against bench/targets.tsv: fails
# when one misses. The figures of the last run are in docs/performance.md.
bench: bench-deps
	cmake -S . -B $(BUILD)/bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DPALLORIN_TESTS=OFF -DPALLORIN_BENCH=ON
	cmake --build $(BUILD)/bench -j $(JOBS)
	bash bench/run.sh $(BUILD)/bench

# The release build installed under $(PREFIX), below $(DESTDIR) when that is given.
install: release
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD)/release --prefix $(PREFIX)

# The Debian package of the release build, installing under /usr: $(DEB).
deb: deb-deps release
	cd $(BUILD)/release && cpack -G DEB -B $(abspath $(BUILD))/release/cpack
	cp $(BUILD)/release/cpack/$(notdir $(DEB)) $(DEB)

# The package's checks (part of `make test`): lintian, the desktop entry, its files, its
# program against the debug build's, and `make install` against the package.
package-check: deb debug
	bash packaging/check.sh $(DEB) $(BUILD)/debug/shell/pallorin

# Installs the package on this machine, runs it, removes and purges it again.
deb-check: deb
	bash packaging/deb_check.sh $(DEB)

# The browser edition: the libraries compiled for WebAssembly from Debian's source packages
# (once, kept in $(BUILD)/web-deps), and the static folder $(BUILD)/web that any web server
# can publish.
WEB_ENV      := NODE_PATH=/usr/share/nodejs
WEB_PORT     ?= 8640
# node's own WebSocket for the DevTools client where this node has one behind a flag.
WEB_NODE     := node $(shell node --experimental-websocket -e 0 >/dev/null 2>&1 && echo --experimental-websocket)

web-deps:
	$(call install_missing,$(WEB_PACKAGES))
	$(WEB_ENV) bash web/build-deps.sh $(BUILD)/web-deps

web: web-deps
	$(WEB_ENV) cmake -S . -B $(BUILD)/wasm $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
	  -DPALLORIN_WEB_DEPS=$(CURDIR)/$(BUILD)/web-deps/prefix -DPALLORIN_TESTS=ON $(WERROR) \
	  "-DCMAKE_CROSSCOMPILING_EMULATOR=$$(command -v node);--no-experimental-fetch"
	$(WEB_ENV) cmake --build $(BUILD)/wasm -j $(JOBS) --target pallorin pallorin-node pallorin-single-file
	rm -rf $(BUILD)/web && mkdir -p $(BUILD)/web
	cp $(addprefix $(BUILD)/wasm/shell/,index.html page.js pallorin.js pallorin.wasm pallorin.html) $(BUILD)/web/
	@echo "The page is in $(BUILD)/web/ (make web-run serves it)"

web-browser: web
	$(call install_missing,$(BROWSER_PACKAGES))

# The web build's three test layers (part of `make test`): the unit suites under node, the
# node build replaying event scripts against the native build, and the page in Chromium.
web-test: web-browser debug
	$(WEB_ENV) cmake --build $(BUILD)/wasm -j $(JOBS)
	cd $(BUILD)/wasm && ctest --output-on-failure -j $(JOBS)
	bash tests/web/replay.sh $(BUILD)/debug/shell/pallorin $(BUILD)/wasm/shell/pallorin-node.js
	$(WEB_NODE) tests/web/browser_test.mjs $(BUILD)/web $(BUILD)/debug/shell/pallorin

# The browser edition's figures in Chromium, each checked against bench/web_targets.tsv: fails
# when one misses. The figures of the last run are in docs/performance.md.
web-bench: web-browser
	$(WEB_NODE) bench/web.mjs $(BUILD)/web $(BUILD)/web-bench.tsv
	python3 bench/check.py bench/web_targets.tsv $(BUILD)/web-bench.tsv

web-run: web
	@echo "Pallorin in the browser: http://127.0.0.1:$(WEB_PORT)/index.html  (Ctrl+C stops the server)"
	cd $(BUILD)/web && python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

clean:
	rm -rf $(BUILD)
