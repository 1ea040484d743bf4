#!/bin/sh
# SPDX-License-Identifier: MIT
# installed-program.sh BUILD_DIR PRIVATE_LIBDIR: installs the build into a
# scratch folder under an unusual prefix (with a blank in it) and checks that
# the installed program loads its private formula library from there and
# starts.
set -u
build=$1
private_libdir=$2
stage=$(mktemp -d) || exit 1
trap 'rm -rf "$stage"' EXIT
prefix="/opt/odd place/morvane"
root="$stage$prefix"

DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >/dev/null || exit 1

program="$root/bin/morvane"
expected=$(readlink -f "$root/$private_libdir/libMathFunc.so")
found=$(ldd "$program" | sed -n 's/^[[:space:]]*libMathFunc\.so => \(.*\) (0x[0-9a-f]*)$/\1/p')
[ -n "$found" ] && found=$(readlink -f "$found")
if [ "$found" != "$expected" ]; then
  echo "libMathFunc.so resolves to '$found', expected '$expected'"
  exit 1
fi

# The installed program starts: --version needs no display, so it answers
# as soon as the program and its libraries are loaded.
version=$("$program" --version) || { echo "the installed program failed: --version"; exit 1; }
case $version in
  "Morvane "*) ;;
  *) echo "unexpected version line '$version'"; exit 1 ;;
esac
