// SPDX-License-Identifier: MIT
#pragma once
// The table as AVR assembler data: the window's file, and the same for any
// number of samples and bits.

#include <memory>

#include "table/TableFormat.h"

namespace table {

// "; " and the title in the ANSI code page (table/AnsiCodePage.h), then lines
// of ".db $XX, …" (8 bits or fewer) or ".dw $XXXX, …" (more), TableFormat::kValuesPerLine values
// each, signed values in two's complement, every line ending CR LF. Flash holds whole words, so an
// odd number of bytes ends with an explicit pad byte $00 and a comment that says so, where the
// assembler would add one and warn.
std::unique_ptr<TableFormat> MakeAsmFormat();

}  // namespace table
