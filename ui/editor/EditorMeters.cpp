#include "ui/editor/PluginEditor.h"

#include "base/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "ui/toolkit/ThemedImageCache.h"

#include <cmath>

// One LED column per channel under the meter glass: 31 segments of level (or gain reduction
// growing down from the top) and a clip LED at the top. A segment is lit by showing its image
// component; the images change only with the meter mode, so a steady signal costs no component
// work.

namespace ids = ombrel::ids;

namespace
{
constexpr int clipSegment = kesui::meterSegmentCount - 1;
constexpr double levelFloor = 0.001; // -60 dB

enum MeterColour
{
    cyan,
    gold,
    red
};

/** The segment that a linear level reaches, -1 at or below the floor. */
int segmentForLevel (double level)
{
    if (level <= levelFloor)
        return -1;

    const auto fraction = juce::jlimit (0.0, 1.0, (level - levelFloor) / (1.0 - levelFloor));
    return juce::jlimit (0, 30, (int) std::floor (fraction * 30.0 + 1.0e-6));
}

/** How many segments a gain reduction in dB lights, counted down from segment 30. */
int segmentsForReduction (double reductionDb)
{
    const auto gain = std::pow (10.0, -juce::jlimit (0.0, 20.0, reductionDb) / 20.0);
    const auto fraction = juce::jlimit (0.0, 1.0, (1.0 - gain) / 0.9);
    return juce::jlimit (0, 31, (int) std::floor (std::pow (fraction, 0.85) * 31.0 + 1.0e-6));
}

MeterColour colourOfSegment (int segment, bool gainReduction)
{
    if (! gainReduction)
        return segment <= 26 ? cyan : segment <= 29 ? gold : red;

    // Up to 6 dB of reduction the bar stays gold; beyond, it reaches into red.
    static const int firstGold = 31 - juce::jlimit (1, 31, segmentsForReduction (6.0));
    return segment < firstGold || segment == clipSegment ? red : gold;
}
} // namespace

void KestrovaDelayAudioProcessorEditor::buildMeterSegments()
{
    meterBarImages = { kesui::getThemedImage ("2_MeterBar_On_Cyan.png"),
                       kesui::getThemedImage ("2_MeterBar_On_Gold.png"),
                       kesui::getThemedImage ("2_MeterBar_On_Red.png") };

    for (auto& column : meterLedImages)
    {
        for (int i = 0; i < kesui::meterSegmentCount; ++i)
        {
            auto& segment = column[(size_t) i];
            segment.setImage (meterBarImages[(size_t) colourOfSegment (i, false)],
                              juce::RectanglePlacement::stretchToFit);
            segment.setInterceptsMouseClicks (false, false);
            addAndMakeVisible (segment);
        }
    }
}

void KestrovaDelayAudioProcessorEditor::placeMeterSegments (float scale)
{
    for (size_t c = 0; c < meterLedImages.size(); ++c)
    {
        if (meterColumnX[c] <= 0)
            continue;

        for (int i = 0; i < kesui::meterSegmentCount; ++i)
            meterLedImages[c][(size_t) i].setBounds (kesui::scaleDesignRect (
                scale, { meterColumnX[c], meterBaseY - 5 * i, 36, 5 }, kesui::Rounding::nearestEven));
    }

    // The glass lies over the segments.
    meterGlass.toFront (false);
}

void KestrovaDelayAudioProcessorEditor::setMeterColourScheme (bool gainReduction)
{
    for (auto& column : meterLedImages)
        for (int i = 0; i < kesui::meterSegmentCount; ++i)
            column[(size_t) i].setImage (meterBarImages[(size_t) colourOfSegment (i, gainReduction)],
                                         juce::RectanglePlacement::stretchToFit);
}

// The meter reset button: clears the peak holds and the clip LEDs, whatever the meters show.
void KestrovaDelayAudioProcessorEditor::bindMeterButtons()
{
    meterResetButton.onClick = [this]
    {
        resetMeterPeaks();
        audioProcessor.clearClipFlags();
    };
}

//==================================================================================================
namespace
{
void setSegmentsVisible (std::array<juce::ImageComponent, kesui::meterSegmentCount>& column, int from, int to,
                         bool visible)
{
    for (int i = std::max (0, from); i <= std::min (to, clipSegment); ++i)
        if (column[(size_t) i].isVisible() != visible)
            column[(size_t) i].setVisible (visible);
}

void resetChannel (std::array<juce::ImageComponent, kesui::meterSegmentCount>& column, kesui::MeterChannelState& state)
{
    setSegmentsVisible (column, 0, clipSegment, false);
    const auto smoothedReduction = state.grSmoothDb;
    state = {};
    state.grSmoothDb = smoothedReduction;
}
} // namespace

void KestrovaDelayAudioProcessorEditor::resetMeterPeaks()
{
    const auto active = juce::jlimit (1, kesui::meterChannelCount, audioProcessor.mappedChannelCount.load());

    for (int c = 0; c < active; ++c)
        resetChannel (meterLedImages[(size_t) c], meterStates[(size_t) c]);
}

void KestrovaDelayAudioProcessorEditor::updateMeters()
{
    const auto* source = audioProcessor.parameterTree.getRawParameterValue (ids::METER_SRC);
    const auto sourceIndex = source != nullptr ? (int) std::lroundf (source->load()) : -1;
    const bool gainReduction = sourceIndex >= 0 && (std::min (sourceIndex, 3) == 1 || std::min (sourceIndex, 3) == 2);

    if (gainReduction != meterGainReductionMode)
    {
        meterGainReductionMode = gainReduction;
        setMeterColourScheme (gainReduction);
        resetMeterPeaks();
    }

    const auto active = juce::jlimit (1, kesui::meterChannelCount, audioProcessor.mappedChannelCount.load());

    for (int c = 0; c < active; ++c)
    {
        auto& column = meterLedImages[(size_t) c];
        auto& state = meterStates[(size_t) c];

        if (! state.meterReady)
        {
            resetChannel (column, state);
            state.meterReady = true;
        }

        // Until the engine has metered with the source the scheme shows, the meter stands: a
        // reduction in dB read as a level would stick at the top for a second.
        const auto reading = audioProcessor.channelMeters[(size_t) c].load();
        if (reading.isGainReduction() != gainReduction)
            continue;

        const auto value = (double) reading.value;

        if (! gainReduction)
        {
            // A meter that fell to exactly 0 starts again from the next value, not eased in.
            state.levelEnvelope = juce::exactlyEqual (state.levelEnvelope, 0.0f)
                ? (float) value
                : state.levelEnvelope + (float) ((value - state.levelEnvelope) * 0.32);
            const auto top = segmentForLevel (state.levelEnvelope);

            const auto db = value > 0.0 ? std::max (20.0 * std::log10 (value), -60.0) : -60.0;
            state.peakDb = db > state.peakDb ? (float) db : std::max (-60.0f, state.peakDb - 0.4f);
            const auto peakLevel = state.peakDb <= -100.0f ? 0.0 : std::pow (10.0, state.peakDb * 0.05);
            const auto peak = segmentForLevel (peakLevel);

            if (top != state.litTop)
            {
                if (state.litTop < top)
                    setSegmentsVisible (column, state.litTop + 1, top, true);
                else
                    setSegmentsVisible (column, top + 1, state.litTop, false);

                state.litTop = top;
            }

            if (peak != state.peakIndex)
            {
                if (state.peakIndex >= 0 && state.peakIndex > state.litTop)
                    setSegmentsVisible (column, state.peakIndex, state.peakIndex, false);

                if (peak >= 0 && peak > state.litTop)
                    setSegmentsVisible (column, peak, peak, true);

                state.peakIndex = peak;
            }

            if (const bool clipped = audioProcessor.clipFlags[(size_t) c].load(); clipped != state.clipShown)
            {
                setSegmentsVisible (column, clipSegment, clipSegment, clipped);
                state.clipShown = clipped;
            }
        }
        else
        {
            // Fast while the reduction grows, slow while it recovers.
            state.grSmoothDb = juce::exactlyEqual (state.grSmoothDb, 0.0f)
                ? (float) value
                : state.grSmoothDb + (float) ((value - state.grSmoothDb) * (value > state.grSmoothDb ? 0.6 : 0.12));
            const auto bottom = clipSegment - segmentsForReduction (state.grSmoothDb);

            if (bottom != state.grTop)
            {
                if (state.grTop == clipSegment && bottom <= 30)
                    setSegmentsVisible (column, bottom, 30, true);
                else if (bottom == clipSegment && state.grTop <= 30)
                    setSegmentsVisible (column, state.grTop, 30, false);
                else if (bottom < state.grTop)
                    setSegmentsVisible (column, bottom, state.grTop - 1, true);
                else
                    setSegmentsVisible (column, state.grTop, bottom - 1, false);

                state.grTop = bottom;
            }

            setSegmentsVisible (column, clipSegment, clipSegment, false);
            state.clipShown = false;
            state.peakIndex = -1;
            state.peakDb = -60.0f;
        }
    }

    for (int c = active; c < kesui::meterChannelCount; ++c)
        resetChannel (meterLedImages[(size_t) c], meterStates[(size_t) c]);
}
