// SPDX-License-Identifier: MIT
// Every byte-writing format of morvane-table read back by the tools its
// users feed it to, for tables of every size and width: the raw values (bin)
// are the reference, and each other format must hold exactly them: avra's
// flash image of the asm file, the values a compiled C program prints,
// srec_cat's image of the Intel HEX file, and the CSV read by Python's csv
// module, which also checks each row against the sampling rule in exact
// rational arithmetic.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iomanip>
#include <sstream>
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
using testsupport::WriteFile;

struct Shape {
  const char* name;
  int samples;
  int bits;
  bool is_signed;
};

// A sine 10% larger than the range, so that both ends are clamped.
std::string Formula(const Shape& shape) {
  const double half = shape.bits == 1 ? 0.5 : static_cast<double>(1 << (shape.bits - 1));
  std::ostringstream text;
  text << std::fixed << std::setprecision(2) << (shape.is_signed ? 0.0 : half) << " + "
       << half * 1.1 << " * Sin(X)";
  return text.str();
}

std::vector<std::string> ShapeArgs(const Shape& shape) {
  std::vector<std::string> args = {"--samples", std::to_string(shape.samples), "--bits",
                                   std::to_string(shape.bits)};
  if (shape.is_signed) args.push_back("--signed");
  return args;
}

ProgramRun MakeTable(const std::filesystem::path& dir, const Shape& shape, const char* format,
                     const std::string& file, const std::string& title = "t") {
  std::vector<std::string> args = {MORVANE_TABLE, "--formula", Formula(shape), "--title", title,
                                   "--format",    format,      "--output",     file};
  const std::vector<std::string> shape_args = ShapeArgs(shape);
  args.insert(args.end(), shape_args.begin(), shape_args.end());
  return RunProgram(args, dir);
}

std::string Image(const std::filesystem::path& dir, const std::string& hex_file) {
  const ProgramRun run =
      RunProgram({SREC_CAT, hex_file, "-intel", "-o", hex_file + ".bin", "-binary"}, dir);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  return ReadFile(dir / (hex_file + ".bin"));
}

// The bytes that hold a value of `bits` bits: 1, 2 or 4.
int BytesPerValue(int bits) {
  return bits > 16 ? 4 : bits > 8 ? 2 : 1;
}

// The values as the C program prints them, as bytes in the bin format's
// order: a signed value sign-extended to its byte or word, little-endian.
std::string BytesOfPrinted(const std::string& printed, int bits) {
  std::istringstream in(printed);
  std::string bytes;
  long long value = 0;
  while (in >> value) {
    for (int i = 0; i < BytesPerValue(bits); ++i)
      bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  }
  return bytes;
}

constexpr const char* kPrintTable =
    "#include <stdio.h>\n"
    "#include \"table.h\"\n"
    "int main(void) {\n"
    "  for (int k = 0; k < DDS_TABELLE_SAMPLES; ++k) printf(\"%ld\\n\", (long)dds_tabelle[k]);\n"
    "  return DDS_TABELLE_BITS > 24;\n"
    "}\n";

constexpr Shape kShapes[] = {
    {"two samples of one bit", 2, 1, false},
    {"two samples of one bit, signed", 2, 1, true},
    {"three bytes: odd, padded", 3, 8, false},
    {"three signed bytes", 3, 8, true},
    {"the window's table", 256, 8, false},
    {"256 signed bytes", 256, 8, true},
    {"nine bits", 256, 9, false},
    {"4096 of 12 bits", 4096, 12, false},
    {"4096 of 12 bits, signed", 4096, 12, true},
    {"65536 bytes", 65536, 8, false},
    {"65536 of 16 bits", 65536, 16, false},
    {"65536 of 16 bits, signed", 65536, 16, true},
    {"three of 17 bits: the smallest 4-byte words", 3, 17, false},
    {"1000 of 20 bits, signed", 1000, 20, true},
    {"4096 of 24 bits", 4096, 24, false},
    // 256 KiB: an ATmega2560's whole flash, four 64 KiB segments of Intel HEX.
    {"65536 of 24 bits, signed", 65536, 24, true},
};

TEST(TableFormatsTest, ToolsReadTheSameValues) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    TempDir dir;
    const ProgramRun bin = MakeTable(dir.path(), shape, "bin", "table.bin");
    ASSERT_EQ(bin.exit_code, 0) << bin.err;
    const std::string values = ReadFile(dir.path() / "table.bin");
    ASSERT_EQ(values.size(), static_cast<std::size_t>(shape.samples * BytesPerValue(shape.bits)));

    {
      SCOPED_TRACE("asm through avra");
      ASSERT_EQ(MakeTable(dir.path(), shape, "asm", "table.txt").exit_code, 0);
      WriteFile(dir.path() / "flash.asm",
                ".device ATmega2560\n.cseg\n.org 0\n.include \"table.txt\"\n");
      // avra has no -Werror: anything on standard error, a warning too, fails.
      const ProgramRun build = RunProgram({AVRA, "flash.asm"}, dir.path());
      ASSERT_EQ(build.exit_code, 0) << build.out;
      EXPECT_EQ(build.err, "");
      std::string flash = Image(dir.path(), "flash.hex");
      // An odd count of bytes has its pad byte, which the table does not own.
      if (values.size() % 2 != 0) {
        EXPECT_EQ(flash.back(), '\0');
        flash.pop_back();
      }
      EXPECT_TRUE(flash == values);
    }
    {
      SCOPED_TRACE("c through the host compiler");
      ASSERT_EQ(MakeTable(dir.path(), shape, "c", "table.h").exit_code, 0);
      WriteFile(dir.path() / "print.c", kPrintTable);
      const ProgramRun build =
          RunProgram({HOST_C_COMPILER, "-std=c99", "-Wall", "-Wextra", "-Wpedantic", "-Wconversion",
                      "-Werror", "-o", "print", "print.c"},
                     dir.path());
      ASSERT_EQ(build.exit_code, 0) << build.err;
      const ProgramRun run = RunProgram({(dir.path() / "print").string()}, dir.path());
      ASSERT_EQ(run.exit_code, 0);
      EXPECT_TRUE(BytesOfPrinted(run.out, shape.bits) == values);
#ifdef AVR_GCC
      // avr-gcc's objects end at 32767 bytes (its ptrdiff_t).
      if (values.size() < 32768) {
        const ProgramRun avr = RunProgram(
            {AVR_GCC, "-mmcu=atmega2560", "-Os", "-std=c11", "-Wall", "-Wextra", "-Wpedantic",
             "-Wconversion", "-Werror", "-c", "-x", "c", "table.h", "-o", "table.o"},
            dir.path());
        EXPECT_EQ(avr.exit_code, 0) << avr.err;
      }
#endif
    }
    {
      SCOPED_TRACE("ihex through srec_cat");
      ASSERT_EQ(MakeTable(dir.path(), shape, "ihex", "table.hex").exit_code, 0);
      EXPECT_TRUE(Image(dir.path(), "table.hex") == values);
    }
    {
      SCOPED_TRACE("csv through Python's csv module");
      const std::string title = "Welle \"A\", \u00E4";
      ASSERT_EQ(MakeTable(dir.path(), shape, "csv", "table.csv", title).exit_code, 0);
      const ProgramRun check =
          RunProgram({PYTHON3, CHECK_CSV, "table.csv", "table.bin", std::to_string(shape.samples),
                      std::to_string(shape.bits), shape.is_signed ? "signed" : "unsigned", title},
                     dir.path());
      EXPECT_EQ(check.exit_code, 0) << check.out << check.err;
    }
  }
}

// avra reads an odd number of "\" at the end of a line as a continuation,
// in a comment too: a title ending so used to take the first data line, 16
// bytes of the table, into the comment without a word.
TEST(TableFormatsTest, AvraKeepsEveryValueAfterATitleEndingInBackslashes) {
  const Shape shape{"the window's table", 256, 8, false};
  for (const char* title : {"C:\\", "C:\\\\", "C:\\\\\\", "C:\\\\\\\\", "a\\b"}) {
    SCOPED_TRACE(title);
    TempDir dir;
    ASSERT_EQ(MakeTable(dir.path(), shape, "bin", "table.bin").exit_code, 0);
    ASSERT_EQ(MakeTable(dir.path(), shape, "asm", "table.txt", title).exit_code, 0);
    WriteFile(dir.path() / "flash.asm",
              ".device ATmega2560\n.cseg\n.org 0\n.include \"table.txt\"\n");
    const ProgramRun build = RunProgram({AVRA, "flash.asm"}, dir.path());
    ASSERT_EQ(build.exit_code, 0) << build.out;
    EXPECT_EQ(build.err, "");
    EXPECT_TRUE(Image(dir.path(), "flash.hex") == ReadFile(dir.path() / "table.bin"));
  }
}

// The 16-bit DAC example of docs/targets.md: avra takes it with its table
// without a word, and the flash holds the table where the program reads it.
TEST(TableFormatsTest, TwoPortDacExampleAssembles) {
  const Shape shape{"256 of 16 bits", 256, 16, false};
  TempDir dir;
  ASSERT_EQ(MakeTable(dir.path(), shape, "bin", "table.bin").exit_code, 0);
  ASSERT_EQ(MakeTable(dir.path(), shape, "asm", "DDS-Tabelle.txt").exit_code, 0);
  std::filesystem::copy_file(
      std::filesystem::path(MORVANE_SOURCE_DIR) / "examples" / "avr-asm" / "dds16.asm",
      dir.path() / "dds16.asm");
  const ProgramRun build = RunProgram({AVRA, "dds16.asm"}, dir.path());
  ASSERT_EQ(build.exit_code, 0) << build.out;
  EXPECT_EQ(build.err, "");
  // The program's own comment puts the table at byte address $0100.
  EXPECT_TRUE(Image(dir.path(), "dds16.hex").substr(0x100) == ReadFile(dir.path() / "table.bin"));
}

}  // namespace
}  // namespace examples
