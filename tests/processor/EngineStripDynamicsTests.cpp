/*
 * Tests the engine's output high- and low-pass filters, its compressor and limiter, and the
 * channel strip that shapes the signal entering the delay. DryPath zeroes the mix so the output is
 * the input after only the output filters and dynamics. Its compressor() turns the dynamics on and
 * sets threshold, ratio choice, link mode and side-chain mode in one call. EchoPath delays every
 * channel by 10 ms with a pad on each, so the channel strip's effect shows in the echo. Expected
 * levels come from closed forms: the Butterworth magnitude on the bilinear-warped axis, and
 * reductionAt's 4:1 static curve.
 */
#include <gtest/gtest.h>

#include "tests/processor/EngineTestHarness.h"
#include "tests/processor/dsp/ToneMeasure.h"

#include <cmath>

namespace ombrel
{
using ombrel::test::EngineHarness;
using ombrel::test::Signal;
using ombrel::test::Signals;

namespace
{
constexpr double rate = 48000.0;

/** A harness whose output is the input itself (no wet signal), so what the output filters and the
    dynamics do is all that changes it. */
struct DryPath : EngineHarness
{
    explicit DryPath (const juce::AudioChannelSet& channels = juce::AudioChannelSet::mono())
        : EngineHarness (channels, rate, 512)
    {
        set (ids::MIX, 0.0f);
    }

    // Side-chain mode defaults to off (1), so the detector hears the output path. ratioIndex picks
    // an entry of the ratio choice; the static-curve test below maps 0, 2 and 3 to 1.5, 4 and 10.
    void compressor (float thresholdDb, int ratioIndex, int linkMode, int sidechainMode = 1)
    {
        set (ids::DYN_POWER, 1.0f);
        set (ids::QUORVEX_THRESH_DB, thresholdDb);
        set (ids::QUORVEX_RATIO, (float) ratioIndex);
        set (ids::QUORVEX_LINK_MODE, (float) linkMode);
        set (ids::QUORVEX_SC_MODE, (float) sidechainMode);
    }

    // Reads the reduction the processor publishes for one channel, in positive decibels; the
    // channel must lie within the bus width.
    float compressorReduction (int channel) const { return processor.compressorGainReductionDb[(size_t) channel]; }
};

/** A harness that delays its input by 10 ms on every channel and outputs only the echo, so what
    the channel strip does to the signal entering the delay is all that changes the output. */
struct EchoPath : EngineHarness
{
    explicit EchoPath (const juce::AudioChannelSet& channels = juce::AudioChannelSet::stereo(), double atRate = rate)
        : EngineHarness (channels, atRate, 512)
    {
        set (ids::DELAY_MS, 10.0f);
        // Turning on tap 0's pad for each channel gives every channel an echo; without it no
        // delayed signal would reach the output.
        for (int c = 0; c < numChannels; ++c)
            setPad (0, c);
    }
};

// Choice values for QUORVEX_LINK_MODE and QUORVEX_SC_MODE, in the order those parameters take
// them.
constexpr int groupLink = 0, linkAll = 1, multiMono = 2;
constexpr int external = 0, sidechainOff = 1, internalFiltered = 2;

float gainDb (float level) { return ombrel::test::toDb (level); }

/** The steady reduction of a 4:1 compressor for a detector level in dB. */
float reductionAt (float levelDb, float thresholdDb)
{
    // At 4:1 a quarter of the overshoot passes and three quarters is removed. For example, -16 dB
    // against a -20 dB threshold gives 3 dB of reduction; any level at or below the threshold
    // gives 0.
    return std::max (0.0f, levelDb - thresholdDb) * 0.75f;
}

Signal noise (int length, float amplitude, int seed)
{
    juce::Random random (seed);
    Signal s ((size_t) length);
    for (auto& x : s)
        x = amplitude * (2.0f * random.nextFloat() - 1.0f);
    return s;
}
}

//==================================================================================================
TEST (EngineOutputFilters, CutOffIsThreeDecibelsDownAtEverySlope)
{
    struct Row
    {
        const char* filter;
        int slope;
        int order;
    };

    // Slope index maps to filter order as these rows state: HPF 1 is second order, HPF 3 eighth,
    // LPF 0 first and LPF 4 sixteenth.
    for (const auto& row : { Row { "HPF", 1, 2 }, Row { "HPF", 3, 8 }, Row { "LPF", 0, 1 }, Row { "LPF", 4, 16 } })
    {
        SCOPED_TRACE (juce::String (row.filter) + " order " + juce::String (row.order));
        const auto highPass = juce::String (row.filter) == "HPF";
        const auto cutoff = 1000.0;

        auto levelAt = [&] (double frequency)
        {
            DryPath h;
            h.set (juce::String (row.filter) + "_HZ", (float) cutoff);
            h.set (juce::String (row.filter) + "_SLOPE", (float) row.slope);
            const auto out = h.runMono (ombrel::test::makeSine (frequency, rate, 24000, 0.5f));
            // The tone's level relative to the 0.5 input, in decibels, measured by toneAmplitude
            // on the 24000 rendered samples with 12000 as its length argument.
            return ombrel::test::toDb (ombrel::test::toneAmplitude (out, frequency, rate, 12000) / 0.5);
        };

        // A Butterworth filter of any order is half power at its cut-off, that is 10 log10 2 =
        // 3.0103 dB down.
        EXPECT_NEAR (levelAt (cutoff), -3.0103, 0.05);

        // An octave into the stop band: the Butterworth response on the warped frequency axis.
        const auto octave = highPass ? cutoff / 2.0 : cutoff * 2.0;
        // tan(pi f / fs) is the prewarped frequency. For the first-order LPF at 2 kHz the ratio is
        // about 2.009, so the expected level is -10 log10(1 + 4.035), about -7.02 dB against the
        // analogue -6.99.
        const auto ratio = std::tan (M_PI * octave / rate) / std::tan (M_PI * cutoff / rate);
        const auto expected = -10.0 * std::log10 (1.0 + std::pow (highPass ? 1.0 / ratio : ratio, 2.0 * row.order));
        EXPECT_NEAR (levelAt (octave), expected, 0.2);
    }
}

TEST (EngineOutputFilters, InternalSidechainTakesTheFiltersOffTheOutputAndOntoTheDetector)
{
    struct Row
    {
        bool power;
        int sidechain;
        double frequency;
        bool outputFiltered;
        bool compressed;
    };

    // A high-pass at 1 kHz, a 0.5 sine and a threshold well under it.
    for (const auto& row : { Row { false, internalFiltered, 100.0, true, false },
                             Row { true, sidechainOff, 100.0, true, false },      // the detector hears the filtered output
                             Row { true, internalFiltered, 100.0, false, false }, // the output is left alone
                             Row { true, internalFiltered, 5000.0, false, true } })
    {
        SCOPED_TRACE (juce::String (row.power ? "on " : "off ") + juce::String (row.sidechain) + " " + juce::String (row.frequency));
        DryPath h;
        h.compressor (-20.0f, 2, multiMono, row.sidechain);
        // Set after compressor(), which switches the power on, so the power-off row really runs
        // with the dynamics off.
        h.set (ids::DYN_POWER, row.power ? 1.0f : 0.0f);
        h.set (ids::HPF_HZ, 1000.0f);
        h.set (ids::HPF_SLOPE, 4.0f);

        const auto out = h.runMono (ombrel::test::makeSine (row.frequency, rate, 24000, 0.5f));
        const auto level = ombrel::test::toneAmplitude (out, row.frequency, rate, 12000);

        if (row.outputFiltered)
        {
            EXPECT_LT (level, 0.001);
        }
        else if (! row.compressed)
        {
            EXPECT_NEAR (level, 0.5, 0.005);
        }

        // For the compressed row the output level is left unchecked; only the published reduction
        // is tested, and it must exceed 3 dB.
        if (row.compressed)
        {
            EXPECT_GT (h.compressorReduction (0), 3.0f);
        }
        else
        {
            EXPECT_LT (h.compressorReduction (0), 0.01f);
        }
    }
}

TEST (EngineOutputFilters, FiltersBackOnTheOutputAfterKeyingStartFromSilence)
{
    // The cascades stop while they key the compressor; back on the output they must not ring out
    // the audio they held when they stopped.
    DryPath h;
    h.set (ids::DYN_POWER, 0.0f);
    h.set (ids::HPF_HZ, 1000.0f);
    h.set (ids::HPF_SLOPE, 4.0f);
    // Noise through the output high-pass fills the filter cascade's state with signal.
    h.runMono (noise (4800, 0.8f, 5));

    // The internal filtered side-chain moves the cascades off the output to key the detector, here
    // while the input is silent.
    h.compressor (0.0f, 2, multiMono, internalFiltered);
    h.runMono (Signal (4800, 0.0f));

    h.set (ids::DYN_POWER, 0.0f);
    const auto out = h.runMono (Signal (4800, 0.0f));
    // Once the filters are back on the output, silence in must give no peak above zero; any state
    // left from the noise would ring out here.
    EXPECT_TRUE (ombrel::test::peaksAbove (out, 0.0f).empty());
}

//==================================================================================================
TEST (EngineDynamics, CompressorSettlesOnItsStaticCurveAndPublishesTheReduction)
{
    struct Row
    {
        int ratioIndex;
        float ratio;
    };

    for (const auto& row : { Row { 0, 1.5f }, Row { 2, 4.0f }, Row { 3, 10.0f } })
    {
        SCOPED_TRACE (row.ratio);
        DryPath h;
        h.compressor (-20.0f, row.ratioIndex, linkAll);
        h.set (ids::QUORVEX_MAKEUP_DB, 3.0f);
        h.set (ids::METER_SRC, 1.0f);

        // A steady 0.5 lies 13.98 dB over the threshold.
        const auto out = h.runMono (Signal (48000, 0.5f));
        // At 4:1 this is 13.9794 × 0.75 = 10.48 dB, so the output settles at -6.02 - 10.48 + 3 =
        // -13.51 dB. At 1.5:1 it is 4.66 dB, and at 10:1 it is 12.58 dB.
        const auto reduction = 13.9794f * (1.0f - 1.0f / row.ratio);
        EXPECT_NEAR (gainDb (out.back()), -6.0206f - reduction + 3.0f, 0.02f);
        EXPECT_NEAR (h.compressorReduction (0), reduction, 0.02f);
        // With METER_SRC at 1 the channel meter carries the compressor's reduction.
        EXPECT_NEAR (h.processor.channelMeters[0].load().value, reduction, 0.02f);
        EXPECT_FALSE (h.processor.clipFlags[0].load());
    }
}

TEST (EngineDynamics, LinkModesKeyEachChannelFromItsOwnItsGroupsOrTheWholeBusLevel)
{
    // 0.05 on each of four channels against a -30 dB threshold at 4:1. Linked levels are sums:
    // two channels read 6 dB louder, four 12 dB.
    const auto single = gainDb (0.05f);
    // 0.05 is -26.02 dB. Alone it is 3.98 dB over the threshold and loses 2.99 dB. A pair reads
    // -20.00 dB and loses 7.5 dB. All four read -13.98 dB and lose 12.0 dB.
    const auto own = reductionAt (single, -30.0f);
    const auto pair = reductionAt (single + gainDb (2.0f), -30.0f);
    const auto all = reductionAt (single + gainDb (4.0f), -30.0f);

    struct Row
    {
        int link;
        std::array<int, 4> groups;
        std::array<float, 4> reductions;
    };

    // In the first row every channel shares group 1, yet Multi-Mono ignores groups. In the last
    // row, one group holding all four channels behaves like Link All.
    for (const auto& row : { Row { multiMono, { 1, 1, 1, 1 }, { own, own, own, own } },
                             Row { linkAll, { 0, 0, 0, 0 }, { all, all, all, all } },
                             // A channel alone in its group, or in none, is keyed like Multi-Mono.
                             Row { groupLink, { 1, 1, 2, 0 }, { pair, pair, own, own } },
                             Row { groupLink, { 3, 3, 3, 3 }, { all, all, all, all } } })
    {
        SCOPED_TRACE (row.link);
        DryPath h (juce::AudioChannelSet::quadraphonic());
        h.compressor (-30.0f, 2, row.link);
        for (int c = 0; c < 4; ++c)
            h.set (ombrel::ids::channelGroup (c), (float) row.groups[(size_t) c]);

        const auto out = h.runAll (Signal (24000, 0.05f));

        for (size_t c = 0; c < 4; ++c)
        {
            EXPECT_NEAR (h.compressorReduction ((int) c), row.reductions[c], 0.02f) << "channel " << c;
            // Each output's last sample is its own level minus its reduction. Linked channels are
            // therefore pulled down by their neighbours' level even though each alone is only 4 dB
            // over.
            EXPECT_NEAR (gainDb (out[c].back()), single - row.reductions[c], 0.02f) << "channel " << c;
        }
    }
}

TEST (EngineDynamics, ExternalSidechainKeysEachChannelFromItsSidechainChannel)
{
    struct Row
    {
        float key0, key1;
    };

    for (const auto& row : { Row { 0.0f, 0.0f }, Row { 0.5f, 0.5f }, Row { 0.0f, 0.5f } })
    {
        SCOPED_TRACE (juce::String (row.key0) + " " + juce::String (row.key1));
        DryPath h (juce::AudioChannelSet::stereo());
        h.compressor (-20.0f, 2, multiMono, external);

        // The external side-chain needs input bus 1 enabled as stereo. prepareToPlay follows so
        // that the processor runs with the new layout.
        auto layout = h.processor.getBusesLayout();
        layout.inputBuses.getReference (1) = juce::AudioChannelSet::stereo();
        ASSERT_TRUE (h.processor.setBusesLayout (layout));
        ASSERT_TRUE (h.processor.getBus (true, 1)->isEnabled());
        h.processor.prepareToPlay (rate, 512);

        // Main channels first, then the side-chain's: a quiet programme, keyed by the side-chain.
        juce::AudioBuffer<float> buffer (4, 512);
        juce::MidiBuffer midi;
        // 40 blocks of 512 samples, about 0.43 s at 48 kHz, give the reduction time to settle.
        for (int block = 0; block < 40; ++block)
        {
            for (int c = 0; c < 2; ++c)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 0.05f, 512);
            juce::FloatVectorOperations::fill (buffer.getWritePointer (2), row.key0, 512);
            juce::FloatVectorOperations::fill (buffer.getWritePointer (3), row.key1, 512);
            h.processor.processBlock (buffer, midi);
        }

        const std::array<float, 2> keys { row.key0, row.key1 };
        for (int c = 0; c < 2; ++c)
        {
            // A 0.5 key is -6.02 dB, 13.98 dB over -20, so it takes 10.48 dB off a programme that
            // is itself under the threshold; a zero key takes nothing off. The mixed row checks
            // that Multi-Mono keeps the two channels apart.
            const auto expected = keys[(size_t) c] > 0.0f ? reductionAt (gainDb (keys[(size_t) c]), -20.0f) : 0.0f;
            EXPECT_NEAR (h.compressorReduction (c), expected, 0.02f) << "channel " << c;
            EXPECT_NEAR (gainDb (buffer.getSample (c, 511)), gainDb (0.05f) - expected, 0.02f) << "channel " << c;
        }
    }
}

TEST (EngineDynamics, ExternalSidechainWithoutTheBusNeverCompresses)
{
    DryPath h (juce::AudioChannelSet::stereo());
    // Without the side-chain bus the external mode has no key. Even 0.5 against -30 dB at the
    // ratio-3 choice, with all channels linked, must pass unchanged.
    ASSERT_FALSE (h.processor.getBus (true, 1)->isEnabled());
    h.compressor (-30.0f, 3, linkAll, external);

    const auto out = h.runAll (Signal (24000, 0.5f));

    for (int c = 0; c < 2; ++c)
    {
        EXPECT_FLOAT_EQ (out[(size_t) c].back(), 0.5f);
        EXPECT_NEAR (h.compressorReduction (c), 0.0f, 1.0e-4f);
    }
}

TEST (EngineDynamics, PowerOffFadesTheCompressorOutAndZeroesItsMeters)
{
    DryPath h (juce::AudioChannelSet::stereo());
    h.compressor (-20.0f, 2, multiMono);
    h.runAll (Signal (9600, 0.5f));
    ASSERT_GT (h.compressorReduction (0), 10.0f);

    h.set (ids::DYN_POWER, 0.0f);
    const auto out = h.runAll (Signal (9600, 0.5f));

    // Out within a few blocks, never with a step: the first block is still partly compressed.
    const auto compressed = 0.5f * std::pow (10.0f, -reductionAt (gainDb (0.5f), -20.0f) / 20.0f);
    EXPECT_GT (out[0][0], compressed + 0.01f);
    EXPECT_LT (out[0][0], 0.49f);
    EXPECT_FLOAT_EQ (out[0].back(), 0.5f);
    EXPECT_EQ (h.compressorReduction (0), 0.0f);
    EXPECT_EQ (h.compressorReduction (1), 0.0f);
}

TEST (EngineDynamics, LimiterHoldsAFullScaleSineNearTheCeilingOnEveryChannel)
{
    for (const auto limiterOn : { false, true })
    {
        SCOPED_TRACE (limiterOn);
        DryPath h (juce::AudioChannelSet::stereo());
        h.set (ids::SALVINE_ENABLE, limiterOn ? 1.0f : 0.0f);
        h.set (ids::METER_SRC, 2.0f);

        const auto out = h.runAll (ombrel::test::makeSine (1000.0, rate, 24000, 1.0f));

        for (size_t c = 0; c < 2; ++c)
        {
            const auto peak = ombrel::test::peakOf (out[c], 19200);
            const auto meter = h.processor.limiterGainReductionDb[c].load();

            if (limiterOn)
            {
                // With the limiter on, a full-scale sine is held about 1 dB down, and the meter
                // shows that 1 dB.
                EXPECT_NEAR (gainDb (peak), -1.0f, 0.1f);
                EXPECT_NEAR (meter, 1.0f, 0.15f);
            }
            else
            {
                EXPECT_NEAR (peak, 1.0f, 1.0e-3f);
                EXPECT_EQ (meter, 0.0f);
            }

            // METER_SRC at 2 routes the limiter's reduction to the channel meter, so the meter and
            // the limiter read alike whether the limiter is on or off.
            EXPECT_EQ (h.processor.channelMeters[c].load().value, meter);
        }
    }
}

//==================================================================================================
TEST (EngineChannelStrip, BypassedStripLeavesTheSignalBitIdenticalWhateverItsSections)
{
    // When configured is false every parameter keeps its default, which gives the reference
    // render. Non-null pointers receive the gate and de-esser meters after the run.
    auto render = [] (bool configured, bool stripOn, float* gateReduction = nullptr, float* deEsserReduction = nullptr)
    {
        EchoPath h;
        h.set (ids::MIX, 50.0f);

        if (configured)
        {
            for (const auto& [id, value] : { std::pair { ids::GATE_THRESHOLD, 0.0f }, { ids::GATE_RANGE, 40.0f },
                                             { ids::EQ_B2_GAIN, 12.0f }, { ids::EQ_B3_GAIN, -12.0f },
                                             { ids::DEESS_FREQ, 3000.0f }, { ids::DEESS_AMOUNT, -40.0f } })
                h.set (id, value);
            // CHSTRIP_BYPASS at 1 bypasses the strip; it is only set in configured renders.
            h.set (ids::CHSTRIP_BYPASS, stripOn ? 0.0f : 1.0f);
        }

        const auto out = h.run ({ noise (9600, 0.3f, 1), noise (9600, 0.3f, 2) });
        if (gateReduction != nullptr)
            *gateReduction = h.processor.gateGainReductionDb;
        if (deEsserReduction != nullptr)
            *deEsserReduction = h.processor.deEsserGainReductionDb;
        return out;
    };

    const auto reference = render (false, false);
    float gateReduction = -1.0f, deEsserReduction = -1.0f;

    // With the strip bypassed, a 0 dB gate threshold, ±12 dB EQ bands and a deep de-esser must
    // leave the output equal to the reference, with both meters at exactly 0.
    EXPECT_EQ (render (true, false, &gateReduction, &deEsserReduction), reference);
    EXPECT_EQ (gateReduction, 0.0f);
    EXPECT_EQ (deEsserReduction, 0.0f);

    // The same settings with the strip in do change the sound, and both meters show it (the gate
    // still closing at its 100 ms release).
    EXPECT_NE (render (true, true, &gateReduction, &deEsserReduction), reference);
    // Noise of amplitude 0.3 sits well under a 0 dB threshold, so the gate heads toward its 40 dB
    // range and has passed 10 dB within the 9600-sample run.
    EXPECT_GT (gateReduction, 10.0f);
    EXPECT_GT (deEsserReduction, 1.0f);
}

TEST (EngineChannelStrip, EqBandOneIsALowShelfUnlessSwitchedToBell)
{
    auto echoLevel = [] (bool stripOn, bool bell)
    {
        // At 8 kHz the 25 Hz test tone lies three octaves below the band's 200 Hz.
        EchoPath h (juce::AudioChannelSet::mono(), 8000.0);
        h.set (ids::CHSTRIP_BYPASS, stripOn ? 0.0f : 1.0f);
        h.set (ids::GATE_BYPASS, 1.0f);
        h.set (ids::DEESS_BYPASS, 1.0f);
        h.set (ids::EQ_B1_FREQ, 200.0f);
        h.set (ids::EQ_B1_GAIN, 12.0f);
        h.set (ids::EQ_B1_SHELF, bell ? 1.0f : 0.0f);
        const auto out = h.runMono (ombrel::test::makeSine (25.0, 8000.0, 16000, 0.25f));
        return ombrel::test::toneAmplitude (out, 25.0, 8000.0, 8000);
    };

    const auto flat = echoLevel (false, false);
    // A low shelf lifts everything well below its corner by its full gain, here 12 dB.
    EXPECT_NEAR (ombrel::test::toDb (echoLevel (true, false) / flat), 12.0, 0.5);
    // As a bell at 200 Hz, the band must lift 25 Hz by less than 1 dB.
    EXPECT_LT (ombrel::test::toDb (echoLevel (true, true) / flat), 1.0);
}

TEST (EngineChannelStrip, GateAndExpanderReduceTheDelayInputAndPublishTheirDepth)
{
    struct Row
    {
        bool expander;
        float rangeDb;
        float expectedDb;
    };

    // A steady input 40 dB under a -20 dB threshold.
    for (const auto& row : { Row { false, 30.0f, 30.0f }, Row { true, 10.0f, 10.0f }, Row { true, 40.0f, 20.0f },
                             Row { false, 0.0f, 0.0f } })
    {
        SCOPED_TRACE (juce::String (row.expander ? "expander " : "gate ") + juce::String (row.rangeDb));
        EchoPath h (juce::AudioChannelSet::mono());
        h.set (ids::CHSTRIP_BYPASS, 0.0f);
        h.set (ids::EQ_BYPASS, 1.0f);
        h.set (ids::DEESS_BYPASS, 1.0f);
        h.set (ids::GATE_THRESHOLD, -20.0f);
        // A 10 ms release lets the reduction settle well within the 16000-sample run.
        h.set (ids::GATE_RELEASE, 10.0f);
        h.set (ids::GATE_RANGE, row.rangeDb);
        h.set (ids::EXPANDER, row.expander ? 1.0f : 0.0f);

        const auto out = h.runAll (Signal (16000, 0.001f));

        EXPECT_NEAR (h.processor.gateGainReductionDb.load(), row.expectedDb, 0.05f);
        for (const auto& channel : out)
            EXPECT_NEAR (gainDb (channel.back()), -60.0f - row.expectedDb, 0.05f);
    }
}
} // namespace ombrel
