// SPDX-License-Identifier: MIT
#pragma once
// What every part of a report is written with: JSON objects and lists, the
// text's lines with their labels in one column, numbers in the report's
// language.

#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/Report.h"

namespace analysis {

// The shortest text that reads back as the same double; "inf", "-inf" and
// null for what JSON has no number for.
std::string JsonNumber(double value);

std::string Whole(std::uint64_t value);
std::string Whole(std::int64_t value);

// The members of one JSON object, in the order added.
class JsonObject {
 public:
  // `value` as JSON text.
  void Add(std::string_view key, std::string_view value);
  void Add(std::string_view key, double value) { Add(key, JsonNumber(value)); }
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

// "  label:" padded to one column (counted in characters, not bytes), the
// value, LF.
std::string Line(std::string_view label, std::string_view value);

// `text` right-aligned in `columns` characters.
std::string Padded(std::string_view text, std::size_t columns);

// `value` as GermanNumber writes it, with the language's decimal separator.
std::string Number(double value, int decimals, ReportLanguage language);

// The text's labels and words: German, and English beside it.
struct Words {
  ReportLanguage language;
  std::string_view operator()(std::string_view german, std::string_view english) const {
    return language == ReportLanguage::kGerman ? german : english;
  }
  std::string Number(double value, int decimals) const {
    return analysis::Number(value, decimals, language);
  }
  std::string Decibels(double value) const { return Number(value, 2) + " dB"; }
};

// The parts of a report other than the table's own figures.
void AddSynthesizerJson(JsonObject& report, const SynthesizerReport& synthesizer);
std::string SynthesizerText(const SynthesizerReport& synthesizer, const Words& words);
void AddDesignJson(JsonObject& report, const DesignReport& design);
void AddInterpolationJson(JsonObject& report, const InterpolationReport& interpolation);
void AddInterpolatedDesignJson(JsonObject& report, const InterpolatedDesignReport& design);
std::string DesignText(const DesignReport& design, const Words& words);

}  // namespace analysis
