// SPDX-License-Identifier: MIT
// The report of an interpolating synthesizer, checked as an outside checker
// would check it: the table and the difference table read back from the
// files written, played by the rule of docs/targets.md, and the SFDR, the
// worst case over every step and the spur list worked out here from the
// played table's own transform, at accumulators of 24 to 64 bits.
//
// How the figures are worked out: the played table P of M = 2^m entries
// has the transform X. A step W = 2^s W' (W' odd) plays a period of P' =
// 2^A' clocks, A' = A - s, and with V the inverse of W' modulo P' the
// output's bin b holds line u = V b of the sequence q[j] = P[top m bits of
// j 2^s]: for A' <= m q is every 2^(m-A')-th entry of P, whose transform is
// X folded onto P' bins; for A' > m q holds each entry 2^(A'-m) times, and
// |Q[u]| = |X[u mod M]| |sin(pi u / M) / sin(pi u / P')|. Lines u and P' - u
// are one line of a real signal, so u = 1 .. P'/2 are the lines, u = 1 the
// fundamental.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "testsupport/Files.h"
#include "testsupport/Subprocess.h"

namespace cli {
namespace {

using testsupport::ReadFile;
using testsupport::TempDir;

constexpr double kWithin = 0.01;  // dB, as the report's text shows them
constexpr int kSpurs = 12;

// The tool's table: 64 entries of 12 bits, 6 fraction bits; 4096 played.
constexpr int kTableBits = 6;
constexpr int kFractionBits = 6;
constexpr int kBits = 12;
constexpr std::size_t kEntries = std::size_t{1} << kTableBits;

// Little-endian words of 1, 2 or 4 bytes, sign-extended from their width.
std::vector<std::int64_t> SignedWords(const std::string& bytes, std::size_t count) {
  const std::size_t width = bytes.size() / count;
  std::vector<std::int64_t> words;
  for (std::size_t at = 0; at + width <= bytes.size(); at += width) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < width; ++i) {
      word |= std::uint64_t{static_cast<std::uint8_t>(bytes[at + i])} << (8 * i);
    }
    const std::uint64_t sign = std::uint64_t{1} << (8 * width - 1);
    words.push_back(static_cast<std::int64_t>(word ^ sign) - static_cast<std::int64_t>(sign));
  }
  return words;
}

// T and D of every index, from the whole tables or from the quarters read
// mirrored about the midpoint `mid`.
std::vector<std::pair<std::int64_t, std::int64_t>> Entries(const std::vector<std::int64_t>& table,
                                                           const std::vector<std::int64_t>& diffs,
                                                           bool quarter, std::int64_t mid) {
  std::vector<std::pair<std::int64_t, std::int64_t>> entries;
  for (std::size_t i = 0; i < kEntries; ++i) {
    if (!quarter) {
      entries.emplace_back(table[i], diffs[i]);
      continue;
    }
    const std::size_t words = kEntries / 4, r = i % words;
    std::pair<std::int64_t, std::int64_t> entry =
        (i / words) % 2 == 0
            ? std::pair<std::int64_t, std::int64_t>{r == 0 ? mid : table[r - 1], diffs[r]}
            : std::pair<std::int64_t, std::int64_t>{table[words - 1 - r], -diffs[words - 1 - r]};
    if (i >= kEntries / 2) entry = {2 * mid - entry.first, -entry.second};
    entries.push_back(entry);
  }
  return entries;
}

// P[i 2^F + r] = T[i] + floor((r D[i] + 2^(F-1)) / 2^F).
std::vector<double> PlayedTable(const std::vector<std::pair<std::int64_t, std::int64_t>>& entries) {
  const std::int64_t fractions = std::int64_t{1} << kFractionBits;
  std::vector<double> played;
  for (const auto& [value, difference] : entries) {
    for (std::int64_t r = 0; r < fractions; ++r) {
      const std::int64_t numerator = r * difference + fractions / 2;
      std::int64_t quotient = numerator / fractions;
      if (numerator % fractions != 0 && numerator < 0) --quotient;
      played.push_back(static_cast<double>(value + quotient));
    }
  }
  return played;
}

// What the synthesizer plays from P: each line's level, from X.
class Spectrum {
 public:
  explicit Spectrum(const std::vector<double>& played)
      : size_(played.size()), bits_(std::countr_zero(played.size())) {
    // The direct transform, bins 0 .. M/2; the rest are their conjugates.
    std::vector<std::complex<long double>> turn(size_);
    for (std::size_t j = 0; j < size_; ++j) {
      turn[j] = std::polar(1.0L, -2 * std::numbers::pi_v<long double> *
                                     static_cast<long double>(j) / static_cast<long double>(size_));
    }
    for (std::size_t h = 0; h < size_; ++h) {
      std::complex<long double> sum = 0;
      if (h <= size_ / 2) {
        for (std::size_t j = 0; j < size_; ++j)
          sum += static_cast<long double>(played[j]) * turn[(h * j) % size_];
      } else {
        sum = std::conj(bins_[size_ - h]);
      }
      bins_.push_back(sum);
    }
  }

  // |Q[u]| of the width A' (P' = 2^A' clocks), 0 <= u < P'.
  long double Magnitude(int width, std::uint64_t u) const {
    if (width <= bits_) {
      const std::size_t period = std::size_t{1} << width;
      std::complex<long double> sum = 0;
      for (std::size_t h = static_cast<std::size_t>(u); h < size_; h += period) sum += bins_[h];
      return std::abs(sum);
    }
    const std::size_t h = static_cast<std::size_t>(u % size_);
    if (h == 0) return u == 0 ? std::abs(bins_[0]) * std::ldexp(1.0L, width - bits_) : 0;
    const long double pi = std::numbers::pi_v<long double>;
    return std::abs(bins_[h]) *
           std::abs(std::sin(pi * static_cast<long double>(h) / static_cast<long double>(size_)) /
                    std::sin(pi * std::ldexp(static_cast<long double>(u), -width)));
  }

  // A line's level in dBc, u = 2 .. P'/2 (once at P'/2, where it has no mirror).
  double Level(int width, std::uint64_t u) const {
    const long double ratio = Magnitude(width, u) / Magnitude(width, 1);
    const long double nyquist = width >= 1 && u == (std::uint64_t{1} << (width - 1)) ? 0.5L : 1;
    return static_cast<double>(10 * std::log10(ratio * ratio * nyquist));
  }

  // The lines u of the width, strongest first, `count` of them at most:
  // for A' > m the lines of one X[h] weaken as u grows, so the first
  // `count` of each h hold them.
  std::vector<std::pair<double, std::uint64_t>> Strongest(int width, std::size_t count) const {
    const std::uint64_t half =
        width == 64 ? std::uint64_t{1} << 63 : (std::uint64_t{1} << width) / 2;
    std::vector<std::pair<double, std::uint64_t>> lines;
    const auto add = [&](std::uint64_t u) {
      if (u >= 2 && u <= half) lines.emplace_back(Level(width, u), u);
    };
    if (width <= bits_) {
      for (std::uint64_t u = 2; u <= half; ++u) add(u);
    } else {
      for (std::uint64_t h = 1; h < size_; ++h) {
        for (std::uint64_t n = 0; n <= count && h + n * size_ <= half; ++n) add(h + n * size_);
      }
    }
    std::sort(lines.begin(), lines.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    if (lines.size() > count) lines.resize(count);
    return lines;
  }

  // The fundamental over the strongest other line; +inf without one.
  double Sfdr(int width) const {
    const auto lines = Strongest(width, 1);
    return lines.empty() ? INFINITY : -lines.front().first;
  }

 private:
  std::size_t size_;
  int bits_;
  std::vector<std::complex<long double>> bins_;
};

std::uint64_t Mask(int bits) {
  return bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
}

// The inverse of an odd w modulo 2^64: each Newton step doubles the bits.
std::uint64_t Inverse(std::uint64_t w) {
  std::uint64_t v = w;
  for (int i = 0; i < 6; ++i) v *= 2 - w * v;
  return v;
}

// The report's value of `key` after `from`.
double JsonNumber(const std::string& json, const std::string& key, std::size_t from = 0) {
  const std::string quoted = "\"" + key + "\": ";
  const std::size_t at = json.find(quoted, from);
  return at == std::string::npos ? NAN : std::stod(json.substr(at + quoted.size()));
}

TEST(InterpolatedReportTest, FiguresFromTheWrittenTablesPlayedByTheRule) {
  struct Row {
    const char* name;
    int accumulator_bits;
    std::uint64_t step;
    bool quarter;
  };
  const Row rows[] = {
      {"24 bits, an odd step", 24, 0x9E3779, false},
      {"32 bits, a step of 9 zero bits", 32, 0x12345600, false},
      {"48 bits, quarter-wave tables", 48, 0x9E3779B97F4B, true},
      {"64 bits, an odd step", 64, 0x9E3779B97F4A7C15, false},
      {"64 bits, a step that plays every 8th entry of P", 64, 0x0B80000000000000, false},
  };
  // Every row plays the same table, whole or from its quarters: one
  // transform serves them all.
  std::vector<double> played;
  std::optional<Spectrum> spectrum;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TempDir dir;
    std::vector<std::string> args = {MORVANE_TABLE,    "--formula",
                                     "2047 * Sin (X)", "--signed",
                                     "--bits",         std::to_string(kBits),
                                     "--samples",      std::to_string(kEntries),
                                     "--interpolate",  std::to_string(kFractionBits),
                                     "--format",       "bin",
                                     "--output",       "t.bin",
                                     "--report",       "json",
                                     "--clock",        "1000000",
                                     "--accumulator",  std::to_string(row.accumulator_bits),
                                     "--step",         std::to_string(row.step),
                                     "--spurs",        std::to_string(kSpurs)};
    if (row.quarter) args.push_back("--quarter");
    const testsupport::ProgramRun run = testsupport::RunProgram(args, dir.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::size_t words = row.quarter ? kEntries / 4 : kEntries;
    // A signed sine's midpoint is 0.
    const std::vector<double> written = PlayedTable(
        Entries(SignedWords(ReadFile(dir.path() / "t.bin"), words),
                SignedWords(ReadFile(dir.path() / "t-diff.bin"), words), row.quarter, 0));
    if (!spectrum) {
      played = written;
      spectrum.emplace(played);
    }
    ASSERT_EQ(written, played);
    const std::string& json = run.out;
    const std::size_t dds = json.find("\"dds\": ");
    ASSERT_NE(dds, std::string::npos) << json;

    const int zeros = std::countr_zero(row.step);
    const int width = row.accumulator_bits - zeros;
    EXPECT_NEAR(JsonNumber(json, "sfdr_db", dds), spectrum->Sfdr(width), kWithin);

    double worst = INFINITY;
    for (int w = 1; w <= row.accumulator_bits; ++w) worst = std::min(worst, spectrum->Sfdr(w));
    EXPECT_NEAR(JsonNumber(json, "worst_sfdr_db", dds), worst, kWithin);
    const auto worst_step = static_cast<std::uint64_t>(JsonNumber(json, "worst_sfdr_step", dds));
    ASSERT_TRUE(std::has_single_bit(worst_step));
    EXPECT_NEAR(spectrum->Sfdr(row.accumulator_bits - std::countr_zero(worst_step)), worst,
                kWithin);

    // The spurs: each at its bin as strong as the played table makes it
    // there, and as strong as the strongest lines, one by one.
    const std::uint64_t mask = Mask(width);
    const std::uint64_t odd = row.step >> zeros;
    const std::uint64_t inverse = Inverse(odd) & mask;
    const std::regex spur("\\{\"bin\": ([0-9]+), \"frequency_hz\": [^,]+, \"level_dbc\": ([^,]+),");
    const std::string listed = json.substr(json.find("\"spurs\": ", dds));
    std::vector<double> levels;
    for (auto it = std::sregex_iterator(listed.begin(), listed.end(), spur);
         it != std::sregex_iterator(); ++it) {
      const std::uint64_t bin = std::stoull((*it)[1]);
      const double level = std::stod((*it)[2]);
      std::uint64_t u = (bin * inverse) & mask;
      if (u > (mask >> 1)) u = (mask - u + 1) & mask;
      EXPECT_NEAR(level, spectrum->Level(width, u), kWithin) << "bin " << bin;
      levels.push_back(level);
    }
    const auto strongest = spectrum->Strongest(width, kSpurs);
    ASSERT_EQ(levels.size(), strongest.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
      EXPECT_NEAR(levels[i], strongest[i].first, kWithin) << "spur " << i;
    }
  }
}

}  // namespace
}  // namespace cli
