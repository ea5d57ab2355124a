# The two commands of the README: `make run` and `make test`. Each installs what is
# missing, configures and builds; then it starts the app or runs every test.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
# CTest runs this many tests at once; tests that must run alone say so (RUN_SERIAL).
TEST_JOBS ?= $(shell nproc)

.PHONY: all setup configure build build-app run test check test-unit-asan bench bench-peers package fuzz screenshots format format-check clean

all: build

# The package check runs again only when scripts/setup changes, the stamp is gone (a
# clean build folder) or it is asked for by `make setup`. `make run` installs what the
# app needs; `make test` (and everything else that tests) adds the test bench.
SETUP_STAMP := $(BUILD_DIR)/.setup-run
TEST_SETUP_STAMP := $(BUILD_DIR)/.setup-test

setup:
	bash scripts/setup test
	mkdir -p $(BUILD_DIR) && touch $(SETUP_STAMP) $(TEST_SETUP_STAMP)

$(SETUP_STAMP): scripts/setup
	bash scripts/setup
	mkdir -p $(BUILD_DIR) && touch $@

$(TEST_SETUP_STAMP): scripts/setup
	bash scripts/setup test
	mkdir -p $(BUILD_DIR) && touch $@ $(SETUP_STAMP)

configure: $(SETUP_STAMP)
	@test -f .deps/.installed || $(MAKE) --no-print-directory setup
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR)

# The program alone: its executable, window library and icons; no test or benchmark.
build-app: configure
	cmake --build $(BUILD_DIR) --target kestova kestova_hicolor_icons

run: build-app
	./$(BUILD_DIR)/src/kestova

test: $(TEST_SETUP_STAMP) format-check build test-unit-asan
	ctest --test-dir $(BUILD_DIR) --output-on-failure --parallel $(TEST_JOBS)

# The quick loop: the build, then the unit and view tests and the lint; no end-to-end
# run on a display and no sanitizer build.
check: $(TEST_SETUP_STAMP) build
	ctest --test-dir $(BUILD_DIR) --output-on-failure --parallel $(TEST_JOBS) \
	  --label-regex '^(unit|view|fuzz|lint)$$'

# The unit tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
test-unit-asan: $(TEST_SETUP_STAMP)
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTOVA_UNIT_ONLY=ON -DKESTOVA_SANITIZE=ON
	cmake --build $(ASAN_DIR)
	ctest --test-dir $(ASAN_DIR) --output-on-failure --parallel $(TEST_JOBS)

# PNGs of the window (English light, Arabic dark; default, narrow and wide), of its open
# date dialog in day and year modes, in input mode and in Hijri days, and of the control
# gallery in $(BUILD_DIR)/screenshots.
screenshots: $(TEST_SETUP_STAMP) build
	bash scripts/screenshots $(BUILD_DIR)/src/kestova $(BUILD_DIR)/screenshots
	cmake --build $(BUILD_DIR) --target screenshots-gallery

bench: $(TEST_SETUP_STAMP) build
	cmake --build $(BUILD_DIR) --target bench

# Start-up to the first frame against desktop calculators: installs them and the desktop
# settings portal (only what is missing), then runs the start-up comparison alone.
bench-peers: build
	bash scripts/setup bench-peers
	cmake --build $(BUILD_DIR) --target bench-peers

# The Debian package, kestova_<version>_<arch>.deb in the build folder.
package: build
	cmake --build $(BUILD_DIR) --target package

# The settings-log replay under libFuzzer for a long run (CTest runs it for 20 s).
FUZZ_SECONDS ?= 3600
fuzz: build
	cmake --build $(BUILD_DIR) --target replay_fuzz
	mkdir -p $(BUILD_DIR)/tests/fuzz/corpus
	cd $(BUILD_DIR)/tests/fuzz && ./replay_fuzzer -max_total_time=$(FUZZ_SECONDS) \
	  -print_final_stats=1 corpus $(CURDIR)/tests/fuzz/seeds

# The pinned clang-format over every tracked C++ source and Qt's qmlformat over the QML;
# format-check only lists what differs.
format: $(TEST_SETUP_STAMP)
	bash scripts/check-format --fix

format-check: $(TEST_SETUP_STAMP)
	bash scripts/check-format

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
