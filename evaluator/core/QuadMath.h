// SPDX-License-Identifier: MIT
#pragma once
// The functions of GCC's libquadmath (binary128 in software) that the
// evaluator uses. Declared here because <quadmath.h> sits in GCC's private
// include folder, where clang does not look.

extern "C" {
__float128 sinq(__float128);
__float128 cosq(__float128);
__float128 tanq(__float128);
__float128 asinq(__float128);
__float128 acosq(__float128);
__float128 atanq(__float128);
__float128 sinhq(__float128);
__float128 coshq(__float128);
__float128 tanhq(__float128);
__float128 expq(__float128);
__float128 expm1q(__float128);
__float128 logq(__float128);
__float128 log1pq(__float128);
__float128 log10q(__float128);
__float128 powq(__float128, __float128);
__float128 fmaq(__float128, __float128, __float128);
__float128 frexpq(__float128, int*);
__float128 ldexpq(__float128, int);
}
