// SPDX-License-Identifier: MIT
#pragma once
// The figures as a report: JSON for programs, German text for people.

#include <optional>
#include <string>

#include "analysis/Dds.h"
#include "analysis/Figures.h"

namespace analysis {

// One object with the keys samples, bits, signed, clamped, max_error_lsb,
// rms_error_lsb, dc, fundamental, thd_db, sfdr_db, quantization_snr_db,
// quantization_sfdr_db, and "dds" {f_out_hz, period_samples, sfdr_db,
// worst_spur_hz} when given. Numbers are the shortest text that reads back
// as the same double; a figure that is not finite is null. Ends with LF.
std::string ReportJson(const TableFigures& table, const std::optional<DdsFigures>& dds);

// The same figures, one a line, German labels and decimal commas; "∞" and
// "−∞" for infinite figures, "–" for undetermined ones. Ends with LF.
std::string ReportText(const TableFigures& table, const std::optional<DdsFigures>& dds);

// `value` rounded to `decimals` places with a decimal comma, "−" for minus;
// "∞", "−∞", "–" as above.
std::string GermanNumber(double value, int decimals);

}  // namespace analysis
