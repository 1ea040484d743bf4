# SPDX-License-Identifier: MIT
# Completes the installed folder STAGE for the download (script mode, run when
# the windows-package preset installs, so when CPack packs): the licence texts
# of Morvane and of every library that its files carry, from LIBRARIES
# (libraries.txt beside this file), with the Debian source packages and
# versions they were built from. MINGW_DEPS is the prefix that
# tools/mingw-deps.sh built into: its stamps name the source versions.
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

# The source version that tools/mingw-deps.sh built, from its stamp, or
# that of the Debian package installed here.
function(built_version source out)
  file(READ "${MINGW_DEPS}/.built-${source}" stamp)
  string(REGEX MATCH "^[^ \n]+" version "${stamp}")
  set(${out} "${version}" PARENT_SCOPE)
endfunction()
function(installed_version package out)
  execute_process(COMMAND dpkg-query -W "-f=\${source:Version}" ${package}
                  OUTPUT_VARIABLE version COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${version}" PARENT_SCOPE)
endfunction()

# Each library of the list: Debian's copyright file of its source package
# (every author and licence), the common licence texts it names, and its
# paragraph in README.txt.
file(STRINGS "${LIBRARIES}" lines ENCODING UTF-8)
set(texts "")
set(paragraphs "")
foreach(line IN LISTS lines)
  if(line MATCHES "^  (.*)$")
    string(APPEND paragraphs "  ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^([^# ]+) +([^ ]+) +([^ ]+) +([^ ]+) +(.+)$")
    set(source "${CMAKE_MATCH_1}")
    set(built "${CMAKE_MATCH_2}")
    set(copyright "${CMAKE_MATCH_3}")
    set(licences "${CMAKE_MATCH_4}")
    set(name "${CMAKE_MATCH_5}")
    if(built STREQUAL "-")
      installed_version(${copyright} version)
    else()
      built_version(${source} version)
    endif()
    copy_windows_text("/usr/share/doc/${copyright}/copyright" "${licenses}/${source}.copyright.txt")
    if(NOT licences STREQUAL "-")
      string(REPLACE "," ";" licences "${licences}")
      list(APPEND texts ${licences})
    endif()
    string(APPEND paragraphs "\n${name} ${version} (source package ${source})\n")
  endif()
endforeach()
list(REMOVE_DUPLICATES texts)
foreach(text IN LISTS texts)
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
${paragraphs}
To use a changed version of a library linked into MathFunc.dll or
morvane-table.exe: build them from Morvane's source, with tools/mingw-deps.sh
building the changed library.
")
