/*
 * Holds the table of AAX stem formats, each pairing a name with the framework's channel set and
 * the speaker order the host uses for that format. The table is built once, on the first call to
 * stemFormats, and lives for the rest of the program, so the pointers findStemFormat returns into
 * it stay valid. hostIndexOf turns a framework channel index into a host buffer position by
 * looking up that channel's speaker type in the host order.
 */
#include "aax/shim/AaxStemFormats.h"

#include <algorithm>

namespace ombrel::aax
{
namespace
{
    using Set = juce::AudioChannelSet;

    // Speaker orders of the host's buffers, as the wrapper maps them.
    constexpr auto L = Set::left, R = Set::right, C = Set::centre, Lfe = Set::LFE;
    // Short aliases, so that each row of the table below reads as the host's speaker list.
    constexpr auto Ls = Set::leftSurround, Rs = Set::rightSurround, Cs = Set::centreSurround;
    constexpr auto Lc = Set::leftCentre, Rc = Set::rightCentre;
    constexpr auto Lss = Set::leftSurroundSide, Rss = Set::rightSurroundSide;
    constexpr auto Lsr = Set::leftSurroundRear, Rsr = Set::rightSurroundRear;
    constexpr auto Wl = Set::wideLeft, Wr = Set::wideRight;
    constexpr auto Tfl = Set::topFrontLeft, Tfr = Set::topFrontRight;
    constexpr auto Tsl = Set::topSideLeft, Tsr = Set::topSideRight;
    constexpr auto Trl = Set::topRearLeft, Trr = Set::topRearRight;

    std::vector<StemFormat> makeStemFormats()
    {
        // stemFormats exposes the rows in this order, and no two rows share a name, so a lookup by
        // name has at most one hit. The ambisonic rows leave the host order empty, which makes
        // hostIndexOf pass their indices through unchanged.
        return {
            { "Mono", Set::mono(), { C } },
            { "Stereo", Set::stereo(), { L, R } },
            { "LCR", Set::createLCR(), { L, C, R } },
            { "LCRS", Set::createLCRS(), { L, C, R, Cs } },
            { "Quad", Set::quadraphonic(), { L, R, Ls, Rs } },
            { "5.0", Set::create5point0(), { L, C, R, Ls, Rs } },
            { "5.1", Set::create5point1(), { L, C, R, Ls, Rs, Lfe } },
            { "6.0", Set::create6point0(), { L, C, R, Ls, Cs, Rs } },
            { "6.1", Set::create6point1(), { L, C, R, Ls, Cs, Rs, Lfe } },
            { "7.0 SDDS", Set::create7point0SDDS(), { L, Lc, C, Rc, R, Ls, Rs } },
            { "7.1 SDDS", Set::create7point1SDDS(), { L, Lc, C, Rc, R, Ls, Rs, Lfe } },
            { "7.0 DTS", Set::create7point0(), { L, C, R, Lss, Rss, Lsr, Rsr } },
            { "7.1 DTS", Set::create7point1(), { L, C, R, Lss, Rss, Lsr, Rsr, Lfe } },
            { "7.0.2", Set::create7point0point2(), { L, C, R, Lss, Rss, Lsr, Rsr, Tsl, Tsr } },
            { "7.1.2", Set::create7point1point2(), { L, C, R, Lss, Rss, Lsr, Rsr, Lfe, Tsl, Tsr } },
            { "Ambisonics 1", Set::ambisonic (1), {} },
            { "Ambisonics 2", Set::ambisonic (2), {} },
            { "Ambisonics 3", Set::ambisonic (3), {} },
            { "5.0.2", Set::create5point0point2(), { L, C, R, Ls, Rs, Tsl, Tsr } },
            { "5.1.2", Set::create5point1point2(), { L, C, R, Ls, Rs, Lfe, Tsl, Tsr } },
            { "5.0.4", Set::create5point0point4(), { L, C, R, Ls, Rs, Tfl, Tfr, Trl, Trr } },
            { "5.1.4", Set::create5point1point4(), { L, C, R, Ls, Rs, Lfe, Tfl, Tfr, Trl, Trr } },
            { "7.0.4", Set::create7point0point4(), { L, C, R, Lss, Rss, Lsr, Rsr, Tfl, Tfr, Trl, Trr } },
            { "7.1.4", Set::create7point1point4(), { L, C, R, Lss, Rss, Lsr, Rsr, Lfe, Tfl, Tfr, Trl, Trr } },
            { "7.0.6", Set::create7point0point6(), { L, C, R, Lss, Rss, Lsr, Rsr, Tfl, Tfr, Tsl, Tsr, Trl, Trr } },
            { "7.1.6", Set::create7point1point6(), { L, C, R, Lss, Rss, Lsr, Rsr, Lfe, Tfl, Tfr, Tsl, Tsr, Trl, Trr } },
            { "9.0.4", Set::create9point0point4(), { L, C, R, Wl, Wr, Lss, Rss, Lsr, Rsr, Tfl, Tfr, Trl, Trr } },
            { "9.1.4", Set::create9point1point4(), { L, C, R, Wl, Wr, Lss, Rss, Lsr, Rsr, Lfe, Tfl, Tfr, Trl, Trr } },
            { "9.0.6", Set::create9point0point6(),
              { L, C, R, Wl, Wr, Lss, Rss, Lsr, Rsr, Tfl, Tfr, Tsl, Tsr, Trl, Trr } },
            { "9.1.6", Set::create9point1point6(),
              { L, C, R, Wl, Wr, Lss, Rss, Lsr, Rsr, Lfe, Tfl, Tfr, Tsl, Tsr, Trl, Trr } },
            { "Ambisonics 4", Set::ambisonic (4), {} },
            { "Ambisonics 5", Set::ambisonic (5), {} },
            { "Ambisonics 6", Set::ambisonic (6), {} },
            { "Ambisonics 7", Set::ambisonic (7), {} },
        };
    }
}

int StemFormat::hostIndexOf (int channelIndex) const
{
    if (hostOrder.empty())
        return channelIndex;

    // Matching goes by speaker type, not by position. In 5.1, whichever framework channel is the
    // centre maps to host index 1, and the LFE maps to 5. A type that the host order lacks falls
    // back to the unchanged index.
    const auto found = std::find (hostOrder.begin(), hostOrder.end(), channels.getTypeOfChannel (channelIndex));
    return found != hostOrder.end() ? (int) std::distance (hostOrder.begin(), found) : channelIndex;
}

std::span<const StemFormat> stemFormats()
{
    // A function-local static is initialised only once, even when the first calls come from
    // several threads, and the returned span refers to it for the program's lifetime.
    static const auto formats = makeStemFormats();
    return formats;
}

const StemFormat* findStemFormat (juce::StringRef name)
{
    // A linear, case-sensitive search by exact name. For example, "7.1" finds nothing, because the
    // table has only "7.1 SDDS" and "7.1 DTS", so the function returns null.
    for (const auto& format : stemFormats())
        if (juce::String (format.name) == name)
            return &format;

    return nullptr;
}
}
