// SPDX-License-Identifier: MIT
#include "FastSinCos.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

// Method. |a| = m 2^(e-63) with a 64-bit integer m. Below 2^-32 the result is
// known outright (see Tiny below). Otherwise, up to 2^62:
//
// 1. Reduction. m times the first 256 bits of 2/Pi is an exact 320-bit
//    product; the bits of |a| 2/Pi from 2^1 down to 2^-192 are read from it.
//    Bits above 2^1 add whole multiples of 4 quarter turns and do not matter.
//    The dropped tail of 2/Pi adds less than m 2^(e-63-256) < 2^-194, the
//    bits below 2^-192 less than 2^-192: the fraction f is low by less than
//    2^-191. With i = round(256 f) in [0, 256], the nearer quarter turn n is
//    the one below for i <= 128 (u = f) and the one above otherwise
//    (u = 1 - f): |a| = (n + s u) Pi/2 with s = +-1 and
//    0 <= u <= 1/2 + 1/512, u off by less than 2^-191 (a negative u - j/256
//    below is negated as a ones' complement, 2^-192 short, which keeps this).
//
// 1'. Below 8 (e <= 2) a shorter reduction leads straight to step 2: N, the
//    nearest integer to |a| 512/Pi (or one off next to a tie), from m times
//    512/Pi held to 64 bits; then g = |a| - N Pi/512 in fixed point with 124
//    fraction bits, |a| exact and Pi/512 rounded to the nearest unit (off
//    by 0.4), so g is off by less than 0.4 N + 1 < 520 units (N <= 1304;
//    the 1 for the ones' complement of a negative g), below 2^-114.98:
//    enough, as the bound below shows. |g| <= Pi/1024 but for the 2^-50 of
//    a near tie, still below 2^-8.34. With N = 256 q + i,
//    |a| = q Pi/2 + (i Pi/512 + g), or for i > 128 from the next quarter
//    turn (q + 1) Pi/2 - ((256 - i) Pi/512 - g): j and s' x of step 2, x in
//    radians at once. sin rho with j = 0 needs the relative bound below and
//    is left to the general reduction.
//
// 2. Table. rho = u Pi/2 = theta_j + s' x with theta_j = j Pi/512,
//    j = round(256 u) in [0, 128], x = |u - j/256| Pi/2 <= Pi/1024 < 2^-8.34.
//    The table holds sin and cos of theta_j rounded to 128 fraction bits.
//    sin(rho) = S_j (1 - c') + s' C_j sin x, cos(rho) = C_j (1 - c') - s' S_j sin x,
//    c' = 1 - cos x.
//
// 3. Series, in z = x^2 2^14 < 2^-2.68 held to 128 fraction bits:
//    sin x = x (1 - 2^-14 z (1/6 - 2^-14 z (1/120 - 2^-14 z / 5040 + 2^-28 z^2 / 362880)))
//    cos x = 1 - 2^-14 z (1/2 - 2^-14 z (1/24 - 2^-14 z / 720 + 2^-28 z^2 / 40320))
//    The first terms left out, x^11/11! < 2^-117 x and x^10/10! < 2^-105.3,
//    bound the truncation (alternating series of falling terms). The
//    innermost bracket is done in 64 bits, the outer steps in 128 for sin;
//    for cos, c' = 2^-14 z/2 - 2^-28 z^2 (inner bracket), the second term
//    (below 2^-37.9) from the top 64 bits of z.
//
// Error bound (units: 2^-128 in the result unless said otherwise; every
// truncating step below is a floor and counted with its full unit):
// - x is held as Dv 2^-135 (Dv < 2^126.66): the reduction's 2^-191, the
//   truncation of |u - j/256| to 2^-136, Pi/4 rounded to 2^-129 and the
//   product (MulHi drops less than 3) leave |Dv - x 2^135| < 4.1. After
//   step 1' Dv is |g| 2^11, off by less than 520 2^11 < 2^20.02.
// - z: MulHi of Dv^2 is off by less than 3, the error of Dv adds
//   2 x 4.1 2^-135 2^142 < 3.3, so Z is off by less than 8 of 2^-128; after
//   step 1' by less than 2^20.1.
// - Inner bracket (units 2^-70 for sin, 2^-68 for cos): three constants
//   rounded to nearest (0.5 + 0.5 z + 0.5 z^2) and two floors: below 1.8.
// - w (= 1 - sin x / x): the inner bracket's error weighted by 2^-14 z gives
//   below 2^-85.8 in the middle bracket, the low word of Z left out of that
//   product (below 2^64, shifted by 20) 2^-84 more; after the multiplication
//   by 2^-14 z, w is off by less than 2^-100.3.
// - c' in units of 2^-142: Z/2 is off by less than 2^19.1 + 1 (floor); of the
//   second term, Z^2 I 2^-210 with the inner bracket I in units of 2^-68
//   (I < 2^63.42), the error of I adds Z^2 1.8 2^-210 < 2^41.5, Z cut to
//   T = floor(Z / 2^62) (so Z^2 - 2^124 T^2 < 2^63 Z) adds 2^41.74, the floor
//   of q = floor(T I / 2^64) adds T 2^-22 < 2^41.32, the last floor 1: with
//   the truncation (2^36.7) c' is off by less than 2^43.13, i.e. 2^-98.87.
//   (Z's own error, 2^20.1 of 2^-128, moves the second term of c' by less
//   than 2^-142 and w by less than 2^-124.)
// - sin x as Ys 2^-135: Dv's error (below 2^20.02), w's error times Dv
//   (< 2^26.4), truncation 2^18, two floors: |Ys - 2^135 sin x| < 2^26.5,
//   i.e. 2^-108.5.
// - Combination: c' error times S_j or C_j < 2^29.13, sin x error < 2^19.5,
//   table roundings < 1, four floors < 3: in all below 2^29.14. The rung
//   takes eps = 2^31 (a margin of 3.6) against a last place of at least 2^56
//   units (sin(rho) >= sin(Pi/1024) > 2^-8.35 for j >= 1, cos(rho) > 0.7).
// - sin(rho) with j = 0 needs a relative bound instead: |u| = |u - 0| is
//   scaled up to 128 significant bits first (k extra bits), which needs
//   u >= 2^-88 for u's error 2^-191 to stay below 2^-103 of it; the same
//   steps then give a relative error below 2^-103 + 2^-100.3 + 2^-108.7
//   < 2^-100.09, and eps = Ys 2^-98 + 1 unit has a margin of 4.
//
// Decision: the exact result lies within eps of the computed R; no halfway
// point between long doubles in [R - eps, R + eps] (eps < a quarter of the
// last place, so this holds across a power of two as well) means every
// value there rounds to the same long double. sin and cos of a nonzero
// rational number are transcendental, so the exact result is never a halfway
// point itself.

namespace mathfunc {
namespace {

using std::uint64_t;

static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended precision");

// The bits of hi:lo from bit `shift` (0 to 63) up: shrd, without a branch
// for 0.
uint64_t Funnel(uint64_t hi, uint64_t lo, unsigned shift) {
  return (lo >> shift) | ((hi << 1) << (63 - shift));
}

#if defined(__SIZEOF_INT128__)
// The compiler's 128-bit integers give add-with-carry and the 64 x 64 -> 128
// multiplication.
__extension__ typedef unsigned __int128 Wide;

struct U128 {
  Wide v;
};

constexpr U128 Make(uint64_t hi, uint64_t lo) {
  return {(static_cast<Wide>(hi) << 64) | lo};
}

uint64_t High(U128 a) {
  return static_cast<uint64_t>(a.v >> 64);
}

uint64_t Low(U128 a) {
  return static_cast<uint64_t>(a.v);
}

U128 Add(U128 a, U128 b) {
  return {a.v + b.v};
}

U128 Sub(U128 a, U128 b) {
  return {a.v - b.v};
}

// 0 <= n < 128
U128 ShiftRight(U128 a, unsigned n) {
  return {a.v >> n};
}

U128 Mul64(uint64_t a, uint64_t b) {
  return {static_cast<Wide>(a) * b};
}
#else
struct U128 {
  uint64_t hi;
  uint64_t lo;
};

constexpr U128 Make(uint64_t hi, uint64_t lo) {
  return {hi, lo};
}

uint64_t High(U128 a) {
  return a.hi;
}

uint64_t Low(U128 a) {
  return a.lo;
}

U128 Add(U128 a, U128 b) {
  const uint64_t lo = a.lo + b.lo;
  return {a.hi + b.hi + (lo < a.lo ? 1U : 0U), lo};
}

U128 Sub(U128 a, U128 b) {
  return {a.hi - b.hi - (a.lo < b.lo ? 1U : 0U), a.lo - b.lo};
}

// 0 <= n < 128
U128 ShiftRight(U128 a, unsigned n) {
  if (n >= 64) return {0, a.hi >> (n - 64)};
  return {a.hi >> n, Funnel(a.hi, a.lo, n)};
}

// i686 has no 128-bit integer type: four 32 x 32 -> 64 products.
U128 Mul64(uint64_t a, uint64_t b) {
  constexpr uint64_t kLow = 0xFFFFFFFF;
  const uint64_t a0 = a & kLow, a1 = a >> 32, b0 = b & kLow, b1 = b >> 32;
  const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const uint64_t middle = (p00 >> 32) + (p01 & kLow) + (p10 & kLow);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kLow)};
}
#endif

uint64_t MulHigh(uint64_t a, uint64_t b) {
  return High(Mul64(a, b));
}

// floor(a b / 2^128), less by under 3: the product of the low halves and the
// low halves of the cross products are left out, each below one unit.
U128 MulHigh(U128 a, U128 b) {
  const U128 top = Mul64(High(a), High(b));
  return Add(Add(top, Make(0, High(Mul64(High(a), Low(b))))),
             Make(0, High(Mul64(Low(a), High(b)))));
}

// floor(a^2 / 2^128), less by under 3 like MulHigh(a, a), with the cross
// product taken once: 2 floor(hi lo / 2^64) is low by under 2, lo^2 left out
// below 1.
U128 Square(U128 a) {
  const uint64_t cross = High(Mul64(High(a), Low(a)));
  return Add(Mul64(High(a), High(a)), Make(cross >> 63, cross << 1));
}

// 2/Pi to 256 fraction bits, truncated; most significant word first.
constexpr uint64_t kTwoOverPi[4] = {0xa2f9836e4e441529, 0xfc2757d1f534ddc0, 0xdb6295993c439041,
                                    0xfe5163abdebbc561};
// Pi/4 to 128 fraction bits, rounded to nearest.
constexpr U128 kQuarterPi = Make(0xc90fdaa22168c234, 0xc4c6628b80dc1cd1);
// 1/6 to 128 fraction bits.
constexpr U128 kSixth = Make(0x2aaaaaaaaaaaaaaa, 0xaaaaaaaaaaaaaaab);
// The inner brackets of step 3 scaled by 2^70 (sin) and 2^68 (cos):
// 2^70/120, 2^56/5040, 2^42/362880 and 2^68/24, 2^54/720, 2^40/40320,
// each rounded to the nearest integer.
constexpr uint64_t kSin5 = 0x8888888888888889;
constexpr uint64_t kSin7 = 0xd00d00d00d0;
constexpr uint64_t kSin9 = 0xb8ef1d;
constexpr uint64_t kCos4 = 0xaaaaaaaaaaaaaaab;
constexpr uint64_t kCos6 = 0x16c16c16c16c;
constexpr uint64_t kCos8 = 0x1a01a02;
// For |a| < 8 (step 1'): Pi/512 in units of 2^-124, Pi 2^115 rounded to the
// nearest integer (off by 0.4), most significant word first; and 512/Pi
// 2^55, rounded to nearest. Both from a 1000-bit MPFR evaluation.
constexpr uint64_t kPiOver512[2] = {0x1921fb54442d18, 0x469898cc51701b84};
constexpr uint64_t kPerPiOver512 = 0x517cc1b727220a95;

// The high and the low word of the sine, then of the cosine.
struct SinCos {
  uint64_t words[4];

  U128 Sin() const { return Make(words[0], words[1]); }
  U128 Cos() const { return Make(words[2], words[3]); }
};

// sin and cos of j Pi/512 to 128 fraction bits, rounded to nearest (from a
// 600-bit evaluation); cos 0 = 1 does not fit and is written as 0.
constexpr SinCos kTable[129] = {
    {0x0000000000000000, 0x0000000000000000, 0x0000000000000000, 0x0000000000000000},  // 0
    {0x01921f0fe6700711, 0xab967fe6b7a9b037, 0xfffec42c7454926b, 0x38e310779edfec68},  // 1
    {0x03243a3f9bd8f08c, 0xc3c75f41b6ce7aa8, 0xfffb10b4dc96dabb, 0xb47903f7a19f8ee2},  // 2
    {0x04b64daef8c3bf4d, 0xafc8f71b8eb233ee, 0xfff4e5a25a8d095b, 0x43366df666fd54ff},  // 3
    {0x0648557de8d99f7e, 0x4e29cf6e5fed0679, 0xffec4304266865d9, 0x5657552366961732},  // 4
    {0x07da4dcc7473c03f, 0xb00590e675e4e556, 0xffe128ef8e9fc17a, 0x7d209f32d42d864e},  // 5
    {0x096c32baca2ae68b, 0x437b2dd49d5fca3c, 0xffd3977ff7bae4e9, 0x664649b4d541b9c5},  // 6
    {0x0afe00694866a1b4, 0x4cd34d2751c2e1da, 0xffc38ed6dc0ef98b, 0x1c676208aa3be545},  // 7
    {0x0c8fb2f886ec09f3, 0x76a17954b2b7c517, 0xffb10f1bcb6bef1d, 0x421e8edaaf59453e},  // 8
    {0x0e214689606bf167, 0x6438b4a73aecd254, 0xff9c187c6abade6a, 0x1e1862cca089938b},  // 9
    {0x0fb2b73cfc106ff6, 0x8f0a0e36a000c735, 0xff84ab2c738d6a03, 0x519c314973ccae6b},  // 10
    {0x11440134d709b280, 0x4eee4945654cd378, 0xff6ac765b39e1e19, 0x1b9d5851979f28fb},  // 11
    {0x12d52092ce19f5cc, 0xbeeeae8129a786b9, 0xff4e6d680c41d0a9, 0x0f668633f1ab858a},  // 12
    {0x14661179272095ad, 0x3bd836fe4ed17b5f, 0xff2f9d7971ca0364, 0x27e31939e2eec09c},  // 13
    {0x15f6d00a9aa418c1, 0x7fba5f8126cb2986, 0xff0e57e5ead848d1, 0x1f1901544271c3f8},  // 14
    {0x1787586a5d5b2157, 0xdd627c20ce64d0fe, 0xfeea9cff8fa2ae54, 0xec34413e87ef2740},  // 15
    {0x1917a6bc29b42be1, 0xd8e72d912977ee71, 0xfec46d1e89292cf0, 0x41390efdc726e9ef},  // 16
    {0x1aa7b724495c0379, 0x4e66e8259ee0e2d9, 0xfe9bc8a1105c22a5, 0xd3af6ee4f2101c20},  // 17
    {0x1c3785c79ec2d4f5, 0x86310766026f8dcc, 0xfe70afeb6d33d6a2, 0x2907cf2b3f6feac2},  // 18
    {0x1dc70ecbae9fc912, 0xfda2d73295ed8316, 0xfe432367f5b90a62, 0x87b8875373a818a4},  // 19
    {0x1f564e56a9730e34, 0x4e08e535cadaf147, 0xfe1323870cfe9a3d, 0x90cd1d959db674ef},  // 20
    {0x20e5408f75063a46, 0x76c7dc0463270866, 0xfde0b0bf220c2fd4, 0xe276d247626a23fd},  // 21
    {0x2273e19db5eaed56, 0xe5e597261830d391, 0xfdabcb8caeba091b, 0xfac7397cc07a6470},  // 22
    {0x24022da9d8f79d6d, 0xe9b8f7d65d732a77, 0xfd747472367dd6c5, 0x61beb8cd2696fc78},  // 23
    {0x259020dd1cc27444, 0xc002a2684781f080, 0xfd3aabf84528b50b, 0xeae6bd951c1dabbe},  // 24
    {0x271db7619b1a2773, 0x39ef02044742ff29, 0xfcfe72ad6d9641f2, 0xa06fab9f9d106709},  // 25
    {0x28aaed62527cb3b5, 0xe976fb98213b8498, 0xfcbfc926484cd43a, 0xa3e22b4d38917e73},  // 26
    {0x2a37bf0b2f8be3f3, 0x03344a87daadac25, 0xfc7eaffd720ed673, 0x02880268f2e62955},  // 27
    {0x2bc42889167f8ca9, 0x8ffbbceed62c7c43, 0xfc3b27d38a5d49ab, 0x256778ffcb5c1769},  // 28
    {0x2d502609ec95647c, 0x335cfed7635174c0, 0xfbf5314f31eb7375, 0x25aafd7fdba12c5f},  // 29
    {0x2edbb3bca17e628e, 0xaf776280d975ac75, 0xfbaccd1d0903bb09, 0xe63ae8632b84473c},  // 30
    {0x3066cdd138c98b73, 0x6b569077923dac9c, 0xfb61fbefadddb985, 0x61ce9d5ef5a81487},  // 31
    {0x31f17078d34c156c, 0x9732300393f33614, 0xfb14be7fbae58156, 0x2172a361fd2a722f},  // 32
    {0x337b97e5b886cccb, 0x1968c4cab7edf7f5, 0xfac5158bc4f4211f, 0x4a188aa367f90ab1},  // 33
    {0x3505404b6008a13c, 0x37d0017bda992a81, 0xfa7301d859796671, 0x1fe196a53fb5b237},  // 34
    {0x368e65de7ace44dd, 0xf2eaebae5ebe3a2a, 0xfa1e842ffc96e4e0, 0x431c393c7f62da65},  // 35
    {0x381704d4fc9ec5f9, 0x43af186b79b2a0f3, 0xf9c79d63272c4628, 0x4504ae08d19b2980},  // 36
    {0x399f196625650c48, 0xe0ac2bb2b7e02049, 0xf96e4e4844d4e82a, 0x80e8c17bf80e8f02},  // 37
    {0x3b269fca8a8622ba, 0xdc913b883d64660f, 0xf91297bbb1d6cdbe, 0x68fc6e4d6a920bd2},  // 38
    {0x3cad943c203436a3, 0x561fcfe81138b49f, 0xf8b47a9fb902e76c, 0xac9f07f54ff5bc14},  // 39
    {0x3e33f2f642be355e, 0x90887712e9dc9663, 0xf853f7dc9186b952, 0xc7adc6b4988891bb},  // 40
    {0x3fb9b835bfdbf169, 0x22dd3f89422ae3f1, 0xf7f110605caf6390, 0xa76f7efc19aed41c},  // 41
    {0x413ee038dff6b7fd, 0x7da6491b4f867804, 0xf78bc51f239e12c6, 0x214cffcee9dd33ca},  // 42
    {0x42c3673f6f6e404e, 0xce9ee34480344b7a, 0xf7241712d4edde49, 0xf99107e50d631330},  // 43
    {0x4447498ac7d9dd82, 0x4c20ab7aa99a2183, 0xf6ba073b424b19e8, 0x2c791f59cc1ffc23},  // 44
    {0x45ca835dd945dc91, 0x2baf999b35f057f8, 0xf64d969e1dfc2119, 0x119d358de0493956},  // 45
    {0x474d10fd336cf746, 0xf95f1f657313c4ea, 0xf5dec646f85ba1c6, 0xc8c615e72768d6b5},  // 46
    {0x48ceeeaf0eedc599, 0xb04e23259eeb3b76, 0xf56d97473d446cda, 0x275a2bbb2bab6c8a},  // 47
    {0x4a5018bb567c16a2, 0xd725d3b9ed35fbaa, 0xf4fa0ab6316ed2ec, 0x163c5c7f03b718c5},  // 48
    {0x4bd08b6bb00e1a8a, 0xfe45b8c2590f96a8, 0xf48421b0efbf939b, 0xf8f9d3b87d11fd52},  // 49
    {0x4d50430b860546c3, 0x4ffd0691f9e13631, 0xf40bdd5a6688662f, 0x5019794a1f5896e5},  // 50
    {0x4ecf3be81052ddf3, 0x6dc4a9c2294686b0, 0xf3913edb54ba2242, 0x50f29b4b49f31c37},  // 51
    {0x504d72505d98050c, 0x97c4afa25181e605, 0xf314476247088f74, 0xa5486bdc455d56a2},  // 52
    {0x51cae2955c414efe, 0x15f01b200dd43e61, 0xf294f82394ffe320, 0xebadcdbf915e8f6c},  // 53
    {0x53478909e39da892, 0x0b90c3c942bfa62d, 0xf21352595e0bf350, 0xe7112e89103cc0c7},  // 54
    {0x54c36202bcf08e05, 0x471defc042990aab, 0xf18f574386712643, 0x8f6bac72988088b0},  // 55
    {0x563e69d6ac7f73f8, 0x408fca9cc277fc1f, 0xf1090827b43725fd, 0x67127db35b287316},  // 56
    {0x57b89cde7a9a4d63, 0x4ff2fa75244b2f16, 0xf08066514c055f7e, 0x973ea9903ed5125f},  // 57
    {0x5931f774fc9f1844, 0x34ad29990485d84e, 0xeff573116df1555d, 0x62aef7b55319d1d4},  // 58
    {0x5aaa75f71df85ac7, 0x4b8fa6d384d6a1bc, 0xef682fbef23ecda6, 0x767c0e8ad33bc085},  // 59
    {0x5c2214c3e9167abb, 0x4e61f79b3a36f1dc, 0xeed89db66611e307, 0x86f8c20fb664b01b},  // 60
    {0x5d98d03c9063d92b, 0x2adc9041b2c5dc4c, 0xee46be5a0813016b, 0x7872773830d368be},  // 61
    {0x5f0ea4c477339c06, 0x68fc87bcfa363f00, 0xedb29311c504d652, 0x11815196b9fbf5df},  // 62
    {0x60838ec13aab0fcd, 0xb90c29fc7294549a, 0xed1c1d4b344c3d4f, 0xddffe98c4f8aa031},  // 63
    {0x61f78a9abaa58b46, 0x98916152cf7eee1c, 0xec835e79946a3145, 0x7e610231ac1d6181},  // 64
    {0x636a94bb2292bf46, 0x8a69239cef13f175, 0xebe85815c767cb00, 0x1e99ccb9adc62ca6},  // 65
    {0x64dca98ef24f5cb4, 0x218cf2d6ad86e5c2, 0xeb4b0b9e4f345617, 0x39e39c6c2ab3655d},  // 66
    {0x664dc58506f7faea, 0x17331d9e3aaad362, 0xeaab7a9749f584fe, 0x24db98ad3a0647a1},  // 67
    {0x67bde50ea3b628b6, 0xd409485edd56b172, 0xea09a68a6e49cd62, 0x15ad45b4a1b5e823},  // 68
    {0x692d049f7a879241, 0x390fe43dd0ea122b, 0xe9659107077cf60f, 0x89a92b199adfbafa},  // 69
    {0x6a9b20adb4ff262a, 0x0ef911a3308e35a6, 0xe8bf3ba1f1aedfbb, 0xf8972affb3d98e1f},  // 70
    {0x6c0835b1fd002450, 0x52b9f9554821a5d2, 0xe816a7f595ec9232, 0xbfe8378abfb87b6f},  // 71
    {0x6d744027857300ad, 0x9b165cba0c171818, 0xe76bd7a1e63b9786, 0x125129529d48a92f},  // 72
    {0x6edf3c8c12f404cf, 0x0d2dec934ea046bf, 0xe6becc4c5997af06, 0x82fcedb4c6434d76},  // 73
    {0x70492760047b9a7e, 0xc5544aeadf9f4275, 0xe60f879fe7e2e1e5, 0x7613b68f6ab03130},  // 74
    {0x71b1fd265c002a41, 0x3d99639718c12728, 0xe55e0b4d05c80388, 0x5a7c210a3a15e7ea},  // 75
    {0x7319ba64c711785a, 0x1439670dfe3d68e6, 0xe4aa5909a08fa7b4, 0x122785ae67f5515d},  // 76
    {0x74805ba3a76d6b1b, 0xa18b13608242deed, 0xe3f4729119e798d9, 0x56992551ae074e99},  // 77
    {0x75e5dd6e1b8e2555, 0x0ec87bc0574a88a0, 0xe33c59a4439cd8ec, 0x36563e2ffad8351a},  // 78
    {0x774a3c5207315fc3, 0x15120b26d7642e65, 0xe28210095b483751, 0xfd39138aa2d508ed},  // 79
    {0x78ad74e01bd8ec78, 0x362474f1a105878f, 0xe1c5978c05ed8691, 0xf4e8a8372f8c5810},  // 80
    {0x7a0f83abe1444f42, 0x1e3f886da2c619be, 0xe106f1fd4b8d7c96, 0x6ba8a9d9ba877899},  // 81
    {0x7b70654bbde35622, 0xf083cc12119ff7a3, 0xe046213392aa486c, 0x55ff6038a5197367},  // 82
    {0x7cd01658ff419d06, 0x846d44a238ef0d0c, 0xdf83270a9bbee890, 0xab01350f013d78dd},  // 83
    {0x7e2e936fe26ae7ed, 0x13e03e4889485c69, 0xdebe05637ca94cfb, 0x4b19aa71fec3ae6d},  // 84
    {0x7f8bd92f9c483ed6, 0x854e35d2824829cf, 0xddf6be249c075037, 0xd597b10a01676659},  // 85
    {0x80e7e43a61f5b6cb, 0x5ca183dc973abc22, 0xdd2d5339ac8692fd, 0x49c6e0ea76cbcaac},  // 86
    {0x8242b1357110d372, 0x6fb2123fedfa6e22, 0xdc61c693a82745d5, 0xaca8017e375b64e5},  // 87
    {0x839c3cc917ff6cb4, 0xbfd79717f2880abf, 0xdb941a28cb71ec87, 0x2c19b63253da43fc},  // 88
    {0x84f483a0be2f0403, 0x51917cac857fd5f5, 0xdac44ff490a02710, 0x5b267c1bcff0ab62},  // 89
    {0x864b826aec4c74e5, 0x85043222c9bdd18d, 0xd9f269f7aab88c29, 0x28e81dcb6dab91ac},  // 90
    {0x87a135d95473ec89, 0x4e091160e2430712, 0xd91e6a38009da15a, 0x1bb35ad6d2e74b67},  // 91
    {0x88f59aa0da591421, 0xb892ca8361d8c84c, 0xd84852c0a80ffcdb, 0x24b9fe00663574a4},  // 92
    {0x8a48ad799b6759f3, 0x660558a02136130a, 0xd77025a1e0a39d8b, 0x0cb78e80e67ba1b8},  // 93
    {0x8b9a6b1ef6da4502, 0x21a6675f51580bc4, 0xd695e4f10ea88570, 0x083f082b570611d7},  // 94
    {0x8cead04f95cdbf66, 0x4d49cbaf15aecd80, 0xd5b992c8b606a351, 0x7190b755535d4f18},  // 95
    {0x8e39d9cd73464364, 0xbba4cfecbff54867, 0xd4db3148750d1819, 0xf630e8b6dac83e69},  // 96
    {0x8f87845de430d777, 0x9311a82459aa0f72, 0xd3fac294ff34e4d0, 0xb77d4f6bd0ee8591},  // 97
    {0x90d3ccc99f5ac58b, 0x09d1072e09b72292, 0xd31848d817d70e16, 0xeeeaddb72f00e0dd},  // 98
    {0x921eafdcc560f9c5, 0x33d0a284a8c954ad, 0xd233c6408cd64236, 0x981ba7e42537275f},  // 99
    {0x93682a66e896f544, 0xb17821911e71c16e, 0xd14d3d02313c0eed, 0x744fea20e8abef92},  // 100
    {0x94b0393b14e54156, 0xd6c7af02d5c16fd9, 0xd064af55d7c9b43e, 0x6b8a685f6cb61c21},  // 101
    {0x95f6d92fd79f4fba, 0xd9f8e1a446e973b9, 0xcf7a1f794d7ca1b1, 0xdfcb60445c1bf973},  // 102
    {0x973c071f4750b49c, 0xc0a03934f0cce19b, 0xce8d8faf5406ab8b, 0xf5babff66def7892},  // 103
    {0x987fbfe70b81a708, 0x19cec845ac87a5c6, 0xcd9f023f9c3a059e, 0x23af31db7179a4aa},  // 104
    {0x99c200686472b4a8, 0x1ab42d43235757b6, 0xccae7976c0691177, 0x83e907fbd7aaf0b0},  // 105
    {0x9b02c58832cf95c0, 0x698b94f50326a043, 0xcbbbf7a63eba0dd5, 0x70cbb7f3343451be},  // 106
    {0x9c420c2eff590e5f, 0xc7fd954194e6d8aa, 0xcac77f24736eb553, 0xd9944be1631846d8},  // 107
    {0x9d7fd1490285c9e3, 0xe25e39549638ae68, 0xc9d1124c931fda7a, 0x8335241be1693225},  // 108
    {0x9ebc11c62c1a1dfb, 0xcc141e10c6460c8b, 0xc8d8b37ea4ed0f62, 0x0b562c00b34ee771},  // 109
    {0x9ff6ca9a2ab6a26d, 0x22cc118a0c118aa0, 0xc7de651f7ca06749, 0x02b31bc86877fd2c},  // 110
    {0xa12ff8bc735d8af6, 0x71acea2819360c35, 0xc6e22998b4c6608e, 0xcfe6c1b1a6b4e2a4},  // 111
    {0xa267992848eeb0c0, 0x3b5167ee359a234e, 0xc5e40358a8ba05a7, 0x43da25d99267326b},  // 112
    {0xa39da8dcc39a38e5, 0x0ca9a8a720d4c69c, 0xc4e3f4d26ea553b6, 0xdd40950cf1ed92fa},  // 113
    {0xa4d224dcd849c5b0, 0x23d251cc8d7975cc, 0xc3e2007dd175f5a4, 0xa87e78136665cdb2},  // 114
    {0xa6050a2f60002049, 0x8c33ebf3aa8501fb, 0xc2de28d74ac6628b, 0x74c8f010d986a9e0},  // 115
    {0xa73655df1f2f489e, 0x149f6e75993468a3, 0xc1d8705ffcbb6e90, 0xbdf0715cb8b20bd7},  // 116
    {0xa86604facd04d969, 0x3463a2c2e6e9cc55, 0xc0d0d99dabd65d44, 0x2bda5328933c854a},  // 117
    {0xa99414951aacae5e, 0xd147625fda929af8, 0xbfc7671ab8bb84c6, 0xe4e62d86dd136e78},  // 118
    {0xaac081c4ba89ba8a, 0xe1b3dfc4dbda9bfd, 0xbebc1b6619ed9116, 0x2715ef03f8543355},  // 119
    {0xabeb49a46764fd15, 0x1becda8089c1a94c, 0xbdaef913557d76f0, 0xac85320f528d6d5d},  // 120
    {0xad146952eb9282af, 0x44bf16268608db96, 0xbca002ba7aaf25ea, 0x4a48496734be336d},  // 121
    {0xae3bddf3280c620d, 0x3d53817865422565, 0xbb8f3af81b93095c, 0xfce8d84068e825b6},  // 122
    {0xaf61a4ac1b83a1de, 0xa89a9b8f726b95bf, 0xba7ca46d46946802, 0x33201477347447d8},  // 123
    {0xb085baa8e966f6da, 0xe4cad00d5c94bcd2, 0xb96841bf7ffcb21a, 0x9de1e3b22b8bf4db},  // 124
    {0xb1a81d18e0df4889, 0x24784f32c3e3e5bd, 0xb8521598bb6bce26, 0x1c041d1ea5fb3fdb},  // 125
    {0xb2c8c92f83c1eb87, 0xac9f7ebbc469ef59, 0xb73a22a755457448, 0x7f86f63bb23f496a},  // 126
    {0xb3e7bc248d78802e, 0xa156468ef6c18c60, 0xb6206b9e0c13a892, 0xea7c015f12b987f7},  // 127
    {0xb504f333f9de6484, 0x597d89b3754abe9f, 0xb504f333f9de6484, 0x597d89b3754abe9f},  // 128
};

// sin x 2^(135 + k) for x = dv 2^-(135 + k), z = x^2 2^14 (steps 3 and the
// bound above). This, Rounded and FromTable are inlined into each reduction:
// as calls they cost a tenth of the whole in saved registers and moved
// arguments.
[[gnu::always_inline]] inline U128 ScaledSin(U128 dv, U128 z) {
  const uint64_t z64 = High(z);
  const uint64_t inner = kSin5 - MulHigh(z64, kSin7 - MulHigh(z64, kSin9));
  // z's low word would add less than 2^-84 here: left out.
  const U128 middle = Sub(kSixth, ShiftRight(Mul64(z64, inner), 20));
  const U128 w = MulHigh(z, middle);  // (1 - sin x / x) 2^142
  return Sub(dv, ShiftRight(MulHigh(dv, w), 14));
}

// (1 - cos x) 2^142 = Z/2 - Z^2 I 2^-210 for z = Z 2^-128 and the inner
// bracket I 2^-68, the second term from the top 64 bits of Z (the bound
// above).
U128 ScaledOneMinusCos(U128 z) {
  const uint64_t z64 = High(z);
  const uint64_t inner = kCos4 - MulHigh(z64, kCos6 - MulHigh(z64, kCos8));
  const uint64_t top = Funnel(High(z), Low(z), 62);  // z 2^66, below 2^63.32
  const U128 term = ShiftRight(Mul64(top, MulHigh(top, inner)), 22);
  return Sub(ShiftRight(z, 1), term);
}

// The position of the highest set bit of v > 0.
int LeadingBit(uint64_t v) {
  return 63 - std::countl_zero(v);
}

// A decided result in the x87 layout's two parts, the 64-bit significand
// with its leading bit and the sign with the biased exponent, kept in
// integers (two registers) until it is written out once (Composed).
struct Bits {
  uint64_t significand;  // 0: undecided
  uint64_t top;
};

constexpr Bits kUndecided{0, 0};

// significand 2^(exponent - 63)
Bits Decided(bool negative, uint64_t significand, int exponent) {
  return {significand, (negative ? 0x8000U : 0U) | static_cast<uint64_t>(exponent + 16383)};
}

// The long double nearest r 2^-(128 + scale) with the given sign, when every
// value within eps units of r rounds to it. Every path gives r >= 2^119 (see
// the bound), so r shifted left by s = 0 to 8 places has its leading bit at
// 2^127: the high word is the significand cut short and the low word what
// lies below it, to be held against the halfway point 2^63. eps (at most
// 2^31) stays below a quarter of the last place whatever s is.
[[gnu::always_inline]] inline Bits Rounded(bool negative, U128 r, uint64_t eps, int scale) {
  const uint64_t hi = High(r), lo = Low(r);
  if ((hi >> 55) == 0) return kUndecided;  // on no path; keeps the shifts defined
  const auto s = static_cast<unsigned>(std::countl_zero(hi));
  const uint64_t cut = (hi << s) | ((lo >> 1) >> (63 - s));
  const uint64_t below = lo << s;
  constexpr uint64_t kHalfway = uint64_t{1} << 63;
  const uint64_t distance = below >= kHalfway ? below - kHalfway : kHalfway - below;
  if (distance <= eps << s) return kUndecided;
  const uint64_t significand = cut + (below >> 63);
  const int exponent = -1 - scale - static_cast<int>(s);
  // Rounded up to the next power of two.
  if (significand == 0) return Decided(negative, kHalfway, exponent + 1);
  return Decided(negative, significand, exponent);
}

struct Decoded {
  uint64_t significand;  // with its leading bit
  int exponent;          // |a| = significand 2^(exponent - 63)
  bool negative;
};

Decoded Decode(long double a) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &a, sizeof a);
  Decoded d{};
  std::uint16_t top;
  std::memcpy(&d.significand, bytes, sizeof d.significand);
  std::memcpy(&top, bytes + sizeof d.significand, sizeof top);
  d.negative = (top & 0x8000) != 0;
  d.exponent = (top & 0x7FFF) - 16383;
  return d;
}

Decoded Decode(double a) {
  const auto bits = std::bit_cast<std::uint64_t>(a);
  constexpr std::uint64_t kFraction = (std::uint64_t{1} << 52) - 1;
  Decoded d{};
  d.negative = (bits >> 63) != 0;
  // Subnormals and zero come out below 2^-1022 (Tiny below), inf and NaN at
  // 2^1024 (out of range): neither reads the significand.
  d.exponent = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
  d.significand = ((bits & kFraction) | (kFraction + 1)) << 11;
  return d;
}

// |a| reduced: rho = theta_j + s' x (step 2) and what sin(|a| + quarter Pi/2)
// is of it: +-sin rho or +-cos rho.
struct Reduced {
  U128 dv;  // x 2^135, off by less than 4.1
  uint64_t j;
  bool want_cos;
  bool x_negative;  // s' = -1
  bool negative;
};

// Steps 2 and 3 to an absolute bound, for every case but sin rho with j = 0.
[[gnu::always_inline]] inline Bits FromTable(const Reduced& r) {
  const U128 dv = r.dv;
  const U128 z = Square(dv);  // x^2 2^142
  const U128 one_minus_cos = ScaledOneMinusCos(z);
  constexpr uint64_t kEps = uint64_t{1} << 31;
  const SinCos& t = kTable[r.j];
  if (r.want_cos && r.j == 0) {
    const U128 c = ShiftRight(one_minus_cos, 14);
    // 1 - cos rho < 2^-87: far above the halfway point 1 - 2^-65.
    if (High(c) == 0 && Low(c) < (uint64_t{1} << 40))
      return Decided(r.negative, uint64_t{1} << 63, 0);
    return Rounded(r.negative, Sub(Make(0, 0), c), kEps, 0);
  }
  const U128 sin_x = ScaledSin(dv, z);
  const U128 along = r.want_cos ? t.Cos() : t.Sin();   // times cos x
  const U128 across = r.want_cos ? t.Sin() : t.Cos();  // times sin x
  const U128 base = Sub(along, ShiftRight(MulHigh(along, one_minus_cos), 14));
  const U128 turn = ShiftRight(MulHigh(across, sin_x), 7);
  // cos(theta + s' x) takes -s' S_j sin x, sin(theta + s' x) takes +s' C_j sin x.
  const U128 sum = r.want_cos != r.x_negative ? Sub(base, turn) : Add(base, turn);
  return Rounded(r.negative, sum, kEps, 0);
}

// sin(|a| + quarter Pi/2), negated if asked, for 2^-32 <= |a| < 2^62.
Bits ShiftedSin(const Decoded& a, unsigned quarter, bool negate) {
  // Step 1: the exact product, least significant word first, zeros above.
  // Each partial product plus the carry from below stays below 2^128.
  const uint64_t m = a.significand;
  const U128 word0 = Mul64(m, kTwoOverPi[3]);
  const U128 word1 = Add(Mul64(m, kTwoOverPi[2]), Make(0, High(word0)));
  const U128 word2 = Add(Mul64(m, kTwoOverPi[1]), Make(0, High(word1)));
  const U128 word3 = Add(Mul64(m, kTwoOverPi[0]), Make(0, High(word2)));
  const uint64_t p[7] = {Low(word0), Low(word1), Low(word2), Low(word3), High(word3), 0, 0};
  // |a| 2/Pi = p 2^(exponent - 63 - 256): bit `point` of p, 258 to 351, has
  // the weight 1; below it the fraction f, read from the same bit of each
  // word.
  const auto point = static_cast<unsigned>(319 - a.exponent);
  const unsigned word = point / 64, shift = point % 64;  // word 4 or 5
  unsigned n = static_cast<unsigned>(Funnel(p[word + 1], p[word], shift)) + quarter;
  uint64_t f2 = Funnel(p[word], p[word - 1], shift);
  uint64_t f1 = Funnel(p[word - 1], p[word - 2], shift);
  uint64_t f0 = Funnel(p[word - 2], p[word - 3], shift);
  // Step 2: the nearest multiple i/256 of 1/256, i in [0, 256], and
  // g = f - i/256 in [-1/512, 1/512) (for i = 256 nothing is taken from the
  // top word: the same modulo 1). Past i = 128 the next quarter turn is the
  // nearer one: u = 1 - f, j = 256 - i and u - j/256 = -g; otherwise u = f,
  // j = i and u - j/256 = g.
  const uint64_t i = ((f2 >> 55) + 1) >> 1;
  f2 -= i << 56;
  // |g| in units of 2^-192, its magnitude below 2^184. For g < 0 the ones'
  // complement falls 2^-192 short of the negation; with f low by less than
  // 2^-191, the result stays off by less than 2^-191 either way.
  const uint64_t g_negative = f2 >> 63;
  const uint64_t flip = 0 - g_negative;
  f2 ^= flip;
  f1 ^= flip;
  f0 ^= flip;
  const bool next = i > 128;
  n += next ? 1U : 0U;
  const uint64_t j = next ? 256 - i : i;
  const bool x_negative = (g_negative != 0) != next;
  const bool want_cos = (n & 1) != 0;  // sin(n Pi/2 + r) = +-cos r for odd n
  bool negative = negate != ((n & 2) != 0);
  if (!want_cos) negative = negative != next;  // sin(-u Pi/2) = -sin(u Pi/2)

  if (!want_cos && j == 0) {
    // sin(rho) = sin x, to a relative bound: x with 128 significant bits.
    const int lead = f2 != 0 ? 128 + LeadingBit(f2) : f1 != 0 ? 64 + LeadingBit(f1) : -1;
    if (lead < 104) return kUndecided;  // u < 2^-88: too close to a multiple of Pi
    const int k = 183 - lead;           // u 2^(136 + k) in [2^127, 2^128)
    U128 scaled;
    if (lead >= 127) {           // and at most 183: u < 2^-9
      const int s = lead - 127;  // 0 to 56
      scaled =
          s == 0 ? Make(f1, f0) : Make((f2 << (64 - s)) | (f1 >> s), (f1 << (64 - s)) | (f0 >> s));
    } else {
      const int s = 127 - lead;  // 1 to 23, f2 = 0
      scaled = Make((f1 << s) | (f0 >> (64 - s)), f0 << s);
    }
    const U128 dv = MulHigh(scaled, kQuarterPi);  // x 2^(135 + k)
    const U128 square = Square(dv);               // x^2 2^(142 + 2k)
    const U128 z = 2 * k >= 128 ? Make(0, 0) : ShiftRight(square, static_cast<unsigned>(2 * k));
    const U128 y = ScaledSin(dv, z);
    return Rounded(negative, y, (High(y) >> 34) + 1, 7 + k);
  }

  // Step 2 to an absolute bound: x 2^136 = |u - j/256| 2^136 < 2^127.
  const U128 scaled = Make((f2 << 8) | (f1 >> 56), (f1 << 8) | (f0 >> 56));
  return FromTable({MulHigh(scaled, kQuarterPi), j, want_cos, x_negative, negative});
}

// The same for 2^-32 <= |a| < 8 (step 1'), handing sin rho with j = 0 to the
// general reduction, which gives it a relative bound.
Bits ShortShiftedSin(const Decoded& a, unsigned quarter, bool negate) {
  const uint64_t m = a.significand;
  // N = round(|a| 512/Pi) or one off near a tie: |a| 512/Pi 2^(54 - e) is
  // m kPerPiOver512 / 2^64 to within 2 units. N = 0 below 2^-9.
  const int e = a.exponent;
  const uint64_t quotient = MulHigh(m, kPerPiOver512);
  const uint64_t big_n = e < -9 ? 0 : ((quotient >> (53 - e)) + 1) >> 1;  // at most 1304
  // |a| 2^124 = m 2^(e + 61) (e + 61 is 29 to 63); g = |a| - N Pi/512 in
  // the same units, modulo 2^128.
  const auto t = static_cast<unsigned>(e + 61);
  const U128 scaled_a = Make(m >> (64 - t), m << t);
  const U128 np = Add(Mul64(big_n, kPiOver512[1]), Make(big_n * kPiOver512[0], 0));
  U128 g = Sub(scaled_a, np);
  // |g| < 2^-8.34, below 2^116 units; for g < 0 the ones' complement, one
  // unit short.
  const uint64_t g_negative = High(g) >> 63;
  const uint64_t flip = 0 - g_negative;
  g = Make(High(g) ^ flip, Low(g) ^ flip);
  // |a| = q Pi/2 + i Pi/512 + g, and past i = 128 the next quarter turn is
  // nearer: |a| = (q + 1) Pi/2 - ((256 - i) Pi/512 - g).
  const uint64_t i = big_n & 255;
  const bool next = i > 128;
  const auto n = static_cast<unsigned>(big_n >> 8) + quarter + (next ? 1U : 0U);
  const uint64_t j = next ? 256 - i : i;
  const bool want_cos = (n & 1) != 0;
  bool negative = negate != ((n & 2) != 0);
  if (!want_cos) negative = negative != next;
  if (!want_cos && j == 0) return ShiftedSin(a, quarter, negate);
  const U128 dv = Make((High(g) << 11) | (Low(g) >> 53), Low(g) << 11);
  return FromTable({dv, j, want_cos, (g_negative != 0) != next, negative});
}

// |a| < 2^-32: sin a = a - a^3/6 + ..., and a^3/6 < 2^(3e + 0.42) is below
// half the gap to the next lower long double, 2^(e - 65) even when |a| = 2^e
// is a power of two, for every e <= -33; 1 - cos a < a^2/2 < 2^-65, the
// distance from 1 to the halfway point below it.
bool Tiny(const Decoded& d) {
  return d.exponent < -32;
}

bool OutOfRange(const Decoded& d) {
  // 2^62 and above, inf and NaN, and the invalid encodings without the
  // leading bit.
  return d.exponent >= 62 || (d.significand >> 63) == 0;
}

// The bytes go straight into the result: a long double put together in
// memory and loaded back, as a return value needs, would cost a failed store
// forwarding and the slow 80-bit loads and stores once more.
std::optional<long double> Composed(Bits b) {
  std::optional<long double> result;
  if (b.significand == 0) return result;
  const auto top = static_cast<std::uint16_t>(b.top);
  auto* bytes = reinterpret_cast<unsigned char*>(&result.emplace());
  std::memcpy(bytes, &b.significand, sizeof b.significand);
  std::memcpy(bytes + sizeof b.significand, &top, sizeof top);
  return result;
}

}  // namespace

namespace {

template <typename Argument>
std::optional<long double> SinOf(Argument a) {
  const Decoded d = Decode(a);
  if (Tiny(d)) return a;
  if (OutOfRange(d)) return std::nullopt;
  return Composed(d.exponent < 3 ? ShortShiftedSin(d, 0, d.negative)
                                 : ShiftedSin(d, 0, d.negative));
}

template <typename Argument>
std::optional<long double> CosOf(Argument a) {
  const Decoded d = Decode(a);
  if (Tiny(d)) return 1.0L;
  if (OutOfRange(d)) return std::nullopt;
  return Composed(d.exponent < 3 ? ShortShiftedSin(d, 1, false) : ShiftedSin(d, 1, false));
}

}  // namespace

std::optional<long double> FastSin(long double a) {
  return SinOf(a);
}

std::optional<long double> FastCos(long double a) {
  return CosOf(a);
}

std::optional<long double> FastSin(double a) {
  return SinOf(a);
}

std::optional<long double> FastCos(double a) {
  return CosOf(a);
}

}  // namespace mathfunc
