// SPDX-License-Identifier: MIT
#include "table/TableWriter.h"

namespace table {
namespace {

// Keeps the text; nothing to create or close.
class TextInMemory final : public TableOutput {
 public:
  void Create() override {}
  void Write(std::string_view bytes) override { text_ += bytes; }
  void Close() override {}
  std::string& Text() { return text_; }

 private:
  std::string text_;
};

}  // namespace

// Creates the output and writes the head at once, so an error the output throws leaves the
// constructor. `groups_` is built from the member `shape_`, which therefore has to be declared
// before it.
TableWriter::TableWriter(const formats::TableFormat& format, std::u16string_view title,
                         const formats::TableShape& shape, TableOutput& output)
    : format_(format), shape_(shape), output_(output), groups_(format, shape_) {
  output_.Create();
  output_.Write(format_.Head(title, shape_));
}

void TableWriter::Take(std::span<const formats::Sample> run) {
  groups_.Take(run, [this](std::string_view text) { output_.Write(text); });
}

// The text still due from `groups_` has to come before the tail, and closing comes last. Take does
// neither of these, so a caller ends with one call of this.
void TableWriter::Finish() {
  groups_.Finish([this](std::string_view text) { output_.Write(text); });
  output_.Write(format_.Tail(shape_));
  output_.Close();
}

// Takes all samples as a single run.
void WriteHeldTable(const formats::TableFormat& format, std::u16string_view title,
                    const formats::TableShape& shape, std::span<const formats::Sample> samples,
                    TableOutput& output) {
  TableWriter writer(format, title, shape, output);
  writer.Take(samples);
  writer.Finish();
}

std::string HeldTableText(const formats::TableFormat& format, std::u16string_view title,
                          const formats::TableShape& shape,
                          std::span<const formats::Sample> samples) {
  TextInMemory text;
  WriteHeldTable(format, title, shape, samples, text);
  // Text() returns a reference, so without the move the whole text would be copied.
  return std::move(text.Text());
}

}  // namespace table
