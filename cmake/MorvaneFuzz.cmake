# SPDX-License-Identifier: MIT
# A libFuzzer program, checked by AddressSanitizer and UBSan and stopped at
# the first finding; it finds the shared MathFunc beside itself.
function(morvane_add_fuzzer target source)
  add_executable(${target} ${source})
  morvane_set_warnings(${target})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined
                                           -fno-sanitize-recover=all)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  set_target_properties(${target} PROPERTIES BUILD_RPATH "$ORIGIN")
endfunction()
