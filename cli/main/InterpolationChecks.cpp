// SPDX-License-Identifier: MIT
#include "InterpolationChecks.h"

#include <bit>
#include <cstdint>

#include "Messages.h"
#include "OutputFile.h"
#include "analysis/Interpolation.h"

namespace cli {
namespace {

std::string Whole(std::uint64_t value) {
  return std::to_string(value);
}

// The played table that --report and --plot analyse must be held whole: a
// table of N 2^F entries (fewer at a shorter accumulator), refused here
// with the F that would be analysed rather than after the table is made.
void CheckPlayedTable(const Given& given, int fraction_bits) {
  const ReportOptions& report = given.options.report;
  if (!report.Plays() || report.Designs()) return;
  const std::size_t samples = given.options.shape.samples;
  const int accumulator_bits = report.dds->accumulator_bits;
  const int played_bits = analysis::PlayedBits(samples, fraction_bits, accumulator_bits);
  if (played_bits <= analysis::kMostPlayedBits) return;
  const int table_bits = std::countr_zero(samples);
  throw UsageError(Format(
      _("{0} {1}: {2} samples with {1} fraction bits play a table of 2^{3} entries "
        "at a {4}-bit accumulator, more than the 2^{5} that are analysed; "
        "{2} samples take at most {6} fraction bits"),
      "--interpolate", std::to_string(fraction_bits), Whole(samples), std::to_string(played_bits),
      std::to_string(accumulator_bits), std::to_string(analysis::kMostPlayedBits),
      std::to_string(analysis::kMostPlayedBits - table_bits)));
}

}  // namespace

std::string DefaultDifferenceFile(std::string_view output) {
  if (output == "-" || IsWrittenDirectly(PathFromUtf8(output))) return std::string(output);
  std::size_t name = output.find_last_of('/');
#ifdef _WIN32
  const std::size_t backslash = output.find_last_of("\\:");
  if (backslash != std::string_view::npos && (name == std::string_view::npos || backslash > name)) {
    name = backslash;
  }
#endif
  name = name == std::string_view::npos ? 0 : name + 1;
  // ".profile" has no extension: its point is the name's first character.
  std::size_t point = output.find_last_of('.');
  if (point == std::string_view::npos || point <= name) point = output.size();
  return std::string(output.substr(0, point)) + "-diff" + std::string(output.substr(point));
}

std::string DifferenceName(std::string_view name) {
  return std::string(name) + "_diff";
}

void CheckInterpolation(Given& given) {
  Options& options = given.options;
  // --difference-output and --interpolate auto need what they need (OptionTable.cpp).
  if (!options.interpolation) return;
  InterpolationOptions& interpolation = *options.interpolation;
  // A designed table's length is a power of two.
  if (!given.sfdr) {
    const std::size_t samples = options.shape.samples;
    const std::size_t fewest =
        options.quarter ? analysis::kFewestQuarterSamples : formats::kFewestSamples;
    if (!std::has_single_bit(samples) || samples < fewest) {
      throw UsageError(Format(_("{0} needs {1} to be a power of two from {2}, not {3}"),
                              "--interpolate", "--samples", Whole(fewest), Whole(samples)));
    }
  }
  if (interpolation.fraction_bits) CheckPlayedTable(given, *interpolation.fraction_bits);
  if (options.format->is_name != nullptr) {
    interpolation.difference_name = DifferenceName(options.name);
    if (!options.format->is_name(interpolation.difference_name)) {
      throw UsageError(Format(_("--name {0}: the difference table's name {1} {2}"),
                              Quoted(options.name), Quoted(interpolation.difference_name),
                              _(options.format->name_rule)));
    }
  }
  interpolation.difference_output =
      given.difference_output.value_or(DefaultDifferenceFile(options.output));
}

}  // namespace cli
