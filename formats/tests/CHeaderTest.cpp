// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "formats/Formats.h"
#include "table/TableWriter.h"
#include "testsupport/TableValues.h"

namespace formats {
namespace {

using Table = std::array<std::uint8_t, 256>;

// The header of 256 unsigned 8-bit values.
std::string CHeaderText(std::u16string_view title, std::string_view name, const Table& table) {
  return table::HeldTableText(*MakeCFormat(std::string(name)), title, TableShape{},
                              testsupport::SamplesOf(table));
}

Table Ascending() {
  Table table{};
  for (int k = 0; k < 256; ++k) table[k] = static_cast<std::uint8_t>(k);
  return table;
}

std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

TEST(CHeaderTest, WholeHeader) {
  const std::string expected =
      "/* Sinustabelle */\n"
      "#ifndef MORVANE_DDS_TABELLE_H\n"
      "#define MORVANE_DDS_TABELLE_H\n"
      "\n"
      "#include <stdint.h>\n"
      "\n"
      "#define DDS_TABELLE_SAMPLES 256\n"
      "#define DDS_TABELLE_BITS 8\n"
      "\n"
      "#ifdef __AVR__\n"
      "#include <avr/pgmspace.h>\n"
      "/* In flash at a 256-byte boundary: the low byte of an entry's address is its number. */\n"
      "const uint8_t dds_tabelle[256] PROGMEM __attribute__((aligned(256))) = {\n"
      "#else\n"
      "const uint8_t dds_tabelle[256] = {\n"
      "#endif\n"
      "    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, "
      "0x0E, 0x0F,\n"
      "    0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, "
      "0x1E, 0x1F,\n"
      "    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, "
      "0x2E, 0x2F,\n"
      "    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, "
      "0x3E, 0x3F,\n"
      "    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, "
      "0x4E, 0x4F,\n"
      "    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, "
      "0x5E, 0x5F,\n"
      "    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, "
      "0x6E, 0x6F,\n"
      "    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, "
      "0x7E, 0x7F,\n"
      "    0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, "
      "0x8E, 0x8F,\n"
      "    0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, "
      "0x9E, 0x9F,\n"
      "    0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, "
      "0xAE, 0xAF,\n"
      "    0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, "
      "0xBE, 0xBF,\n"
      "    0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, "
      "0xCE, 0xCF,\n"
      "    0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, "
      "0xDE, 0xDF,\n"
      "    0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, "
      "0xEE, 0xEF,\n"
      "    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, "
      "0xFE, 0xFF,\n"
      "};\n"
      "\n"
      "#endif\n";
  EXPECT_EQ(CHeaderText(u"Sinustabelle", kDefaultArrayName, Ascending()), expected);
}

TEST(CHeaderTest, GuardFollowsTheName) {
  const std::string text = CHeaderText(u"", "Sinus_2b", Table{});
  EXPECT_NE(text.find("\n#ifndef MORVANE_SINUS_2B_H\n#define MORVANE_SINUS_2B_H\n"),
            std::string::npos);
  EXPECT_NE(text.find("\nconst uint8_t Sinus_2b[256] = {\n"), std::string::npos);
}

TEST(CHeaderTest, TitleStaysInsideItsComment) {
  struct Row {
    const char* name;
    std::u16string title;
    std::string first_line;
  };
  const Row rows[] = {
      {"plain", u"Sinustabelle", "/* Sinustabelle */"},
      {"empty", u"", "/*  */"},
      {"UTF-8", u"S\u00E4gezahn \u20AC \u03C0 \U0001F3B5",
       "/* S\u00E4gezahn \u20AC \u03C0 \U0001F3B5 */"},
      {"lone surrogate", std::u16string{u'a', char16_t{0xD800}, u'b'}, "/* a\uFFFDb */"},
      {"C1 control and line separators", u"a\u0085b\u2028c\u2029d", "/* a?b?c?d */"},
      {"comment end split", u"a*/b", "/* a* /b */"},
      {"comment start split", u"/*x", "/* / *x */"},
      {"both overlapping", u"/*/", "/* / * / */"},
      {"star and slash at the ends", u"*a/", "/* *a/ */"},
      {"control characters", std::u16string(u"a\tb\r\nc\x7f") + u'\0' + u"d", "/* a?b??c??d */"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string text = CHeaderText(row.title, "t", Table{});
    EXPECT_EQ(FirstLine(text), row.first_line);
    EXPECT_EQ(text.substr(row.first_line.size() + 1, 11), "#ifndef MOR");
  }
}

TEST(CHeaderTest, ArrayNames) {
  struct Row {
    const char* name;
    bool valid;
  };
  const Row rows[] = {
      {"dds_tabelle", true}, {"x", true},       {"_", true},        {"_x", true},
      {"Sinus2", true},      {"integer", true}, {"classy", true},   {"eq", true},
      {"", false},           {"2x", false},     {"a-b", false},     {"a b", false},
      {"S\xE4ge", false},    {"int", false},    {"alignas", false}, {"xor_eq", false},
      {"asm", false},        {"typeof", false}, {"class", false},   {"and", false},
      {"_X", false},         {"__x", false},    {"a__b", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(IsArrayName(row.name), row.valid) << '"' << row.name << '"';
  }
}

TEST(CHeaderTest, RefusesAnInvalidName) {
  EXPECT_THROW(CHeaderText(u"t", "int", Table{}), std::invalid_argument);
}

}  // namespace
}  // namespace formats
