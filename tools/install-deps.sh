#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages named as arguments that are not installed yet.
# As root it runs apt-get itself, otherwise through sudo; without either it
# prints the exact command and stops, so nothing is built on a half-set-up machine.
# When another apt or dpkg holds the lock, it waits for it up to 15 minutes.
set -euo pipefail

missing=()
for pkg in "$@"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

line="apt-get update && apt-get install -y ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  prefix=()
elif command -v sudo >/dev/null 2>&1; then
  prefix=(sudo)
else
  echo "Missing packages: ${missing[*]}" >&2
  echo "Run as root:  $line" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900)
"${prefix[@]}" "${apt[@]}" update -q
"${prefix[@]}" "${apt[@]}" install -y -q "${missing[@]}"
