// Benchmark of one whole table request.
#include <benchmark/benchmark.h>
