# SPDX-License-Identifier: MIT
# For a fresh Debian 12 machine: `make run`, `make test`, `make package`.
PACKAGES         := cmake ninja-build g++ make qt6-base-dev qt6-translations-l10n librsvg2-bin \
                    fonts-dejavu-core fonts-dejavu-extra libkissfft-dev libsndfile1-dev libmpfr-dev \
                    gettext libfmt-dev
FORMAT_PACKAGES  := clang-format
TEST_PACKAGES    := libgtest-dev libgmock-dev desktop-file-utils appstream man-db \
                    avra gcc-avr avr-libc libsimavr-dev iverilog ghdl srecord python3 \
                    locales $(FORMAT_PACKAGES)
PACKAGE_PACKAGES := dpkg-dev lintian
BENCH_PACKAGES   := libbenchmark-dev libmuparser-dev xvfb dbus-daemon
FUZZ_PACKAGES    := clang-14 libclang-rt-14-dev
WINDOWS_PACKAGES := mingw-w64 g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine wine64 googletest \
                    dpkg-dev m4 nsis
# What the Windows download's test under Wine drives and looks with.
WINDOWS_E2E_PACKAGES := xvfb xdotool xclip x11-xkb-utils imagemagick unzip
JOBS             ?= $(shell nproc)

.PHONY: run test asan test-deps package bench fuzz windows windows-libraries windows-package \
        windows-e2e ci-deps deps format format-check clean

deps:
	@tools/install-deps.sh $(PACKAGES)

run: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	./build/release/bin/morvane

# The suite in the preset of the goal's name: plain (dev) or under
# AddressSanitizer + UBSan (asan).
test: PRESET := dev
asan: PRESET := asan
test asan: test-deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)
	ctest --preset $(PRESET) -j $(JOBS)

# The tests' packages, and a locale with a decimal comma for the tests that
# show a formula's numbers keep their point under one.
test-deps: deps
	@tools/install-deps.sh --locale de_DE.UTF-8 $(TEST_PACKAGES)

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

# FUZZ_SECONDS (default 60) shared by the formula fuzzer and the command-line
# fuzzer, half each.
fuzz: deps
	@tools/install-deps.sh $(FUZZ_PACKAGES)
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	./build/fuzz/bin/formula_fuzzer -max_total_time=$$(( $${FUZZ_SECONDS:-60} / 2 )) -max_len=256 -timeout=5
	./build/fuzz/bin/command_line_fuzzer -max_total_time=$$(( $${FUZZ_SECONDS:-60} / 2 )) -max_len=2048 \
	    -timeout=5 -dict=cli/fuzz/options.dict

# The libraries of the Windows build: GMP, MPFR and fmt, and for 64 bits Qt,
# kissfft and libsndfile, built from Debian's sources once per machine
# (tools/mingw-deps.sh, into ~/.cache/morvane/mingw;
# packaging/windows/libraries.txt names them).
# Qt builds beside the others: their configure scripts, which keep one core
# busy, fill what Qt's build leaves idle, and none of them waits for Qt.
windows-libraries: deps
	@tools/install-deps.sh $(WINDOWS_PACKAGES)
	tools/mingw-deps.sh --sources
	tools/mingw-deps.sh --only qt6-base x86_64-w64-mingw32 & qt=$$!; \
	tools/mingw-deps.sh --without qt6-base x86_64-w64-mingw32 i686-w64-mingw32 || \
	    { wait $$qt; exit 1; }; \
	wait $$qt

# Cross-built for Windows with MinGW-w64: for 64 bits the whole program,
# window included, with its tests run under Wine, in a prefix of the build's
# own that wine-run prepares first; for 32 bits MathFunc.dll alone, its
# exports checked: nothing 32-bit runs here, so nothing else is built.
windows: windows-libraries
	cmake --preset mingw64
	cmake --build --preset mingw64 -j $(JOBS)
	build/mingw64/wine-run
	ctest --preset mingw64 -j $(JOBS)
	cmake --preset mingw32
	cmake --build --preset mingw32 -j $(JOBS) --target MathFunc
	ctest --preset mingw32

# The Windows download, Release: build/windows-package/morvane-VERSION-win64.zip
# and build/windows-package/Morvane-VERSION-Setup.exe (NSIS), packed by CPack.
windows-package: windows-libraries
	cmake --preset windows-package
	cmake --build --preset windows-package -j $(JOBS)
	rm -f build/windows-package/morvane-*-win64.zip build/windows-package/Morvane-*-Setup.exe
	cpack --preset windows-package

# The download tried under Wine as its user would, on a screen of its own,
# against the Linux programs of the dev build (packaging/windows/tests).
windows-e2e: windows-package test-deps
	@tools/install-deps.sh $(WINDOWS_E2E_PACKAGES)
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS) --target morvane morvane-table
	packaging/windows/tests/end-to-end.sh build/windows-package/Morvane-*-Setup.exe \
	    build/windows-package/morvane-*-win64.zip build/dev/bin/morvane build/dev/bin/morvane-table \
	    build/windows-package/end-to-end

# Every package that CI's stages need, and the source lists that
# tools/mingw-deps.sh reads, installed at once: the later stages then find
# nothing to install, so no apt run meets the Windows libraries' build that
# CI runs beside the Linux stages.
ci-deps: deps
	@tools/install-deps.sh --locale de_DE.UTF-8 $(TEST_PACKAGES) $(PACKAGE_PACKAGES) \
	    $(WINDOWS_PACKAGES) $(WINDOWS_E2E_PACKAGES) $(FUZZ_PACKAGES)
	tools/mingw-deps.sh --sources

format:
	@tools/install-deps.sh $(FORMAT_PACKAGES)
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# Fails on any file clang-format would change (CI runs it first).
format-check:
	@tools/install-deps.sh $(FORMAT_PACKAGES)
	clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
