#!/bin/bash
# SPDX-License-Identifier: MIT
# bash-completion.sh COMPLETION: bash completes morvane-table's command lines
# with the completion file as installed: option names, the words that
# --format and --report take, also after "=", file names for the outputs and
# nothing for a free value.
set -u
# shellcheck source=/dev/null
source "$1" || exit 1
folder=$(mktemp -d) || exit 1
trap 'rm -rf "$folder"' EXIT
cd "$folder" && touch sinus.h sinus.svg && mkdir sub || exit 1

failures=0
# expect "WORDS BEFORE THE CURSOR" "EXPECTED COMPLETIONS": the line is split
# as bash splits it, with "=" a word of its own, as COMP_WORDBREAKS has it.
expect() {
  local line=$1 expected=$2
  read -r -a COMP_WORDS <<<"morvane-table ${line//=/ = }"
  [[ $line == *" " || -z $line ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _morvane_table
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
  if [[ "${got% }" != "$expected" ]]; then
    echo "'morvane-table $line': got '${got% }', expected '$expected'"
    failures=$((failures + 1))
  fi
}

expect "--fo" "--format --formula"
expect "--s" "--samples --seconds --signed --step"
expect "--format " "asm bin c coe csv gas ihex mif verilog vhdl"
expect "--format v" "verilog vhdl"
expect "--format=v" "verilog vhdl"
expect "--format=" "asm bin c coe csv gas ihex mif verilog vhdl"
expect "--report j" "json"
expect "--output sin" "sinus.h sinus.svg"
expect "--plot=s" "sinus.h sinus.svg sub"
expect "--title S" ""
expect "--samples " ""
expect "--signed --bi" "--bits"
[[ $(complete -p morvane-table) == *"-F _morvane_table"* ]] ||
  { echo "not bound to morvane-table"; failures=$((failures + 1)); }
exit $((failures > 0))
