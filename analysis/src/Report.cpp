// SPDX-License-Identifier: MIT
#include "analysis/Report.h"

#include <charconv>
#include <cmath>

#include "Json.h"

namespace analysis {
namespace {

// Turns a Report into one JSON object on a single line. ReportJson hands the same JsonObject to a
// function for each part that is present; the table's figures become members of the top level,
// while the quarter gets an object of its own. JsonObject and JsonList simply grow a text, and the
// closing bracket is added by Close.
void AddTableJson(JsonObject& report, const TableFigures& table) {
  report.AddWhole("samples", table.shape.samples);
  report.AddWhole("bits", table.shape.bits);
  report.Add("signed", table.shape.is_signed ? "true" : "false");
  report.AddWhole("periods", table.periods);
  report.AddWhole("clamped", table.clamped);
  report.Add("max_error_lsb", table.max_error_lsb);
  report.Add("rms_error_lsb", table.rms_error_lsb);
  report.Add("dc", table.dc);
  report.Add("fundamental", table.fundamental);
  report.Add("thd_db", table.thd_db);
  report.Add("sfdr_db", table.sfdr_db);
  report.Add("quantization_snr_db", table.quantization_snr_db);
  report.Add("quantization_sfdr_db", table.quantization_sfdr_db);
}

void AddQuarterJson(JsonObject& report, const QuarterReport& quarter) {
  JsonObject object;
  object.AddWhole("samples", quarter.samples);
  object.Add("first_sample", "1");
  object.AddWhole("last_sample", quarter.samples / 4);
  object.AddWhole("midpoint", quarter.midpoint);
  report.Add("quarter", object.Close());
}

}  // namespace

std::string JsonNumber(double value) {
  // NaN and the infinities are caught first because to_chars would spell them as words that aren't
  // JSON.
  if (std::isnan(value)) return "null";
  if (std::isinf(value)) return value > 0 ? "\"inf\"" : "\"-inf\"";
  // The shortest form, with an exponent where that is shorter (5e+07): fmt
  // would write 50000000.
  char text[32];
  // The shortest form of a double fits well within 32 characters. No terminator is written, hence
  // the string made from the range.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// Empty text marks the first member, which brings the opening brace. Key and value go in
// unescaped, and a repeated key is not noticed.
void JsonObject::Add(std::string_view key, std::string_view value) {
  text_ += text_.empty() ? "{" : ", ";
  text_ += fmt::format("\"{}\": {}", key, value);
}

void JsonList::Add(std::string_view value) {
  text_ += text_.empty() ? "[" : ", ";
  text_ += value;
}

// The order of these tests is the order of the members. An absent part leaves no key, and an empty
// report gives {} and a newline.
std::string ReportJson(const Report& report) {
  JsonObject object;
  if (report.table) AddTableJson(object, *report.table);
  if (report.synthesizer) AddSynthesizerJson(object, *report.synthesizer);
  if (report.design) AddDesignJson(object, *report.design);
  if (report.interpolated_design) AddInterpolatedDesignJson(object, *report.interpolated_design);
  if (report.quarter) AddQuarterJson(object, *report.quarter);
  if (report.interpolation) AddInterpolationJson(object, *report.interpolation);
  return object.Close() + "\n";
}

}  // namespace analysis
