# SPDX-License-Identifier: MIT
# Completes the installed folder STAGE for the download (script mode, run by
# the windows-package target): the licence texts of Morvane and of every
# library that its files carry, with the Debian source packages they were
# built from, and the lists of files that the NSIS installer installs and its
# uninstaller removes (NSIS_LISTS/files.nsh, NSIS_LISTS/unfiles.nsh).
# MINGW_DEPS is the prefix that tools/mingw-deps.sh built into: its stamps
# name the source versions.
cmake_minimum_required(VERSION 3.25)

set(licenses "${STAGE}/licenses")
file(MAKE_DIRECTORY "${licenses}")

# Text files with Windows line ends, which every Windows editor shows.
function(write_windows_text path text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${path}" "${text}")
endfunction()
function(copy_windows_text from to)
  file(READ "${from}" text)
  write_windows_text("${to}" "${text}")
endfunction()

# The source version that tools/mingw-deps.sh built, from its stamp.
function(built_version package out)
  file(READ "${MINGW_DEPS}/.built-${package}" stamp)
  string(REGEX MATCH "^[^ \n]+" version "${stamp}")
  set(${out} "${version}" PARENT_SCOPE)
endfunction()
# The source version of an installed Debian package.
function(installed_version package out)
  execute_process(COMMAND dpkg-query -W "-f=\${source:Version}" ${package}
                  OUTPUT_VARIABLE version COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${version}" PARENT_SCOPE)
endfunction()

built_version(qt6-base qt_version)
built_version(gmp gmp_version)
built_version(mpfr4 mpfr_version)
built_version(libsndfile sndfile_version)
built_version(kissfft kissfft_version)
installed_version(qt6-translations-l10n translations_version)
installed_version(gcc-mingw-w64-x86-64-posix-runtime gcc_version)
installed_version(mingw-w64-x86-64-dev mingw_version)

# Debian's copyright file of each source package: every author and licence.
foreach(entry
    "libqt6core6|qt6-base" "qt6-translations-l10n|qt6-translations" "libgmp10|gmp"
    "libmpfr6|mpfr4" "libsndfile1|libsndfile" "libkissfft-dev|kissfft"
    "gcc-mingw-w64-base|gcc-mingw-w64" "mingw-w64-common|mingw-w64")
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 binary)
  list(GET entry 1 source)
  copy_windows_text("/usr/share/doc/${binary}/copyright" "${licenses}/${source}.copyright.txt")
endforeach()
foreach(text GPL-2 GPL-3 LGPL-2.1 LGPL-3)
  copy_windows_text("/usr/share/common-licenses/${text}" "${licenses}/${text}.txt")
endforeach()
copy_windows_text("${LICENSE}" "${licenses}/Morvane-LICENSE.txt")

write_windows_text("${licenses}/README.txt" "\
Morvane ${VERSION} for 64-bit Windows: what this folder holds, and its licences
==============================================================================

Morvane (morvane.exe, morvane-table.exe, MathFunc.dll) is free software under
the MIT licence: Morvane-LICENSE.txt. Its source code: ${HOMEPAGE}

Morvane's files carry the following libraries. Each was built unchanged from
the Debian 12 source package named, at the version named; on Debian 12,
\"apt-get source PACKAGE=VERSION\" fetches exactly that source, and Debian's
archive keeps every version. Each PACKAGE.copyright.txt is Debian's record of
the package's authors and licences.

Qt ${qt_version} (source package qt6-base)
  Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll and the plug-ins in plugins\\.
  GNU LGPL version 3: LGPL-3.txt, which adds to GPL-3.txt.
  Qt's DLLs contain the libraries that Qt bundles, among them FreeType,
  libpng, zlib, PCRE2 and double-conversion: qt6-base.copyright.txt names
  them with their licences. Portions of this software are copyright
  (c) The FreeType Project (www.freetype.org). All rights reserved.
  Built as tools/mingw-deps.sh in Morvane's source says (its options only).
  You may replace the Qt DLLs with ones you build from changed Qt sources.

Qt's German texts ${translations_version} (source package qt6-translations)
  translations\\qtbase_de.qm. Licence: qt6-translations.copyright.txt.

GMP ${gmp_version} (source package gmp)
  Linked into MathFunc.dll. GNU LGPL version 3 (LGPL-3.txt, GPL-3.txt) or
  GNU GPL version 2 (GPL-2.txt).

MPFR ${mpfr_version} (source package mpfr4)
  Linked into MathFunc.dll. GNU LGPL version 3: LGPL-3.txt, GPL-3.txt.

libsndfile ${sndfile_version} (source package libsndfile)
  Linked into morvane-table.exe. GNU LGPL version 2.1: LGPL-2.1.txt.

kissfft ${kissfft_version} (source package kissfft)
  Compiled into morvane-table.exe. BSD 3-clause licence: kissfft.copyright.txt.

To use a changed GMP, MPFR or libsndfile: build MathFunc.dll and
morvane-table.exe from Morvane's source, with tools/mingw-deps.sh building
the changed library.

GCC's runtime libraries ${gcc_version} (source package gcc-mingw-w64)
  libstdc++-6.dll, libgcc_s_seh-1.dll, and the parts of them linked into the
  programs and MathFunc.dll. GNU GPL version 3 with the GCC Runtime Library
  Exception: gcc-mingw-w64.copyright.txt, GPL-3.txt.

MinGW-w64's runtime ${mingw_version} (source package mingw-w64)
  libwinpthread-1.dll, and the start-up code linked into every program and
  DLL. Licences: mingw-w64.copyright.txt.
")

# The installer's lists: every folder and file of the stage, so that the
# uninstaller removes exactly what was installed and nothing the user added.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${STAGE}" "${STAGE}/*")
list(SORT files)
set(install_list "")
set(uninstall_list "")
set(folders "")
set(current_folder "-")
foreach(file IN LISTS files)
  cmake_path(GET file PARENT_PATH folder)
  string(REPLACE "/" "\\" windows_file "${file}")
  if(NOT folder STREQUAL current_folder)
    set(current_folder "${folder}")
    if(folder)
      string(REPLACE "/" "\\" windows_folder "\\${folder}")
    else()
      set(windows_folder "")
    endif()
    string(APPEND install_list "SetOutPath \"$INSTDIR${windows_folder}\"\n")
    # Each folder with all the folders it lies in, for removal deepest first.
    while(folder)
      list(APPEND folders "${folder}")
      cmake_path(GET folder PARENT_PATH folder)
    endwhile()
  endif()
  string(APPEND install_list "File \"${STAGE}/${file}\"\n")
  string(APPEND uninstall_list "Delete \"$INSTDIR\\${windows_file}\"\n")
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  string(REPLACE "/" "\\" windows_folder "${folder}")
  string(APPEND uninstall_list "RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()
file(WRITE "${NSIS_LISTS}/files.nsh" "${install_list}")
file(WRITE "${NSIS_LISTS}/unfiles.nsh" "${uninstall_list}")
