// SPDX-License-Identifier: MIT
#include "Progress.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Messages.h"
#include "StandardStreams.h"
#include "formats/Utf8.h"

namespace cli {
namespace {

// Shows a percentage line on the terminal by rewriting it in place after a carriage return. Each
// call may redraw, subject to the two times here; `written_` carries the widest line so far from
// the calls to the destructor, which blanks it.
constexpr std::chrono::seconds kQuietTime{1};
constexpr std::chrono::milliseconds kInterval{100};

}  // namespace

Progress::Progress(std::string what)
    : Progress(std::move(what), StandardErrorIsTerminal(), std::chrono::steady_clock::now,
               WriteStandardError) {}

Progress::Progress(std::string what, bool shown, Clock clock, Writer write)
    : what_(std::move(what)),
      shown_(shown),
      clock_(std::move(clock)),
      write_(std::move(write)),
      start_(shown_ ? clock_() : std::chrono::steady_clock::time_point{}),
      last_(start_) {}

Progress::~Progress() {
  if (written_ == 0) return;
  try {
    // A carriage return, `written_` blanks and another return: for 30 columns, 32 characters.
    std::string blank(written_ + 2, ' ');
    blank.front() = blank.back() = '\r';
    write_(blank);
  } catch (...) {
    // Progress is a courtesy: a failing terminal has nothing to tell.
  }
}

void Progress::operator()(double done) {
  if (!shown_) return;
  const auto now = clock_();
  if (now - start_ < kQuietTime || (written_ != 0 && now - last_ < kInterval)) return;
  last_ = now;
  const long percent = std::lround(std::clamp(done, 0.0, 1.0) * 100);
  const std::string said = "morvane-table: " + Format(_("{0}: {1} %"), what_, percent);
  const std::size_t columns = formats::Utf8Columns(said);
  // Blanks over what a longer line before left behind.
  write_(fmt::format("\r{}{:{}}", said, "", written_ > columns ? written_ - columns : 0));
  // Kept at the maximum, as the padding reaches that far: after 40 columns, a line of 38 gets 2
  // blanks.
  written_ = std::max(written_, columns);
}

}  // namespace cli
