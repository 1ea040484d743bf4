// SPDX-License-Identifier: MIT
#pragma once
// The request behind "Tabelle erzeugen", and the one pipeline behind every
// table: judge the formula, create the output, write the head, sample while
// writing each group as it is complete, the tail, close.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "table/Evaluator.h"
#include "table/FileSystem.h"
#include "table/Sampling.h"
#include "table/Table.h"
#include "table/TableFormat.h"
#include "table/TableOutput.h"

namespace table {

// Where the window writes the table, resolved against the current folder.
inline constexpr const char* kTableFileName = "DDS-Tabelle.txt";

// The window's boxes at start, and the command line's formula and title
// when it is given none.
inline constexpr const char* kPresetFormula = "128 + 127 * Sin (X)";
inline constexpr const char* kPresetTitle = "Sinustabelle";

// What the window says when the evaluator refuses the formula.
inline constexpr const char* kFormulaRejected = "Fehler: Formelsyntax überprüfen!";

// How a request ended when nothing was thrown.
enum class RequestOutcome { kWritten, kFormulaRefused };

// The table of `formel` in `format` to `output`. A refused formula returns
// before the output is created. `taken(sample, k)`, if given, runs as soon as
// sample k is complete. Failures leave as FloatError or IoFailure; `output`
// then shows nothing of the new table.
RequestOutcome WriteTable(
    Evaluator& evaluator, const TextSource& formel, const TextSource& titel,
    const TableShape& shape, const TableFormat& format, TableOutput& output,
    const std::function<void(const Sample& sample, std::size_t k)>& taken = {});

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
// format with 256 samples of 8 bits, and keeping each byte in `tabelle` as it
// is sampled. Failures leave as exceptions derived from std::runtime_error
// whose what() is the German message (UTF-8) for the standard error box:
// FloatError for a floating-point fault, IoFailure (with its Windows code)
// for the file.
RequestOutcome RunTableRequest(RequestView& view, Table& tabelle,
                               const std::filesystem::path& file);

// The same with another evaluator in place of MathFunc, and other file calls.
RequestOutcome RunTableRequest(RequestView& view, Table& tabelle, const std::filesystem::path& file,
                               Evaluator& evaluator, FileSystem& system = DefaultFileSystem());

}  // namespace table
