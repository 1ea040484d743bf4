# Two commands for a fresh Debian 12 machine: `make run` and `make test`.
PACKAGES       := cmake ninja-build g++ make qt6-base-dev libgtest-dev libgmock-dev fonts-dejavu-core fonts-dejavu-extra libmpfr-dev
BENCH_PACKAGES := libbenchmark-dev libmuparser-dev
FUZZ_PACKAGES  := clang-14 libclang-rt-14-dev
JOBS           ?= $(shell nproc)

.PHONY: run test asan bench fuzz deps format clean

deps:
	@tools/install-deps.sh $(PACKAGES)

run: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	./build/release/bin/morvane

test: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ctest --preset dev -j $(JOBS)

asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ctest --preset asan -j $(JOBS)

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

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
