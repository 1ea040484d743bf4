// SPDX-License-Identifier: MIT
#pragma once
// Tables that a test makes up, as samples for a format, and a format that
// shows what it was given: the formats are text writers, and what they write
// is checked against the values they were given. Only for tests that link
// Morvane::formats.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/TableFormat.h"

namespace testsupport {

// A format whose text tells the groups it was given: "head;", then
// "first:v,v,…;" for each group of three, then "tail".
class RecordingFormat final : public formats::TableFormat {
 public:
  std::string Head(std::u16string_view, const formats::TableShape&) const override {
    return "head;";
  }
  std::string Values(std::span<const formats::Sample> group, std::size_t first,
                     const formats::TableShape&) const override {
    std::string text = std::to_string(first) + ":";
    for (const formats::Sample& sample : group) text += std::to_string(sample.value) + ",";
    return text + ";";
  }
  std::string Tail(const formats::TableShape&) const override { return "tail"; }
  std::size_t GroupSize() const override { return 3; }
};

// Samples that carry `values`; position and formula value play no part in
// the text of a format.
template <typename Values>
std::vector<formats::Sample> SamplesOf(const Values& values) {
  std::vector<formats::Sample> samples;
  for (const auto value : values) samples.push_back({0.0, 0.0L, static_cast<std::int32_t>(value)});
  return samples;
}

inline std::int32_t LowestOf(const formats::TableShape& shape) {
  return shape.is_signed ? -(std::int32_t{1} << (shape.bits - 1)) : 0;
}
inline std::int32_t HighestOf(const formats::TableShape& shape) {
  return LowestOf(shape) + (std::int32_t{1} << shape.bits) - 1;
}

// Lowest, highest, then a walk by an odd step through every word, so that a
// table of 2^bits samples or more holds each value of the range once at
// least: the words with the sign bit set, all ones and all zeros among them.
inline std::vector<std::int32_t> WalkValues(const formats::TableShape& shape) {
  const std::int64_t range = std::int64_t{1} << shape.bits;
  std::vector<std::int32_t> values{LowestOf(shape), HighestOf(shape)};
  for (std::size_t k = 2; k < shape.samples; ++k) {
    values.push_back(LowestOf(shape) +
                     static_cast<std::int32_t>((static_cast<std::int64_t>(k) * 40503 + 7) % range));
  }
  return values;
}

// One period of a sine across the whole range, rounded: a DDS table.
inline std::vector<std::int32_t> SineValues(const formats::TableShape& shape) {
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
