// SPDX-License-Identifier: MIT
#pragma once
// The command line's texts: written in English with _() and filled in the
// run's language through the catalogue (catalogue/), translated in
// po/de.po.

#include "catalogue/Catalogue.h"
#include "catalogue/Texts.h"

namespace cli {

using catalogue::Decimal;
using catalogue::DecimalSeparator;
using catalogue::Format;
using catalogue::Listed;
using catalogue::Quoted;

}  // namespace cli
