// SPDX-License-Identifier: MIT
#pragma once
// How far work that may take seconds has come, told on standard error while
// that is a terminal: nothing for the first second, as most runs end within
// it, then one line overwritten at most ten times a second, cleared at the
// end so that what follows starts on a clean line.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace cli {

class Progress {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using Writer = std::function<void(std::string_view text)>;

  // `what` names the work in the run's language: "designing the table".
  explicit Progress(std::string what);
  // For tests: whether the line is shown at all, the time and where the line goes.
  Progress(std::string what, bool shown, Clock clock, Writer write);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // `done`: 0 .. 1.
  void operator()(double done);

 private:
  std::string what_;
  bool shown_;
  Clock clock_;
  Writer write_;
  std::chrono::steady_clock::time_point start_, last_;
  std::size_t written_ = 0;  // the columns of the line on the terminal
};

}  // namespace cli
