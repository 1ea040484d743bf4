// SPDX-License-Identifier: MIT
#pragma once
// The request behind "Tabelle erzeugen": the window's table through the one
// pipeline (table/WriteTable.h), with the MathFunc library as its evaluator.

#include <filesystem>
#include <string>

#include "formats/Formats.h"
#include "table/Evaluator.h"
#include "table/Table.h"
#include "table/TableFile.h"
#include "table/WriteTable.h"

namespace table {

// Where the window writes the table, resolved against the current folder.
using formats::kTableFileName;

// The window's part of a request. Texts are UTF-16 as the widgets hold them;
// messages are UTF-8.
class RequestView {
 public:
  virtual ~RequestView() = default;
  virtual void BlankField() = 0;
  virtual std::u16string FormelText() const = 0;
  virtual std::u16string TitelText() const = 0;
  // Modal; returns when the user has closed the box.
  virtual void ShowMessage(const std::string& text) = 0;
  virtual void RedrawTable() = 0;
};

// Runs one request, writing the table to `file` (see TableFile) as the asm
// format with 256 samples of 8 bits, and keeping each byte in `entries` as
// it is sampled. Failures leave as exceptions derived from
// std::runtime_error whose what() is the German message (UTF-8) for the
// standard error box: FloatError for a floating-point fault, IoFailure (with
// its Windows code) for the file.
RequestOutcome RunTableRequest(RequestView& view, Table& entries,
                               const std::filesystem::path& file);

// The same with another evaluator in place of MathFunc; and with other file
// calls, which only table/'s own tests have (TableFile.h).
RequestOutcome RunTableRequest(RequestView& view, Table& entries, const std::filesystem::path& file,
                               Evaluator& evaluator);
RequestOutcome RunTableRequest(RequestView& view, Table& entries, const std::filesystem::path& file,
                               Evaluator& evaluator, FileSystem& system);

}  // namespace table
