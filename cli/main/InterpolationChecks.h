// SPDX-License-Identifier: MIT
#pragma once
// --interpolate and --difference-output checked against the other options,
// once every option is known, and the difference table's file and name.

#include <string>
#include <string_view>

#include "Options.h"

namespace cli {

// Fills given.options.interpolation's file and name. Throws UsageError.
// Runs after CheckSynthesizer, whose step it weighs the played table at.
void CheckInterpolation(Given& given);

// The difference table's file when --difference-output is not given: for
// --output "FOLDER/NAME.EXT" "FOLDER/NAME-diff.EXT"; where the table goes
// to standard output or to what is no plain file (a device, a pipe), there.
std::string DefaultDifferenceFile(std::string_view output);

// The difference table's array, label or package name: the table's with
// "_diff".
std::string DifferenceName(std::string_view name);

}  // namespace cli
