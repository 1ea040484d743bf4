// SPDX-License-Identifier: MIT
#include "HeldTable.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <variant>
#include <vector>

#include "DifferenceTable.h"
#include "InterpolatedDesigns.h"
#include "Messages.h"
#include "OutputFile.h"
#include "Progress.h"
#include "ReportTool.h"
#include "TableTool.h"
#include "analysis/DdsDesign.h"
#include "analysis/Interpolation.h"
#include "analysis/QuarterWave.h"
#include "analysis/Report.h"
#include "formats/Utf8.h"
#include "table/LinkedEvaluator.h"
#include "table/SampleValue.h"
#include "table/TableWriter.h"

namespace cli {
namespace {

// Makes a table entirely in memory, checks it and only then writes it, so that a refusal is thrown
// before either table is begun. WriteHeldTable samples the formula through FormulaSamples and, for
// an SFDR target, lets Designed pick the length and the bits and rescale the samples. From the
// resulting full table it derives the integer values and their unrounded counterparts, cuts the
// quarter, computes the differences and writes the outputs, the reports last. The samples' f stays
// in the scale of the bits first asked for all along, which each later rescaling relies on.
std::string Decibels(double value) {
  return Decimal(std::round(value * 100) / 100);
}

// The samples of `formula` at every length that the design weighs, each
// sampled once however many B are weighed for it.
class FormulaSamples {
 public:
  // The evaluator is held by reference and must outlive this object. The length in `shape` is
  // replaced at each call of At; its bits and sign stay those of the formula.
  FormulaSamples(table::Evaluator& evaluator, const std::u16string& formula,
                 formats::TableShape shape)
      : evaluator_(evaluator), formula_(table::TextSource::Fixed(formula)), shape_(shape) {}

  // nullptr when the evaluator refuses the formula.
  const std::vector<formats::Sample>* At(std::size_t samples) {
    // Only successes are kept, so a refused formula is evaluated again if the same length is asked
    // for twice.
    auto held = held_.find(samples);
    if (held == held_.end()) {
      formats::TableShape shape = shape_;
      shape.samples = samples;
      std::optional<std::vector<formats::Sample>> sampled =
          table::SampledTable(evaluator_, formula_, shape);
      if (!sampled) return nullptr;
      held = held_.emplace(samples, std::move(*sampled)).first;
    }
    // The pointer stays good while other lengths are added, since a std::map does not move its
    // elements on insertion.
    return &held->second;
  }

 private:
  table::Evaluator& evaluator_;
  table::TextSource formula_;
  formats::TableShape shape_;
  std::map<std::size_t, std::vector<formats::Sample>> held_;
};

std::string NoDesignMessage(const analysis::DdsDesign& design, const analysis::DesignLimits& limits,
                            double target_db, int accumulator_bits) {
  // Without a best candidate there is no figure to quote, so this branch reads neither `limits`
  // nor `design.weighed`.
  if (!design.best) {
    return Format(_("{0}: no table reaches a worst-case SFDR of {1} dB with a {2}-bit accumulator"),
                  "--sfdr", Decibels(target_db), accumulator_bits);
  }
  // `best` is an index into `weighed`, not a candidate itself.
  const analysis::DesignCandidate& best = design.weighed[*design.best];
  return Format(
      _("{0}: no table of up to {1} samples of {2} bits keeps the SFDR of every step of a "
        "{3}-bit accumulator at {4} dB or more; the best reached {5} dB, with {6} samples "
        "of {7} bits"),
      "--sfdr", limits.largest_samples, limits.largest_bits, accumulator_bits, Decibels(target_db),
      Decibels(best.worst_sfdr_db), best.samples, best.bits);
}

// `turned` picks between the two rules of the symmetry: a sample either equals its mirror or is
// reflected about sample 0. With sample 0 at 10 and the mirrored sample at 50, the reflected value
// is 2 * 10 - 50 = -30.
std::string AsymmetricMessage(const analysis::QuarterWaveRefusal& refusal) {
  return Format(refusal.turned
                    ? _("{0}: the table has no quarter-wave symmetry: sample {1} is {2}, where the "
                        "symmetry puts {3}, twice sample 0 less sample {4}; nothing was written")
                    : _("{0}: the table has no quarter-wave symmetry: sample {1} is {2}, where the "
                        "symmetry puts {3}, the value of sample {4}; nothing was written"),
                "--quarter", refusal.sample, refusal.value, refusal.expected, refusal.mirrored);
}

// The table chosen for the SFDR target, its samples scaled to its B; with
// --interpolate also its F.
std::vector<formats::Sample> Designed(const Options& options, FormulaSamples& formula,
                                      analysis::Report& preface, formats::TableShape& shape,
                                      int& fraction_bits) {
  // Both the synthesizer options and their target are dereferenced unchecked, so this may be
  // called only when the report options ask for a design.
  const SynthesizerOptions& dds = *options.report.dds;
  const int formula_bits = options.shape.bits;
  std::optional<analysis::QuarterWaveRefusal> asymmetric;
  // The formula was accepted at the smallest length, so at every length.
  const analysis::TableMaker make = [&](std::size_t samples, int bits) {
    const std::vector<formats::Sample>* sampled = formula.At(samples);
    const formats::TableShape scaled{samples, bits, options.shape.is_signed};
    std::vector<std::int32_t> values;
    values.reserve(samples);
    for (const formats::Sample& sample : *sampled) {
      // Scales from the unrounded f rather than from sample.value, which was already rounded to
      // the formula's bits; each candidate is thus rounded once.
      values.push_back(table::ScaledSampleValue(sample.f, formula_bits, scaled));
    }
    // A quarter-wave table must keep its symmetry in B bits, which the
    // rounding and the signed range's one more negative value may break.
    if (options.quarter) {
      auto quarter = analysis::QuarterOf(values);
      if (auto* refusal = std::get_if<analysis::QuarterWaveRefusal>(&quarter)) {
        // Only the first refusal is kept, for the message should the whole search fail. The empty
        // vector tells the search that this candidate has no table.
        if (!asymmetric) asymmetric = std::move(*refusal);
        return std::vector<std::int32_t>{};
      }
    }
    return values;
  };
  Progress progress(_("designing the table"));
  // Captures `progress` by reference; the hint's second search below reports through it too.
  const auto told = [&progress](double done) { progress(done); };
  if (options.interpolation) {
    analysis::InterpolatedDesignReport& report = preface.interpolated_design.emplace();
    const std::optional<analysis::InterpolatedCandidate> chosen =
        DesignInterpolatedTable(options, make, told, report);
    // DesignInterpolatedTable throws by itself when candidates have figures but miss the target.
    // An empty result therefore means that none had a figure, because of broken symmetry or for
    // another reason.
    if (!chosen) {
      if (asymmetric) throw TableRefused(AsymmetricMessage(*asymmetric));
      // The empty design has no best candidate, which leads NoDesignMessage to its short form; the
      // empty limits are not read there.
      throw TableRefused(NoDesignMessage({}, {}, *dds.sfdr_target_db, dds.accumulator_bits));
    }
    shape = {chosen->samples, chosen->bits, options.shape.is_signed};
    fraction_bits = chosen->fraction_bits;
  } else {
    analysis::DesignReport& report = preface.design.emplace();
    analysis::DesignLimits limits;
    if (options.quarter) {
      limits.smallest_samples = analysis::kFewestQuarterSamples;
      limits.quarter_wave = true;
    }
    report.design =
        analysis::DesignTable(*dds.sfdr_target_db, dds.accumulator_bits, make, told, limits);
    report.target_sfdr_db = *dds.sfdr_target_db;
    report.accumulator_bits = dds.accumulator_bits;
    report.formula_bits = formula_bits;
    if (!report.design.chosen) {
      // No candidate had the symmetry: the first to break it says why.
      if (!report.design.best && asymmetric) throw TableRefused(AsymmetricMessage(*asymmetric));
      std::string message =
          NoDesignMessage(report.design, limits, *dds.sfdr_target_db, dds.accumulator_bits);
      // The hint costs a search of its own over interpolating designs. It calls the same `make`,
      // so lengths already sampled come from the cache.
      if (report.design.best) message += InterpolatedDesignHint(options, make, told);
      throw TableRefused(message);
    }
    const analysis::DesignCandidate& chosen = report.design.weighed[*report.design.chosen];
    shape = {chosen.samples, chosen.bits, options.shape.is_signed};
  }
  // A copy, because the cached samples carry values in the formula's bits. Only `value` is
  // replaced below; f keeps its old scale, and the caller still converts it.
  std::vector<formats::Sample> samples = *formula.At(shape.samples);
  for (formats::Sample& sample : samples) {
    sample.value = table::ScaledSampleValue(sample.f, formula_bits, shape);
  }
  return samples;
}

}  // namespace

bool IsHeld(const Options& options) {
  return options.quarter || options.report.Designs() || options.interpolation;
}

table::RequestOutcome WriteHeldTable(const Options& options, const std::u16string& formula,
                                     table::TableOutput& output, table::TableOutput* differences,
                                     ReportSink* reports, LimitedValues* limited) {
  table::LinkedEvaluator evaluator;
  FormulaSamples sampled(evaluator, formula, options.shape);
  analysis::Report preface;
  formats::TableShape shape = options.shape;
  std::vector<formats::Sample> samples;
  // With F left to the design this starts at 0 and is overwritten by the chosen candidate's F.
  int fraction_bits = options.interpolation ? options.interpolation->fraction_bits.value_or(0) : 0;
  if (options.report.Designs()) {
    // Tries the formula at the smallest length the design can weigh, so that a refused formula
    // returns before the reports are prepared. The samples stay cached for the search.
    if (!sampled.At(options.quarter ? analysis::kFewestQuarterSamples : formats::kFewestSamples)) {
      return table::RequestOutcome::kFormulaRefused;
    }
    // A file that cannot be written is told before the search.
    if (reports) reports->Prepare();
    samples = Designed(options, sampled, preface, shape, fraction_bits);
  } else {
    const std::vector<formats::Sample>* all = sampled.At(shape.samples);
    if (!all) return table::RequestOutcome::kFormulaRefused;
    samples = *all;
  }
  std::vector<std::int32_t> values;
  std::vector<long double> exact;
  values.reserve(samples.size());
  exact.reserve(samples.size());
  const int formula_bits = options.shape.bits;
  for (std::size_t k = 0; k < samples.size(); ++k) {
    values.push_back(samples[k].value);
    // Brings f from the formula's scale to the table's without rounding: from 16 bits to 12, an f
    // of 16384 becomes 16384 * 2^-4 = 1024. Without a design the exponent is 0 and f passes
    // unchanged.
    exact.push_back(std::ldexp(samples[k].f, shape.bits - formula_bits));
    // Runs before the quarter is cut, so that k and x refer to the full table.
    if (limited != nullptr) limited->Take(k, samples[k].x, exact.back(), shape);
  }

  // A view into `samples`, which must not be resized or reassigned until the table is written.
  std::span<const formats::Sample> written = samples;
  formats::TableShape written_shape = shape;
  if (options.quarter) {
    const auto quarter = analysis::QuarterOf(values);
    if (const auto* refusal = std::get_if<analysis::QuarterWaveRefusal>(&quarter)) {
      // The lengths were checked before; only the symmetry is left.
      throw TableRefused(AsymmetricMessage(*refusal));
    }
    // Drops sample 0 and keeps samples 1 to N/4: of 1024 samples, 1 to 256 are written. Sample 0
    // is left out of the file, and the midpoint goes into the report.
    written = written.subspan(1, shape.samples / 4);
    written_shape.samples = shape.samples / 4;
    preface.quarter =
        analysis::QuarterReport{shape.samples, std::get<analysis::QuarterWave>(quarter).midpoint};
  }

  // The differences are refused, if at all, before either table is written.
  std::optional<DifferenceTable> difference_table;
  if (options.interpolation) {
    // Takes the full samples, not the `written` quarter, and is told separately whether a quarter
    // is wanted.
    difference_table = DifferencesOf(samples, options.quarter);
    // Without synthesizer options no accumulator width was given, so the widest one is assumed for
    // the played length.
    const int accumulator_bits =
        options.report.dds ? options.report.dds->accumulator_bits : analysis::kMostAccumulatorBits;
    preface.interpolation = analysis::InterpolationReport{
        shape.samples,   shape.bits,
        fraction_bits,   difference_table->shape.bits,
        options.quarter, analysis::PlayedBits(shape.samples, fraction_bits, accumulator_bits)};
  }

  const std::u16string title = formats::Utf16FromUtf8(options.title);
  const std::unique_ptr<formats::TableFormat> format = options.format->make(options.name);
  table::WriteHeldTable(*format, title, written_shape, written, output);
  // Without an output for them the differences are still computed, since the report gives their
  // width.
  if (difference_table && differences) {
    const std::unique_ptr<formats::TableFormat> difference_format =
        options.format->make(options.interpolation->difference_name);
    table::WriteHeldTable(*difference_format,
                          DifferenceTitle(title, difference_table->shape.samples, options.quarter),
                          difference_table->shape, difference_table->samples, *differences);
  }
  if (!reports) return table::RequestOutcome::kWritten;
  // The reports judge the full table: `values` and `exact` hold every sample even when only a
  // quarter was written.
  WriteReports(options.report, shape.bits, shape.is_signed, values, exact, title, *reports,
               &preface);
  return table::RequestOutcome::kWritten;
}

}  // namespace cli
