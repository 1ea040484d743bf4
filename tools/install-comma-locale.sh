#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Generates de_DE.UTF-8 when the system lacks it, so the tests that show a
# formula's numbers keep their decimal point under a locale whose decimal
# separator is a comma run instead of skipping. Needs Debian's locales package;
# like install-deps.sh it works as root, otherwise through sudo, otherwise it
# prints what to run and stops.
set -euo pipefail

locale -a | grep -qiE '^de_DE\.utf-?8$' && exit 0

entry='de_DE.UTF-8 UTF-8'
script="sed -i 's/^# *$entry\$/$entry/' /etc/locale.gen
grep -qx '$entry' /etc/locale.gen || echo '$entry' >>/etc/locale.gen
locale-gen"
if [[ $(id -u) -eq 0 ]]; then
  prefix=()
elif command -v sudo >/dev/null 2>&1; then
  prefix=(sudo)
else
  echo "Missing locale de_DE.UTF-8. Run as root:" >&2
  echo "$script" >&2
  exit 1
fi
echo "Generating the locale de_DE.UTF-8"
"${prefix[@]}" sh -ec "$script"
