// SPDX-License-Identifier: MIT
#include "LimitedValues.h"

#include "FaultPlace.h"
#include "Messages.h"

namespace cli {

// A NaN fails both comparisons and so counts as limited too.
void LimitedValues::Take(std::size_t index, double x, long double f,
                         const formats::TableShape& shape) {
  if (f >= shape.Lowest() && f <= shape.Highest()) return;
  // Tests the count before raising it, so first_ is filled by the first limited sample alone;
  // later ones only add to the count.
  if (count_++ == 0) first_ = First{index, x, shape};
}

std::string LimitedValues::Note() const {
  // first_ is set exactly when count_ is above 0.
  if (!first_) return "";
  return Format(count_ == 1 ? _("{0} value was limited to the table's range {1}..{2}: sample {3}, "
                                "at X = {4}")
                            : _("{0} values were limited to the table's range {1}..{2}, the "
                                "first sample {3}, at X = {4}"),
                count_, first_->shape.Lowest(), first_->shape.Highest(), first_->index,
                ShownX(first_->x));
}

}  // namespace cli
