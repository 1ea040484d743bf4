// SPDX-License-Identifier: MIT
#pragma once
// A window and an evaluator that stand in for the real ones around a request,
// and a temporary folder for the table file.

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "table/IoErrors.h"
#include "table/TableRequest.h"
#include "testsupport/Files.h"

namespace table::testing {

class FakeView : public RequestView {
 public:
  std::u16string formula = u"128 + 127 * Sin (X)";
  std::u16string title = u"Sinustabelle";
  std::vector<std::string> calls;  // "BlankField", "RedrawTable", "ShowMessage: <text>"
  mutable int formula_reads = 0;

  void BlankField() override { calls.push_back("BlankField"); }
  std::u16string FormelText() const override {
    ++formula_reads;
    return formula;
  }
  std::u16string TitelText() const override { return title; }
  void ShowMessage(const std::string& text) override { calls.push_back("ShowMessage: " + text); }
  void RedrawTable() override { calls.push_back("RedrawTable"); }
};

// What the fake evaluator gives for one value of X: the value, or a fault
// that stops the evaluation there.
struct FakeValue {
  FakeValue(long double v) : value(v) {}  // implicit: most rows give a value
  static FakeValue Fault(mathfunc::Fault fault) {
    FakeValue faulted(0.0L);
    faulted.fault = fault;
    return faulted;
  }
  long double value;
  mathfunc::Fault fault = mathfunc::Fault::kNone;
};

// Records what it is given. By default it accepts every formula and gives k
// for the k-th value of X it is asked for.
class FakeEvaluator : public Evaluator {
 public:
  bool reject = false;
  std::function<FakeValue(int k)> result = [](int k) { return static_cast<long double>(k); };
  std::string judged;
  std::vector<std::string> formulas;  // per value of X
  std::vector<double> xs;

  void Definiere(const unsigned char* formula) override { judged = TextOf(formula); }
  bool Fehler() override { return reject; }
  mathfunc::Evaluated F_von_X_Many(const unsigned char* formula, std::span<const double> at,
                                   std::span<long double> ys) override {
    for (std::size_t i = 0; i < at.size(); ++i) {
      formulas.push_back(TextOf(formula));
      xs.push_back(at[i]);
      const FakeValue given = result(static_cast<int>(xs.size()) - 1);
      if (given.fault != mathfunc::Fault::kNone) return {i, given.fault};
      ys[i] = given.value;
    }
    return {at.size(), mathfunc::Fault::kNone};
  }

 private:
  static std::string TextOf(const unsigned char* formula) {
    return std::string(reinterpret_cast<const char*>(formula) + 1, formula[0]);
  }
};

using testsupport::NamesIn;
using testsupport::ReadFile;
using testsupport::WriteFile;

// "; <title>" and sixteen data lines of the given entries, each line ending CR LF.
inline std::string ExpectedFile(const std::string& title_bytes, const Table& entries) {
  std::string file = "; " + title_bytes + "\r\n";
  for (int line = 0; line < 16; ++line) {
    file += ".db";
    for (int j = 0; j < 16; ++j) {
      char item[8];
      std::snprintf(item, sizeof item, "%s$%02X", j == 0 ? " " : ", ", entries[16 * line + j]);
      file += item;
    }
    file += "\r\n";
  }
  return file;
}

// Entries 0..255 as the default fake gives them.
inline Table Ascending() {
  Table entries{};
  for (int k = 0; k < 256; ++k) entries[k] = static_cast<std::uint8_t>(k);
  return entries;
}

// Entries that differ from Ascending() everywhere (7k + 3 is never k mod 256).
inline Table OldEntries() {
  Table entries{};
  for (int k = 0; k < 256; ++k) entries[k] = static_cast<std::uint8_t>(7 * k + 3);
  return entries;
}

MATCHER_P2(HasCodeAndMessage, code, message,
           "code " + ::testing::PrintToString(code) + ", message " +
               ::testing::PrintToString(message)) {
  *result_listener << "code " << arg.Code() << ", message \"" << arg.what() << "\"";
  return arg.Code() == code && arg.what() == std::string(message);
}

// Throws an IoFailure with this code and message.
inline auto IoFailureWith(int code, const std::string& message) {
  return ::testing::Throws<IoFailure>(HasCodeAndMessage(code, message));
}

// `run` gets past a failure (code 0), or throws the IoFailure of `code`.
template <typename Run>
void ExpectFailureCode(int code, Run run) {
  if (code == 0) {
    EXPECT_NO_THROW(run());
  } else {
    EXPECT_THAT(run, IoFailureWith(code, IoMessage(code)));
  }
}

class RequestTest : public ::testing::Test {
 protected:
  void SetUp() override { entries = OldEntries(); }
  void Run() { RunTableRequest(view, entries, TableFilePath(), evaluator); }
  std::filesystem::path TableFilePath() const { return dir / kTableFileName; }

  testsupport::TempDir scratch;
  const std::filesystem::path dir = scratch.path();
  FakeView view;
  FakeEvaluator evaluator;
  Table entries{};
};

}  // namespace table::testing
