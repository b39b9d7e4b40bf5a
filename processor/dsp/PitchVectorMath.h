#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
 #include <emmintrin.h>
 #define OMBREL_PITCH_SSE2 1
#else
 #define OMBREL_PITCH_SSE2 0
#endif

namespace ombrel::dsp::pitchmath
{
/** Four floats processed together: SSE2 on x86-64, a plain loop elsewhere. The phase vocoder
    spends most of its time in per-bin arithmetic, so its bin loops are written on this type. */
struct Float4
{
    static constexpr int width = 4;

#if OMBREL_PITCH_SSE2
    __m128 v;

    /** start, start + 1, ... */
    static Float4 ramp (float start) noexcept                  { return { _mm_add_ps (_mm_set1_ps (start), _mm_setr_ps (0.0f, 1.0f, 2.0f, 3.0f)) }; }
    /** a, b, c, d, repeated across the lanes. */
    static Float4 repeat4 (float a, float b, float c, float d) noexcept { return { _mm_setr_ps (a, b, c, d) }; }
    static Float4 load (const float* p) noexcept               { return { _mm_load_ps (p) }; }
    static Float4 loadUnaligned (const float* p) noexcept      { return { _mm_loadu_ps (p) }; }
    static Float4 fill (float x) noexcept                      { return { _mm_set1_ps (x) }; }
    void store (float* p) const noexcept                       { _mm_store_ps (p, v); }
    void storeUnaligned (float* p) const noexcept              { _mm_storeu_ps (p, v); }

    friend Float4 operator+ (Float4 a, Float4 b) noexcept      { return { _mm_add_ps (a.v, b.v) }; }
    friend Float4 operator- (Float4 a, Float4 b) noexcept      { return { _mm_sub_ps (a.v, b.v) }; }
    friend Float4 operator* (Float4 a, Float4 b) noexcept      { return { _mm_mul_ps (a.v, b.v) }; }
    friend Float4 operator/ (Float4 a, Float4 b) noexcept      { return { _mm_div_ps (a.v, b.v) }; }
    friend Float4 min (Float4 a, Float4 b) noexcept            { return { _mm_min_ps (a.v, b.v) }; }
    friend Float4 max (Float4 a, Float4 b) noexcept            { return { _mm_max_ps (a.v, b.v) }; }
    friend Float4 sqrt (Float4 a) noexcept                     { return { _mm_sqrt_ps (a.v) }; }

    // Comparisons give all-ones lanes where true, used as masks by select and the bit operations.
    friend Float4 operator> (Float4 a, Float4 b) noexcept      { return { _mm_cmpgt_ps (a.v, b.v) }; }
    friend Float4 operator>= (Float4 a, Float4 b) noexcept     { return { _mm_cmpge_ps (a.v, b.v) }; }
    friend Float4 operator<= (Float4 a, Float4 b) noexcept     { return { _mm_cmple_ps (a.v, b.v) }; }
    friend Float4 operator& (Float4 a, Float4 b) noexcept      { return { _mm_and_ps (a.v, b.v) }; }
    friend Float4 operator| (Float4 a, Float4 b) noexcept      { return { _mm_or_ps (a.v, b.v) }; }
    friend Float4 operator^ (Float4 a, Float4 b) noexcept      { return { _mm_xor_ps (a.v, b.v) }; }
    friend Float4 andNot (Float4 mask, Float4 a) noexcept      { return { _mm_andnot_ps (mask.v, a.v) }; }
    friend bool anyLane (Float4 mask) noexcept                 { return _mm_movemask_ps (mask.v) != 0; }
    friend int laneBits (Float4 mask) noexcept                 { return _mm_movemask_ps (mask.v); }

    /** Rounds to the nearest integer, ties to even. */
    friend Float4 roundNearest (Float4 a) noexcept             { return { _mm_cvtepi32_ps (_mm_cvtps_epi32 (a.v)) }; }
    friend Float4 truncate (Float4 a) noexcept                 { return { _mm_cvtepi32_ps (_mm_cvttps_epi32 (a.v)) }; }
    /** The sign bit of each lane, as a mask for ^. */
    friend Float4 signBits (Float4 a) noexcept                 { return { _mm_and_ps (a.v, _mm_set1_ps (-0.0f)) }; }
    friend Float4 abs (Float4 a) noexcept                      { return { _mm_andnot_ps (_mm_set1_ps (-0.0f), a.v) }; }
    /** All-ones lanes where the sign bit is set (negative numbers and -0). */
    friend Float4 signMask (Float4 a) noexcept                 { return { _mm_castsi128_ps (_mm_srai_epi32 (_mm_castps_si128 (a.v), 31)) }; }

    /** Lanes of re and im from four interleaved complex numbers. */
    static void deinterleave (const float* p, Float4& re, Float4& im) noexcept
    {
        const auto lo = _mm_load_ps (p);
        const auto hi = _mm_load_ps (p + 4);
        re.v = _mm_shuffle_ps (lo, hi, _MM_SHUFFLE (2, 0, 2, 0));
        im.v = _mm_shuffle_ps (lo, hi, _MM_SHUFFLE (3, 1, 3, 1));
    }

    static void interleave (Float4 re, Float4 im, float* p) noexcept
    {
        _mm_store_ps (p, _mm_unpacklo_ps (re.v, im.v));
        _mm_store_ps (p + 4, _mm_unpackhi_ps (re.v, im.v));
    }
#else
    float v[4];

    template <typename Fn> static Float4 map (Fn&& fn) noexcept
    {
        Float4 r;
        for (int i = 0; i < 4; ++i)
            r.v[i] = fn (i);
        return r;
    }

    static float fromBits (std::uint32_t b) noexcept { float f; std::memcpy (&f, &b, 4); return f; }
    static std::uint32_t toBits (float f) noexcept   { std::uint32_t b; std::memcpy (&b, &f, 4); return b; }
    static float maskOf (bool b) noexcept            { return fromBits (b ? 0xffffffffu : 0u); }

    static Float4 load (const float* p) noexcept               { return map ([p] (int i) { return p[i]; }); }
    static Float4 loadUnaligned (const float* p) noexcept      { return load (p); }
    static Float4 fill (float x) noexcept                      { return map ([x] (int) { return x; }); }
    static Float4 ramp (float start) noexcept                  { return map ([start] (int i) { return start + (float) i; }); }
    static Float4 repeat4 (float a, float b, float c, float d) noexcept { return { { a, b, c, d } }; }
    void store (float* p) const noexcept                       { for (int i = 0; i < 4; ++i) p[i] = v[i]; }
    void storeUnaligned (float* p) const noexcept              { store (p); }

    friend Float4 operator+ (Float4 a, Float4 b) noexcept      { return map ([&] (int i) { return a.v[i] + b.v[i]; }); }
    friend Float4 operator- (Float4 a, Float4 b) noexcept      { return map ([&] (int i) { return a.v[i] - b.v[i]; }); }
    friend Float4 operator* (Float4 a, Float4 b) noexcept      { return map ([&] (int i) { return a.v[i] * b.v[i]; }); }
    friend Float4 operator/ (Float4 a, Float4 b) noexcept      { return map ([&] (int i) { return a.v[i] / b.v[i]; }); }
    friend Float4 min (Float4 a, Float4 b) noexcept            { return map ([&] (int i) { return b.v[i] < a.v[i] ? b.v[i] : a.v[i]; }); }
    friend Float4 max (Float4 a, Float4 b) noexcept            { return map ([&] (int i) { return a.v[i] < b.v[i] ? b.v[i] : a.v[i]; }); }
    friend Float4 sqrt (Float4 a) noexcept                     { return map ([&] (int i) { return std::sqrt (a.v[i]); }); }

    friend Float4 operator> (Float4 a, Float4 b) noexcept      { return map ([&] (int i) { return maskOf (a.v[i] > b.v[i]); }); }
    friend Float4 operator>= (Float4 a, Float4 b) noexcept     { return map ([&] (int i) { return maskOf (a.v[i] >= b.v[i]); }); }
    friend Float4 operator<= (Float4 a, Float4 b) noexcept     { return map ([&] (int i) { return maskOf (a.v[i] <= b.v[i]); }); }
    friend Float4 operator& (Float4 a, Float4 b) noexcept      { return map ([&] (int i) { return fromBits (toBits (a.v[i]) & toBits (b.v[i])); }); }
    friend Float4 operator| (Float4 a, Float4 b) noexcept      { return map ([&] (int i) { return fromBits (toBits (a.v[i]) | toBits (b.v[i])); }); }
    friend Float4 operator^ (Float4 a, Float4 b) noexcept      { return map ([&] (int i) { return fromBits (toBits (a.v[i]) ^ toBits (b.v[i])); }); }
    friend Float4 andNot (Float4 m, Float4 a) noexcept         { return map ([&] (int i) { return fromBits (~toBits (m.v[i]) & toBits (a.v[i])); }); }
    friend int laneBits (Float4 m) noexcept
    {
        int bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= (int) (toBits (m.v[i]) >> 31) << i;
        return bits;
    }
    friend bool anyLane (Float4 m) noexcept                    { return laneBits (m) != 0; }
    friend Float4 roundNearest (Float4 a) noexcept             { return map ([&] (int i) { return std::nearbyint (a.v[i]); }); }
    friend Float4 truncate (Float4 a) noexcept                 { return map ([&] (int i) { return std::trunc (a.v[i]); }); }
    friend Float4 signBits (Float4 a) noexcept                 { return map ([&] (int i) { return fromBits (toBits (a.v[i]) & 0x80000000u); }); }
    friend Float4 abs (Float4 a) noexcept                      { return map ([&] (int i) { return std::abs (a.v[i]); }); }
    friend Float4 signMask (Float4 a) noexcept                 { return map ([&] (int i) { return maskOf ((toBits (a.v[i]) >> 31) != 0); }); }

    static void deinterleave (const float* p, Float4& re, Float4& im) noexcept
    {
        re = map ([p] (int i) { return p[2 * i]; });
        im = map ([p] (int i) { return p[2 * i + 1]; });
    }

    static void interleave (Float4 re, Float4 im, float* p) noexcept
    {
        for (int i = 0; i < 4; ++i)
        {
            p[2 * i] = re.v[i];
            p[2 * i + 1] = im.v[i];
        }
    }
#endif
};

/** A 4 x 4 transpose: lane i of the rows a, b, c, d becomes row i, in that order. */
inline void transpose4 (Float4& a, Float4& b, Float4& c, Float4& d) noexcept
{
#if OMBREL_PITCH_SSE2
    _MM_TRANSPOSE4_PS (a.v, b.v, c.v, d.v);
#else
    Float4* rows[] { &a, &b, &c, &d };
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            std::swap (rows[i]->v[j], rows[j]->v[i]);
#endif
}

/** Four bins as quads (a, b, re, im): a and b hold the four bins' lanes, complexPairs the four
    bins' interleaved (re, im). */
inline void makeQuads (Float4 a, Float4 b, const float* complexPairs, Float4 (&quads)[4]) noexcept
{
#if OMBREL_PITCH_SSE2
    const auto ab01 = _mm_unpacklo_ps (a.v, b.v);
    const auto ab23 = _mm_unpackhi_ps (a.v, b.v);
    const auto pairs01 = _mm_loadu_ps (complexPairs);
    const auto pairs23 = _mm_loadu_ps (complexPairs + 4);
    quads[0].v = _mm_movelh_ps (ab01, pairs01);
    quads[1].v = _mm_movehl_ps (pairs01, ab01);
    quads[2].v = _mm_movelh_ps (ab23, pairs23);
    quads[3].v = _mm_movehl_ps (pairs23, ab23);
#else
    for (int i = 0; i < 4; ++i)
        quads[i] = Float4::repeat4 (a.v[i], b.v[i], complexPairs[2 * i], complexPairs[2 * i + 1]);
#endif
}

/** Lanes 0 and 1 from the two floats at low and, where given, lanes 2 and 3 from those at high
    (else 0). */
inline Float4 loadPairs (const float* low, const float* high = nullptr) noexcept
{
#if OMBREL_PITCH_SSE2
    const auto lowPair = _mm_castpd_ps (_mm_load_sd (reinterpret_cast<const double*> (low)));
    return { high != nullptr ? _mm_loadh_pi (lowPair, reinterpret_cast<const __m64*> (high)) : lowPair };
#else
    return high != nullptr ? Float4::repeat4 (low[0], low[1], high[0], high[1]) : Float4::repeat4 (low[0], low[1], 0.0f, 0.0f);
#endif
}

/** Lanes 0 and 1 to low and, where given, lanes 2 and 3 to high. */
inline void storePairs (Float4 x, float* low, float* high = nullptr) noexcept
{
#if OMBREL_PITCH_SSE2
    _mm_storel_pi (reinterpret_cast<__m64*> (low), x.v);
    if (high != nullptr)
        _mm_storeh_pi (reinterpret_cast<__m64*> (high), x.v);
#else
    low[0] = x.v[0];
    low[1] = x.v[1];
    if (high != nullptr)
    {
        high[0] = x.v[2];
        high[1] = x.v[3];
    }
#endif
}

/** What the quadrant q of sinCos (an integer in each lane) does to the sine and cosine of the
    remainder: swap them when odd, then flip the signs. */
template <typename V>
struct QuadrantBits
{
    V odd, sineSign, cosineSign;
};

inline QuadrantBits<Float4> quadrantBits (Float4 q) noexcept
{
#if OMBREL_PITCH_SSE2
    const auto n = _mm_cvtps_epi32 (q.v);
    const auto one = _mm_set1_epi32 (1);
    const auto two = _mm_set1_epi32 (2);
    const auto odd = _mm_cmpeq_epi32 (_mm_and_si128 (n, one), one);
    const auto sineSign = _mm_slli_epi32 (_mm_and_si128 (n, two), 30);
    const auto cosineSign = _mm_slli_epi32 (_mm_and_si128 (_mm_add_epi32 (n, one), two), 30);
    return { { _mm_castsi128_ps (odd) }, { _mm_castsi128_ps (sineSign) }, { _mm_castsi128_ps (cosineSign) } };
#else
    QuadrantBits<Float4> bits;
    for (int i = 0; i < 4; ++i)
    {
        const auto n = (std::int32_t) q.v[i];
        bits.odd.v[i] = Float4::maskOf ((n & 1) != 0);
        bits.sineSign.v[i] = Float4::fromBits ((n & 2) != 0 ? 0x80000000u : 0u);
        bits.cosineSign.v[i] = Float4::fromBits (((n + 1) & 2) != 0 ? 0x80000000u : 0u);
    }
    return bits;
#endif
}

/** Stores lanes holding whole numbers as 32-bit integers (p aligned to 16 bytes). */
inline void storeIntegers (Float4 wholeNumbers, std::int32_t* p) noexcept
{
#if OMBREL_PITCH_SSE2
    _mm_store_si128 (reinterpret_cast<__m128i*> (p), _mm_cvttps_epi32 (wholeNumbers.v));
#else
    for (int i = 0; i < 4; ++i)
        p[i] = (std::int32_t) wholeNumbers.v[i];
#endif
}

/** mask ? a : b, lane by lane. */
template <typename V>
V select (V mask, V a, V b) noexcept
{
    return (mask & a) | andNot (mask, b);
}

inline constexpr float pi = 3.14159265358979323846f;
inline constexpr float twoPi = 6.28318530717958647692f;

template <typename V>
float horizontalSum (V x) noexcept
{
    alignas (64) float lanes[V::width];
    x.store (lanes);
    auto sum = 0.0f;
    for (const auto lane : lanes)
        sum += lane;
    return sum;
}

template <typename V>
float horizontalMax (V x) noexcept
{
    alignas (64) float lanes[V::width];
    x.store (lanes);
    auto largest = lanes[0];
    for (const auto lane : lanes)
        largest = std::max (largest, lane);
    return largest;
}

/** x - 2 pi round (x / 2 pi): the angle brought into -pi..pi. */
template <typename V>
V wrapPhase (V x) noexcept
{
    return x - V::fill (twoPi) * roundNearest (x * V::fill (1.0f / twoPi));
}

/** atan2 (y, x) to within a few float roundings, with std::atan2's quadrants and signed zeros. */
template <typename V>
V atan2 (V y, V x) noexcept
{
    const auto ax = abs (x);
    const auto ay = abs (y);
    const auto largest = max (ax, ay);
    const auto zero = V::fill (0.0f);
    const auto a = select (largest > zero, min (ax, ay) / largest, zero);
    const auto s = a * a;

    // atan (a) = a * p (a^2) on 0..1, a Chebyshev fit with an error near 1e-8.
    auto p = V::fill (0.0028340642954844952f);
    p = p * s + V::fill (-0.016005030488997818f);
    p = p * s + V::fill (0.042587607440765396f);
    p = p * s + V::fill (-0.0749544544113423f);
    p = p * s + V::fill (0.10636754097030332f);
    p = p * s + V::fill (-0.14202570511397783f);
    p = p * s + V::fill (0.199924835784581f);
    p = p * s + V::fill (-0.33333066780688714f);
    p = p * s + V::fill (0.9999999842426355f);
    auto r = a * p;

    r = select (ay > ax, V::fill (0.5f * pi) - r, r);
    r = select (signMask (x), V::fill (pi) - r, r);
    return r ^ signBits (y);
}

/** sin and cos of x together, to within a few float roundings for |x| up to a few thousand. */
template <typename V>
void sinCos (V x, V& sine, V& cosine) noexcept
{
    // Quadrant q and remainder r = x - q pi/2 in -pi/4..pi/4, pi/2 split in three parts so
    // that q * part stays exact.
    const auto q = roundNearest (x * V::fill (2.0f / pi));
    auto r = x - q * V::fill (1.5703125f);
    r = r - q * V::fill (4.837512969970703125e-4f);
    r = r - q * V::fill (7.549789948768648e-8f);
    const auto s = r * r;

    // Chebyshev fits on 0..(pi/4)^2; errors near 1e-9.
    auto sp = V::fill (-0.0001950396312446975f);
    sp = sp * s + V::fill (0.008332036330427492f);
    sp = sp * s + V::fill (-0.16666650686603046f);
    const auto sinR = r + r * s * sp;

    auto cp = V::fill (2.4379880243484678e-05f);
    cp = cp * s + V::fill (-0.0013886618604051846f);
    cp = cp * s + V::fill (0.04166661671583472f);
    cp = cp * s + V::fill (-0.49999999615145124f);
    const auto cosR = V::fill (1.0f) + s * cp;

    // Quadrant 1 and 3 swap sine and cosine; the signs follow the quadrant's bits.
    const auto quadrant = quadrantBits (q);
    const auto swap = quadrant.odd;
    sine = select (swap, cosR, sinR) ^ quadrant.sineSign;
    cosine = select (swap, sinR, cosR) ^ quadrant.cosineSign;
}
}
