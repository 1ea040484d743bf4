// SPDX-License-Identifier: MIT
#pragma once
// The values of a table that its range limited: a formula that leaves the
// range gives a table that is not the formula's, which a run says even when
// it asks for no report.

#include <cstddef>
#include <optional>
#include <string>

#include "formats/TableFormat.h"

namespace cli {

class LimitedValues {
 public:
  // The sample `index` at `x`, whose formula's value `f` (in the table's own
  // scale) the table of `shape` holds: limited when `f` lies outside
  // shape.Lowest() .. shape.Highest(), as the report counts it
  // (TableFigures::clamped).
  void Take(std::size_t index, double x, long double f, const formats::TableShape& shape);

  std::size_t Count() const { return count_; }

  // What standard error says, in the run's language: how many, the range,
  // and the first one's sample and X; "" when none was limited.
  std::string Note() const;

 private:
  std::size_t count_ = 0;
  struct First {
    std::size_t index;
    double x;
    formats::TableShape shape;
  };
  std::optional<First> first_;
};

}  // namespace cli
