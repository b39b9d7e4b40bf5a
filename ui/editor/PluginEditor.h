#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class KestrovaDelayAudioProcessor;

/** The plug-in's editor window. */
class KestrovaDelayAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int designWidth = 1651;
    static constexpr int designHeight = 630;

    explicit KestrovaDelayAudioProcessorEditor (KestrovaDelayAudioProcessor& processor);
    ~KestrovaDelayAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;

private:
    KestrovaDelayAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KestrovaDelayAudioProcessorEditor)
};
