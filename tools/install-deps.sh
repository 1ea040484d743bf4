#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages named as arguments that are not installed yet,
# and generates the locales named with --locale (before the packages; Debian's
# locales package among them) that `locale -a` lacks.
# As root it runs apt-get itself, otherwise through sudo; without either it
# prints the exact commands and stops, so nothing is built on a half-set-up machine.
# When another apt or dpkg holds the lock, it waits for it up to 15 minutes.
set -euo pipefail

locales=()
while [[ $# -ge 2 && $1 == --locale ]]; do
  locales+=("$2")
  shift 2
done

missing=()
for pkg in "$@"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
# locale -a spells de_DE.UTF-8 as de_DE.utf8.
missing_locales=()
for name in "${locales[@]}"; do
  spelled=${name/.UTF-8/.utf8}
  locale -a 2>/dev/null | grep -qxF "$spelled" || missing_locales+=("$name")
done
[[ ${#missing[@]} -eq 0 && ${#missing_locales[@]} -eq 0 ]] && exit 0

# Each locale's line in /etc/locale.gen uncommented (or added), then locale-gen.
gen=""
for name in "${missing_locales[@]}"; do
  entry="$name ${name#*.}"
  gen+="sed -i 's/^# *$entry\$/$entry/' /etc/locale.gen; "
  gen+="grep -qx '$entry' /etc/locale.gen || echo '$entry' >>/etc/locale.gen; "
done
[[ -n $gen ]] && gen+="locale-gen"

line="apt-get update && apt-get install -y ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  prefix=()
elif command -v sudo >/dev/null 2>&1; then
  prefix=(sudo)
else
  [[ ${#missing[@]} -gt 0 ]] && echo "Missing packages: ${missing[*]}" >&2
  [[ ${#missing_locales[@]} -gt 0 ]] && echo "Missing locales: ${missing_locales[*]}" >&2
  echo "Run as root:" >&2
  [[ ${#missing[@]} -gt 0 ]] && echo "  $line" >&2
  [[ -n $gen ]] && echo "  $gen" >&2
  exit 1
fi
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900)
  "${prefix[@]}" "${apt[@]}" update -q
  "${prefix[@]}" "${apt[@]}" install -y -q "${missing[@]}"
fi
if [[ -n $gen ]]; then
  echo "Generating the locales: ${missing_locales[*]}"
  "${prefix[@]}" sh -ec "$gen"
fi
