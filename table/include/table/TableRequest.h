#pragma once
// The request behind "Tabelle erzeugen": judge the formula, sample it at 256
// points, keep the bytes in the table, write the table file, redraw.

#include <filesystem>
#include <string>

#include "table/Evaluator.h"
#include "table/Table.h"

namespace table {

inline constexpr const char* kTableFileName = "DDS-Tabelle.txt";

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

// Runs one request. The table file is `directory` / kTableFileName.
// Failures leave as exceptions derived from std::runtime_error whose what()
// is the German message (UTF-8) for the standard error box: FloatError for a
// floating-point fault, IoFailure (with its Windows code) for the file.
void RunTableRequest(RequestView& view, Table& tabelle,
                     const std::filesystem::path& directory = ".");

// The same with another evaluator in place of MathFunc.
void RunTableRequest(RequestView& view, Table& tabelle, const std::filesystem::path& directory,
                     const Evaluator& evaluator);

}  // namespace table
