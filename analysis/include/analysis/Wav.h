// SPDX-License-Identifier: MIT
#pragma once
// The table played as a tone, as a WAV file: what it sounds like.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "analysis/Limits.h"
#include "formats/TableFormat.h"

namespace analysis {

// round(tone 2^32 / 48000): the step of a 32-bit accumulator clocked at
// 48 kHz, ties away from zero. 0 < tone < 24000.
std::uint32_t ToneStep(double tone_hz);

// The bits of the WAV file's samples: 16, or 24 for a table of more than 16
// bits, so that every table value is a sample of its own.
int PcmBits(const formats::TableShape& shape);

// The table value as a sample of PcmBits(shape) = W bits: its bits at the
// top, unsigned values shifted by half the range, (t - 2^(B-1)) 2^(W-B),
// signed ones t 2^(W-B).
std::int32_t PcmSample(const formats::TableShape& shape, std::int32_t value);

// Mono PCM of PcmBits(shape) bits at 48000 Hz, round(seconds 48000) samples,
// sample n = values[(phi_n N) >> 32] with phi_n = n ToneStep(tone) mod 2^32,
// as a complete WAV file written by libsndfile.
std::string ToneWav(const formats::TableShape& shape, std::span<const std::int32_t> values,
                    double tone_hz, double seconds);

// The same tone from a synthesizer that interpolates between the entries of
// `values` (N = 2^k, Interpolation.h) with F fraction bits: sample n =
// T[i] + floor((r D[i] + 2^(F-1)) / 2^F), i the top k bits of phi_n and r
// the next F (the missing ones zero where k + F > 32).
std::string InterpolatedToneWav(const formats::TableShape& shape,
                                std::span<const std::int32_t> values, int fraction_bits,
                                double tone_hz, double seconds);

}  // namespace analysis
