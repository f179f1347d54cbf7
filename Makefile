# The commands of the README: `make run`, `make run-touch` and `make test`. All install the Debian
# packages that are missing, then build.
BUILD ?= build
JOBS ?= $(shell nproc)
# CI builds with WERROR=ON (warnings fail the build); a developer's build only shows them.
WERROR ?= OFF
PACKAGES := build-essential cmake ninja-build pkg-config git \
            qt6-base-dev qt6-base-dev-tools libgl-dev libre2-dev libglib2.0-dev \
            libgtest-dev libgmock-dev libbenchmark-dev \
            desktop-file-utils fonts-dejavu-core util-linux

.PHONY: all deps configure build test run run-touch install bench screenshot fuzz clean
all: build

deps:
	@tools/install-deps.sh $(PACKAGES)

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DORV_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: build
	$(BUILD)/bin/orvgrep

run-touch: build
	$(BUILD)/bin/orvtouch

install: build
	cmake --install $(BUILD) --prefix $(or $(PREFIX),/usr/local)

# ripgrep is what the run benchmark compares with, beside grep; the tests never need it.
bench: build
	@tools/install-deps.sh ripgrep
	bench/run-all.sh $(BUILD)

screenshot: build
	tools/screenshot.sh $(BUILD)

# Builds the expression translator's fuzz target with clang (run it by hand:
# build-fuzz/bin/regexp_translate_fuzz -max_total_time=300 -max_len=300 CORPUS_DIR).
fuzz: deps
	@tools/install-deps.sh clang libclang-rt-14-dev
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DORV_BUILD_FUZZ=ON \
	  -DORV_WERROR=$(WERROR) -DORV_BUILD_TESTS=OFF -DORV_BUILD_BENCH=OFF
	cmake --build build-fuzz --target regexp_translate_fuzz -j $(JOBS)

clean:
	rm -rf $(BUILD) build-fuzz
