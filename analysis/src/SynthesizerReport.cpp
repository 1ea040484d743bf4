// SPDX-License-Identifier: MIT
// The synthesizer's part of a report.
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

#include "Join.h"
#include "ReportPieces.h"
#include "formats/Utf8.h"

namespace analysis {
namespace {

// A frequency as it was given, 50000000 or 12.5: the shortest decimal that
// reads back as the same double, in the language's writing.
std::string Given(double value, const Words& words) {
  // The longest fixed notation of a finite double stays below 330 characters (the largest value
  // has 309 digits), so the buffer suffices and the error code is not looked at.
  char text[400];
  // to_chars writes no terminating zero; the returned pointer is the only mark of where the text
  // ends.
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
  std::string given;
  // In German 12.5 becomes "12,5". The minus sign put in for '-' takes several bytes, so the
  // result's size() is not its width.
  for (const char c : std::string_view(text, end)) {
    if (c == '.') {
      given += words(",", ".");
    } else if (c == '-') {
      given += "−";
    } else {
      given += c;
    }
  }
  return given;
}

// The quotes are part of the result because JsonObject::Add takes a string_view as finished JSON
// text. Everything other than a table harmonic is reported as truncation.
std::string_view SourceKey(SpurSource source) {
  return source == SpurSource::kTableHarmonic ? "\"harmonic\"" : "\"truncation\"";
}

// Where a spur comes from: a harmonic of the table itself, or an image of
// one that the dropped phase bits add. A harmonic and its negative are one
// line of a real table, so the text names |h|.
std::string SourceText(const DdsSpur& spur, const Words& words) {
  // Harmonics 3 and -3 both give 3 here, while the JSON list writes the number with its sign.
  const std::uint64_t h = static_cast<std::uint64_t>(std::llabs(spur.harmonic));
  if (spur.source == SpurSource::kTableHarmonic) {
    return Join(
        {words("Oberschwingung ", "harmonic "), Whole(h), words(" der Tabelle", " of the table")});
  }
  // The image's origin gets a word of its own for 0 and 1: harmonic -1 reads "phase truncation,
  // image of the fundamental", harmonic 5 "image of harmonic 5".
  std::string of;
  if (h == 0) {
    of = words("des Gleichanteils", "of the DC");
  } else if (h == 1) {
    of = words("der Grundschwingung", "of the fundamental");
  } else {
    of = Join({words("der Oberschwingung ", "of harmonic "), Whole(h)});
  }
  return Join({words("Phasenabschneidung, Bild ", "phase truncation, image "), of});
}

// One spur a line: frequency, level and source in columns.
std::string SpurList(const std::vector<DdsSpur>& spurs, const Words& words) {
  // All numbers are formatted before a line is written, because the padding of the first line
  // already depends on the widest entry of the whole list.
  std::vector<std::string> hertz, levels;
  std::size_t hertz_width = 0, level_width = 0;
  for (const DdsSpur& spur : spurs) {
    hertz.push_back(words.Number(spur.frequency_hz, 6));
    levels.push_back(words.Number(spur.level_dbc, 2));
    // Width is counted in columns, as Padded does; counting bytes would shift lines holding
    // multi-byte characters.
    hertz_width = std::max(hertz_width, formats::Utf8Columns(hertz.back()));
    level_width = std::max(level_width, formats::Utf8Columns(levels.back()));
  }
  // The heading states how many spurs the list holds and takes the singular for one. Naming
  // std::uint64_t picks the unsigned overload of Whole even where std::size_t is a different type,
  // which would make the call ambiguous.
  std::string text =
      Join({"  ", words("Die ", "The "), Whole(std::uint64_t{spurs.size()}),
            spurs.size() == 1 ? words(" stärkste Nebenlinie:", " strongest spur:")
                              : words(" stärksten Nebenlinien:", " strongest spurs:"),
            "\n"});
  for (std::size_t i = 0; i < spurs.size(); ++i) {
    text += Join({"    ", Padded(hertz[i], hertz_width), " Hz  ", Padded(levels[i], level_width),
                  " dBc  ", SourceText(spurs[i], words), "\n"});
  }
  return text;
}

}  // namespace

// Collects the members in an object of its own and hands it to the report as closed text under
// "dds". Members appear in the order added, so moving a line here changes the order in the output.
void AddSynthesizerJson(JsonObject& report, const SynthesizerReport& synthesizer) {
  const DdsFigures& dds = synthesizer.figures;
  JsonObject object;
  object.Add("f_out_hz", dds.f_out_hz);
  object.Add("period_samples", DdsPeriodText(dds.period_bits));
  object.Add("sfdr_db", dds.sfdr_db);
  // An absent optional becomes null instead of dropping the key, so a reader finds the same keys
  // in every report.
  object.Add("worst_spur_hz", dds.worst_spur_hz ? JsonNumber(*dds.worst_spur_hz) : "null");
  object.Add("snr_db", dds.snr_db);
  object.Add("clock_hz", synthesizer.settings.clock_hz);
  // The cast settles which overload of Whole is meant; a plain int would match the signed and the
  // unsigned one equally well.
  object.Add("accumulator_bits",
             Whole(static_cast<std::uint64_t>(synthesizer.settings.accumulator_bits)));
  object.Add("step", Whole(synthesizer.settings.step));
  const std::optional<AskedFrequency>& asked = synthesizer.asked;
  // Without a frequency asked for, all three members are null together.
  object.Add("frequency_asked_hz", asked ? JsonNumber(asked->frequency_hz) : "null");
  object.Add("difference_hz", asked ? JsonNumber(asked->difference_hz) : "null");
  object.Add("difference_ppm", asked ? JsonNumber(asked->difference_ppm) : "null");
  const std::optional<DdsWorstCase>& worst = dds.worst_case;
  object.Add("worst_sfdr_db", worst ? JsonNumber(worst->sfdr_db) : "null");
  // Goes through Whole rather than JsonNumber: a double cannot hold every integer above 2^53, so
  // 9007199254740993 would come out as 9007199254740992.
  object.Add("worst_sfdr_step", worst ? Whole(worst->sfdr_step) : "null");
  object.Add("worst_snr_db", worst ? JsonNumber(worst->snr_db) : "null");
  JsonList spurs;
  for (const DdsSpur& spur : dds.spurs) {
    JsonObject line;
    // Bin and harmonic are added as integer text for the same reason as the step; Add with a
    // double would take them through JsonNumber.
    line.Add("bin", Whole(spur.bin));
    line.Add("frequency_hz", spur.frequency_hz);
    line.Add("level_dbc", spur.level_dbc);
    line.Add("source", SourceKey(spur.source));
    line.Add("harmonic", Whole(spur.harmonic));
    spurs.Add(line.Close());
  }
  object.Add("spurs", spurs.Close());
  report.Add("dds", object.Close());
}

// Puts the report together line by line in a fixed order: settings, the frequency asked for if
// there is one, the computed figures, the worst case and last the spurs. Line aligns the labels,
// and each label is chosen by `words` at the point of use.
std::string SynthesizerText(const SynthesizerReport& synthesizer, const Words& words) {
  const DdsSettings& settings = synthesizer.settings;
  const DdsFigures& dds = synthesizer.figures;
  std::string text = "Synthesizer\n";
  // Settings go through Given, which keeps all the digits they came with; computed figures go
  // through words.Number with a fixed count of decimals.
  text += Line(words("Takt", "Clock"), Given(settings.clock_hz, words) + " Hz");
  text += Line(
      words("Akkumulator", "Accumulator"),
      Join({Whole(static_cast<std::uint64_t>(settings.accumulator_bits)), words(" Bit", " bits")}));
  text += Line(words("Schritt", "Step"), Whole(settings.step));
  // These two lines are left out when no frequency was asked for, unlike the JSON, which keeps its
  // keys with null.
  if (synthesizer.asked) {
    const AskedFrequency& asked = *synthesizer.asked;
    text += Line(words("Gewünschte Frequenz", "Frequency asked for"),
                 Given(asked.frequency_hz, words) + " Hz");
    text += Line(words("Abweichung", "Difference"),
                 Join({words.Number(asked.difference_hz, 9), " Hz (",
                       words.Number(asked.difference_ppm, 6), " ppm)"}));
  }
  text +=
      Line(words("Ausgangsfrequenz", "Output frequency"), words.Number(dds.f_out_hz, 6) + " Hz");
  text += Line(words("Periode", "Period"),
               Join({DdsPeriodText(dds.period_bits), " ", words("Takte", "clocks")}));
  text += Line(words("Störfreier Dynamikbereich (SFDR)", "Spurious-free dynamic range (SFDR)"),
               words.Decibels(dds.sfdr_db));
  // With no spur to name, the line stays and says "none" in place of a frequency.
  text += Line(words("Stärkste Nebenlinie", "Strongest spur"),
               dds.worst_spur_hz ? words.Number(*dds.worst_spur_hz, 6) + " Hz"
                                 : std::string(words("keine", "none")));
  text += Line(words("Rauschabstand (SNR)", "Signal-to-noise (SNR)"), words.Decibels(dds.snr_db));
  // Both worst-case lines appear either way; without figures they carry a dash and the condition
  // under which figures exist, so the report keeps its shape.
  if (const std::optional<DdsWorstCase>& worst = dds.worst_case) {
    text += Line(words("Schlechtester SFDR aller Schritte", "Worst SFDR of all steps"),
                 Join({words.Decibels(worst->sfdr_db), words(" (Schritt ", " (step "),
                       Whole(worst->sfdr_step), ")"}));
    text += Line(words("Schlechtester SNR aller Schritte", "Worst SNR of all steps"),
                 words.Decibels(worst->snr_db));
  } else {
    const std::string_view only = words("– (nur für 2^k Stützstellen)", "– (only for 2^k samples)");
    text += Line(words("Schlechtester SFDR aller Schritte", "Worst SFDR of all steps"), only);
    text += Line(words("Schlechtester SNR aller Schritte", "Worst SNR of all steps"), only);
  }
  // Skipped for an empty list, which would otherwise leave a heading announcing 0 spurs with
  // nothing below it.
  if (!dds.spurs.empty()) text += SpurList(dds.spurs, words);
  return text;
}

}  // namespace analysis
