// SPDX-License-Identifier: MIT
// The Xilinx and Intel memory files read back by readers written from their
// published layouts, not from the writers: every word at its address, in the
// memory's width, the title never taken for content.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "formats/Formats.h"
#include "table/TableWriter.h"
#include "testsupport/TableValues.h"

namespace formats {
namespace {

using testsupport::SamplesOf;
using testsupport::WalkValues;

// Checks the COE and MIF output by parsing it back with two small readers. For each shape,
// HeldTableText renders test values as a memory file, ReadCoe or ReadMif extracts the raw words,
// and ValuesOf turns those into signed or unsigned numbers to compare with the input. A reader
// reports a syntax fault through the error string of its result, so a test has to look at that
// before it trusts the words. The last test feeds both readers broken text, to show that they do
// reject it.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // A blank text has no character to keep, and substr would throw if it were given npos as its
  // start.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Upper(std::string text) {
  // std::toupper is undefined for negative values other than EOF, so a byte above 0x7F needs the
  // cast where char is signed.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A hex number with nothing else, or nothing.
std::optional<std::uint32_t> Hex(const std::string& text) {
  // Eight hex digits fill 32 bits exactly, so the accumulation below cannot overflow.
  if (text.empty() || text.size() > 8) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    // Shifts the digits so far up by one place and adds the next: "1F" gives 1, then 1 * 16 + 15 =
    // 31.
    value = value * 16 + static_cast<std::uint32_t>(std::stoi(std::string(1, c), nullptr, 16));
  }
  return value;
}

// The words as a memory of `bits` bits holds them, read back as the table's
// values: with the sign bit extended when the table is signed.
std::vector<std::int32_t> ValuesOf(const std::vector<std::uint32_t>& words, int bits,
                                   bool is_signed) {
  std::vector<std::int32_t> values;
  for (const std::uint32_t word : words) {
    std::int64_t value = word;
    // Undoes two's complement: with 12 bits, 0xFFF has its top bit set and becomes 4095 - 4096 =
    // -1, while 0x7FF stays 2047. The word must already fit in `bits` bits, which the COE test
    // asserts and ReadMif checks against WIDTH.
    if (is_signed && (word >> (bits - 1)) != 0) value -= std::int64_t{1} << bits;
    values.push_back(static_cast<std::int32_t>(value));
  }
  return values;
}

// UG896, "COE File Syntax": "keyword = value ;" statements, keywords in any
// case, any text after a ";" up to the end of its line a comment; the data
// keyword comes last, its values separated by commas or white space.
struct CoeFile {
  // Empty when the whole text was read; with an error set, words stays empty.
  std::string error;
  std::vector<std::uint32_t> words;
};

// Works in two passes: the first cuts the text into statements at each ";" and drops comments, the
// second interprets the statements in order.
CoeFile ReadCoe(const std::string& text) {
  std::vector<std::string> statements;
  std::string statement;
  bool in_comment = false;
  for (const char c : text) {
    if (in_comment) {
      // The newline that ends a comment is dropped with it; the next statement starts on the
      // following line.
      in_comment = c != '\n';
    } else if (c == ';') {
      statements.push_back(Trimmed(statement));
      statement.clear();
      in_comment = true;
    } else {
      statement += c;
    }
  }
  // A statement counts only once its ";" is seen, so a vector without the final ";" ends up here
  // instead of being accepted.
  if (!Trimmed(statement).empty()) return {"text after the last statement", {}};

  CoeFile file;
  std::optional<int> radix;
  bool vector_read = false;
  for (const std::string& each : statements) {
    if (each.empty()) continue;  // a line that is a comment only
    // Keeps the data statement last: even a second vector is refused.
    if (vector_read) return {"a statement after the data", {}};
    const auto equals = each.find('=');
    if (equals == std::string::npos) return {"no '=' in: " + each, {}};
    const std::string keyword = Upper(Trimmed(each.substr(0, equals)));
    const std::string value = Trimmed(each.substr(equals + 1));
    if (keyword == "MEMORY_INITIALIZATION_RADIX") {
      radix = std::stoi(value);
    } else if (keyword == "MEMORY_INITIALIZATION_VECTOR") {
      // An empty optional compares unequal to 16, so this catches a missing radix as well as a
      // different one.
      if (radix != 16) return {"data before radix 16", {}};
      std::string words = value;
      // With commas turned into spaces, the stream extraction below splits at either separator,
      // and a comma followed by a newline counts as one gap.
      for (char& c : words) {
        if (c == ',') c = ' ';
      }
      std::istringstream in(words);
      for (std::string word; in >> word;) {
        const auto number = Hex(word);
        if (!number) return {"not a hex word: " + word, {}};
        file.words.push_back(*number);
      }
      vector_read = true;
    } else {
      return {"unknown keyword: " + keyword, {}};
    }
  }
  if (!vector_read) return {"no memory_initialization_vector", {}};
  return file;
}

// Quartus Prime Help, "Memory Initialization File (.mif) Definition": comments
// from "--" to the end of the line and between two "%"; DEPTH, WIDTH and the
// radixes, then "address : data;" (one address and one or more words, or a
// range [first..last] and one word) between CONTENT BEGIN and END.
struct MifFile {
  // Empty on success; a failed read returns depth and width 0 and no words.
  std::string error;
  int depth = 0;
  int width = 0;
  std::vector<std::uint32_t> words;
};

// Has to run before the text is split at ";", because a comment may itself contain a semicolon.
std::string WithoutComments(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%') {
      i = text.find('%', i + 1);
      // Leaves a marker that is no valid statement, so ReadMif fails on it rather than silently
      // losing the rest of the file.
      if (i == std::string::npos) return plain + " %unclosed";
    } else if (text.compare(i, 2, "--") == 0) {
      i = text.find('\n', i);
      if (i == std::string::npos) break;
      // Puts back the newline that ended the comment, so that the words on either side of it do
      // not run together.
      plain += '\n';
    } else {
      plain += text[i];
    }
  }
  return plain;
}

// Goes through the pieces between semicolons in three states: header assignments, then content
// entries, then nothing but blank text after END. Words are stored by address, so the entries may
// come in any order.
MifFile ReadMif(const std::string& text) {
  MifFile file;
  std::istringstream statements(WithoutComments(text));
  std::string address_radix, data_radix;
  // Counts the writes to each address. The words alone could not show a gap, since an unset
  // address holds 0 just like a stored zero.
  std::vector<int> times_set;
  bool in_content = false, ended = false;
  for (std::string statement; std::getline(statements, statement, ';');) {
    statement = Trimmed(statement);
    if (ended) {
      if (!statement.empty()) return {"text after END", 0, 0, {}};
      continue;
    }
    if (!in_content) {
      // No ";" follows BEGIN, so this piece also holds the first entry, as in "CONTENT BEGIN\n0 :
      // 1".
      if (Upper(statement.substr(0, 7)) == "CONTENT") {
        std::istringstream rest(statement.substr(7));
        std::string begin;
        rest >> begin;
        if (Upper(begin) != "BEGIN") return {"CONTENT without BEGIN", 0, 0, {}};
        // Depth and width must be known by now: the depth sizes both vectors below, and the width
        // limits the words of the entries.
        if (address_radix != "HEX" || data_radix != "HEX" || file.depth <= 0 || file.width <= 0) {
          return {"header incomplete", 0, 0, {}};
        }
        file.words.assign(static_cast<std::size_t>(file.depth), 0);
        times_set.assign(static_cast<std::size_t>(file.depth), 0);
        in_content = true;
        // Takes all that remains after BEGIN, across line breaks, and lets it fall through to be
        // handled as an ordinary entry.
        std::getline(rest, statement, '\0');
        statement = Trimmed(statement);
        if (statement.empty()) continue;
      } else {
        const auto equals = statement.find('=');
        if (equals == std::string::npos) return {"no '=' in: " + statement, 0, 0, {}};
        const std::string keyword = Upper(Trimmed(statement.substr(0, equals)));
        const std::string value = Upper(Trimmed(statement.substr(equals + 1)));
        if (keyword == "DEPTH")
          file.depth = std::stoi(value);
        else if (keyword == "WIDTH")
          file.width = std::stoi(value);
        else if (keyword == "ADDRESS_RADIX")
          address_radix = value;
        else if (keyword == "DATA_RADIX")
          data_radix = value;
        else
          return {"unknown keyword: " + keyword, 0, 0, {}};
        continue;
      }
    }
    if (Upper(statement) == "END") {
      ended = true;
      continue;
    }
    const auto colon = statement.find(':');
    if (colon == std::string::npos) return {"no ':' in: " + statement, 0, 0, {}};
    const std::string where = Trimmed(statement.substr(0, colon));
    std::istringstream data(statement.substr(colon + 1));
    std::vector<std::uint32_t> words;
    for (std::string word; data >> word;) {
      const auto number = Hex(word);
      // Bits left after shifting out WIDTH of them mean the word is too wide: with WIDTH 4, "10"
      // is 16, and 16 >> 4 = 1.
      if (!number || *number >> file.width != 0) return {"not a word: " + word, 0, 0, {}};
      words.push_back(*number);
    }
    std::uint32_t first = 0, last = 0;
    if (!where.empty() && where.front() == '[') {
      const auto dots = where.find("..");
      const auto a = Hex(Trimmed(where.substr(1, dots - 1)));
      const auto b = Hex(Trimmed(where.substr(dots + 2, where.size() - dots - 3)));
      if (dots == std::string::npos || where.back() != ']' || !a || !b || words.size() != 1) {
        return {"bad range: " + where, 0, 0, {}};
      }
      first = *a;
      last = *b;
      // Repeats the single word over the range, so both forms share the store loop: "[0..1] : F"
      // becomes two words of 15.
      words.assign(last - first + 1, words.front());
    } else {
      const auto a = Hex(where);
      if (!a || words.empty()) return {"bad address: " + where, 0, 0, {}};
      first = *a;
      // Several words fill consecutive addresses: "0 : 1 2" covers 0 to 1.
      last = first + static_cast<std::uint32_t>(words.size()) - 1;
    }
    // Must come before the loop, which indexes both vectors without a check of its own.
    if (last >= static_cast<std::uint32_t>(file.depth)) return {"beyond DEPTH: " + where, 0, 0, {}};
    for (std::uint32_t address = first; address <= last; ++address) {
      file.words[address] = words[address - first];
      ++times_set[address];
    }
  }
  if (!ended) return {"no END", 0, 0, {}};
  // Each address has to be set exactly once; 0 means a gap, 2 or more a duplicate.
  for (std::size_t address = 0; address < times_set.size(); ++address) {
    if (times_set[address] != 1) {
      return {"address " + std::to_string(address) + " set " + std::to_string(times_set[address]) +
                  " times",
              0,
              0,
              {}};
    }
  }
  return file;
}

struct ShapeRow {
  const char* name;
  TableShape shape;
};

// Sample count, bits and signedness. The rows include a width of one bit, widths that are no whole
// number of hex digits (5, 17) and sample counts that are no power of two (3, 17, 100).
const ShapeRow kShapes[] = {
    {"2 x 1 bit signed", {2, 1, true}},      {"3 x 4 bits", {3, 4, false}},
    {"16 x 8 bits signed", {16, 8, true}},   {"17 x 12 bits", {17, 12, false}},
    {"100 x 5 bits signed", {100, 5, true}}, {"4096 x 12 bits signed", {4096, 12, true}},
    {"65536 x 16 bits", {65536, 16, false}}, {"65536 x 16 bits signed", {65536, 16, true}},
    {"300 x 17 bits", {300, 17, false}},     {"1000 x 20 bits signed", {1000, 20, true}},
    {"65536 x 24 bits", {65536, 24, false}}, {"65536 x 24 bits signed", {65536, 24, true}},
};

// Everything that could end the comment or pass for content if it did.
const std::u16string kTitle = u"; -- % Sägezahn %\nEND; memory_initialization_vector=1;";

TEST(FpgaMemoryFilesTest, CoeHoldsEveryValue) {
  for (const ShapeRow& row : kShapes) {
    SCOPED_TRACE(row.name);
    const std::vector<std::int32_t> values = WalkValues(row.shape);
    const CoeFile file =
        ReadCoe(table::HeldTableText(*MakeCoeFormat(), kTitle, row.shape, SamplesOf(values)));
    ASSERT_EQ(file.error, "");
    // The COE statements read here carry no width, so excess bits have to be caught here, before
    // ValuesOf relies on their absence.
    for (const std::uint32_t word : file.words) ASSERT_EQ(word >> row.shape.bits, 0u) << word;
    EXPECT_EQ(ValuesOf(file.words, row.shape.bits, row.shape.is_signed), values);
  }
}

TEST(FpgaMemoryFilesTest, MifHoldsEveryValue) {
  for (const ShapeRow& row : kShapes) {
    SCOPED_TRACE(row.name);
    const std::vector<std::int32_t> values = WalkValues(row.shape);
    const MifFile file =
        ReadMif(table::HeldTableText(*MakeMifFormat(), kTitle, row.shape, SamplesOf(values)));
    ASSERT_EQ(file.error, "");
    // DEPTH and WIDTH come from the file's own header. Comparing the width also ties ReadMif's
    // range check to the shape's real width.
    EXPECT_EQ(file.depth, static_cast<int>(row.shape.samples));
    EXPECT_EQ(file.width, row.shape.bits);
    EXPECT_EQ(ValuesOf(file.words, row.shape.bits, row.shape.is_signed), values);
  }
}

// The readers themselves: each finds the faults it is there to find.
TEST(FpgaMemoryFilesTest, ReadersRejectBrokenFiles) {
  // Valid data, but no radix statement ahead of it.
  EXPECT_NE(ReadCoe("memory_initialization_vector=1,2;\n").error, "");
  EXPECT_NE(ReadCoe("memory_initialization_radix=16;\nmemory_initialization_vector=1,G;\n").error,
            "");
  // The closing ";" is missing, so the vector never becomes a statement.
  EXPECT_NE(ReadCoe("memory_initialization_radix=16;\nmemory_initialization_vector=1,\n2\n").error,
            "");
  // The accepted case mixes upper and lower case keywords, spaces, commas, a line break within the
  // data and comments after a ";".
  EXPECT_EQ(ReadCoe("; c\nMEMORY_INITIALIZATION_RADIX = 16 ; c\n"
                    "memory_initialization_vector = 1 2,\n3 ; c\n")
                .words,
            (std::vector<std::uint32_t>{1, 2, 3}));
  // Two words of 4 bits, so valid content must set addresses 0 and 1 with values up to F.
  const std::string head = "DEPTH = 2;\nWIDTH = 4;\nADDRESS_RADIX = HEX;\nDATA_RADIX = HEX;\n";
  EXPECT_NE(ReadMif(head + "CONTENT BEGIN\n0 : 1;\nEND;\n").error, "");  // 1 unset
  EXPECT_NE(ReadMif(head + "CONTENT BEGIN\n0 : 1;\n0 : 1;\n1 : 1;\nEND;\n").error, "");
  EXPECT_NE(ReadMif(head + "CONTENT BEGIN\n0 : 1;\n1 : 10;\nEND;\n").error, "");  // 5 bits
  EXPECT_NE(ReadMif(head + "CONTENT BEGIN\n0 : 1 2;\n").error, "");               // no END
  EXPECT_NE(ReadMif("% unclosed\n" + head + "CONTENT BEGIN\n0 : 1 2;\nEND;\n").error, "");
  // Both comment styles, one of them between CONTENT and BEGIN, and a range that sets the whole
  // memory.
  EXPECT_EQ(ReadMif(head + "% c %\nCONTENT -- c\nBEGIN\n[0..1] : F; -- c\nEND;\n").words,
            (std::vector<std::uint32_t>{15, 15}));
}

}  // namespace
}  // namespace formats
