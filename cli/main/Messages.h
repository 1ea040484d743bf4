// SPDX-License-Identifier: MIT
#pragma once
// The command line's texts: written in English with _() and filled in the
// run's language through the catalogue (catalogue/), translated in
// po/de.po.

#include "catalogue/Catalogue.h"
#include "catalogue/Texts.h"
#include "catalogue/Wrap.h"

namespace cli {

using catalogue::Decimal;
using catalogue::DecimalSeparator;
using catalogue::Format;
using catalogue::Listed;
using catalogue::Quoted;
using catalogue::Wrapped;

}  // namespace cli
