// SPDX-License-Identifier: MIT
#pragma once
// Samples, handed over in runs of any length, written as a format's groups
// (TableFormat::Values): the grouping that the pipeline's writing level
// (table/TableWriter.h) writes every table through.

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "formats/TableFormat.h"

namespace formats {

class GroupedWriter {
 public:
  GroupedWriter(const TableFormat& format, const TableShape& shape)
      : format_(format), shape_(shape), group_size_(format.GroupSize()) {
    pending_.reserve(group_size_);
  }

  // The next run of samples, in order after the last one. Whole groups are
  // written straight from the run; a group that one run begins and the next
  // one ends waits here. `write(text)` takes each group's text.
  template <typename Write>
  void Take(std::span<const Sample> run, Write&& write) {
    if (!pending_.empty()) {
      const std::size_t needed = std::min(group_size_ - pending_.size(), run.size());
      pending_.insert(pending_.end(), run.begin(),
                      run.begin() + static_cast<std::ptrdiff_t>(needed));
      run = run.subspan(needed);
      next_ += needed;
      if (pending_.size() < group_size_) return;
      write(format_.Values(pending_, next_ - group_size_, shape_));
      pending_.clear();
    }
    for (; run.size() >= group_size_; run = run.subspan(group_size_), next_ += group_size_) {
      write(format_.Values(run.first(group_size_), next_, shape_));
    }
    pending_.assign(run.begin(), run.end());
    next_ += run.size();
  }

  // The last group, shorter than the others, once the table is complete.
  template <typename Write>
  void Finish(Write&& write) {
    if (pending_.empty()) return;
    write(format_.Values(pending_, next_ - pending_.size(), shape_));
    pending_.clear();
  }

 private:
  const TableFormat& format_;
  const TableShape& shape_;
  const std::size_t group_size_;
  std::vector<Sample> pending_;
  std::size_t next_ = 0;  // the index of the sample after those taken
};

}  // namespace formats
