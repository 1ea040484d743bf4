// SPDX-License-Identifier: MIT
// The progress line: silent for the first second and where it is not shown,
// at most ten lines a second after that, and cleared at the end.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Progress.h"

namespace cli {
namespace {

using std::chrono::milliseconds;

struct Terminal {
  std::chrono::steady_clock::time_point now{};
  std::vector<std::string> writes;
};

Progress On(Terminal& terminal, bool shown) {
  return Progress(
      "work", shown, [&terminal] { return terminal.now; },
      [&terminal](std::string_view text) { terminal.writes.emplace_back(text); });
}

TEST(ProgressTest, SpeaksAfterASecondAndClearsItsLine) {
  Terminal terminal;
  {
    Progress progress = On(terminal, true);
    terminal.now += milliseconds(999);
    progress(0.25);  // within the first second: most runs end there
    EXPECT_TRUE(terminal.writes.empty());
    terminal.now += milliseconds(1);
    progress(0.5);
    terminal.now += milliseconds(50);
    progress(0.6);  // too soon after the last line
    terminal.now += milliseconds(50);
    progress(1.0);
  }
  EXPECT_EQ(terminal.writes,
            (std::vector<std::string>{"\rmorvane-table: work: 50 %", "\rmorvane-table: work: 100 %",
                                      "\r                          \r"}));
}

TEST(ProgressTest, SilentWhereItIsNotShown) {
  Terminal terminal;
  {
    Progress progress = On(terminal, false);
    terminal.now += std::chrono::seconds(5);
    progress(0.5);
  }
  EXPECT_TRUE(terminal.writes.empty());
}

}  // namespace
}  // namespace cli
