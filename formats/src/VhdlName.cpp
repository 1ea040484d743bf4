// SPDX-License-Identifier: MIT
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "formats/Formats.h"

namespace formats {
namespace {

// The reserved words of VHDL-93 and those that VHDL-2002 and VHDL-2008 added
// (protected; context, force, parameter, release and the PSL words), lower
// case, each between blanks.
constexpr std::string_view kReservedWords =
    " abs access after alias all and architecture array assert attribute begin block body "
    "buffer bus case component configuration constant disconnect downto else elsif end entity "
    "exit file for function generate generic group guarded if impure in inertial inout is "
    "label library linkage literal loop map mod nand new next nor not null of on open or "
    "others out package port postponed procedure process pure range record register reject "
    "rem report return rol ror select severity signal shared sla sll sra srl subtype then to "
    "transport type unaffected units until use variable wait when while with xnor xor "
    "protected "
    "assume assume_guarantee context cover default fairness force parameter property "
    "release restrict restrict_guarantee sequence strong vmode vprop vunit ";

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool IsVhdlName(std::string_view name) {
  if (name.empty() || !IsLetter(name.front()) || name.back() == '_') return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '_' ? name[i - 1] == '_' : !(IsLetter(c) || IsDigit(c))) return false;
  }
  std::string word = " ";
  std::transform(name.begin(), name.end(), std::back_inserter(word), Lower);
  return kReservedWords.find(word + ' ') == std::string_view::npos;
}

}  // namespace formats
