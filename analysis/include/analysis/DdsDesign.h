// SPDX-License-Identifier: MIT
#pragma once
// A table designed from a spur target: the smallest N = 2^k, and for it the
// smallest B, whose table of the caller's formula keeps every step of the
// accumulator at or above a worst-case SFDR.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace analysis {

struct DesignCandidate {
  std::size_t samples = 0;     // N
  int bits = 0;                // B
  std::uint64_t rom_bits = 0;  // N B; N/4 B for a quarter-wave table (DesignLimits)
  double worst_sfdr_db = 0;    // DdsWorstCase::sfdr_db
  std::uint64_t worst_sfdr_step = 0;
  double worst_snr_db = 0;  // DdsWorstCase::snr_db
  bool meets = false;
};

struct DdsDesign {
  // In the order weighed: N = 2, 4, ... (from the limits' smallest), and
  // for each N, B = 1, 2, ...,
  // until the first that meets the target.
  std::vector<DesignCandidate> weighed;
  std::optional<std::size_t> chosen;  // into `weighed`
  // The highest worst-case SFDR weighed, the first of equals.
  std::optional<std::size_t> best;
  // Why none was chosen; none when one was.
  enum class Refusal {
    kTarget,       // the target is no number
    kAccumulator,  // not 1 .. 64 bits
    kUnreached,    // no candidate meets the target (`best` is the nearest)
  };
  std::optional<Refusal> refusal;
};

struct DesignLimits {
  std::size_t smallest_samples = 2;     // a power of two
  std::size_t largest_samples = 65536;  // a power of two
  int largest_bits = 16;
  // The table is kept as its quarter (QuarterWave.h): N/4 words of its ROM.
  bool quarter_wave = false;
};

// The table of `samples` values of `bits` bits, as the caller makes it (for
// the command line: its formula sampled and rounded in that shape). An
// exception from it leaves DesignTable as it is. An empty table is one that
// cannot be had in that shape (a quarter-wave table whose rounding broke
// the symmetry): weighed with undefined figures, never chosen.
using TableMaker = std::function<std::vector<std::int32_t>(std::size_t samples, int bits)>;

// `progress`, when given, hears the fraction of the largest search done
// (0 .. 1) after each candidate. A target that is no number, or an
// accumulator outside 1 .. 64, is refused without a candidate.
DdsDesign DesignTable(double target_sfdr_db, int accumulator_bits, const TableMaker& make,
                      const std::function<void(double done)>& progress = {},
                      const DesignLimits& limits = {});

}  // namespace analysis
