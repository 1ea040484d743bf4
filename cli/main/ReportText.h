// SPDX-License-Identifier: MIT
#pragma once
// The report as text for people, in the run's language (the JSON is the
// analysis's own, without one): a labelled line for each figure, numbers
// with the language's decimal separator, "∞" and "−∞" for infinite figures
// and "–" for undefined ones.

#include <string>
#include <vector>

#include "analysis/Report.h"

namespace cli {

// Each part present: the design and the quarter first, as they came about,
// then the table's figures, the interpolation's tables and what the synthesizer
// plays. The design shows
// the best candidate of each N weighed, or with `all_candidates` every one.
// Ends with LF.
std::string ReportText(const analysis::Report& report, bool all_candidates = false);

// The table's figures without their heading, one a line without its indent,
// as the picture shows them below the table.
std::vector<std::string> TableFigureLines(const analysis::TableFigures& table);

// The parts of the report, each from its heading on (SynthesizerText.cpp,
// DesignText.cpp).
std::string SynthesizerText(const analysis::SynthesizerReport& synthesizer);
// With `quarter_wave`, the ROM bits are those of the table's quarter.
std::string DesignText(const analysis::DesignReport& design, bool quarter_wave,
                       bool all_candidates);
// The interpolating synthesizer's (InterpolationText.cpp): its tables, and
// its design, whose candidates a bound ruled out show it as "≤".
std::string InterpolationText(const analysis::InterpolationReport& interpolation);
std::string InterpolatedDesignText(const analysis::InterpolatedDesignReport& design,
                                   bool all_candidates);

}  // namespace cli
