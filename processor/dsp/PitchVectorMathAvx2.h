/*
 * Wraps eight floats in one AVX2 register as a value type that generic code steps through arrays
 * by `width`. It offers aligned and unaligned loads and stores, lane-wise arithmetic, and
 * comparisons that yield lane masks. Those masks combine through `&`, `|` and `andNot` to zero or
 * pick lanes. `deinterleave` and `interleave` convert between (re, im) pairs and separate arrays.
 * `quadrantBits` turns a quadrant count into masks and sign bits for sine and cosine.
 */
#pragma once

// Eight floats on AVX2 with FMA. Include only where those instructions are enabled (see
// PitchShifterVoiceAvx2.cpp). The operations are defined outside the class: GCC compiles
// functions defined inside a class body for the baseline whatever the target pragma says.

#include "processor/dsp/PitchVectorMath.h"

#include <immintrin.h>

namespace ombrel::dsp::pitchmath
{
struct Float8
{
    static constexpr int width = 8;

    __m256 v;

    static Float8 ramp (float start) noexcept;
    static Float8 repeat4 (float a, float b, float c, float d) noexcept;
    static Float8 load (const float* p) noexcept;
    static Float8 loadUnaligned (const float* p) noexcept;
    static Float8 fill (float x) noexcept;
    void store (float* p) const noexcept;
    void storeUnaligned (float* p) const noexcept;
    static void deinterleave (const float* p, Float8& re, Float8& im) noexcept;
    static void interleave (Float8 re, Float8 im, float* p) noexcept;
};

inline Float8 Float8::ramp (float start) noexcept
{
    // Lane i holds start + i, so ramp (16.0f) gives 16 to 23, the indices of the eight elements at
    // offset 16.
    return { _mm256_add_ps (_mm256_set1_ps (start), _mm256_setr_ps (0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f)) };
}

// Lane i holds the argument for i mod 4, which suits a value that repeats every four elements of
// an array.
inline Float8 Float8::repeat4 (float a, float b, float c, float d) noexcept { return { _mm256_setr_ps (a, b, c, d, a, b, c, d) }; }
// The aligned forms need p on a 32-byte boundary; the unaligned ones take any address.
inline Float8 Float8::load (const float* p) noexcept                         { return { _mm256_load_ps (p) }; }
inline Float8 Float8::loadUnaligned (const float* p) noexcept                { return { _mm256_loadu_ps (p) }; }
inline Float8 Float8::fill (float x) noexcept                                { return { _mm256_set1_ps (x) }; }
inline void Float8::store (float* p) const noexcept                          { _mm256_store_ps (p, v); }
inline void Float8::storeUnaligned (float* p) const noexcept                 { _mm256_storeu_ps (p, v); }

inline void Float8::deinterleave (const float* p, Float8& re, Float8& im) noexcept
{
    // Reads sixteen floats, eight (re, im) pairs, from a 32-byte aligned p.
    const auto lo = _mm256_load_ps (p);
    const auto hi = _mm256_load_ps (p + 8);
    // Within each 128-bit half, then the halves' middle quarters swapped into order.
    const auto evens = _mm256_shuffle_ps (lo, hi, _MM_SHUFFLE (2, 0, 2, 0));
    const auto odds = _mm256_shuffle_ps (lo, hi, _MM_SHUFFLE (3, 1, 3, 1));
    // After the shuffles, evens holds r0 r1 r4 r5 r2 r3 r6 r7. Moving the 64-bit pairs into order
    // 0, 2, 1, 3 gives r0 to r7, and likewise for odds.
    re.v = _mm256_castpd_ps (_mm256_permute4x64_pd (_mm256_castps_pd (evens), _MM_SHUFFLE (3, 1, 2, 0)));
    im.v = _mm256_castpd_ps (_mm256_permute4x64_pd (_mm256_castps_pd (odds), _MM_SHUFFLE (3, 1, 2, 0)));
}

inline void Float8::interleave (Float8 re, Float8 im, float* p) noexcept
{
    // lo is r0 i0 r1 i1 | r4 i4 r5 i5 and hi is r2 i2 r3 i3 | r6 i6 r7 i7. Selector 0x20 joins
    // their low halves and 0x31 their high halves, so p receives the pairs in order.
    const auto lo = _mm256_unpacklo_ps (re.v, im.v);
    const auto hi = _mm256_unpackhi_ps (re.v, im.v);
    _mm256_store_ps (p, _mm256_permute2f128_ps (lo, hi, 0x20));
    _mm256_store_ps (p + 8, _mm256_permute2f128_ps (lo, hi, 0x31));
}

inline Float8 operator+ (Float8 a, Float8 b) noexcept  { return { _mm256_add_ps (a.v, b.v) }; }
inline Float8 operator- (Float8 a, Float8 b) noexcept  { return { _mm256_sub_ps (a.v, b.v) }; }
inline Float8 operator* (Float8 a, Float8 b) noexcept  { return { _mm256_mul_ps (a.v, b.v) }; }
inline Float8 operator/ (Float8 a, Float8 b) noexcept  { return { _mm256_div_ps (a.v, b.v) }; }
inline Float8 min (Float8 a, Float8 b) noexcept        { return { _mm256_min_ps (a.v, b.v) }; }
inline Float8 max (Float8 a, Float8 b) noexcept        { return { _mm256_max_ps (a.v, b.v) }; }
inline Float8 sqrt (Float8 a) noexcept                 { return { _mm256_sqrt_ps (a.v) }; }

// The ordered predicates give false, all-zero bits, on a NaN lane; true lanes are all ones, so `&`
// with a mask zeroes the lanes that failed.
inline Float8 operator> (Float8 a, Float8 b) noexcept  { return { _mm256_cmp_ps (a.v, b.v, _CMP_GT_OQ) }; }
inline Float8 operator>= (Float8 a, Float8 b) noexcept { return { _mm256_cmp_ps (a.v, b.v, _CMP_GE_OQ) }; }
inline Float8 operator<= (Float8 a, Float8 b) noexcept { return { _mm256_cmp_ps (a.v, b.v, _CMP_LE_OQ) }; }
inline Float8 operator& (Float8 a, Float8 b) noexcept  { return { _mm256_and_ps (a.v, b.v) }; }
inline Float8 operator| (Float8 a, Float8 b) noexcept  { return { _mm256_or_ps (a.v, b.v) }; }
inline Float8 operator^ (Float8 a, Float8 b) noexcept  { return { _mm256_xor_ps (a.v, b.v) }; }
// The first argument is the one inverted: the result is ~mask & a.
inline Float8 andNot (Float8 mask, Float8 a) noexcept  { return { _mm256_andnot_ps (mask.v, a.v) }; }
// Bit i of the result is the sign bit of lane i, so a mask lane that is all ones sets its bit.
inline bool anyLane (Float8 mask) noexcept             { return _mm256_movemask_ps (mask.v) != 0; }
inline int laneBits (Float8 mask) noexcept             { return _mm256_movemask_ps (mask.v); }

// Rounds to nearest with ties to even: 0.5 gives 0 and 1.5 gives 2.
inline Float8 roundNearest (Float8 a) noexcept         { return { _mm256_round_ps (a.v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC) }; }
inline Float8 truncate (Float8 a) noexcept             { return { _mm256_round_ps (a.v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC) }; }
// -0.0f has only the sign bit set, so `signBits` keeps just that bit and `abs` clears it.
inline Float8 signBits (Float8 a) noexcept             { return { _mm256_and_ps (a.v, _mm256_set1_ps (-0.0f)) }; }
inline Float8 abs (Float8 a) noexcept                  { return { _mm256_andnot_ps (_mm256_set1_ps (-0.0f), a.v) }; }
// The arithmetic shift spreads bit 31 across the lane: negative values, -0.0 included, become all
// ones.
inline Float8 signMask (Float8 a) noexcept             { return { _mm256_castsi256_ps (_mm256_srai_epi32 (_mm256_castps_si256 (a.v), 31)) }; }

inline QuadrantBits<Float8> quadrantBits (Float8 q) noexcept
{
    // Shifting left by 30 moves bit 1 to bit 31, the float sign bit. For n = 1, odd is set and
    // only the cosine sign is set. For n = 2, both signs are set. For n = 3, odd and the sine sign
    // are set.
    const auto n = _mm256_cvtps_epi32 (q.v);
    const auto one = _mm256_set1_epi32 (1);
    const auto two = _mm256_set1_epi32 (2);
    const auto odd = _mm256_cmpeq_epi32 (_mm256_and_si256 (n, one), one);
    const auto sineSign = _mm256_slli_epi32 (_mm256_and_si256 (n, two), 30);
    const auto cosineSign = _mm256_slli_epi32 (_mm256_and_si256 (_mm256_add_epi32 (n, one), two), 30);
    return { { _mm256_castsi256_ps (odd) }, { _mm256_castsi256_ps (sineSign) }, { _mm256_castsi256_ps (cosineSign) } };
}

inline void storeIntegers (Float8 wholeNumbers, std::int32_t* p) noexcept
{
    // Truncates toward zero and writes eight integers to a 32-byte aligned p.
    _mm256_store_si256 (reinterpret_cast<__m256i*> (p), _mm256_cvttps_epi32 (wholeNumbers.v));
}
}
