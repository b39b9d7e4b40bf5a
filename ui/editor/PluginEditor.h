#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "presets/GuiSizeEditor.h"

#include <memory>

class KestrovaDelayAudioProcessor;
namespace ombrel { class PresetManager; }

/** The plug-in's editor window. It owns the instance's preset manager for as long as it is open;
    what must outlive it, the manager keeps in the processor's state tree. */
class KestrovaDelayAudioProcessorEditor : public juce::AudioProcessorEditor,
                                          public ombrel::GuiSizeEditor
{
public:
    static constexpr int designWidth = 1651;
    static constexpr int designHeight = 630;

    explicit KestrovaDelayAudioProcessorEditor (KestrovaDelayAudioProcessor& processor);
    ~KestrovaDelayAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;

    ombrel::PresetManager& getPresetManager() noexcept { return *presetManager; }

    /** The GUI size in percent last set, 100 until then. */
    double getCurrentGuiSizePercent() const override { return currentGuiSizePercent; }

    /** Resizes the editor in place to the percent of its design size, clamped to 50..250. */
    void setUiScalePercent (double percent) override;

private:
    KestrovaDelayAudioProcessor& processor;
    std::unique_ptr<ombrel::PresetManager> presetManager;
    double currentGuiSizePercent = 100.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KestrovaDelayAudioProcessorEditor)
};
