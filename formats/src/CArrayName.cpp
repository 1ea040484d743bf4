// SPDX-License-Identifier: MIT
#include <algorithm>
#include <string>
#include <string_view>

#include "formats/Formats.h"

namespace formats {
namespace {

// Keywords of C up to C23 (with GNU C's asm) and of C++ up to C++20, the
// alternative operator spellings included; each between blanks.
constexpr std::string_view kKeywords =
    " alignas alignof and and_eq asm auto bitand bitor bool break case catch char "
    "char16_t char32_t char8_t class co_await co_return co_yield compl concept "
    "const const_cast consteval constexpr constinit continue decltype default "
    "delete do double dynamic_cast else enum explicit export extern false float "
    "for friend goto if inline int long mutable namespace new noexcept not not_eq "
    "nullptr operator or or_eq private protected public register reinterpret_cast "
    "requires restrict return short signed sizeof static static_assert static_cast "
    "struct switch template this thread_local throw true try typedef typeid "
    "typename typeof typeof_unqual union unsigned using virtual void volatile "
    "wchar_t while xor xor_eq ";

// Plain range tests keep the answer independent of the locale and turn away each byte outside
// ASCII, whether char is signed or not. The underscore counts as a letter, so it may open a name.
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

// The empty test comes first because name[0] needs a character. A digit is refused only in front:
// "t1" passes, "1t" does not.
bool IsArrayName(std::string_view name) {
  if (name.empty() || !IsLetter(name[0])) return false;
  if (!std::all_of(name.begin(), name.end(), [](char c) { return IsLetter(c) || IsDigit(c); })) {
    return false;
  }
  // C++ reserves a double underscore anywhere in a name, and both languages reserve a leading
  // underscore before a capital: "_a" passes, "_A" does not.
  if (name.find("__") != std::string_view::npos) return false;
  if (name.size() > 1 && name[0] == '_' && name[1] >= 'A' && name[1] <= 'Z') return false;
  // The blanks on both sides make this a whole-word search: "int" is found as " int ", while "in"
  // is not, though it begins that word. Case counts, so "INT" passes.
  return kKeywords.find(' ' + std::string(name) + ' ') == std::string_view::npos;
}

}  // namespace formats
