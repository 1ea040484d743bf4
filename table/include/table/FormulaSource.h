// SPDX-License-Identifier: MIT
#pragma once
// Where a request's texts come from, and the formula text as the evaluator
// takes it.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "mathfunc/FormulaText.h"

namespace table {

// One length byte, then at most 255 bytes in the system's ANSI code page
// (formats/AnsiCodePage.h).
using mathfunc::FormulaText;

// The characters that the evaluator takes, one byte each: the window's box
// takes no more, and the command line refuses a longer formula.
inline constexpr std::size_t kMaxFormulaCharacters = std::tuple_size_v<FormulaText> - 1;

// The first 255 characters of `formula`; the rest is dropped without notice.
FormulaText MakeFormulaText(std::u16string_view formula);

// A text read anew each time it is needed, as the window reads its box; or
// one text that cannot change, as a command line gives it, which the
// sampling then converts once instead of reading and comparing it at every
// sample.
class TextSource {
 public:
  template <typename Read>
  requires(!std::is_same_v<std::remove_cvref_t<Read>, TextSource> &&
           std::is_invocable_r_v<std::u16string, Read&>) TextSource(Read read)
      : read_(std::move(read)) {}  // implicit: a lambda is a source
  static TextSource Fixed(std::u16string text);

  std::u16string operator()() const { return fixed_ ? *fixed_ : read_(); }
  // The text, when it cannot change; null when it is read anew.
  const std::u16string* FixedText() const { return fixed_ ? &*fixed_ : nullptr; }

 private:
  TextSource() = default;
  std::function<std::u16string()> read_;
  std::optional<std::u16string> fixed_;
};

}  // namespace table
