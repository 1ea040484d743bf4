// SPDX-License-Identifier: MIT
#pragma once
// What every part of the JSON report is written with: objects and lists,
// numbers that read back exactly.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "analysis/Report.h"

namespace analysis {

// The shortest text that reads back as the same double; "inf", "-inf" and
// null for what JSON has no number for.
std::string JsonNumber(double value);

// The members of one JSON object, in the order added.
class JsonObject {
 public:
  // `value` as JSON text.
  void Add(std::string_view key, std::string_view value);
  void Add(std::string_view key, double value) { Add(key, JsonNumber(value)); }
  // A whole number, exact at 64 bits, which a double would round.
  template <typename Whole>
  requires std::is_integral_v<Whole>
  void AddWhole(std::string_view key, Whole value) {
    Add(key, std::string_view(fmt::to_string(value)));
  }
  std::string Close() const { return text_.empty() ? "{}" : text_ + "}"; }

 private:
  std::string text_;
};

// The elements of one JSON list.
class JsonList {
 public:
  void Add(std::string_view value);
  std::string Close() const { return text_.empty() ? "[]" : text_ + "]"; }

 private:
  std::string text_;
};

// The parts of a report other than the table's own figures.
void AddSynthesizerJson(JsonObject& report, const SynthesizerReport& synthesizer);
void AddDesignJson(JsonObject& report, const DesignReport& design);
void AddInterpolatedDesignJson(JsonObject& report, const InterpolatedDesignReport& design);
void AddInterpolationJson(JsonObject& report, const InterpolationReport& interpolation);

}  // namespace analysis
