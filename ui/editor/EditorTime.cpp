#include "ui/editor/PluginEditor.h"

#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "ui/editor/EditorImages.h"

// Delay time and pre-delay (milliseconds or note divisions), tempo and its display, host sync,
// the time mode, the three alternate clocks and tap tempo.

namespace ids = ombrel::ids;

void KestrovaDelayAudioProcessorEditor::bindTimeKnobs() {}

void KestrovaDelayAudioProcessorEditor::bindTempoControls() {}

void KestrovaDelayAudioProcessorEditor::bindTimeButtons() {}

void KestrovaDelayAudioProcessorEditor::bindAltClockButtons() {}

void KestrovaDelayAudioProcessorEditor::refreshTimeSlider() {}

void KestrovaDelayAudioProcessorEditor::bindTapTempo() {}

//==================================================================================================
bool KestrovaDelayAudioProcessorEditor::isSyncedWith (const char* altClockParameterId) const
{
    auto& parameters = audioProcessor.parameterTree;
    const auto* mode = parameters.getRawParameterValue (ids::TIME_MODE);
    const auto* alt = parameters.getRawParameterValue (altClockParameterId);

    const bool musical = mode != nullptr && (int) mode->load() != 0;
    const bool inverted = alt != nullptr && alt->load() >= 0.5f;
    return musical != inverted;
}

bool KestrovaDelayAudioProcessorEditor::isPredelaySynced() const
{
    return isSyncedWith (ids::PREDELAY_ALT_CLOCK);
}
bool KestrovaDelayAudioProcessorEditor::isTremoloSynced() const
{
    return isSyncedWith (ids::TREM_ALT_CLOCK);
}
bool KestrovaDelayAudioProcessorEditor::isVibratoSynced() const
{
    return isSyncedWith (ids::VIB_ALT_CLOCK);
}

void KestrovaDelayAudioProcessorEditor::refreshAltClockLeds()
{
    struct AltClock
    {
        const char* parameterId;
        bool& on;
        StickyAltClockButton& button;
        juce::ImageComponent& led;
        const juce::Image& offImage;
        const juce::Image& onImage;
    };

    const std::array<AltClock, 3> clocks { {
        { ids::PREDELAY_ALT_CLOCK, predelayAltClockOn, predelayAltClockButton, predelayAltClockLed,
          predelayAltLedOffImage, predelayAltLedOnImage },
        { ids::TREM_ALT_CLOCK, tremAltClockOn, tremAltClockButton, tremAltClockLed, tremAltLedOffImage,
          tremAltLedOnImage },
        { ids::VIB_ALT_CLOCK, vibAltClockOn, vibAltClockButton, vibAltClockLed, vibAltLedOffImage, vibAltLedOnImage },
    } };

    for (const auto& altClock : clocks)
    {
        // A missing parameter keeps the flag its button last set.
        if (const auto* value = audioProcessor.parameterTree.getRawParameterValue (altClock.parameterId))
            altClock.on = value->load() >= 0.5f;

        altClock.button.latched = altClock.on;
        altClock.button.updateBoundsForState();

        if (altClock.offImage.isValid() && altClock.onImage.isValid())
            kesui::showLed (altClock.led, altClock.on, altClock.offImage, altClock.onImage);
    }
}
