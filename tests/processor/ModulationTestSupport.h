#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace ombrel::test
{
/** Runs a modulation stage as the engine does: the shared per-sample step over a run of frames,
    then the per-channel work through the same run; collects what perFrame returns for each
    sample. */
template <typename Stage>
std::vector<double> renderFrames (Stage& stage, int frames, const std::function<double (int frame)>& perFrame)
{
    std::vector<double> out;
    out.reserve ((size_t) std::max (frames, 0));

    for (int start = 0; start < frames; start += Stage::maxFrames)
    {
        const auto count = std::min (Stage::maxFrames, frames - start);
        for (int n = 0; n < count; ++n)
            stage.advance (n);
        for (int n = 0; n < count; ++n)
            out.push_back (perFrame (n));
    }
    return out;
}
}
