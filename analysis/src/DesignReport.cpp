// SPDX-License-Identifier: MIT
// The design's part of a report: the target, the rule for B bits, every
// candidate weighed and the one chosen.
#include <algorithm>
#include <string>
#include <vector>

#include "Join.h"
#include "ReportPieces.h"
#include "formats/Utf8.h"

namespace analysis {

// Renders a finished design in two forms that work independently, a JSON object added to a larger
// report and a block of German or English text. Both walk the same list of weighed candidates in
// its given order and take the choice as an optional index into it, computing no figures
// themselves. Without a choice the JSON keeps its keys and sets them to null, while the text
// leaves the line out.
void AddDesignJson(JsonObject& report, const DesignReport& design) {
  JsonObject object;
  object.Add("target_sfdr_db", design.target_sfdr_db);
  object.Add("accumulator_bits", Whole(static_cast<std::uint64_t>(design.accumulator_bits)));
  object.Add("formula_bits", Whole(static_cast<std::uint64_t>(design.formula_bits)));
  const std::vector<DesignCandidate>& weighed = design.design.weighed;
  // Points into the design's own list, so nothing is copied; a null pointer stands for no choice
  // in the three fields below.
  const DesignCandidate* chosen = design.design.chosen ? &weighed[*design.design.chosen] : nullptr;
  object.Add("samples", chosen ? Whole(std::uint64_t{chosen->samples}) : "null");
  object.Add("bits", chosen ? Whole(static_cast<std::uint64_t>(chosen->bits)) : "null");
  object.Add("rom_bits", chosen ? Whole(chosen->rom_bits) : "null");
  // Null even when a candidate is chosen, since the plain design has no such figure.
  object.Add("interpolation_bits", "null");
  JsonList candidates;
  for (const DesignCandidate& candidate : weighed) {
    JsonObject row;
    row.Add("samples", Whole(std::uint64_t{candidate.samples}));
    row.Add("bits", Whole(static_cast<std::uint64_t>(candidate.bits)));
    row.Add("rom_bits", Whole(candidate.rom_bits));
    row.Add("worst_sfdr_db", candidate.worst_sfdr_db);
    row.Add("worst_sfdr_step", Whole(candidate.worst_sfdr_step));
    row.Add("worst_snr_db", candidate.worst_snr_db);
    row.Add("meets", candidate.meets ? "true" : "false");
    // Each object is closed into text before its parent takes it: row, then list, then design.
    candidates.Add(row.Close());
  }
  object.Add("candidates", candidates.Close());
  report.Add("design", object.Close());
}

// Builds the block from labelled lines followed by an aligned table; each wording is given in
// German and English, and `words` picks one.
std::string DesignText(const DesignReport& design, const Words& words) {
  // Used twice in the line on B bits: with 16 here, a table of B = 18 has the 16-bit values times
  // 2^(18−16) = 4.
  const std::string bits = Whole(static_cast<std::uint64_t>(design.formula_bits));
  std::string text = Join({words("Entwurf", "Design"), "\n"});
  text += Line(words("Ziel", "Target"),
               Join({"SFDR ≥ ", words.Decibels(design.target_sfdr_db),
                     words(" bei jedem Schritt eines ", " at every step of a "),
                     Whole(static_cast<std::uint64_t>(design.accumulator_bits)),
                     words("-Bit-Akkumulators", "-bit accumulator")}));
  text += Line(words("Werte zu B Bit", "Values of B bits"),
               Join({words("die der Formel zu ", "the formula's of "), bits,
                     words(" Bit mal 2^(B−", " bits times 2^(B−"), bits, ")"}));
  const std::vector<DesignCandidate>& weighed = design.design.weighed;
  // The index is read only when it is set; the table of candidates follows either way.
  if (design.design.chosen) {
    const DesignCandidate& chosen = weighed[*design.design.chosen];
    text +=
        Line(words("Gewählt", "Chosen"),
             Join({Whole(std::uint64_t{chosen.samples}), words(" Stützstellen zu ", " samples of "),
                   Whole(static_cast<std::uint64_t>(chosen.bits)), words(" Bit (", " bits ("),
                   Whole(chosen.rom_bits), words(" ROM-Bits)", " ROM bits)")}));
  }
  text += Join({"  ",
                words("Abgewogen (SFDR und SNR des jeweils schlechtesten Schritts):",
                      "Weighed (SFDR and SNR of the worst step of each):"),
                "\n"});
  // Columns: N, B, ROM bits, SFDR, SNR; each as wide as its widest entry.
  std::vector<std::vector<std::string>> rows = {
      {"N", "B", std::string(words("ROM-Bits", "ROM bits")), "SFDR", "SNR"}};
  // The heading is already row 0, so it counts towards the widths as well.
  for (const DesignCandidate& candidate : weighed) {
    rows.push_back({Whole(std::uint64_t{candidate.samples}),
                    Whole(static_cast<std::uint64_t>(candidate.bits)), Whole(candidate.rom_bits),
                    words.Decibels(candidate.worst_sfdr_db),
                    words.Decibels(candidate.worst_snr_db)});
  }
  std::vector<std::size_t> widths(rows.front().size(), 0);
  for (const std::vector<std::string>& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      // Measured in columns, not bytes, so that characters of several bytes do not shift the
      // table. "ROM bits" takes 8, so a value of 1048576 with its 7 leaves that width at 8.
      widths[i] = std::max(widths[i], formats::Utf8Columns(row[i]));
    }
  }
  for (const std::vector<std::string>& row : rows) {
    std::string line = "  ";
    for (std::size_t i = 0; i < row.size(); ++i) line += Join({"  ", Padded(row[i], widths[i])});
    text += line + "\n";
  }
  return text;
}

}  // namespace analysis
