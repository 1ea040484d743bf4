// SPDX-License-Identifier: MIT
#pragma once
// The synthesizer's panel of the picture: the spectrum of what it plays,
// from 0 to half the clock in dBc, below the table's panels.

#include "SvgElements.h"
#include "analysis/Chart.h"

namespace analysis {

// The height that DrawSynthesizer takes below `top`.
constexpr double kSynthesizerHeight = 350;

void DrawSynthesizer(Svg& svg, double top, const SynthesizerChart& synthesizer,
                     const ChartWords& words);

}  // namespace analysis
