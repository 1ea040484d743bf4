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
  if (std::isnan(value)) return "null";
  if (std::isinf(value)) return value > 0 ? "\"inf\"" : "\"-inf\"";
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

// `value` as GermanNumber writes it, with the language's decimal separator.
std::string Number(double value, int decimals, ReportLanguage language) {
  std::string text = GermanNumber(value, decimals);
  if (language == ReportLanguage::kEnglish) {
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos) text[comma] = '.';
  }
  return text;
}

// The text's labels and words: German, and English beside it.
struct Words {
  ReportLanguage language;
  std::string_view operator()(std::string_view german, std::string_view english) const {
    return language == ReportLanguage::kGerman ? german : english;
  }
};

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
  report.Add("periods", Whole(table.periods));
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

std::string ReportText(const TableFigures& table, const std::optional<DdsFigures>& dds,
                       ReportLanguage language) {
  const Words words{language};
  const auto number = [language](double value, int decimals) {
    return Number(value, decimals, language);
  };
  const auto decibels = [&](double value) { return number(value, 2) + " dB"; };
  const formats::TableShape& shape = table.shape;
  std::string text = std::string(words("Tabellenanalyse", "Table analysis")) + "\n";
  text += Line(words("Stützstellen", "Samples"), Whole(shape.samples));
  text +=
      Line(words("Bits je Wert", "Bits a value"), Whole(static_cast<std::uint64_t>(shape.bits)));
  text += Line(words("Vorzeichen", "Signed"),
               std::string(shape.is_signed ? words("ja", "yes") : words("nein", "no")));
  text += Line(words("Perioden in der Tabelle", "Periods in the table"), Whole(table.periods));
  if (table.periods > 1) {
    text += std::string(words("  Mehr als eine Periode: gemessen an der stärksten Komponente und "
                              "ihren Vielfachen",
                              "  More than one period: measured against the strongest component "
                              "and its multiples")) +
            "\n";
  }
  text += Line(words("Begrenzte Werte", "Values limited"), Whole(table.clamped));
  text += Line(words("Größter Fehler", "Largest error"), number(table.max_error_lsb, 4) + " LSB");
  text += Line(words("Effektiver Fehler", "RMS error"), number(table.rms_error_lsb, 4) + " LSB");
  text += Line(words("Gleichanteil", "DC"), number(table.dc, 4));
  text += Line(words("Amplitude der Grundschwingung", "Amplitude of the fundamental"),
               number(table.fundamental, 4));
  text +=
      Line(words("Klirrfaktor (THD)", "Total harmonic distortion (THD)"), decibels(table.thd_db));
  text += Line(words("Störfreier Dynamikbereich (SFDR)", "Spurious-free dynamic range (SFDR)"),
               decibels(table.sfdr_db));
  text += Line(words("Rauschabstand der Rundung (SNR)", "Rounding's signal-to-noise (SNR)"),
               decibels(table.quantization_snr_db));
  text += Line(words("SFDR der Rundung", "Rounding's SFDR"), decibels(table.quantization_sfdr_db));
  if (dds) {
    text += "Synthesizer\n";
    text += Line(words("Ausgangsfrequenz", "Output frequency"), number(dds->f_out_hz, 6) + " Hz");
    text += Line(words("Periode", "Period"),
                 Whole(dds->period_samples) + " " + std::string(words("Takte", "clocks")));
    text += Line(words("Störfreier Dynamikbereich (SFDR)", "Spurious-free dynamic range (SFDR)"),
                 decibels(dds->sfdr_db));
    text += Line(words("Stärkste Nebenlinie", "Strongest spur"),
                 dds->worst_spur_hz ? number(*dds->worst_spur_hz, 6) + " Hz"
                                    : std::string(words("keine", "none")));
  }
  return text;
}

}  // namespace analysis
