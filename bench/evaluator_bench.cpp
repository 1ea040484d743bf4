// Benchmarks of the formula evaluator.
#include <benchmark/benchmark.h>
