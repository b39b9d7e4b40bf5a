#include "processor/PluginProcessor.h"

#include "processor/StateLists.h"

// 0 "Output", 1 "Quorvex GR", 2 "Salvine GR", 3 "Input".
int KestrovaDelayAudioProcessor::getMeterSource() const
{
    if (meterSrcParam == nullptr)
        return 0;

    return juce::jlimit (0, 3, juce::roundToInt (ombrel::statelists::finiteOr (meterSrcParam->load(), 0.0f)));
}

void KestrovaDelayAudioProcessor::cycleMeterSource()
{
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameterTree.getParameter ("METER_SRC"));
    if (choice == nullptr)
        return;

    const auto next = (getMeterSource() + 1) % 4;
    const auto lastIndex = choice->choices.size() - 1;
    const auto normalised = lastIndex < 1 ? 0.0f : juce::jlimit (0.0f, 1.0f, (float) next / (float) lastIndex);

    choice->beginChangeGesture();
    choice->setValueNotifyingHost (normalised);
    choice->endChangeGesture();
}
