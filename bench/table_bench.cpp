// SPDX-License-Identifier: MIT
// The largest table morvane-table writes, 65536 samples of 16 bits as asm
// (about 450 KB of text), through the one pipeline into a file put in place
// (without waiting for the disk, as the floor does not either), beside a
// floor that does the least such a table needs: muparser evaluating the
// same formula at the same 65536 points and one write of the same bytes;
// and, to tell the pipeline's share from the evaluator's, the same floor
// with our evaluator (linked in, many values a call) in muparser's place.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <muParser.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "formats/Formats.h"
#include "mathfunc/FormulaText.h"
#include "table/FileSystem.h"
#include "table/LinkedEvaluator.h"
#include "table/WriteTable.h"

namespace {

constexpr const char16_t* kFormula = u"32767 * Sin (X)";
constexpr formats::TableShape kShape{65536, 16, true};

using bench::ScratchDirectory;
using bench::WithoutSync;

void WriteLargeTable(const std::filesystem::path& file, table::FileSystem& files) {
  table::LinkedEvaluator evaluator;
  const std::unique_ptr<formats::TableFormat> format = formats::MakeAsmFormat();
  table::TableFileOutput output(file, files, table::kCommandLineBufferSize);
  table::WriteTable(evaluator, table::TextSource::Fixed(kFormula), table::TextSource::Fixed(u"t"),
                    kShape, *format, output);
}

void BM_Asm65536x16(benchmark::State& state) {
  const std::filesystem::path dir = ScratchDirectory();
  WithoutSync files;
  for (auto _ : state) WriteLargeTable(dir / "table.txt", files);
  state.SetLabel(std::to_string(std::filesystem::file_size(dir / "table.txt")) + " bytes");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Asm65536x16)->Unit(benchmark::kMillisecond);

// The text of the largest table, as the pipeline writes it.
std::string LargeTableText(const std::filesystem::path& dir) {
  WithoutSync files;
  WriteLargeTable(dir / "table.txt", files);
  std::string bytes(std::filesystem::file_size(dir / "table.txt"), '\0');
  const int fd = ::open((dir / "table.txt").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    bytes.clear();
  }
  ::close(fd);
  return bytes;
}

// One write of `bytes` into a new file that takes the place of the old one.
bool WriteOnce(const std::filesystem::path& dir, const std::string& bytes) {
  const std::filesystem::path scratch = dir / "floor.tmp";
  const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  const bool written =
      fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ::close(fd);
  return written && ::rename(scratch.c_str(), (dir / "floor.txt").c_str()) == 0;
}

constexpr double kStep = 2 * 3.14159265358979323846 / 65536;

void BM_Asm65536x16Floor(benchmark::State& state) {
  const std::filesystem::path dir = ScratchDirectory();
  const std::string bytes = LargeTableText(dir);
  double x = 0;
  mu::Parser parser;
  parser.DefineVar("x", &x);
  parser.SetExpr("32767 * sin(x)");
  for (auto _ : state) {
    double sum = 0;
    for (int k = 0; k < 65536; ++k) {
      x = k * kStep;
      sum += parser.Eval();
    }
    benchmark::DoNotOptimize(sum);
    if (bytes.empty() || !WriteOnce(dir, bytes)) state.SkipWithError("write failed");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Asm65536x16Floor)->Unit(benchmark::kMillisecond);

void BM_Asm65536x16OurEvaluatorFloor(benchmark::State& state) {
  const std::filesystem::path dir = ScratchDirectory();
  const std::string bytes = LargeTableText(dir);
  table::LinkedEvaluator evaluator;
  const mathfunc::FormulaText formula = mathfunc::MakeFormulaText("32767 * Sin (X)");
  evaluator.Definiere(formula.data());
  std::vector<double> xs(65536);
  for (std::size_t k = 0; k < xs.size(); ++k) xs[k] = static_cast<double>(k) * kStep;
  std::vector<long double> ys(xs.size());
  for (auto _ : state) {
    // In blocks of 256, as the pipeline asks for them.
    for (std::size_t first = 0; first < xs.size(); first += 256) {
      evaluator.F_von_X_Many(formula.data(), std::span(xs).subspan(first, 256),
                             std::span(ys).subspan(first, 256));
    }
    benchmark::DoNotOptimize(ys.data());
    if (bytes.empty() || !WriteOnce(dir, bytes)) state.SkipWithError("write failed");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Asm65536x16OurEvaluatorFloor)->Unit(benchmark::kMillisecond);

}  // namespace
