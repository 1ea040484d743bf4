// The tables come from the window's request, run on a stand-in window. This
// is the one place to change when the tables are to come from elsewhere.
#include "TableSource.h"

#include <sstream>
#include <stdexcept>

#include "Files.h"
#include "cli/CHeader.h"
#include "table/TableRequest.h"
#include "table/Windows1252.h"

namespace examples {
namespace {

// Enough UTF-8 for the tests' formulas and titles: one- to three-byte
// sequences, that is the characters of UTF-16 without surrogates.
std::u16string Utf16(const std::string& utf8) {
  std::u16string text;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
    char16_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : (lead & 0x0F);
    for (int j = 1; j < length; ++j)
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + j]) & 0x3F);
    text += c;
    i += length;
  }
  return text;
}

class ScriptedView : public table::RequestView {
 public:
  ScriptedView(const std::string& formula, const std::string& title)
      : formel_(Utf16(formula)), titel_(Utf16(title)) {}
  void BlankField() override {}
  std::u16string FormelText() const override { return formel_; }
  std::u16string TitelText() const override { return titel_; }
  void ShowMessage(const std::string& text) override { message_ = text; }
  void RedrawTable() override {}
  const std::string& message() const { return message_; }

 private:
  std::u16string formel_;
  std::u16string titel_;
  std::string message_;
};

table::Table RunRequest(const std::filesystem::path& directory, const std::string& formula,
                        const std::string& title) {
  ScriptedView view(formula, title);
  table::Table tabelle{};
  table::RunTableRequest(view, tabelle, directory / table::kTableFileName);
  if (view.message() != "\"DDS-Tabelle.txt\" wurde erstellt.")
    throw std::runtime_error(view.message());
  return tabelle;
}

}  // namespace

std::filesystem::path WriteAsmTable(const std::filesystem::path& directory,
                                    const std::string& formula, const std::string& title) {
  RunRequest(directory, formula, title);
  return directory / table::kTableFileName;
}

std::filesystem::path WriteCTable(const std::filesystem::path& directory,
                                  const std::string& formula, const std::string& title) {
  const table::Table tabelle = RunRequest(directory, formula, title);
  const std::filesystem::path header = directory / kHeaderFileName;
  WriteFile(header,
            cli::CHeaderText(table::ToWindows1252(Utf16(title)), cli::kDefaultArrayName, tabelle));
  return header;
}

Table ReadAsmTable(const std::filesystem::path& file) {
  std::istringstream lines(ReadFile(file));
  Table values{};
  std::size_t count = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(".db ", 0) != 0) continue;
    for (std::size_t at = line.find('$'); at != std::string::npos; at = line.find('$', at + 1)) {
      if (count == values.size())
        throw std::runtime_error("more than 256 values in " + file.string());
      values[count++] = static_cast<std::uint8_t>(std::stoi(line.substr(at + 1, 2), nullptr, 16));
    }
  }
  if (count != values.size()) throw std::runtime_error("fewer than 256 values in " + file.string());
  return values;
}

}  // namespace examples
