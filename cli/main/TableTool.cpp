// SPDX-License-Identifier: MIT
#include "TableTool.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "StandardStreams.h"
#include "cli/CHeader.h"
#include "cli/Utf8.h"
#include "table/Evaluator.h"
#include "table/Sampling.h"
#include "table/TableFile.h"
#include "table/TableRequest.h"
#include "table/TableText.h"

namespace cli {
namespace {

// The window without a window: it hands over the texts and keeps quiet, as
// a tool in a build script should; the caller reports the outcome.
class CommandLineView final : public table::RequestView {
 public:
  CommandLineView(std::u16string formel, std::u16string titel)
      : formel_(std::move(formel)), titel_(std::move(titel)) {}
  void BlankField() override {}
  std::u16string FormelText() const override { return formel_; }
  std::u16string TitelText() const override { return titel_; }
  void ShowMessage(const std::string&) override {}
  // The request redraws only a table that it has written completely.
  void RedrawTable() override { written_ = true; }
  bool written() const { return written_; }

 private:
  std::u16string formel_;
  std::u16string titel_;
  bool written_ = false;
};

// The command line's file name is UTF-8 on every host; made from plain chars,
// a path on Windows would read it in the ANSI code page.
std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::u8string(utf8.begin(), utf8.end());
}

}  // namespace

std::optional<std::string> TableBytes(const Options& options, const std::u16string& formel) {
  table::MathFuncEvaluator evaluator;
  if (!table::AcceptsFormula(evaluator, formel)) return std::nullopt;
  table::Table tabelle{};
  table::SampleTable(
      evaluator, [&formel] { return formel; }, tabelle);
  const std::u16string titel = Utf16FromUtf8(options.title);
  return options.format == Format::kAsm ? table::TableText(titel, tabelle)
                                        : CHeaderText(titel, options.name, tabelle);
}

bool WriteTable(const Options& options, const std::u16string& formel) {
  const bool to_output = options.output == "-";
  const std::filesystem::path output = PathFromUtf8(options.output);

  // The window's own request, with its checks and its locked, atomic replace.
  if (options.format == Format::kAsm && !to_output) {
    CommandLineView view(formel, Utf16FromUtf8(options.title));
    table::Table tabelle{};
    table::RunTableRequest(view, tabelle, output);
    return view.written();
  }

  const std::optional<std::string> text = TableBytes(options, formel);
  if (!text) return false;
  if (to_output) {
    WriteStandardOutput(*text);
  } else {
    table::ReplaceFileContents(output, *text);
  }
  return true;
}

}  // namespace cli
