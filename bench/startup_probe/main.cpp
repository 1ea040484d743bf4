// SPDX-License-Identifier: MIT
// startup_probe X Y PROGRAM [ARGUMENT...]
//
// Starts PROGRAM and watches the screen pixel (X, Y) of the display in
// $DISPLAY until it changes: the time from the start to then is the time to
// the program's first drawn window. The program is then given a moment to
// settle, ended, and its peak resident memory and processor time read.
// Prints "MILLISECONDS KIB CPU-MILLISECONDS".
// The screen must show nothing else that could change that pixel, so run it
// on a display of its own with no window manager.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPollInterval = std::chrono::microseconds(500);
constexpr auto kGiveUpAfter = std::chrono::seconds(20);
constexpr auto kSettleTime = std::chrono::milliseconds(300);

unsigned long PixelAt(Display* display, int x, int y) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return pixel;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: startup_probe X Y PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const int x = std::atoi(argv[1]);
  const int y = std::atoi(argv[2]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "startup_probe: no display\n");
    return 1;
  }
  const unsigned long before = PixelAt(display, x, y);

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execv(argv[3], argv + 3);
    _exit(127);
  }
  bool drawn = false;
  Clock::time_point shown;
  while (Clock::now() - start < kGiveUpAfter) {
    if (PixelAt(display, x, y) != before) {
      shown = Clock::now();
      drawn = true;
      break;
    }
    if (waitpid(child, nullptr, WNOHANG) == child) return 1;  // ended before it drew
    std::this_thread::sleep_for(kPollInterval);
  }
  if (drawn) std::this_thread::sleep_for(kSettleTime);
  kill(child, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  XCloseDisplay(display);
  if (!drawn) {
    std::fprintf(stderr, "startup_probe: %s drew nothing at (%d,%d)\n", argv[3], x, y);
    return 1;
  }
  const double ms = std::chrono::duration<double, std::milli>(shown - start).count();
  const auto msOf = [](const timeval& t) {
    return std::chrono::duration<double, std::milli>(std::chrono::seconds(t.tv_sec) +
                                                     std::chrono::microseconds(t.tv_usec))
        .count();
  };
  std::printf("%.1f %ld %.1f\n", ms, usage.ru_maxrss, msOf(usage.ru_utime) + msOf(usage.ru_stime));
  return 0;
}
