// SPDX-License-Identifier: MIT
#include "analysis/Report.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "Join.h"
#include "formats/Utf8.h"

namespace analysis {
namespace {

std::string JsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

class JsonObject {
 public:
  void Add(std::string_view key, std::string value) {
    text_ += text_.empty() ? "{" : ", ";
    text_ += Join({"\"", key, "\": ", value});
  }
  void Add(std::string_view key, double value) { Add(key, JsonNumber(value)); }
  std::string Close() const { return text_ + "}"; }

 private:
  std::string text_;
};

std::string Whole(std::uint64_t value) {
  return std::to_string(value);
}

// Labels padded to one column: counted in characters, not bytes.
std::string Line(std::string_view label, const std::string& value) {
  const std::size_t characters = formats::Utf8Columns(label);
  constexpr std::size_t kColumn = 38;
  return Join({"  ", label, ":", std::string(characters < kColumn ? kColumn - characters : 1, ' '),
               value, "\n"});
}

std::string Decibels(double value) {
  return GermanNumber(value, 2) + " dB";
}

}  // namespace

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

std::string ReportJson(const TableFigures& table, const std::optional<DdsFigures>& dds) {
  JsonObject report;
  report.Add("samples", Whole(table.shape.samples));
  report.Add("bits", Whole(static_cast<std::uint64_t>(table.shape.bits)));
  report.Add("signed", table.shape.is_signed ? "true" : "false");
  report.Add("clamped", Whole(table.clamped));
  report.Add("max_error_lsb", table.max_error_lsb);
  report.Add("rms_error_lsb", table.rms_error_lsb);
  report.Add("dc", table.dc);
  report.Add("fundamental", table.fundamental);
  report.Add("thd_db", table.thd_db);
  report.Add("sfdr_db", table.sfdr_db);
  report.Add("quantization_snr_db", table.quantization_snr_db);
  report.Add("quantization_sfdr_db", table.quantization_sfdr_db);
  if (dds) {
    JsonObject synthesizer;
    synthesizer.Add("f_out_hz", dds->f_out_hz);
    synthesizer.Add("period_samples", Whole(dds->period_samples));
    synthesizer.Add("sfdr_db", dds->sfdr_db);
    synthesizer.Add("worst_spur_hz", dds->worst_spur_hz ? JsonNumber(*dds->worst_spur_hz) : "null");
    report.Add("dds", synthesizer.Close());
  }
  return report.Close() + "\n";
}

std::string ReportText(const TableFigures& table, const std::optional<DdsFigures>& dds) {
  const formats::TableShape& shape = table.shape;
  std::string text = "Tabellenanalyse\n";
  text += Line("Stützstellen", Whole(shape.samples));
  text += Line("Bits je Wert", Whole(static_cast<std::uint64_t>(shape.bits)));
  text += Line("Vorzeichen", shape.is_signed ? "ja" : "nein");
  text += Line("Begrenzte Werte", Whole(table.clamped));
  text += Line("Größter Fehler", GermanNumber(table.max_error_lsb, 4) + " LSB");
  text += Line("Effektiver Fehler", GermanNumber(table.rms_error_lsb, 4) + " LSB");
  text += Line("Gleichanteil", GermanNumber(table.dc, 4));
  text += Line("Amplitude der Grundschwingung", GermanNumber(table.fundamental, 4));
  text += Line("Klirrfaktor (THD)", Decibels(table.thd_db));
  text += Line("Störfreier Dynamikbereich (SFDR)", Decibels(table.sfdr_db));
  text += Line("Rauschabstand der Rundung (SNR)", Decibels(table.quantization_snr_db));
  text += Line("SFDR der Rundung", Decibels(table.quantization_sfdr_db));
  if (dds) {
    text += "Synthesizer\n";
    text += Line("Ausgangsfrequenz", GermanNumber(dds->f_out_hz, 6) + " Hz");
    text += Line("Periode", Whole(dds->period_samples) + " Takte");
    text += Line("Störfreier Dynamikbereich (SFDR)", Decibels(dds->sfdr_db));
    text += Line("Stärkste Nebenlinie",
                 dds->worst_spur_hz ? GermanNumber(*dds->worst_spur_hz, 6) + " Hz" : "keine");
  }
  return text;
}

}  // namespace analysis
