/*
 * Reads the meter source, clamped to its four choices, and steps it to the next one through the
 * host as one change gesture.
 */
#include "processor/PluginProcessor.h"

// 0 "Output", 1 "Quorvex GR", 2 "Salvine GR", 3 "Input".
int KestrovaDelayAudioProcessor::getMeterSource() const
{
    return juce::jlimit (0, 3, meterSrcParam.read (0));
}

void KestrovaDelayAudioProcessor::cycleMeterSource()
{
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameterTree.getParameter (ombrel::ids::METER_SRC));
    if (choice == nullptr)
        return;

    const auto next = (getMeterSource() + 1) % 4;
    const auto lastIndex = choice->choices.size() - 1;
    // An index becomes next divided by the last index, so with four choices index 2 becomes 2/3;
    // fewer than two choices give 0.
    const auto normalised = lastIndex < 1 ? 0.0f : juce::jlimit (0.0f, 1.0f, (float) next / (float) lastIndex);

    choice->beginChangeGesture();
    choice->setValueNotifyingHost (normalised);
    choice->endChangeGesture();
}
