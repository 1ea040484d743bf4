# SPDX-License-Identifier: MIT
# Fails unless the program binds MathFunc.dll when it starts: the DLL and its
# three functions in the program's import table, which Windows resolves
# before any of the program's code runs, so that the program does not start
# without it. Run with -DPROGRAM=<exe> -DOBJDUMP=<objdump>.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} failed on ${PROGRAM}")
endif()

# An import reads "\tDLL Name: X.dll", a heading line, then one line per
# function ("\t<address> <hint> <name>") up to an empty line.
string(REGEX MATCH "DLL Name: MathFunc\\.dll\n[^\n]*\n([^\n]+\n)*" imports "${headers}")
if(imports STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} does not import MathFunc.dll")
endif()
foreach(function Definiere Fehler F_von_X)
  if(NOT imports MATCHES "[ \t]${function}\n")
    message(FATAL_ERROR "${PROGRAM} does not import ${function} from MathFunc.dll:\n${imports}")
  endif()
endforeach()
message(STATUS "${imports}")
