#!/bin/sh
# SPDX-License-Identifier: MIT
# installed-program.sh BUILD_DIR PRIVATE_LIBDIR DOCDIR: installs the build
# into a scratch folder under an unusual prefix (with a blank in it) and checks
# that the installed window loads its private formula library from there, that
# the programs run, and that the documents are there with what they point to.
set -u
build=$1
private_libdir=$2
docdir=$3
stage=$(mktemp -d) || exit 1
trap 'rm -rf "$stage"' EXIT
prefix="/opt/odd place/morvane"
root="$stage$prefix"

DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >/dev/null || exit 1

expected=$(readlink -f "$root/$private_libdir/libMathFunc.so")
found=$(ldd "$root/bin/morvane" | sed -n 's/^[[:space:]]*libMathFunc\.so => \(.*\) (0x[0-9a-f]*)$/\1/p')
[ -n "$found" ] && found=$(readlink -f "$found")
if [ "$found" != "$expected" ]; then
  echo "morvane: libMathFunc.so resolves to '$found', expected '$expected'"
  exit 1
fi
# The tool links the evaluator in: no second copy of it through the library.
if ldd "$root/bin/morvane-table" | grep -q 'libMathFunc\.so'; then
  echo "morvane-table needs libMathFunc.so, whose evaluator it links in"
  exit 1
fi

# The tool computes a table: a comment line and sixteen data lines.
lines=$("$root/bin/morvane-table" --formula "128 + 127 * Sin (X)" --title t --output - | wc -l)
if [ "$lines" -ne 17 ]; then
  echo "the installed morvane-table wrote $lines lines instead of 17"
  exit 1
fi

# It finds its catalogues below the prefix: German unless English is asked for.
for lang in C en_US.UTF-8; do
  said=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=$lang "$root/bin/morvane-table" --bits 0 2>&1)
  case $lang:$said in
    C:*"ist eine ganze Zahl"*|en_US.UTF-8:*"is a whole number"*) ;;
    *) echo "LANG=$lang: the installed morvane-table said '$said'"; exit 1 ;;
  esac
done
[ -f "$root/share/bash-completion/completions/morvane-table" ] ||
  { echo "not installed: the bash completion"; exit 1; }

# The window program starts: --version needs no display, so it answers as
# soon as the program and its libraries are loaded.
version=$("$root/bin/morvane" --version) || { echo "the installed morvane failed: --version"; exit 1; }
case $version in
  "Morvane "*) ;;
  *) echo "unexpected version line '$version'"; exit 1 ;;
esac

# The documents a user follows from the package, the examples that avr.md
# walks through, and every file that an installed document links to.
for file in formula.md avr.md examples/avr-asm/dds.asm examples/avr-c/dds.c; do
  [ -f "$root/$docdir/$file" ] || { echo "not installed: $docdir/$file"; exit 1; }
done
for doc in "$root/$docdir"/*.md; do
  for target in $(grep -o '](\([^):#]*\))' "$doc" | sed 's/^](\(.*\))$/\1/'); do
    [ -e "$(dirname "$doc")/$target" ] || { echo "$(basename "$doc") links to $target, not installed"; exit 1; }
  done
done
