// SPDX-License-Identifier: MIT
#include "analysis/Report.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "Join.h"
#include "ReportPieces.h"
#include "formats/Utf8.h"

namespace analysis {
namespace {

void AddTableJson(JsonObject& report, const TableFigures& table) {
  report.Add("samples", Whole(std::uint64_t{table.shape.samples}));
  report.Add("bits", Whole(static_cast<std::uint64_t>(table.shape.bits)));
  report.Add("signed", table.shape.is_signed ? "true" : "false");
  report.Add("periods", Whole(std::uint64_t{table.periods}));
  report.Add("clamped", Whole(std::uint64_t{table.clamped}));
  report.Add("max_error_lsb", table.max_error_lsb);
  report.Add("rms_error_lsb", table.rms_error_lsb);
  report.Add("dc", table.dc);
  report.Add("fundamental", table.fundamental);
  report.Add("thd_db", table.thd_db);
  report.Add("sfdr_db", table.sfdr_db);
  report.Add("quantization_snr_db", table.quantization_snr_db);
  report.Add("quantization_sfdr_db", table.quantization_sfdr_db);
}

std::string TableText(const TableFigures& table, const Words& words) {
  const formats::TableShape& shape = table.shape;
  std::string text = Join({words("Tabellenanalyse", "Table analysis"), "\n"});
  text += Line(words("Stützstellen", "Samples"), Whole(std::uint64_t{shape.samples}));
  text +=
      Line(words("Bits je Wert", "Bits a value"), Whole(static_cast<std::uint64_t>(shape.bits)));
  text += Line(words("Vorzeichen", "Signed"),
               shape.is_signed ? words("ja", "yes") : words("nein", "no"));
  text += Line(words("Perioden in der Tabelle", "Periods in the table"),
               Whole(std::uint64_t{table.periods}));
  if (table.periods > 1) {
    text += Join({words("  Mehr als eine Periode: gemessen an der stärksten Komponente und "
                        "ihren Vielfachen",
                        "  More than one period: measured against the strongest component "
                        "and its multiples"),
                  "\n"});
  }
  text += Line(words("Begrenzte Werte", "Values limited"), Whole(std::uint64_t{table.clamped}));
  text +=
      Line(words("Größter Fehler", "Largest error"), words.Number(table.max_error_lsb, 4) + " LSB");
  text +=
      Line(words("Effektiver Fehler", "RMS error"), words.Number(table.rms_error_lsb, 4) + " LSB");
  text += Line(words("Gleichanteil", "DC"), words.Number(table.dc, 4));
  text += Line(words("Amplitude der Grundschwingung", "Amplitude of the fundamental"),
               words.Number(table.fundamental, 4));
  text += Line(words("Klirrfaktor (THD)", "Total harmonic distortion (THD)"),
               words.Decibels(table.thd_db));
  text += Line(words("Störfreier Dynamikbereich (SFDR)", "Spurious-free dynamic range (SFDR)"),
               words.Decibels(table.sfdr_db));
  text += Line(words("Rauschabstand der Rundung (SNR)", "Rounding's signal-to-noise (SNR)"),
               words.Decibels(table.quantization_snr_db));
  text += Line(words("SFDR der Rundung", "Rounding's SFDR"),
               words.Decibels(table.quantization_sfdr_db));
  return text;
}

void AddQuarterJson(JsonObject& report, const QuarterReport& quarter) {
  JsonObject object;
  object.Add("samples", Whole(std::uint64_t{quarter.samples}));
  object.Add("first_sample", "1");
  object.Add("last_sample", Whole(std::uint64_t{quarter.samples / 4}));
  object.Add("midpoint", Whole(std::int64_t{quarter.midpoint}));
  report.Add("quarter", object.Close());
}

std::string QuarterText(const QuarterReport& quarter, const Words& words) {
  const std::string n = Whole(std::uint64_t{quarter.samples});
  const std::string last = Whole(std::uint64_t{quarter.samples / 4});
  const std::string half = Whole(std::uint64_t{quarter.samples / 2});
  std::string text = Join({words("Viertelwelle", "Quarter wave"), "\n"});
  text +=
      Line(words("Geschrieben", "Written"),
           Join({words("Stützstellen 1 bis ", "samples 1 to "), last, words(" von ", " of "), n}));
  text += Line(
      Join({words("Mitte MID (Stützstellen 0 und ", "Midpoint MID (samples 0 and "), half, ")"}),
      words.Number(quarter.midpoint, 0));
  return text;
}

}  // namespace

std::string JsonNumber(double value) {
  if (std::isnan(value)) return "null";
  if (std::isinf(value)) return value > 0 ? "\"inf\"" : "\"-inf\"";
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

std::string Whole(std::uint64_t value) {
  return std::to_string(value);
}

std::string Whole(std::int64_t value) {
  char digits[24];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void JsonObject::Add(std::string_view key, std::string_view value) {
  text_ += text_.empty() ? "{" : ", ";
  text_ += Join({"\"", key, "\": ", value});
}

void JsonList::Add(std::string_view value) {
  text_ += text_.empty() ? "[" : ", ";
  text_ += value;
}

std::string Line(std::string_view label, std::string_view value) {
  const std::size_t characters = formats::Utf8Columns(label);
  constexpr std::size_t kColumn = 38;
  return Join({"  ", label, ":", std::string(characters < kColumn ? kColumn - characters : 1, ' '),
               value, "\n"});
}

std::string Padded(std::string_view text, std::size_t columns) {
  const std::size_t width = formats::Utf8Columns(text);
  return Join({std::string(width < columns ? columns - width : 0, ' '), text});
}

std::string Number(double value, int decimals, ReportLanguage language) {
  std::string text = GermanNumber(value, decimals);
  if (language == ReportLanguage::kEnglish) {
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos) text[comma] = '.';
  }
  return text;
}

std::string GermanNumber(double value, int decimals) {
  if (std::isnan(value)) return "–";
  if (std::isinf(value)) return value > 0 ? "∞" : "−∞";
  // to_chars: the C library's printf would follow the locale.
  char text[400];
  const auto end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
  std::string german;
  for (const char c : std::string_view(text, end)) {
    if (c == '.') {
      german += ',';
    } else if (c == '-') {
      german += "−";
    } else {
      german += c;
    }
  }
  return german;
}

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

std::string ReportText(const Report& report, ReportLanguage language) {
  const Words words{language};
  std::string text;
  if (report.design) text += DesignText(*report.design, words);
  if (report.quarter) text += QuarterText(*report.quarter, words);
  if (report.table) text += TableText(*report.table, words);
  if (report.synthesizer) text += SynthesizerText(*report.synthesizer, words);
  return text;
}

}  // namespace analysis
