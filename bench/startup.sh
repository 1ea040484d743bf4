#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up of the Morvane window next to a bare Qt 6 window of the same size
# and place: time from process start to the first drawn pixel, peak resident
# memory, and the processor time the process used (which a busy machine
# disturbs less than the wall time), over interleaved runs on a virtual
# display of its own with no window manager. Prints the medians and the ratios.
# A second yardstick, the bare window with one line of text, shows how much of
# the difference any window that shows text pays for its fonts.
#
#   bench/startup.sh [RUNS]          15 runs of each by default, on display :31
#   STARTUP_DISPLAY=:32 MORVANE=/path/to/morvane bench/startup.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# As in a desktop session, with a session bus: without one, Qt forks to look
# for a way to start one, and every page a program writes after that fork is
# copied, which weighs on the program that draws more.
if [[ -z ${DBUS_SESSION_BUS_ADDRESS:-} ]]; then
  if command -v dbus-run-session >/dev/null; then
    exec dbus-run-session -- "$PWD/bench/startup.sh" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
  fi
  echo "startup.sh: no dbus-run-session, measuring without a session bus" >&2
fi

runs=${1:-15}
display=${STARTUP_DISPLAY:-:31}
bin=$PWD/build/bench/bin
# A pixel that both windows paint with the window background, away from the
# plot and the controls: near the bottom-right corner of the client area.
probe_x=$((834 + 260))
probe_y=$((185 + 370))

cmake --preset bench >/dev/null
cmake --build --preset bench --target morvane bare_window startup_probe >/dev/null
morvane=$(realpath "${MORVANE:-$bin/morvane}")

scratch=$(mktemp -d)
Xvfb "$display" -screen 0 1280x1024x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb"; rm -rf "$scratch"' EXIT
for _ in $(seq 100); do
  [[ -S /tmp/.X11-unix/X${display#:} ]] && break
  sleep 0.05
done
export DISPLAY=$display
# As in a desktop session; without it Qt warns on every start.
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# In a scratch folder, so that nothing a program might write lands here.
probe() { (cd "$scratch" && "$bin/startup_probe" "$probe_x" "$probe_y" "$@"); }

# One unmeasured run each, so that all start from a warm file cache.
probe "$morvane" >/dev/null
probe "$bin/bare_window" >/dev/null
probe "$bin/bare_window" --text >/dev/null
for _ in $(seq "$runs"); do
  echo "morvane $(probe "$morvane")"
  echo "bare $(probe "$bin/bare_window")"
  echo "text $(probe "$bin/bare_window" --text)"
done >"$scratch/results"

awk '
  function median(list, n,   sorted, i, j, t) {
    for (i = 1; i <= n; i++) sorted[i] = list[i]
    for (i = 2; i <= n; i++)
      for (j = i; j > 1 && sorted[j - 1] > sorted[j]; j--) {
        t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t
      }
    return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
  }
  { n[$1]++; ms[$1, n[$1]] = $2; kib[$1, n[$1]] = $3; cpu[$1, n[$1]] = $4 }
  function row(name, p) {
    printf "%-28s %8.1f ms %8d KiB %8.1f ms\n", name, medMs[p], medKib[p], medCpu[p]
  }
  function ratio(name, p, q) {
    printf "%-28s %9.2f x %10.2f x %9.2f x\n", name, medMs[p] / medMs[q], medKib[p] / medKib[q],
           medCpu[p] / medCpu[q]
  }
  END {
    for (p in n) {
      for (i = 1; i <= n[p]; i++) { a[i] = ms[p, i]; b[i] = kib[p, i]; c[i] = cpu[p, i] }
      medMs[p] = median(a, n[p]); medKib[p] = median(b, n[p]); medCpu[p] = median(c, n[p])
    }
    printf "%-28s %11s %12s %11s\n", "median of " n["bare"] " runs each", "first pixel",
           "peak memory", "processor"
    row("morvane", "morvane")
    row("bare window", "bare")
    row("bare window with text", "text")
    ratio("morvane / bare window", "morvane", "bare")
    ratio("morvane / bare with text", "morvane", "text")
  }' "$scratch/results"
