// SPDX-License-Identifier: MIT
// One whole table request without the boxes (formula check, 256 samples, the
// file put in place and forced to the disk, the plot blanked and drawn), the
// same without forcing anything to the disk, and a floor that does the least
// any request has to: 256 sines as exact as the evaluator's (binary128) and
// the same 1360 bytes written with one write and one rename.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <quadmath.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>

#include "BenchFiles.h"
#include "plot/Canvas.h"
#include "plot/TablePlot.h"
#include "table/FileSystem.h"
#include "table/MathFuncEvaluator.h"
#include "table/TableRequest.h"

namespace {

class BenchView : public table::RequestView {
 public:
  BenchView(plot::Canvas& canvas, const table::Table& entries)
      : canvas_(canvas), entries_(entries) {}
  void BlankField() override { plot::BlankField(canvas_); }
  std::u16string FormelText() const override { return u"128 + 127 * Sin (X)"; }
  std::u16string TitelText() const override { return u"Sinustabelle"; }
  void ShowMessage(const std::string&) override {}
  void RedrawTable() override { plot::ZeichneTabelle(canvas_, entries_); }

 private:
  plot::Canvas& canvas_;
  const table::Table& entries_;
};

using bench::ScratchDirectory;
using bench::WithoutSync;

void RunRequests(benchmark::State& state, table::FileSystem& files) {
  const std::filesystem::path dir = ScratchDirectory();
  plot::Canvas canvas(256, 256, 0xF0F0F0);
  table::Table entries{};
  BenchView view(canvas, entries);
  table::MathFuncEvaluator evaluator;
  for (auto _ : state) {
    table::RunTableRequest(view, entries, dir / table::kTableFileName, evaluator, files);
    benchmark::DoNotOptimize(canvas.Pixels().data());
  }
  std::filesystem::remove_all(dir);
}

void BM_WholeRequest(benchmark::State& state) {
  RunRequests(state, table::DefaultFileSystem());
}
BENCHMARK(BM_WholeRequest);

void BM_WholeRequestWithoutSync(benchmark::State& state) {
  WithoutSync files;
  RunRequests(state, files);
}
BENCHMARK(BM_WholeRequestWithoutSync);

void BM_RequestFloor(benchmark::State& state) {
  const std::filesystem::path dir = ScratchDirectory();
  const std::filesystem::path target = dir / table::kTableFileName;
  const std::filesystem::path scratch = dir / "floor.tmp";
  const std::string bytes(1360, 'x');
  volatile long double x0 = 0;  // keeps the sines from being folded at compile time
  for (auto _ : state) {
    long double sum = 0;
    for (int k = 0; k < 256; ++k) {
      const long double x = x0 + k * (std::numbers::pi_v<long double> / 128);
      sum += static_cast<long double>(sinq(x));
    }
    benchmark::DoNotOptimize(sum);
    const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      state.SkipWithError("write failed");
    }
    ::close(fd);
    ::rename(scratch.c_str(), target.c_str());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RequestFloor);

}  // namespace
