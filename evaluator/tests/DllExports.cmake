# SPDX-License-Identifier: MIT
# Fails unless the DLL exports exactly Definiere, Fehler and F_von_X, by
# those names, and imports from Windows system DLLs only (no runtime DLL of
# the compiler has to lie beside it). Run with -DLIBRARY=<dll> -DOBJDUMP=<objdump>.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} failed on ${LIBRARY}")
endif()

# The export table's lines read "\t[   0] Name". Brackets would group list
# items in CMake, so the names are taken out before the text becomes a list.
set(heading "[Ordinal/Name Pointer] Table\n")
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n(\t[^\n]+\n)*" table "${headers}")
string(REPLACE "${heading}" "" table "${table}")
string(REGEX REPLACE "\t\\[ *[0-9]+\\] ([^\n]+)\n" "\\1;" entries "${table}")
list(REMOVE_ITEM entries "")
list(SORT entries)
if(NOT entries STREQUAL "Definiere;F_von_X;Fehler")
  message(FATAL_ERROR "${LIBRARY} exports \"${entries}\", not Definiere;F_von_X;Fehler")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
list(TRANSFORM imports REPLACE "^DLL Name: " "")
set(system "^(KERNEL32|msvcrt|ucrtbase|ntdll|ADVAPI32|USER32|api-ms-win-[a-z0-9-]+)\\.dll$")
foreach(dll IN LISTS imports)
  string(TOLOWER "${dll}" lower)
  string(TOLOWER "${system}" allowed)
  if(NOT lower MATCHES "${allowed}")
    message(FATAL_ERROR "${LIBRARY} imports ${dll}, which is no Windows system DLL")
  endif()
endforeach()
message(STATUS "Exports: ${entries}; imports: ${imports}")
