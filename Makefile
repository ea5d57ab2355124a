# The two commands of the README: `make run` and `make test`. Each installs what is
# missing, configures and builds; then it starts the app or runs every test.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=

.PHONY: all setup configure build run test test-unit-asan bench clean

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

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
