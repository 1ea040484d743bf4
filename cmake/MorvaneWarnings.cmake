# SPDX-License-Identifier: MIT
# Warnings are set per target, so each target states what it is held to and a
# folder added later cannot inherit or escape them by accident. The presets
# turn them into errors (CMAKE_COMPILE_WARNING_AS_ERROR). -Wconversion,
# -Wshadow and -Wold-style-cast: a narrowing or a hidden name is written out
# where it is meant, so the ones that are not stand out. Third-party headers
# (Qt, GoogleTest) come in as system headers and are not held to them.
function(morvane_set_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Wold-style-cast)
  endif()
endfunction()
