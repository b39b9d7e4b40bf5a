#include "ui/editor/PluginEditor.h"

#include "base/ParameterIds.h"
#include "processor/PluginProcessor.h"

// The filter knob stack (low-pass ring, high-pass knob) and the two rows of slope buttons, one
// button per slope of 6, 12, 24, 48 and 96 dB per octave.

namespace ids = ombrel::ids;

namespace
{
using kesui::StandardKnob;
using kesui::ValueTextFamily;

constexpr std::array<int, 5> slopesDbPerOctave { 6, 12, 24, 48, 96 };

// Both frequencies land on the parameter's interval, dragged or typed.
const StandardKnob lowPass { ids::LPF_HZ, "LPF", kesui::overlayCyan, ValueTextFamily::frequency, true };
const StandardKnob highPass { ids::HPF_HZ, "HPF", kesui::overlayGold, ValueTextFamily::frequency, true };
} // namespace

void KestrovaDelayAudioProcessorEditor::buildSlopeButtons()
{
    for (size_t k = 0; k < slopesDbPerOctave.size(); ++k)
    {
        const auto slope = " -" + juce::String (slopesDbPerOctave[k]) + " dB/oct";
        const auto choice = (float) k / (float) (slopesDbPerOctave.size() - 1);

        for (const auto& [buttons, filter, parameterId] : { std::tuple { &lpfSlopeButtons, "LPF", ids::LPF_SLOPE },
                                                            std::tuple { &hpfSlopeButtons, "HPF", ids::HPF_SLOPE } })
        {
            auto& button = (*buttons)[k];
            addAndMakeVisible (button);
            button.setTooltip (filter + slope);
            button.onClick = [this, parameterId = parameterId, choice]
            {
                kesui::setWithGesture (audioProcessor.parameterTree, parameterId, choice);
                refreshSlopeLeds();
            };
        }
    }

    refreshSlopeLeds();
}

// The standard binding, except that a drag also remembers the position it wrote, so the refresh
// timer leaves the knob alone until the parameter moves away from it.
void KestrovaDelayAudioProcessorEditor::bindFilterKnobs()
{
    const kesui::BindingContext context { audioProcessor.parameterTree, hoverOverlays };

    for (const auto& [knob, spec, lastPosition] :
         { std::tuple { &lpfKnob, &lowPass, &lastLpfPosition }, std::tuple { &hpfKnob, &highPass, &lastHpfPosition } })
    {
        const auto bound = kesui::bindStandardKnob (*knob, context, *spec);

        if (! bound)
            continue;

        *lastPosition = bound.currentPosition();

        auto* parameter = bound.parameter;
        knob->setOnValueChange (
            [parameter, lastPosition = lastPosition] (double, float position)
            {
            // The range the parameter reports now, in case it is not the one seen at construction.
            const kesui::BoundParameter current { parameter, parameter->getNormalisableRange() };
            current.writeFromPosition (position, true);
            *lastPosition = current.currentPosition();
        });
    }
}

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
