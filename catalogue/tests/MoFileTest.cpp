// SPDX-License-Identifier: MIT
// The .mo files that the catalogue reads: in either byte order, and damaged
// ones refused as a whole. The files are made here, word by word, as the
// gettext manual lays them out ("The Format of GNU MO Files").
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/Catalogue.h"
#include "testsupport/Files.h"

namespace catalogue {
namespace {

enum class ByteOrder { kLittle, kBig };

// A catalogue as msgfmt writes one without a hash table: seven words of
// header, the table of the originals' (length, offset), that of the
// translations', then the strings, each followed by a NUL.
class MoImage {
 public:
  static constexpr std::size_t kCount = 8, kOriginals = 12, kTranslations = 16;

  MoImage(const std::vector<std::pair<std::string, std::string>>& messages, ByteOrder order)
      : order_(order), messages_(messages.size()) {
    bytes.resize(Strings());
    // Magic number, revision, count, the two tables, the hash table's size
    // and offset.
    const std::uint32_t header[] = {0x950412DE,
                                    0,
                                    std::uint32_t(messages_),
                                    std::uint32_t(Original(0)),
                                    std::uint32_t(Translation(0)),
                                    0,
                                    std::uint32_t(Strings())};
    for (std::size_t i = 0; i < 7; ++i) Put(4 * i, header[i]);
    for (std::size_t i = 0; i < messages_; ++i) PutString(Original(i), messages[i].first);
    for (std::size_t i = 0; i < messages_; ++i) PutString(Translation(i), messages[i].second);
  }

  // Where the (length, offset) of the i-th original or translation lies.
  std::size_t Original(std::size_t i) const { return 28 + 8 * i; }
  std::size_t Translation(std::size_t i) const { return 28 + 8 * (messages_ + i); }
  // Where the strings begin, after both tables.
  std::size_t Strings() const { return Translation(messages_); }

  // `value` as a word of the image's byte order at `at`.
  void Put(std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
      const std::size_t shift = 8 * (order_ == ByteOrder::kLittle ? i : 3 - i);
      bytes[at + i] = static_cast<char>((value >> shift) & 0xFF);
    }
  }

  std::string bytes;

 private:
  void PutString(std::size_t entry, const std::string& text) {
    Put(entry, static_cast<std::uint32_t>(text.size()));
    Put(entry + 4, static_cast<std::uint32_t>(bytes.size()));
    bytes += text;
    bytes += '\0';
  }

  ByteOrder order_;
  std::size_t messages_;
};

// The header, as msgfmt puts it first, and two texts.
MoImage GermanImage(ByteOrder order) {
  return MoImage({{"", "Content-Type: text/plain; charset=UTF-8\n"},
                  {"Table", "Tabelle"},
                  {"{0} needs a value", "{0} braucht einen Wert"}},
                 order);
}

// Each test loads its catalogues from a folder of its own, and leaves the
// code's own texts behind.
class MoFileTest : public ::testing::Test {
 protected:
  void TearDown() override { LoadCatalogue(dir_.path() / "none", {}); }

  // The language loaded from `bytes` as the catalogue of "xx": "xx" when
  // they are read, "" when not.
  std::string Load(const std::string& bytes) {
    std::filesystem::create_directories(dir_.path() / "xx/LC_MESSAGES");
    testsupport::WriteFile(dir_.path() / "xx/LC_MESSAGES/morvane-table.mo", bytes);
    return LoadCatalogue(dir_.path(), {"xx"});
  }

 private:
  testsupport::TempDir dir_;
};

TEST_F(MoFileTest, ReadsEitherByteOrder) {
  // The magic number as the gettext manual gives it, in each order.
  const MoImage little = GermanImage(ByteOrder::kLittle), big = GermanImage(ByteOrder::kBig);
  EXPECT_EQ(little.bytes.substr(0, 4), "\xDE\x12\x04\x95");
  EXPECT_EQ(big.bytes.substr(0, 4), "\x95\x04\x12\xDE");
  for (const MoImage* image : {&little, &big}) {
    SCOPED_TRACE(image == &little ? "little-endian" : "big-endian");
    EXPECT_EQ(Load(image->bytes), "xx");
    EXPECT_EQ(_("{0} needs a value"), "{0} braucht einen Wert");
    EXPECT_EQ(_("Table"), "Tabelle");
    EXPECT_EQ(_(""), "");  // the header is no text
    EXPECT_EQ(_("Tabl"), "Tabl");
  }
}

// msgfmt's own catalogue, its hash table and plural forms included, with
// every word of it in the other byte order: each text as in the file itself.
TEST_F(MoFileTest, CatalogueOfMsgfmtReadsTheSameInTheOtherByteOrder) {
  const std::string native = testsupport::ReadFile(std::filesystem::path(MORVANE_BUILD_CATALOGUES) /
                                                   "de/LC_MESSAGES/morvane-table.mo");
  ASSERT_EQ(native.substr(0, 4), "\xDE\x12\x04\x95") << "msgfmt writes the build host's order";
  const auto word = [&native](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      value |= std::uint32_t{static_cast<unsigned char>(native.at(at + i))} << (8 * i);
    }
    return value;
  };
  const std::uint32_t count = word(8), originals = word(12), translations = word(16),
                      hash_size = word(20), hash = word(24);
  std::string swapped = native;
  const auto swap_words = [&swapped](std::size_t at, std::size_t words) {
    for (std::size_t i = 0; i < words; ++i) {
      std::reverse(swapped.begin() + static_cast<std::ptrdiff_t>(at + 4 * i),
                   swapped.begin() + static_cast<std::ptrdiff_t>(at + 4 * i + 4));
    }
  };
  swap_words(0, 7);
  swap_words(originals, 2 * std::size_t{count});
  swap_words(translations, 2 * std::size_t{count});
  swap_words(hash, hash_size);
  ASSERT_NE(swapped, native);

  std::vector<std::string> msgids;
  for (std::uint32_t i = 1; i < count; ++i) {
    msgids.push_back(native.substr(word(originals + 8 * i + 4), word(originals + 8 * i)));
  }
  ASSERT_GT(msgids.size(), 100u);
  ASSERT_EQ(Load(native), "xx");
  std::vector<std::string> read;
  for (const std::string& msgid : msgids) read.push_back(_(msgid));
  ASSERT_EQ(Load(swapped), "xx");
  for (std::size_t i = 0; i < msgids.size(); ++i) {
    EXPECT_EQ(_(msgids[i]), read[i]) << msgids[i];
  }
  EXPECT_EQ(_("{0} needs a value"), "{0} braucht einen Wert");
}

// A damaged catalogue is refused as a whole, in either byte order, so that
// the texts stay as the code writes them rather than half translated or
// garbled; a string that ends just at the end of the file is no damage.
TEST_F(MoFileTest, DamagedFileIsRefusedWhole) {
  constexpr std::uint32_t kTop = 0xFFFFFFFF;
  constexpr const char* kGerman = "{0} braucht einen Wert";
  constexpr const char* kEnglish = "{0} needs a value";
  struct Row {
    const char* name;
    std::function<void(MoImage&)> damage;
    const char* loaded;  // "xx" read, "" refused
    const char* said;    // what "{0} needs a value" then becomes
  };
  // The entries: 0 the header, 1 "Table", 2 "{0} needs a value" (the last
  // string of the file).
  const auto size = [](const MoImage& image) { return std::uint32_t(image.bytes.size()); };
  const Row rows[] = {
      {"undamaged", [](MoImage&) {}, "xx", kGerman},
      {"empty", [](MoImage& m) { m.bytes.clear(); }, "", kEnglish},
      {"cut in the header", [](MoImage& m) { m.bytes.resize(19); }, "", kEnglish},
      {"the header alone", [](MoImage& m) { m.bytes.resize(28); }, "", kEnglish},
      {"cut in the translations' table", [](MoImage& m) { m.bytes.resize(m.Strings() - 1); }, "",
       kEnglish},
      {"cut in the last translation", [](MoImage& m) { m.bytes.resize(m.bytes.size() - 2); }, "",
       kEnglish},
      {"last NUL cut: the string ends the file",
       [](MoImage& m) { m.bytes.resize(m.bytes.size() - 1); }, "xx", kGerman},
      {"another magic number", [](MoImage& m) { m.Put(0, 0x950412DF); }, "", kEnglish},
      {"magic number in the other order",
       [](MoImage& m) { std::reverse(m.bytes.begin(), m.bytes.begin() + 4); }, "", kEnglish},
      {"no messages", [](MoImage& m) { m.Put(MoImage::kCount, 0); }, "xx", kEnglish},
      {"more messages than the tables hold", [](MoImage& m) { m.Put(MoImage::kCount, kTop); }, "",
       kEnglish},
      {"originals' table at the end", [&](MoImage& m) { m.Put(MoImage::kOriginals, size(m)); }, "",
       kEnglish},
      {"originals' table at the top", [](MoImage& m) { m.Put(MoImage::kOriginals, kTop - 3); }, "",
       kEnglish},
      {"translations' table runs past the end",
       [&](MoImage& m) { m.Put(MoImage::kTranslations, size(m) - 4); }, "", kEnglish},
      {"original's offset past the end", [&](MoImage& m) { m.Put(m.Original(1) + 4, size(m) + 1); },
       "", kEnglish},
      {"translation's offset at the end, one byte long",
       [&](MoImage& m) { m.Put(m.Translation(1) + 4, size(m)); }, "", kEnglish},
      {"empty translation at the end",
       [&](MoImage& m) {
         m.Put(m.Translation(1), 0);
         m.Put(m.Translation(1) + 4, size(m));
       },
       "xx", kGerman},
      {"length one past the end",
       // The last string and its NUL end the file.
       [](MoImage& m) { m.Put(m.Translation(2), std::uint32_t(std::string(kGerman).size()) + 2); },
       "", kEnglish},
      {"offset and length that wrap around 2^32",
       [](MoImage& m) {
         m.Put(m.Translation(2), 2);
         m.Put(m.Translation(2) + 4, kTop);
       },
       "", kEnglish},
      {"length at the top", [](MoImage& m) { m.Put(m.Original(2), kTop); }, "", kEnglish},
  };
  for (const ByteOrder order : {ByteOrder::kLittle, ByteOrder::kBig}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) +
                   (order == ByteOrder::kLittle ? ", little-endian" : ", big-endian"));
      MoImage image = GermanImage(order);
      row.damage(image);
      // A catalogue read before is no longer in force either way.
      ASSERT_EQ(Load(GermanImage(order).bytes), "xx");
      EXPECT_EQ(Load(image.bytes), row.loaded);
      EXPECT_EQ(_(kEnglish), row.said);
    }
  }
}

}  // namespace
}  // namespace catalogue
