// SPDX-License-Identifier: MIT
#pragma once
// The figures as a report: JSON for programs, text for people in German or
// English.

#include <optional>
#include <string>

#include "analysis/Dds.h"
#include "analysis/Figures.h"

namespace analysis {

// One object with the keys samples, bits, signed, periods, clamped,
// max_error_lsb, rms_error_lsb, dc, fundamental, thd_db, sfdr_db,
// quantization_snr_db, quantization_sfdr_db, and "dds" {f_out_hz,
// period_samples, sfdr_db, worst_spur_hz} when given. Numbers are the
// shortest text that reads back as the same double. JSON has no number for
// the rest: +inf and -inf are the strings "inf" and "-inf" (which Python's
// float() and most readers take), an undefined figure (NaN) is null. Ends
// with LF.
std::string ReportJson(const TableFigures& table, const std::optional<DdsFigures>& dds);

enum class ReportLanguage { kGerman, kEnglish };

// The same figures, one a line, with German labels and decimal commas or
// English ones and points; "∞" and "−∞" for infinite figures, "–" for
// undefined ones. A table of more than one period says so. Ends with LF.
std::string ReportText(const TableFigures& table, const std::optional<DdsFigures>& dds,
                       ReportLanguage language = ReportLanguage::kGerman);

// `value` rounded to `decimals` places with a decimal comma, "−" for minus;
// "∞", "−∞", "–" as above.
std::string GermanNumber(double value, int decimals);

}  // namespace analysis
