# SPDX-License-Identifier: MIT
# For a fresh Debian 12 machine: `make run`, `make test`, `make package`.
PACKAGES         := cmake ninja-build g++ make qt6-base-dev qt6-translations-l10n librsvg2-bin \
                    fonts-dejavu-core fonts-dejavu-extra libmpfr-dev
TEST_PACKAGES    := libgtest-dev libgmock-dev desktop-file-utils appstream man-db \
                    avra gcc-avr avr-libc libsimavr-dev
PACKAGE_PACKAGES := dpkg-dev lintian
BENCH_PACKAGES   := libbenchmark-dev libmuparser-dev xvfb dbus-daemon
FUZZ_PACKAGES    := clang-14 libclang-rt-14-dev
WINDOWS_PACKAGES := mingw-w64 g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine wine64 googletest \
                    dpkg-dev m4
JOBS             ?= $(shell nproc)

.PHONY: run test asan package bench fuzz windows deps format clean

deps:
	@tools/install-deps.sh $(PACKAGES)

run: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	./build/release/bin/morvane

test: deps
	@tools/install-deps.sh $(TEST_PACKAGES)
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)

asan: deps
	@tools/install-deps.sh $(TEST_PACKAGES)
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The Debian package in build/package, checked by lintian: errors fail the build.
package: deps
	@tools/install-deps.sh $(PACKAGE_PACKAGES)
	cmake --preset package
	cmake --build --preset package -j $(JOBS)
	rm -f build/package/morvane_*.deb
	cpack --preset package
	lintian --fail-on error --display-info build/package/morvane_*.deb

bench: deps
	@tools/install-deps.sh $(BENCH_PACKAGES)
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	./build/bench/bin/morvane_bench

fuzz: deps
	@tools/install-deps.sh $(FUZZ_PACKAGES)
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	./build/fuzz/bin/formula_fuzzer -max_total_time=$${FUZZ_SECONDS:-60} -max_len=256 -timeout=5

# The core cross-built for Windows with MinGW-w64: for 64 bits with its tests
# run under Wine, in a prefix of the build's own that wine-run prepares first;
# for 32 bits built, and MathFunc.dll's exports checked (its programs cannot
# run here). GMP and MPFR are built from Debian's sources once per machine
# (tools/mingw-deps.sh, into ~/.cache/morvane/mingw).
windows: deps
	@tools/install-deps.sh $(WINDOWS_PACKAGES)
	tools/mingw-deps.sh x86_64-w64-mingw32 i686-w64-mingw32
	cmake --preset mingw64
	cmake --build --preset mingw64 -j $(JOBS)
	build/mingw64/wine-run
	ctest --preset mingw64 -j $(JOBS)
	cmake --preset mingw32
	cmake --build --preset mingw32 -j $(JOBS)
	ctest --preset mingw32

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
