#!/bin/sh
# SPDX-License-Identifier: MIT
# validate.sh TOOL [ARG]...: runs one validator over a file we install. The
# test fails when the validator fails or writes anything to its error output
# (man reports roff warnings there and still exits 0); a validator that is
# not installed skips the test (exit 77) and says so.
tool=$1
if ! command -v "$tool" >/dev/null 2>&1; then
  echo "skipped: $tool is not installed"
  exit 77
fi
errors=$(mktemp) || exit 1
trap 'rm -f "$errors"' EXIT
"$@" 2>"$errors"
status=$?
cat "$errors"
[ "$status" -eq 0 ] && [ ! -s "$errors" ]
