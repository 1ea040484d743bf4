# SPDX-License-Identifier: MIT
# Fails when LIBRARY imports one of the C library's long double
# transcendental functions. Run with -DLIBRARY=<file> -DNM=<nm>.
execute_process(COMMAND ${NM} -D --undefined-only ${LIBRARY}
                OUTPUT_VARIABLE imports RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
set(forbidden sinl cosl tanl asinl acosl atanl sinhl coshl tanhl expl logl log10l powl)
foreach(name IN LISTS forbidden)
  if(imports MATCHES "[ \n]${name}(@|\n)")
    message(FATAL_ERROR "${LIBRARY} imports ${name}")
  endif()
endforeach()
