// SPDX-License-Identifier: MIT
#pragma once
// The formula text as the evaluator takes it, for each evaluation in turn.

#include <cstring>
#include <string>
#include <utility>

#include "table/FormulaSource.h"

namespace table {

class ConvertedFormula {
 public:
  // A fixed text is converted once, here.
  explicit ConvertedFormula(const TextSource& source)
      : source_(source),
        fixed_(source.FixedText() != nullptr),
        converted_(fixed_ ? MakeFormulaText(*source.FixedText()) : FormulaText{}) {}

  // Whether the text stays the same: then it may go with many values at once.
  bool IsFixed() const { return fixed_; }

  // The bytes for the next evaluation. A text that is read anew is read now,
  // and converted only when it differs from the one read before: the
  // conversion took as long as the evaluation of a sine, and the same text
  // always gives the same bytes.
  const FormulaText& Next() {
    if (fixed_) return converted_;
    std::u16string text = source_();
    // std::u16string compares char by char; the bytes compare at once.
    if (!read_ || text.size() != read_from_.size() ||
        std::memcmp(text.data(), read_from_.data(), text.size() * sizeof(char16_t)) != 0) {
      converted_ = MakeFormulaText(text);
      read_from_ = std::move(text);
      read_ = true;
    }
    return converted_;
  }

 private:
  const TextSource& source_;
  const bool fixed_;
  FormulaText converted_;
  bool read_ = false;  // whether read_from_ holds a text read
  std::u16string read_from_;
};

}  // namespace table
