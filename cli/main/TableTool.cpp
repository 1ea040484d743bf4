// SPDX-License-Identifier: MIT
#include "TableTool.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "ReportTool.h"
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

// The formula as a file or a pipe holds it: without the line end that a text
// editor or echo puts after its one line.
std::string FormulaFromInput(std::string input) {
  if (input.ends_with("\r\n")) {
    input.resize(input.size() - 2);
  } else if (input.ends_with('\n')) {
    input.pop_back();
  }
  return input;
}

// The command line's file name is UTF-8 on every host; made from plain chars,
// a path on Windows would read it in the ANSI code page.
std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::u8string(utf8.begin(), utf8.end());
}

}  // namespace

bool WriteTable(const Options& options) {
  const std::u16string formel = Utf16FromUtf8(
      options.formula == "-" ? FormulaFromInput(ReadStandardInput()) : options.formula);
  const std::u16string titel = Utf16FromUtf8(options.title);
  const bool to_output = options.output == "-";
  const std::filesystem::path output = PathFromUtf8(options.output);

  // The window's own request, with its checks and its locked, atomic replace.
  if (options.format == Format::kAsm && !to_output) {
    CommandLineView view(formel, titel);
    table::Table tabelle{};
    table::RunTableRequest(view, tabelle, output);
    if (view.written()) WriteByteTableReports(options.report, formel, tabelle, titel, to_output);
    return view.written();
  }

  table::MathFuncEvaluator evaluator;
  if (!table::AcceptsFormula(evaluator, formel)) return false;
  table::Table tabelle{};
  table::SampleTable(
      evaluator, [&formel] { return formel; }, tabelle);
  const std::string text = options.format == Format::kAsm
                               ? table::TableText(titel, tabelle)
                               : CHeaderText(titel, options.name, tabelle);
  if (to_output) {
    WriteStandardOutput(text);
  } else {
    table::ReplaceFileContents(output, text);
  }
  WriteByteTableReports(options.report, formel, tabelle, titel, to_output);
  return true;
}

}  // namespace cli
