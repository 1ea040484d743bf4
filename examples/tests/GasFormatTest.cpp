// SPDX-License-Identifier: MIT
// The gas format assembled by two targets' GNU assemblers, avr-as and the
// host's, and made into bytes by their objcopy: both must be the bin file,
// for tables of every width, signed values sign-extended alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/Files.h"
#include "testsupport/Subprocess.h"

namespace examples {
namespace {

using testsupport::ProgramRun;
using testsupport::ReadFile;
using testsupport::RunProgram;
using testsupport::TempDir;

struct Shape {
  const char* name;
  const char* samples;
  const char* bits;
  bool is_signed;
  // Beyond the range at both ends, so that the extremes are among the values.
  const char* formula = "40000 * Sin(X) - 0.3";
};

ProgramRun MakeTable(const TempDir& dir, const Shape& shape, const char* format, const char* file,
                     const char* title) {
  std::vector<std::string> args = {
      MORVANE_TABLE, "--formula", shape.formula, "--title",     title,    "--format", format,
      "--output",    file,        "--samples",   shape.samples, "--bits", shape.bits};
  if (shape.is_signed) args.push_back("--signed");
  return RunProgram(args, dir.path());
}

// The assembled section's bytes, as objcopy writes them.
std::string Assembled(const TempDir& dir, const char* as, const char* objcopy) {
  const ProgramRun assemble = RunProgram({as, "-o", "table.o", "table.s"}, dir.path());
  EXPECT_EQ(assemble.exit_code, 0) << assemble.err;
  EXPECT_EQ(assemble.err, "");
  const ProgramRun copy =
      RunProgram({objcopy, "-O", "binary", "-j", ".text", "table.o", "table.out"}, dir.path());
  EXPECT_EQ(copy.exit_code, 0) << copy.err;
  return ReadFile(dir.path() / "table.out");
}

TEST(GasFormatTest, AssemblersMakeTheBinFile) {
  const Shape shapes[] = {
      {"three samples of one bit", "3", "1", false},
      {"three signed bytes of 4 bits", "3", "4", true},
      {"the window's table", "256", "8", false},
      {"12-bit signed words", "4096", "12", true},
      {"65536 words of 16 bits", "65536", "16", false},
      {"4-byte words of 17 bits", "300", "17", false, "140000 * Sin(X) + 65536"},
      {"24-bit signed words", "4096", "24", true, "9000000 * Sin(X) - 0.3"},
  };
  // A title that would end the comment early, or start a nested one.
  const char* title = "Sinus */ x /* \u00E4";
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    TempDir dir;
    ASSERT_EQ(MakeTable(dir, shape, "bin", "table.bin", title).exit_code, 0);
    ASSERT_EQ(MakeTable(dir, shape, "gas", "table.s", title).exit_code, 0);
    const std::string bin = ReadFile(dir.path() / "table.bin");
    EXPECT_TRUE(Assembled(dir, AVR_AS, AVR_OBJCOPY) == bin);
    EXPECT_TRUE(Assembled(dir, HOST_AS, HOST_OBJCOPY) == bin);
  }
}

}  // namespace
}  // namespace examples
