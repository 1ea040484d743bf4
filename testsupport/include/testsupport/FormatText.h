// SPDX-License-Identifier: MIT
#pragma once
// A table written through one table::TableFormat, as the request hands it the
// pieces, from values that a test makes up: the formats are text writers, and
// what they write is checked against the values they were given. Only for
// tests that link Morvane::table.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "table/TableFormat.h"

namespace testsupport {

// Head, Values for each run of GroupSize() samples, Tail.
inline std::string FormatText(const table::TableFormat& format, std::u16string_view title,
                              const table::TableShape& shape,
                              std::span<const table::Sample> samples) {
  std::string text = format.Head(title, shape);
  for (std::size_t first = 0; first < samples.size(); first += format.GroupSize()) {
    text += format.Values(
        samples.subspan(first, std::min(format.GroupSize(), samples.size() - first)), first, shape);
  }
  return text + format.Tail(shape);
}

// Samples that carry `values`; position and formula value play no part in
// the text of a format.
inline std::vector<table::Sample> SamplesOf(std::span<const std::int32_t> values) {
  std::vector<table::Sample> samples;
  for (const std::int32_t value : values) samples.push_back({table::Real6(), 0.0L, value});
  return samples;
}

inline std::int32_t LowestOf(const table::TableShape& shape) {
  return shape.is_signed ? -(std::int32_t{1} << (shape.bits - 1)) : 0;
}
inline std::int32_t HighestOf(const table::TableShape& shape) {
  return LowestOf(shape) + (std::int32_t{1} << shape.bits) - 1;
}

// Lowest, highest, then a walk by an odd step through every word, so that a
// table of 2^bits samples or more holds each value of the range once at
// least: the words with the sign bit set, all ones and all zeros among them.
inline std::vector<std::int32_t> WalkValues(const table::TableShape& shape) {
  const std::int64_t range = std::int64_t{1} << shape.bits;
  std::vector<std::int32_t> values{LowestOf(shape), HighestOf(shape)};
  for (std::size_t k = 2; k < shape.samples; ++k) {
    values.push_back(LowestOf(shape) +
                     static_cast<std::int32_t>((static_cast<std::int64_t>(k) * 40503 + 7) % range));
  }
  return values;
}

// One period of a sine across the whole range, rounded: a DDS table.
inline std::vector<std::int32_t> SineValues(const table::TableShape& shape) {
  const double middle = (static_cast<double>(LowestOf(shape)) + HighestOf(shape)) / 2;
  const double amplitude = (static_cast<double>(HighestOf(shape)) - LowestOf(shape)) / 2;
  std::vector<std::int32_t> values;
  for (std::size_t k = 0; k < shape.samples; ++k) {
    const double angle =
        2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(shape.samples);
    values.push_back(static_cast<std::int32_t>(std::lround(middle + amplitude * std::sin(angle))));
  }
  return values;
}

}  // namespace testsupport
