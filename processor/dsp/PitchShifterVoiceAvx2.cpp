#include "processor/dsp/PitchShifterVoice.h"

// The vocoder frame compiled for AVX2 with FMA, used only where the processor has both. The
// standard headers come first so that nothing they define is compiled for these instructions.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
 #pragma GCC push_options
 #pragma GCC target ("avx2,fma")
 #define OMBREL_PITCH_AVX2 1
#elif defined(_M_X64)
 #define OMBREL_PITCH_AVX2 1
#else
 #define OMBREL_PITCH_AVX2 0
#endif

#if OMBREL_PITCH_AVX2
 #include "processor/dsp/PitchVectorMathAvx2.h"
 #include "processor/dsp/PitchVocoderKernel.h"

void ombrel::dsp::vocoder::processFrameAvx2 (FrameState& state, const FrameContext& context) noexcept
{
    processFrame<pitchmath::Float8> (state, context);
}
#else
void ombrel::dsp::vocoder::processFrameAvx2 (FrameState& state, const FrameContext& context) noexcept
{
    processFrameBaseline (state, context);
}
#endif

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
 #pragma GCC pop_options
#endif
