// SPDX-License-Identifier: MIT
#pragma once
// The writing level of every table, streamed or held, sampled or computed:
// the output created, the head, the samples in the format's groups as they
// come (formats::GroupedWriter), the tail, the output closed. WriteTable
// (WriteTable.h) hands it each run of samples as soon as it is sampled; a
// table held whole goes through it at once (WriteHeldTable).

#include <span>
#include <string>
#include <string_view>

#include "formats/GroupedWriter.h"
#include "formats/TableFormat.h"
#include "table/TableOutput.h"

namespace table {

class TableWriter {
 public:
  // Creates `output` and writes the head. `format` and `output` must outlive the writer.
  TableWriter(const formats::TableFormat& format, std::u16string_view title,
              const formats::TableShape& shape, TableOutput& output);
  TableWriter(const TableWriter&) = delete;
  TableWriter& operator=(const TableWriter&) = delete;

  // The next samples, in order after those before.
  void Take(std::span<const formats::Sample> run);
  // The last group and the tail, once the table is complete; closes the output.
  void Finish();

 private:
  const formats::TableFormat& format_;
  const formats::TableShape shape_;
  TableOutput& output_;
  formats::GroupedWriter groups_;
};

// The table `samples` of `shape`, held whole, in `format` to `output` through
// TableWriter: a table sampled before any of it is written (SampledTable),
// or one whose values were computed. Sample::x and Sample::f show only in the
// formats that write them (CSV); the others write the values alone.
void WriteHeldTable(const formats::TableFormat& format, std::u16string_view title,
                    const formats::TableShape& shape, std::span<const formats::Sample> samples,
                    TableOutput& output);

// The bytes that WriteHeldTable writes, in memory.
std::string HeldTableText(const formats::TableFormat& format, std::u16string_view title,
                          const formats::TableShape& shape,
                          std::span<const formats::Sample> samples);

}  // namespace table
