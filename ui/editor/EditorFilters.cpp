#include "ui/editor/PluginEditor.h"

#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"

// The filter knob stack (low-pass ring, high-pass knob) and the two rows of slope buttons, one
// button per slope of 6, 12, 24, 48 and 96 dB per octave.

namespace ids = ombrel::ids;

namespace
{
constexpr std::array<int, 5> slopesDbPerOctave { 6, 12, 24, 48, 96 };
}

void KestrovaDelayAudioProcessorEditor::buildSlopeButtons()
{
    for (size_t k = 0; k < slopesDbPerOctave.size(); ++k)
    {
        const auto slope = " -" + juce::String (slopesDbPerOctave[k]) + " dB/oct";
        addAndMakeVisible (lpfSlopeButtons[k]);
        lpfSlopeButtons[k].setTooltip ("LPF" + slope);
        addAndMakeVisible (hpfSlopeButtons[k]);
        hpfSlopeButtons[k].setTooltip ("HPF" + slope);
    }

    refreshSlopeLeds();
}

void KestrovaDelayAudioProcessorEditor::bindFilterKnobs() {}

void KestrovaDelayAudioProcessorEditor::refreshSlopeLeds()
{
    const auto slopeIndex = [this] (const char* id)
    {
        const auto* value = audioProcessor.parameterTree.getRawParameterValue (id);
        return value != nullptr ? juce::jlimit (0, 4, juce::roundToInt (value->load())) : 1;
    };

    const auto lpf = slopeIndex (ids::LPF_SLOPE);
    const auto hpf = slopeIndex (ids::HPF_SLOPE);

    if (lpf == lastLpfSlopeIndex && hpf == lastHpfSlopeIndex)
        return;

    for (int k = 0; k < (int) lpfSlopeButtons.size(); ++k)
    {
        lpfSlopeButtons[(size_t) k].selected = k == lpf;
        lpfSlopeButtons[(size_t) k].updateBoundsForState();
        hpfSlopeButtons[(size_t) k].selected = k == hpf;
        hpfSlopeButtons[(size_t) k].updateBoundsForState();
    }

    lastLpfSlopeIndex = lpf;
    lastHpfSlopeIndex = hpf;
}
