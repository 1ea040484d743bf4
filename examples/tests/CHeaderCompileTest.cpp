// SPDX-License-Identifier: MIT
// The C header in the host's C and C++ compilers, where it is a plain array:
// it compiles without a warning, survives a second include, and holds the
// same bytes as the assembler file; an interpolating synthesizer's table and
// difference table compile together in one program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <utility>
#include <vector>

#include "Listing.h"
#include "TableSource.h"
#include "testsupport/Files.h"
#include "testsupport/Subprocess.h"

namespace examples {
namespace {

using testsupport::ProgramRun;
using testsupport::RunProgram;
using testsupport::TempDir;
using testsupport::WriteFile;

constexpr const char* kPrintTable =
    "#include <stdio.h>\n"
    "#include \"DDS-Tabelle.h\"\n"
    "#include \"DDS-Tabelle.h\"\n"
    "int main(void) {\n"
    "  for (int k = 0; k < 256; ++k) printf(\"%d\\n\", dds_tabelle[k]);\n"
    "  return 0;\n"
    "}\n";

Table ParseValues(const std::string& text) {
  std::istringstream in(text);
  Table values{};
  for (auto& value : values) {
    int number = -1;
    in >> number;
    value = static_cast<std::uint8_t>(number);
  }
  return values;
}

TEST(CHeaderCompileTest, HostCompilersReadTheSameTable) {
  struct Row {
    const char* name;
    const char* compiler;
    const char* source;
    const char* standard;
  };
  const Row rows[] = {
      {"C99", HOST_C_COMPILER, "print.c", "-std=c99"},
      {"C++17", HOST_CXX_COMPILER, "print.cpp", "-std=c++17"},
  };
  // A title that would break a careless comment: its end, a nested start, the
  // trigraph of a backslash, a byte that is not ASCII.
  const std::string title = "*/ Sägezahn /* ?\?/";
  TempDir dir;
  const Table expected = ReadAsmTable(WriteAsmTable(dir.path(), "128 + 127 * Sin (X)", title));
  WriteCTable(dir.path(), "128 + 127 * Sin (X)", title);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WriteFile(dir.path() / row.source, kPrintTable);
    const ProgramRun build = RunProgram({row.compiler, row.standard, "-Wall", "-Wextra",
                                         "-Wpedantic", "-Werror", "-o", "print", row.source},
                                        dir.path());
    ASSERT_EQ(build.exit_code, 0) << build.err;
    EXPECT_EQ(build.err, "");
    const ProgramRun run = RunProgram({(dir.path() / "print").string()}, dir.path());
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_EQ(Listing(ParseValues(run.out)), Listing(expected));
  }
}

#ifdef MORVANE_ANALYSIS
// Both headers of --interpolate in one program, each included twice: their
// arrays, guards and macros differ, and the program that reads both finds
// D[i] = T[i+1] - T[i] and D's width as the macro states it.
TEST(CHeaderCompileTest, TableAndDifferenceTableCompileTogether) {
  constexpr const char* kPrintBoth =
      "#include <stdio.h>\n"
      "#include \"sinus.h\"\n"
      "#include \"sinus-diff.h\"\n"
      "#include \"sinus.h\"\n"
      "#include \"sinus-diff.h\"\n"
      "int main(void) {\n"
      "  printf(\"%d %d %d\\n\", SINUS_SAMPLES, SINUS_DIFF_SAMPLES, SINUS_DIFF_BITS);\n"
      "  for (int k = 0; k < SINUS_SAMPLES; ++k) printf(\"%d %d\\n\", sinus[k], sinus_diff[k]);\n"
      "  return 0;\n"
      "}\n";
  TempDir dir;
  const ProgramRun tool =
      RunProgram({MORVANE_TABLE, "--formula", "32767 * Sin (X)", "--title", "Sinus", "--samples",
                  "64", "--bits", "16", "--signed", "--interpolate", "8", "--format", "c", "--name",
                  "sinus", "--output", "sinus.h"},
                 dir.path());
  ASSERT_EQ(tool.exit_code, 0) << tool.err;
  for (const auto& [compiler, source] :
       {std::pair{HOST_C_COMPILER, "both.c"}, std::pair{HOST_CXX_COMPILER, "both.cpp"}}) {
    SCOPED_TRACE(source);
    WriteFile(dir.path() / source, kPrintBoth);
    const ProgramRun build = RunProgram({compiler, "-Wall", "-Wextra", "-Wpedantic", "-Wconversion",
                                         "-Werror", "-o", "both", source},
                                        dir.path());
    ASSERT_EQ(build.exit_code, 0) << build.err;
    const ProgramRun run = RunProgram({(dir.path() / "both").string()}, dir.path());
    ASSERT_EQ(run.exit_code, 0);
    std::istringstream in(run.out);
    int samples = 0, difference_samples = 0, difference_bits = 0;
    in >> samples >> difference_samples >> difference_bits;
    ASSERT_EQ(samples, 64);
    EXPECT_EQ(difference_samples, 64);
    std::vector<long> table(64), differences(64);
    for (int k = 0; k < 64; ++k) in >> table[k] >> differences[k];
    long widest = 0;
    for (int k = 0; k < 64; ++k) {
      EXPECT_EQ(differences[k], table[(k + 1) % 64] - table[k]) << k;
      widest = std::max(widest, std::abs(differences[k]));
    }
    // The fewest bits of two's complement: the widest difference, 32767
    // sin(2 pi / 64) = 3212 or so, needs 13.
    EXPECT_LT(widest, 1L << (difference_bits - 1));
    EXPECT_GE(widest, 1L << (difference_bits - 2));
  }
}
#endif

}  // namespace
}  // namespace examples
