#pragma once

namespace ombrel::dsp
{
/** Whether this processor runs AVX2 code, and with FMA where asked: the wider vector paths are
    chosen by it once, at start-up or when an engine is made. */
inline bool cpuSupportsAvx2 (bool withFma = false) noexcept
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    // A plug-in may be asked for its first engine before its module's constructors have run.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") && (! withFma || __builtin_cpu_supports ("fma"));
#else
    (void) withFma;
    return false;
#endif
}
}
