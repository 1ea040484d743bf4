// SPDX-License-Identifier: MIT
#include "analysis/InterpolatedDesign.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>
#include <queue>
#include <tuple>
#include <variant>

#include "DdsWorstCase.h"
#include "Played.h"
#include "analysis/Dft.h"
#include "analysis/Interpolation.h"
#include "analysis/QuarterWave.h"

namespace analysis {
namespace {

using Complex = std::complex<double>;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The SFDR of the step that drops one phase bit below a played table of
// 2^played_bits entries is at most this (InterpolatedDesign.h).
double TruncationBound(int played_bits) {
  return -20 * std::log10(std::tan(std::ldexp(std::numbers::pi, -(played_bits + 1))));
}

struct Figure {
  double sfdr_db = kNaN;
  std::uint64_t step = 0;
};

// The lower of two bounds; NaN is no bound.
Figure Lower(Figure x, Figure y) {
  if (std::isnan(x.sfdr_db)) return y;
  if (std::isnan(y.sfdr_db)) return x;
  return y.sfdr_db < x.sfdr_db ? y : x;
}

// A table (N, B) and what has been learnt of its played tables.
struct Table {
  std::size_t samples = 0;
  int bits = 0, table_bits = 0;
  bool made = false, had = false;
  InterpolationTables tables;
  std::uint64_t rom_bits = 0;
  std::optional<InterpolationRefusal> refusal;
  // plain[j]: the lowest SFDR of the steps that play the played table of j
  // fraction bits or every 2^i-th entry of it, without dropped bits (j = 0:
  // T); the bound of every F >= j.
  std::vector<std::optional<Figure>> plain;
};

struct Exact {
  DdsWorstCase worst;
  Figure plain;
};

class Search {
 public:
  Search(const InterpolatedDesignRequest& request, const TableMaker& make,
         const std::function<void(double)>& progress)
      : request_(request), make_(make), progress_(progress) {}

  InterpolatedDesign Run();

 private:
  // The fraction bits that played table j stands for, F fixed or free.
  int FirstLabel(int j) const { return request_.fraction_bits ? *request_.fraction_bits : j; }
  int LastLabel(const Table& table, int j) const {
    if (request_.fraction_bits) return *request_.fraction_bits;
    return j >= request_.accumulator_bits - table.table_bits ? kMostFractionBits : j;
  }
  // The played tables that the search weighs: j = 1 .. highest, of which
  // the candidates are every j (F free) or one (F fixed).
  int HighestPlayed(const Table& table) const {
    const int played = std::min(kMostFractionBits, request_.accumulator_bits - table.table_bits);
    return request_.fraction_bits ? std::min(*request_.fraction_bits, played) : played;
  }
  bool IsCandidate(const Table& table, int j) const {
    return !request_.fraction_bits || j == HighestPlayed(table);
  }
  bool Truncates(const Table& table, int j) const {
    return request_.accumulator_bits > table.table_bits + j;
  }
  bool Below(double bound) const { return bound < request_.target_sfdr_db - kBoundMargin; }

  void Make(Table& table);
  void Weigh(std::size_t index);
  Exact Evaluate(Table& table, int j);
  Figure PlainBound(const Table& table, int j) const;
  Figure BoundOf(const Table& table, int j) const;
  InterpolatedDesign Refused(InterpolatedDesign::Refusal refusal) {
    design_.refusal = refusal;
    return std::move(design_);
  }
  bool Better(std::size_t row, std::size_t than) const;
  std::size_t Add(const Table& table, int first, int last, Weighing weighing, Figure figure,
                  std::optional<double> snr = std::nullopt);
  std::size_t AddExact(std::size_t index, int j, const Exact& exact);
  void FindBest();

  const InterpolatedDesignRequest& request_;
  const TableMaker& make_;
  const std::function<void(double)>& progress_;
  std::vector<Table> tables_;
  std::vector<std::size_t> table_of_row_;  // into tables_, for each row
  InterpolatedDesign design_;
};

void Search::Make(Table& table) {
  table.made = true;
  std::vector<std::int32_t> values = make_(table.samples, table.bits);
  if (values.size() != table.samples) return;
  if (request_.quarter && !std::holds_alternative<QuarterWave>(QuarterOf(values))) return;
  table.had = true;
  auto tables = InterpolationTablesOf(values);
  int difference_bits = 0;
  if (auto* refusal = std::get_if<InterpolationRefusal>(&tables)) {
    table.refusal = *refusal;
    difference_bits = refusal->difference_bits;
  } else {
    table.tables = std::move(std::get<InterpolationTables>(tables));
    difference_bits = table.tables.difference_bits;
  }
  table.rom_bits =
      InterpolationRomBits(table.samples, table.bits, difference_bits, request_.quarter);
}

std::size_t Search::Add(const Table& table, int first, int last, Weighing weighing, Figure figure,
                        std::optional<double> snr) {
  InterpolatedCandidate row;
  row.samples = table.samples;
  row.bits = table.bits;
  row.fraction_bits = first;
  row.last_fraction_bits = last;
  if (table.had) {
    row.difference_bits =
        table.refusal ? table.refusal->difference_bits : table.tables.difference_bits;
    row.rom_bits = table.rom_bits;
  }
  row.weighing = weighing;
  row.worst_sfdr_db = figure.sfdr_db;
  row.worst_sfdr_step = figure.step;
  row.worst_snr_db = snr;
  row.meets = weighing == Weighing::kExact && figure.sfdr_db >= request_.target_sfdr_db;
  design_.weighed.push_back(row);
  table_of_row_.push_back(static_cast<std::size_t>(&table - tables_.data()));
  return design_.weighed.size() - 1;
}

std::size_t Search::AddExact(std::size_t index, int j, const Exact& exact) {
  const Table& table = tables_[index];
  return Add(table, FirstLabel(j), LastLabel(table, j), Weighing::kExact,
             {exact.worst.sfdr_db, exact.worst.sfdr_step}, exact.worst.snr_db);
}

// The played table of j fraction bits, transformed: its worst case at the
// accumulator, as AnalyseInterpolated finds it from the same doubles, and
// its plain levels, which bound every F >= j.
Exact Search::Evaluate(Table& table, int j) {
  std::vector<Complex> spectrum;
  {
    const std::vector<double> played =
        Played<double>(table.tables.table, table.tables.differences, j);
    spectrum = HalfSpectrum(played);
  }
  const int played_bits = table.table_bits + j;
  const DdsWorstCase plain = WorstCase(spectrum, played_bits, played_bits);
  Exact exact;
  // Its steps on the A-bit accumulator: played_bits <= A.
  exact.plain = {plain.sfdr_db, plain.sfdr_step << (request_.accumulator_bits - played_bits)};
  exact.worst = WorstCase(std::move(spectrum), played_bits, request_.accumulator_bits);
  table.plain[static_cast<std::size_t>(j)] = exact.plain;
  return exact;
}

// The lowest of the plain levels weighed of the played tables of j or
// fewer fraction bits: a bound of every F whose played table is j's.
Figure Search::PlainBound(const Table& table, int j) const {
  Figure bound;
  for (int i = 0; i <= j; ++i) {
    if (const auto& plain = table.plain[static_cast<std::size_t>(i)]) bound = Lower(bound, *plain);
  }
  return bound;
}

// That and the truncation bound.
Figure Search::BoundOf(const Table& table, int j) const {
  Figure bound = PlainBound(table, j);
  if (Truncates(table, j)) {
    const int played_bits = table.table_bits + j;
    bound = Lower(bound, {TruncationBound(played_bits),
                          std::uint64_t{1} << (request_.accumulator_bits - played_bits - 1)});
  }
  return bound;
}

// Every F of one table, in order, until one meets the target or all are
// ruled out or weighed.
void Search::Weigh(std::size_t index) {
  Table& table = tables_[index];
  const int all_first = FirstLabel(1);
  const int all_last = request_.fraction_bits ? all_first : kMostFractionBits;
  if (!table.had) {
    Add(table, all_first, all_last, Weighing::kNoTable, {});
    return;
  }
  if (table.refusal) {
    Add(table, all_first, all_last, Weighing::kDifferenceTooWide, {});
    return;
  }
  const int k = table.table_bits, a = request_.accumulator_bits;
  std::vector<Complex> spectrum;
  {
    const std::vector<double> values(table.tables.table.begin(), table.tables.table.end());
    spectrum = HalfSpectrum(values);
  }
  if (a <= k) {
    // Every F plays T, behind an accumulator that reaches part of it.
    const DdsWorstCase worst = WorstCase(spectrum, k, a);
    const std::size_t row = Add(table, all_first, all_last, Weighing::kExact,
                                {worst.sfdr_db, worst.sfdr_step}, worst.snr_db);
    if (design_.weighed[row].meets) design_.chosen = row;
    return;
  }
  const DdsWorstCase own = WorstCase(spectrum, k, k);
  table.plain.assign(kMostFractionBits + 1, std::nullopt);
  table.plain[0] = Figure{own.sfdr_db, own.sfdr_step << (a - k)};
  spectrum = {};
  if (std::isnan(own.sfdr_db)) {
    // Every step of T silent: T is constant, and so is every played table.
    Add(table, all_first, all_last, Weighing::kExact, {}, kNaN);
    return;
  }
  if (Below(own.sfdr_db)) {
    Add(table, all_first, all_last, Weighing::kTableBound, *table.plain[0]);
    return;
  }
  const int highest = HighestPlayed(table);
  const int highest_held = std::min(highest, kMostPlayedBits - k);
  const auto add_too_large = [&] {
    if (highest_held < highest) {
      Add(table, FirstLabel(highest_held + 1), LastLabel(table, highest), Weighing::kPlayedTooLarge,
          {});
    }
  };
  if (request_.fraction_bits && highest_held < highest) {
    add_too_large();
    return;
  }
  // Candidates ruled out by the truncation bound alone, from `run` on, not
  // yet added: one row whose bound is the last one's, the highest.
  int run = 0;
  const auto end_run = [&](int last) {
    if (run == 0) return;
    Add(table, FirstLabel(run), LastLabel(table, last), Weighing::kTruncationBound,
        {TruncationBound(k + last), std::uint64_t{1} << (a - k - last - 1)});
    run = 0;
  };
  for (int j = 1; j <= highest_held; ++j) {
    const bool candidate = IsCandidate(table, j);
    const bool cheap = (table.samples << j) <= request_.cheap_played_entries;
    if (!cheap && !(candidate && !(Truncates(table, j) && Below(TruncationBound(k + j))))) {
      if (candidate && run == 0) run = j;
      continue;
    }
    end_run(j - 1);
    const Exact exact = Evaluate(table, j);
    if (candidate) {
      const std::size_t row = AddExact(index, j, exact);
      if (design_.weighed[row].meets) {
        design_.chosen = row;
        return;
      }
    }
    const Figure plain = PlainBound(table, j);
    if (Below(plain.sfdr_db)) {
      // A step of every larger F plays this table or part of it.
      const int next = request_.fraction_bits ? highest : j + 1;
      if (next > j && next <= highest_held) {
        Add(table, FirstLabel(next), LastLabel(table, highest_held), Weighing::kFractionBound,
            plain);
      }
      add_too_large();
      return;
    }
  }
  end_run(highest_held);
  add_too_large();
}

// The higher exact figure; of equal ones the fewer ROM bits, smaller N, B, F.
bool Search::Better(std::size_t row, std::size_t than) const {
  const InterpolatedCandidate& x = design_.weighed[row];
  const InterpolatedCandidate& y = design_.weighed[than];
  if (x.worst_sfdr_db != y.worst_sfdr_db) return x.worst_sfdr_db > y.worst_sfdr_db;
  return std::tie(x.rom_bits, x.samples, x.bits, x.fraction_bits) <
         std::tie(y.rom_bits, y.samples, y.bits, y.fraction_bits);
}

// No candidate met the target, and every one is weighed exactly or bounded.
// The bounded ones, highest bound first, are tightened by their cheap
// played tables, then analysed exactly, until the best exact figure lies
// within kBestWithin of every bound left.
void Search::FindBest() {
  const auto consider = [&](std::size_t row) {
    if (std::isnan(design_.weighed[row].worst_sfdr_db)) return;
    if (!design_.best || Better(row, *design_.best)) design_.best = row;
  };
  // (bound, table, played table j): the highest bound on top, of equal
  // bounds the fewest ROM bits, smaller N, B, F; no bound (a silent step)
  // counts as the highest.
  using Item = std::tuple<double, std::size_t, int>;
  const auto lower = [&](const Item& x, const Item& y) {
    if (std::get<0>(x) != std::get<0>(y)) return std::get<0>(x) < std::get<0>(y);
    const Table& a = tables_[std::get<1>(x)];
    const Table& b = tables_[std::get<1>(y)];
    return std::tie(b.rom_bits, b.samples, b.bits, std::get<2>(y)) <
           std::tie(a.rom_bits, a.samples, a.bits, std::get<2>(x));
  };
  std::priority_queue<Item, std::vector<Item>, decltype(lower)> open(lower);
  const auto bound_of = [&](std::size_t index, int j) {
    const double bound = BoundOf(tables_[index], j).sfdr_db;
    return std::isnan(bound) ? std::numeric_limits<double>::infinity() : bound;
  };
  const std::size_t rows = design_.weighed.size();
  for (std::size_t row = 0; row < rows; ++row) {
    const InterpolatedCandidate& candidate = design_.weighed[row];
    if (candidate.weighing == Weighing::kExact) consider(row);
    if (candidate.weighing != Weighing::kTableBound &&
        candidate.weighing != Weighing::kFractionBound &&
        candidate.weighing != Weighing::kTruncationBound) {
      continue;
    }
    const std::size_t index = table_of_row_[row];
    const Table& table = tables_[index];
    const int highest = std::min(HighestPlayed(table), kMostPlayedBits - table.table_bits);
    for (int j = 1; j <= highest; ++j) {
      if (!IsCandidate(table, j) || LastLabel(table, j) < candidate.fraction_bits ||
          FirstLabel(j) > candidate.last_fraction_bits) {
        continue;
      }
      open.emplace(bound_of(index, j), index, j);
    }
  }
  while (!open.empty()) {
    const auto [bound, index, j] = open.top();
    open.pop();
    const double now = bound_of(index, j);
    if (now < bound) {
      open.emplace(now, index, j);
      continue;
    }
    if (design_.best && now <= design_.weighed[*design_.best].worst_sfdr_db + kBestWithin) break;
    Table& table = tables_[index];
    // Weighed exactly already, as a cheap table of another's.
    if (table.plain[static_cast<std::size_t>(j)]) continue;
    bool tightened = false;
    for (int i = 1; i < j && (table.samples << i) <= request_.cheap_played_entries; ++i) {
      if (table.plain[static_cast<std::size_t>(i)]) continue;
      const Exact exact = Evaluate(table, i);
      if (IsCandidate(table, i)) consider(AddExact(index, i, exact));
      tightened = true;
    }
    if (tightened) {
      open.emplace(bound_of(index, j), index, j);
      continue;
    }
    consider(AddExact(index, j, Evaluate(table, j)));
  }
}

InterpolatedDesign Search::Run() {
  using Refusal = InterpolatedDesign::Refusal;
  const InterpolatedDesignRequest& r = request_;
  if (!std::isfinite(r.target_sfdr_db)) return Refused(Refusal::kTarget);
  if (r.accumulator_bits < 1 || r.accumulator_bits > kMostAccumulatorBits)
    return Refused(Refusal::kAccumulator);
  if (r.fraction_bits &&
      (*r.fraction_bits < kFewestFractionBits || *r.fraction_bits > kMostFractionBits)) {
    return Refused(Refusal::kFractionBits);
  }
  if (r.smallest_samples < 2 || !std::has_single_bit(r.smallest_samples) ||
      !std::has_single_bit(r.largest_samples) || r.largest_samples < r.smallest_samples ||
      r.largest_samples > (std::size_t{1} << kMostPlayedBits)) {
    return Refused(Refusal::kSamples);
  }
  if (r.largest_bits < 1 || r.largest_bits > kWidestDifference) return Refused(Refusal::kBits);

  // (ROM bits, N, B, table): a table not yet made waits at the least ROM
  // it can have, with one bit of differences.
  using Key = std::tuple<std::uint64_t, std::size_t, int, std::size_t>;
  std::priority_queue<Key, std::vector<Key>, std::greater<>> order;
  // A quarter has one word at least.
  const std::size_t smallest =
      r.quarter ? std::max<std::size_t>(r.smallest_samples, 4) : r.smallest_samples;
  for (std::size_t samples = smallest; samples <= r.largest_samples; samples *= 2) {
    for (int bits = 1; bits <= r.largest_bits; ++bits) {
      Table table;
      table.samples = samples;
      table.bits = bits;
      table.table_bits = std::countr_zero(samples);
      order.emplace(InterpolationRomBits(samples, bits, 1, r.quarter), samples, bits,
                    tables_.size());
      tables_.push_back(std::move(table));
    }
  }
  std::size_t weighed = 0;
  while (!order.empty() && !design_.chosen) {
    const std::size_t index = std::get<3>(order.top());
    order.pop();
    Table& table = tables_[index];
    if (!table.made) {
      Make(table);
      if (table.had) {
        order.emplace(table.rom_bits, table.samples, table.bits, index);
        continue;
      }
    }
    Weigh(index);
    ++weighed;
    if (progress_) progress_(static_cast<double>(weighed) / static_cast<double>(tables_.size()));
  }
  if (!design_.chosen) FindBest();
  if (progress_) progress_(1.0);
  return std::move(design_);
}

}  // namespace

InterpolatedDesign DesignInterpolated(const InterpolatedDesignRequest& request,
                                      const TableMaker& make,
                                      const std::function<void(double)>& progress) {
  return Search(request, make, progress).Run();
}

}  // namespace analysis
