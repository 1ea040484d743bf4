// SPDX-License-Identifier: MIT
// The C header in the host's C and C++ compilers, where it is a plain array:
// it compiles without a warning, survives a second include, and holds the
// same bytes as the assembler file.
#include <gtest/gtest.h>

#include <sstream>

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

}  // namespace
}  // namespace examples
