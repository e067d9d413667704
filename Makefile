# Pallorin: `make run` starts the program, `make test` runs every test.
# Both install the Debian packages that are missing first.

BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja
PACKAGES   := cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev libmuparser-dev \
              libgtest-dev libbenchmark-dev xvfb xdotool x11-utils python3 clang-14 libclang-rt-14-dev
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test deps release debug asan bench bench-deps clean fuzz fuzz-build fuzz-smoke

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

# A short fuzzing pass, the whole suite, then the whole suite again under AddressSanitizer
# and UBSan.
test: debug asan
	$(MAKE) --no-print-directory fuzz-smoke
	cd $(BUILD)/debug && ctest --output-on-failure -j $(JOBS)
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
BENCH_PACKAGES := gnuplot-nox time xvfb xdotool python3

bench-deps: deps
	@missing=""; for p in $(BENCH_PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

# Every benchmark on a Release build, each figure checked against bench/targets.tsv: fails
# when one misses. The figures of the last run are in docs/performance.md.
bench: bench-deps
	cmake -S . -B $(BUILD)/bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DPALLORIN_TESTS=OFF -DPALLORIN_BENCH=ON
	cmake --build $(BUILD)/bench -j $(JOBS)
	bash bench/run.sh $(BUILD)/bench

clean:
	rm -rf $(BUILD)
