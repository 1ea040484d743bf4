// SPDX-License-Identifier: MIT
// The synthesizer's part of the JSON report.
#include "Json.h"

namespace analysis {
namespace {

// Writes the synthesizer's figures, settings and spurs as one JSON object and adds it to the
// report under "dds". Inner objects and the spur list are built first and added as closed text, so
// each must be complete before its Close. The source words carry their own quotes because they are
// added as finished JSON text.
std::string_view SourceKey(SpurSource source) {
  return source == SpurSource::kTableHarmonic ? "\"harmonic\"" : "\"truncation\"";
}

}  // namespace

void AddSynthesizerJson(JsonObject& report, const SynthesizerReport& synthesizer) {
  const DdsFigures& dds = synthesizer.figures;
  JsonObject object;
  object.Add("f_out_hz", dds.f_out_hz);
  object.Add("period_samples", DdsPeriodText(dds.period_bits));
  object.Add("sfdr_db", dds.sfdr_db);
  object.Add("worst_spur_hz", dds.worst_spur_hz ? JsonNumber(*dds.worst_spur_hz) : "null");
  object.Add("snr_db", dds.snr_db);
  object.Add("clock_hz", synthesizer.settings.clock_hz);
  object.AddWhole("accumulator_bits", synthesizer.settings.accumulator_bits);
  object.AddWhole("step", synthesizer.settings.step);
  const std::optional<AskedFrequency>& asked = synthesizer.asked;
  // The three values depend on the same optional, so they are numbers together or null together,
  // and the keys stay in place either way.
  object.Add("frequency_asked_hz", asked ? JsonNumber(asked->frequency_hz) : "null");
  object.Add("difference_hz", asked ? JsonNumber(asked->difference_hz) : "null");
  object.Add("difference_ppm", asked ? JsonNumber(asked->difference_ppm) : "null");
  const std::optional<DdsWorstCase>& worst = dds.worst_case;
  object.Add("worst_sfdr_db", worst ? JsonNumber(worst->sfdr_db) : "null");
  // Formatted as an integer, since a detour through double would round steps above 2^53.
  object.Add("worst_sfdr_step", worst ? fmt::to_string(worst->sfdr_step) : "null");
  object.Add("worst_snr_db", worst ? JsonNumber(worst->snr_db) : "null");
  JsonList spurs;
  for (const DdsSpur& spur : dds.spurs) {
    JsonObject line;
    line.AddWhole("bin", spur.bin);
    line.Add("frequency_hz", spur.frequency_hz);
    line.Add("level_dbc", spur.level_dbc);
    line.Add("source", SourceKey(spur.source));
    line.AddWhole("harmonic", spur.harmonic);
    spurs.Add(line.Close());
  }
  object.Add("spurs", spurs.Close());
  report.Add("dds", object.Close());
}

}  // namespace analysis
