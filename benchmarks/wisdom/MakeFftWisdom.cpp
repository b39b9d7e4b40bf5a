#include "processor/dsp/PitchShifterVoice.h"
#include "processor/dsp/RealFft.h"

#include <cstdio>

// Prints the FFTW wisdom that processor/dsp/RealFftWisdom.cpp ships: the vocoder's transforms
// measured as thoroughly as FFTW can on this machine. Run it on a quiet machine.
int main()
{
    const auto wisdom = ombrel::dsp::RealFft::measureWisdom (ombrel::dsp::vocoder::fftOrder);
    std::fputs (wisdom.c_str(), stdout);
    return wisdom.empty() ? 1 : 0;
}
