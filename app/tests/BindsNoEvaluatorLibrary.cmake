# SPDX-License-Identifier: MIT
# Fails when the program needs a library of the evaluator's core at start
# (libquadmath, MPFR, GMP): the window needs Qt, MathFunc and the C and C++
# runtimes, and MathFunc holds or names the evaluator's libraries itself.
# With -DREADELF=<readelf> the program is an ELF file and its needed libraries
# are the dynamic section's NEEDED entries; with -DOBJDUMP=<objdump> it is a
# Windows program and they are the DLLs of its import table.
# Run with -DPROGRAM=<program> and one of the two.
cmake_minimum_required(VERSION 3.25)
if(READELF)
  execute_process(COMMAND ${READELF} -d ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
  set(entry "\\(NEEDED\\)[^[]*\\[([^]\n]+)\\]")
  set(mathfunc "libMathFunc.so")
else()
  execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
  set(entry "DLL Name: ([^\n]+)")
  set(mathfunc "MathFunc.dll")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Reading the libraries that ${PROGRAM} needs failed")
endif()

string(REGEX MATCHALL "${entry}" entries "${headers}")
set(libraries "")
foreach(line IN LISTS entries)
  string(REGEX REPLACE "${entry}" "\\1" library "${line}")
  list(APPEND libraries "${library}")
endforeach()
if(NOT mathfunc IN_LIST libraries)
  message(FATAL_ERROR "${PROGRAM} does not need ${mathfunc}; it needs: ${libraries}")
endif()
foreach(library IN LISTS libraries)
  string(TOLOWER "${library}" lower)
  if(lower MATCHES "quadmath|mpfr|gmp")
    message(FATAL_ERROR "${PROGRAM} needs ${library}, a library of the evaluator's core, which "
                        "only MathFunc and morvane-table may need; it needs: ${libraries}")
  endif()
endforeach()
message(STATUS "${PROGRAM} needs: ${libraries}")
