#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Libraries for the MinGW-w64 cross-builds, built from Debian's own source
# packages (Debian ships them for Linux only): static, but Qt shared. Usage:
#   tools/mingw-deps.sh [--only SOURCE | --without SOURCE] TRIPLET...
#                                       e.g. x86_64-w64-mingw32 i686-w64-mingw32
#   tools/mingw-deps.sh --sources       only make Debian's source packages known
# --only and --without take one source package (qt6-base) out of the rest,
# so that two runs build side by side (make windows-libraries).
# Each TRIPLET gets a prefix outside the build folders,
#   ${XDG_CACHE_HOME:-$HOME/.cache}/morvane/mingw/TRIPLET
# (cmake/toolchains/MinGW.cmake looks there), so a machine builds them once;
# a package is built again when Debian's source version or its recipe here
# changes, or, for one built with CMake, the toolchain files.
# Which packages, for which triplets and in which order, is
# packaging/windows/libraries.txt, which also says what the download ships of
# them; each has a recipe below: a function build_SOURCE that configures,
# builds and installs it in the current folder.
set -euo pipefail

cache=${XDG_CACHE_HOME:-$HOME/.cache}/morvane/mingw
jobs=$(nproc)
root=$(cd "$(dirname "$0")/.." && pwd)
toolchains=$root/cmake/toolchains
libraries=$root/packaging/windows/libraries.txt

# The source packages built for TRIPLET, in the list's order. The window is
# built for 64-bit Windows only (docs/windows.md says why), so only that
# triplet gets Qt and the analysis behind morvane-table; the other builds
# MathFunc.dll alone.
packages_for() {
  local wanted=32+64 source built
  [[ $1 == x86_64-w64-mingw32 ]] && wanted=64
  while read -r source built _; do
    [[ $built == 32+64 || $built == "$wanted" ]] && echo "$source"
  done < <(grep -E '^[^#[:space:]]' "$libraries")
}

# A library built with CMake is configured with the project's own toolchain
# file for TRIPLET, as the programs are, finding what it needs in PREFIX and
# installing there; further options follow.
configure_with_toolchain() {
  local triplet=$1 prefix=$2
  shift 2
  cmake -S . -B morvane-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchains/$triplet.cmake" -DMORVANE_MINGW_DEPS="$prefix" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
}

# GMP without its C++ part and its manual (the dfsg tarball carries no doc/,
# which configure still lists). Its generic x86 assembly stays: it is most of
# GMP's speed and cross-builds cleanly.
build_gmp() {
  local triplet=$1 prefix=$2
  [[ -f doc/Makefile.in ]] || { mkdir -p doc && printf 'all install install-strip check clean distclean mostlyclean maintainer-clean uninstall:\n\t@:\n' >doc/Makefile.in; }
  ./configure -q --host="$triplet" --prefix="$prefix" --disable-shared --enable-static --disable-cxx
  make -j"$jobs"
  make install
}

build_mpfr4() {
  local triplet=$1 prefix=$2
  ./configure -q --host="$triplet" --prefix="$prefix" --disable-shared --enable-static \
    --with-gmp="$prefix" --enable-thread-safe
  make -j"$jobs"
  make install
}

# The analysis needs only kissfft's C++ template, which is header-only and
# includes nothing but the standard library: nothing to build.
build_kissfft() {
  local prefix=$2
  install -D -m 644 kissfft.hh "$prefix/include/kissfft.hh"
}

# libsndfile with its own formats only (WAV is one): no codec libraries to
# cross-build, and only the library target, which is all the analysis links.
build_libsndfile() {
  configure_with_toolchain "$1" "$2" -DBUILD_SHARED_LIBS=OFF -DENABLE_EXTERNAL_LIBS=OFF \
    -DENABLE_MPEG=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
    -DENABLE_CPACK=OFF -DINSTALL_MANPAGES=OFF
  cmake --build morvane-build --target sndfile -j"$jobs"
  cmake --install morvane-build
}

# fmt, which the programs use header-only (fmt::fmt-header-only), with its
# CMake package; its compiled library comes along, as fmt's install wants it.
build_fmtlib() {
  configure_with_toolchain "$1" "$2" -DFMT_TEST=OFF -DFMT_DOC=OFF
  cmake --build morvane-build -j"$jobs"
  cmake --install morvane-build
}

# Qt's Core, Gui, Widgets and Test, shared, with the windows platform plug-in
# for the window and the offscreen platform (FreeType) for its tests. The
# host's moc, rcc and uic (Debian's qt6-base-dev-tools, the same 6.4.2) do
# the generating: QT_HOST_PATH. Off is every module and feature
# that neither the window nor its tests use, so that the build is short:
# - modules: network, sql, dbus, xml, concurrent, printsupport, opengl, vulkan;
# - the direct2d platform, which builds the windows platform's sources again;
# - HarfBuzz (a German window needs no shaping of complex scripts), time
#   zones, other calendars, XML streams, shared memory, the tray icon;
# - image formats other than PNG, XPM and BMP, PDF, Markdown, ODF, movies;
# - widgets the window does not show: item views and all that rest on them,
#   graphics view, the standard dialogs but the message box, spin boxes,
#   splitters, sliders' dial, and the like. Main windows, tool bars, menu
#   bars, tabs and group boxes stay: Qt 6.4.2 does not build without them;
# - the Windows Vista style, which does not build without radio buttons and
#   input dialogs: Qt's classic Windows style draws the window, with the
#   sunken edit boxes of the Windows the program comes from.
# Debian's source lacks the tablet headers (tabletevent off).
build_qt6_base() {
  local triplet=$1 prefix=$2 features=()
  local feature
  # Qt 6.4.2's common style uses QHash without including it: it gets it
  # only through the item views' headers, which are off here.
  grep -q 'qhash.h' src/widgets/styles/qcommonstyle_p.h ||
    sed -i 's|^#include "qstyleoption.h"$|&\n#include <QtCore/qhash.h>|' \
      src/widgets/styles/qcommonstyle_p.h
  for feature in opengl vulkan network sql dbus printsupport xml concurrent androiddeployqt \
    direct2d directwrite3 tabletevent harfbuzz icu glib zstd timezone hijricalendar \
    jalalicalendar xmlstream sharedmemory systemsemaphore systemtrayicon sessionmanager gif \
    jpeg ico pdf textmarkdownreader textmarkdownwriter textodfwriter movie undocommand \
    graphicsview itemviews textbrowser syntaxhighlighter mdiarea wizard filedialog fontdialog \
    colordialog inputdialog progressdialog errormessage calendarwidget datetimeedit \
    splashscreen lcdnumber dial keysequenceedit spinbox toolbox splitter statusbar sizegrip \
    rubberband progressbar radiobutton commandlinkbutton scroller style_windowsvista; do
    features+=("-DFEATURE_$feature=OFF")
  done
  # The toolchain file names the build machine's Qt (QT_HOST_PATH); Qt also
  # wants the folder of its CMake packages.
  configure_with_toolchain "$triplet" "$prefix" \
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DQT_BUILD_BENCHMARKS=OFF -DINPUT_opengl=no -DFEATURE_testlib=ON "${features[@]}"
  cmake --build morvane-build -j"$jobs"
  cmake --install morvane-build
}

as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

# apt-get source needs a deb-src line for the distribution the machine runs.
ensure_sources() {
  if apt-cache showsrc gmp 2>/dev/null | grep -q '^Version:'; then return; fi
  local list=/etc/apt/sources.list.d/morvane-deb-src.sources
  echo "Adding Debian's source packages: $list"
  # shellcheck disable=SC1091
  . /etc/os-release
  as_root tee "$list" >/dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: ${VERSION_CODENAME} ${VERSION_CODENAME}-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  as_root apt-get -q update
}

source_version() {
  apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -n1
}

# What a package's build rests on besides its source: its recipe, and for one
# built with CMake how the toolchain files are used and their settings (not
# their comments).
recipe_hash() {
  local recipe=$1
  {
    declare -f "$recipe"
    if declare -f "$recipe" | grep -q configure_with_toolchain; then
      declare -f configure_with_toolchain
      grep -hv '^[[:space:]]*#' "$toolchains"/*.cmake
    fi
  } | sha256sum | cut -c1-16
}

ensure_sources
[[ ${1-} == --sources ]] && exit 0
only="" without=""
case ${1-} in
  --only) only=$2 && shift 2 ;;
  --without) without=$2 && shift 2 ;;
esac
for triplet in "$@"; do
  prefix=$cache/$triplet
  mkdir -p "$prefix"
  mapfile -t packages < <(packages_for "$triplet")
  for package in "${packages[@]}"; do
    [[ -z $only || $package == "$only" ]] || continue
    [[ $package != "$without" ]] || continue
    version=$(source_version "$package")
    recipe="build_${package//-/_}"
    # The source's version and what the build rests on, so that a changed
    # option builds the package again.
    built="$version $(recipe_hash "$recipe")"
    stamp=$prefix/.built-$package
    if [[ -f $stamp && $(cat "$stamp") == "$built" ]]; then continue; fi
    work=$(mktemp -d "$cache/build.XXXXXX")
    echo "Building $package $version for $triplet"
    start=$SECONDS
    # The build's own chatter goes to a log, shown when it fails. Started
    # apart and waited for, so that its first failing command ends it: in
    # the condition of an `if` it would run on.
    (
      cd "$work"
      apt-get source -q --only-source "$package=$version"
      cd "$(find . -mindepth 1 -maxdepth 1 -type d | head -n1)"
      "$recipe" "$triplet" "$prefix"
    ) >"$work.log" 2>&1 &
    if ! wait $!; then
      tail -n 40 "$work.log" >&2
      echo "Building $package for $triplet failed; the log: $work.log" >&2
      exit 1
    fi
    rm -rf "$work" "$work.log"
    echo "$built" >"$stamp"
    echo "Built $package for $triplet in $((SECONDS - start)) s"
  done
done
