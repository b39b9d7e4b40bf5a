/*
 * Builds the editor around its preset manager, sizes the window from the stored GUI size and tears
 * the preset manager down first. Sizing clamps the percent and keeps the design canvas's aspect
 * ratio.
 */
#include "ui/editor/PluginEditor.h"

#include "presets/PresetManager.h"
#include "processor/PluginProcessor.h"

#include <cmath>

KestrovaDelayAudioProcessorEditor::KestrovaDelayAudioProcessorEditor (KestrovaDelayAudioProcessor& p)
    : juce::AudioProcessorEditor (p), processor (p), presetManager (std::make_unique<ombrel::PresetManager> (p))
{
    setUiScalePercent (presetManager->getGuiSizePercent());
}

KestrovaDelayAudioProcessorEditor::~KestrovaDelayAudioProcessorEditor()
{
    // First, while everything it may call is still there: it writes the A/B slots into the state.
    presetManager.reset();
}

void KestrovaDelayAudioProcessorEditor::setUiScalePercent (double percent)
{
    // Non-finite input falls back to 100; anything else is clamped, so 300 becomes 250 and 20
    // becomes 50.
    currentGuiSizePercent = std::isfinite (percent) ? juce::jlimit (50.0, 250.0, percent) : 100.0;

    const auto width = juce::roundToInt (designWidth * currentGuiSizePercent / 100.0);
    // The height follows from the rounded width by the design's aspect ratio, not from the percent
    // directly.
    setSize (width, juce::roundToInt (width * (double) designHeight / designWidth));
    repaint();
}

void KestrovaDelayAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1c1f24));
}
