# The two commands of the README: `make run` and `make test`. Each installs what is
# missing, configures and builds; then it starts the app or runs every test.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=

.PHONY: all setup configure build run test test-unit-asan bench package fuzz clean

all: build

setup:
	bash scripts/setup

configure: setup
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR)

run: build
	./$(BUILD_DIR)/src/kestova

test: build test-unit-asan
	ctest --test-dir $(BUILD_DIR) --output-on-failure

# The unit tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
test-unit-asan: setup
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTOVA_UNIT_ONLY=ON -DKESTOVA_SANITIZE=ON
	cmake --build $(ASAN_DIR)
	ctest --test-dir $(ASAN_DIR) --output-on-failure

bench: build
	cmake --build $(BUILD_DIR) --target bench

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

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
