// SPDX-License-Identifier: MIT
#pragma once
// A request's file calls traced, and as a table, so that a test can make each
// one fail in turn: every call with the paths through the request that make
// it, how often, what the name holds after its failure, and the codes its
// failures give.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "RequestFakes.h"

namespace table::testing {

// Requests through `Tracing`, a host file system that records its calls.
template <typename Tracing>
class TracedRequestTest : public RequestTest {
 protected:
  // A fresh request with its calls traced.
  void Reset() {
    view = FakeView{};
    evaluator = FakeEvaluator{};
    files = Tracing{};
  }
  void RunTraced() { RunTableRequest(view, entries, TableFilePath(), evaluator, files); }
  std::string NewTable() const { return ExpectedFile("Sinustabelle", Ascending()); }

  Tracing files;
};

// What the name holds after a failure of the call: the old file (or nothing,
// where there was none), or the new one.
enum class After { kOldFile, kNewFile };
// The codes of three failures of the call; 0: the request gets past it.
using Codes = std::array<int, 3>;
inline constexpr Codes kPassed = {0, 0, 0};

template <typename Path>
struct CallRow {
  const char* call;
  const char* what;
  std::vector<Path> paths;
  After after;
  Codes codes;
  int times = 1;
};

// The calls made on `path`, in order, each as often as it is made.
template <typename Path, std::size_t kRows>
std::vector<const CallRow<Path>*> CallsOn(const CallRow<Path> (&rows)[kRows], Path path) {
  std::vector<const CallRow<Path>*> calls;
  for (const CallRow<Path>& row : rows) {
    if (std::find(row.paths.begin(), row.paths.end(), path) == row.paths.end()) continue;
    for (int i = 0; i < row.times; ++i) calls.push_back(&row);
  }
  return calls;
}

template <typename Path>
std::vector<std::string> NamesOf(const std::vector<const CallRow<Path>*>& calls) {
  std::vector<std::string> names;
  for (const CallRow<Path>* call : calls) names.emplace_back(call->call);
  return names;
}

// Makes each call on `path` fail in turn with each of `errors`:
// attempt(position, error, call, code) runs the request with call number
// `position` failing with `error`, which is to give `code`.
template <typename Path, std::size_t kRows, typename Error, typename Attempt>
void FailEachCallInTurn(const CallRow<Path> (&rows)[kRows], Path path,
                        const std::array<Error, 3>& errors, Attempt attempt) {
  const std::vector<const CallRow<Path>*> calls = CallsOn(rows, path);
  for (std::size_t position = 0; position < calls.size(); ++position) {
    const CallRow<Path>& call = *calls[position];
    SCOPED_TRACE(std::to_string(position) + ": " + call.call + " " + call.what);
    for (std::size_t e = 0; e < errors.size(); ++e)
      attempt(position, errors[e], call, call.codes[e]);
  }
}

}  // namespace table::testing
