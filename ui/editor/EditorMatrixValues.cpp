#include "ui/editor/PluginEditor.h"

#include "base/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "ui/editor/ValueText.h"

#include <cmath>

// The values of the matrix's gain and pitch knobs and its pads' timing offsets: what the panel
// reads and writes, and the value overlays (hover text and typed entry) of all of them. The
// earlier revision keeps whole-semitone pitches and offsets in milliseconds only: its pad-offset
// setter is its own (EditorPadOffsetSetter.cpp).

namespace ids = ombrel::ids;
using kesui::KnobFamily;

namespace
{
/** One row of matrix knobs: its parameters and the processor values the engine uses. The
    overlays show and take the value on a straight line between its ends. */
struct MatrixKnobs
{
    KnobFamily family;
    const char* parameterPrefix;
    int count;
    float lowest, highest;
    juce::uint32 overlayColour;
};

// In the order in which a knob id is matched to its parameter.
constexpr MatrixKnobs matrixKnobs[] {
    { KnobFamily::channelGain, ids::CH_GAIN_DB_prefix, ombrel::numChannels, -100.0f, 12.0f, kesui::overlayGold },
    { KnobFamily::tapGain, ids::TAP_GAIN_DB_prefix, ombrel::numTaps, -100.0f, 12.0f, kesui::overlayGold },
    { KnobFamily::channelPitch, ids::CH_PITCH_SEMI_prefix, ombrel::numChannels, -24.0f, 24.0f, kesui::overlayCyan },
    { KnobFamily::tapPitch, ids::TAP_PITCH_SEMI_prefix, ombrel::numTaps, -24.0f, 24.0f, kesui::overlayCyan },
};

const MatrixKnobs& knobsOf (KnobFamily family)
{
    for (const auto& knobs : matrixKnobs)
        if (knobs.family == family)
            return knobs;

    jassertfalse;
    return matrixKnobs[0];
}

bool isGain (KnobFamily family)
{
    return family == KnobFamily::channelGain || family == KnobFamily::tapGain;
}

/** The panel's id of a row's knobs without the index ("CH_GAIN_"). */
juce::String knobIdPrefix (KnobFamily family)
{
    return kesui::MatrixPanel::knobId (family, 0).dropLastCharacters (1);
}

juce::NormalisableRange<float> overlayRange (const MatrixKnobs& knobs)
{
    return { knobs.lowest, knobs.highest };
}

const juce::NormalisableRange<float> padOffsetRange { -30000.0f, 30000.0f };

float clampedPosition (float position)
{
    return juce::jlimit (0.0f, 1.0f, position);
}

void refreshOverlay (kesui::HoverOverlayManager* overlays, const juce::String& id)
{
    if (overlays != nullptr)
        overlays->refresh (id);
}

/** The processor's value of one knob, as the engine uses it; 0 for an index outside the row. */
double processorValue (const KestrovaDelayAudioProcessor& processor, KnobFamily family, int index)
{
    if (! juce::isPositiveAndBelow (index, knobsOf (family).count))
        return 0.0;

    switch (family)
    {
        case KnobFamily::channelGain:
            return processor.channelGainDb[index];
        case KnobFamily::tapGain:
            return processor.tapGainDb[index];
        case KnobFamily::channelPitch:
            return processor.getChannelPitchSemis (index);
        case KnobFamily::tapPitch:
            return processor.getTapPitchSemis (index);
    }

    return 0.0;
}

/** A knob's parameter: gains are floats; pitches are floats too, or whole numbers in the earlier
    revision. */
juce::RangedAudioParameter* findKnobParameter (juce::AudioProcessorValueTreeState& parameters, KnobFamily family,
                                               const juce::String& id)
{
    auto* parameter = parameters.getParameter (id);

    if (OMBREL_AAX_REVISION && ! isGain (family))
        return dynamic_cast<juce::AudioParameterInt*> (parameter);

    return dynamic_cast<juce::AudioParameterFloat*> (parameter);
}

/** Writes a knob's parameter, clamped to its row's ends, with host notification and no gesture
    of its own; not-a-number counts as 0. The earlier revision's pitches are whole semitones: a
    dragged pitch goes toward zero to the next one. False when the parameter is missing. */
bool writeKnobParameter (juce::AudioProcessorValueTreeState& parameters, KnobFamily family, int index, double value,
                         const std::function<void()>& touch)
{
    const auto& knobs = knobsOf (family);
    auto* parameter = findKnobParameter (parameters, family, knobs.parameterPrefix + juce::String (index));

    if (parameter == nullptr)
        return false;

    touch();
    auto clamped = juce::jlimit (knobs.lowest, knobs.highest, std::isnan (value) ? 0.0f : (float) value);

    if (OMBREL_AAX_REVISION && ! isGain (family))
        clamped = std::trunc (clamped);

    parameter->setValueNotifyingHost (parameter->convertTo0to1 (clamped));
    return true;
}

/** A typed value in the earlier revision: straight into the engine's value, with an undo capture
    but no host parameter; pitches round to the nearest whole semitone, halves away from zero. */
void writeKnobProcessorValue (KestrovaDelayAudioProcessor& processor, KnobFamily family, int index, float value)
{
    switch (family)
    {
        case KnobFamily::channelGain:
            processor.setChannelGainDb (index, value);
            break;
        case KnobFamily::tapGain:
            processor.setTapGainDb (index, value);
            break;
        case KnobFamily::channelPitch:
            processor.setChannelPitchSemis (index, (KestrovaDelayAudioProcessor::PitchSemitones) std::round (value));
            break;
        case KnobFamily::tapPitch:
            processor.setTapPitchSemis (index, (KestrovaDelayAudioProcessor::PitchSemitones) std::round (value));
            break;
    }
}
} // namespace

//==================================================================================================
void KestrovaDelayAudioProcessorEditor::bindMatrixKnobValues()
{
    auto& panel = matrixDock.getPanel();

    panel.getChannelGainDb = [this] (int c) { return processorValue (audioProcessor, KnobFamily::channelGain, c); };
    panel.getTapGainDb = [this] (int t) { return processorValue (audioProcessor, KnobFamily::tapGain, t); };
    panel.getChannelPitch = [this] (int c) { return processorValue (audioProcessor, KnobFamily::channelPitch, c); };
    panel.getTapPitch = [this] (int t) { return processorValue (audioProcessor, KnobFamily::tapPitch, t); };

    // The knobs show this processor's values from the start: one dragged before the first refresh
    // starts from its own value, not from whatever the panel was built with.
    panel.refreshWidgets();

    // A drag's steps and the reset buttons; the panel brackets them with the gesture callbacks.
    const auto setter = [this] (KnobFamily family)
    {
        return [this, family] (int index, double value)
        {
            writeKnobParameter (audioProcessor.parameterTree, family, index, value, [this] { stampLastTouch(); });
            refreshOverlay (hoverOverlays.get(), kesui::MatrixPanel::knobId (family, index));
            };
    };

    panel.setChannelGainDb = setter (KnobFamily::channelGain);
    panel.setTapGainDb = setter (KnobFamily::tapGain);
    panel.setChannelPitch = setter (KnobFamily::channelPitch);
    panel.setTapPitch = setter (KnobFamily::tapPitch);

    // A knob id names its parameter by its row and the number after its last '_'.
    const auto gesture = [this] (bool begin)
    {
        return [this, begin] (juce::String knobId)
        {
            stampLastTouch();

            for (const auto& knobs : matrixKnobs)
            {
                if (! knobId.startsWith (knobIdPrefix (knobs.family)))
                    continue;

                const auto parameterId = knobs.parameterPrefix + knobId.fromLastOccurrenceOf ("_", false, false);

                if (auto* parameter = findKnobParameter (audioProcessor.parameterTree, knobs.family, parameterId))
                {
                    if (begin)
                        parameter->beginChangeGesture();
                    else
                        parameter->endChangeGesture();
                }

                return;
            }
            };
    };

    panel.onKnobGestureStart = gesture (true);
    panel.onKnobGestureEnd = gesture (false);
}

void KestrovaDelayAudioProcessorEditor::bindMatrixPadOffsets()
{
    auto& panel = matrixDock.getPanel();

    panel.getPadOffsetMs = [this] (int tap, int channel) { return audioProcessor.getPadOffsetMs (tap, channel); };
    panel.getPadOffsetZone = [this] (int tap, int channel) { return audioProcessor.getPadOffsetZone (tap, channel); };
    panel.getMusicalStepMs = [this] { return audioProcessor.getMusicalStepMs(); };

    bindPadOffsetSetter();
    panel.onEditFinished = [this] { audioProcessor.clearPadOffsets(); };
}

//==================================================================================================
void KestrovaDelayAudioProcessorEditor::registerMatrixOverlays()
{
    if (hoverOverlays == nullptr)
        return;

    auto& panel = matrixDock.getPanel();

    // The panel places the overlays itself, so no record has a target.
    const auto registerKnob = [this, &panel] (KnobFamily family, int index)
    {
        const auto& knobs = knobsOf (family);
        const auto range = overlayRange (knobs);
        const auto id = kesui::MatrixPanel::knobId (family, index);

        kesui::ControlOverlayBinding binding;
        binding.textColour = juce::Colour (knobs.overlayColour);
        binding.getValue = [this, family, index, range]
        { return range.convertTo0to1 ((float) processorValue (audioProcessor, family, index)); };
        binding.setValue = [this, &panel, family, index, range, id] (float position)
        {
            const auto value = range.convertFrom0to1 (clampedPosition (position));

            if constexpr (OMBREL_AAX_REVISION)
                writeKnobProcessorValue (audioProcessor, family, index, value);
            else
                writeKnobParameter (audioProcessor.parameterTree, family, index, value, [this] { stampLastTouch(); });

            panel.refreshWidgets();
            refreshOverlay (hoverOverlays.get(), id);
        };

        if (isGain (family))
        {
            binding.valueToText = [range] (float position)
            { return kesui::formatGainDb (range.convertFrom0to1 (clampedPosition (position))); };
            binding.textToValue = [range] (const juce::String& text)
            { return kesui::parseGainDb (text, range, range.convertTo0to1 (0.0f)); };
        }
        else
        {
            binding.valueToText = [range] (float position)
            { return kesui::formatSemitones (range.convertFrom0to1 (clampedPosition (position))); };
            binding.textToValue = [range] (const juce::String& text)
            { return kesui::parseWithSuffix (text, "st", range, range.convertTo0to1 (0.0f)); };
        }

        hoverOverlays->registerControl (id, binding);
    };

    for (int c = 0; c < ombrel::numChannels; ++c)
    {
        registerKnob (KnobFamily::channelGain, c);
        registerKnob (KnobFamily::channelPitch, c);
    }

    for (int t = 0; t < ombrel::numTaps; ++t)
    {
        registerKnob (KnobFamily::tapGain, t);
        registerKnob (KnobFamily::tapPitch, t);
    }

    // A typed offset is plain milliseconds, whatever the time mode; the text shows the musical
    // steps an offset amounts to.
    for (int t = 0; t < ombrel::numTaps; ++t)
    {
        for (int c = 0; c < ombrel::numChannels; ++c)
        {
            const auto id = kesui::MatrixPanel::padOffsetId (t, c);

            kesui::ControlOverlayBinding binding;
            binding.textColour = juce::Colour (kesui::overlayGold);
            binding.getValue = [this, t, c]
            { return padOffsetRange.convertTo0to1 (audioProcessor.getPadOffsetMs (t, c)); };
            binding.setValue = [this, &panel, t, c, id] (float position)
            {
                audioProcessor.setPadOffsetMs (t, c, padOffsetRange.convertFrom0to1 (clampedPosition (position)));
                panel.refreshWidgets();
                refreshOverlay (hoverOverlays.get(), id);
            };
            binding.valueToText = [this, t, c] (float) {
                return kesui::formatPadOffset (audioProcessor.getPadOffsetMs (t, c), audioProcessor.getMusicalStepMs());
            };
            binding.textToValue = [] (const juce::String& text)
            { return kesui::parseWithSuffix (text, "ms", padOffsetRange, padOffsetRange.convertTo0to1 (0.0f)); };

            hoverOverlays->registerControl (id, binding);
        }
    }
}
