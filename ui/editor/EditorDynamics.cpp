#include "ui/editor/PluginEditor.h"

#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "ui/editor/EditorImages.h"

// The bus compressor and limiter: threshold, makeup (its click switches the limiter), ratio,
// link, attack, release (its click switches auto release), side-chain, the power button and the
// meter source with their LEDs.

namespace ids = ombrel::ids;

void KestrovaDelayAudioProcessorEditor::bindDynamicsControls() {}

void KestrovaDelayAudioProcessorEditor::bindDynamicsKnobs() {}

void KestrovaDelayAudioProcessorEditor::showMeterSourceLeds (int source)
{
    kesui::showLed (meterOutputLed, source == 0, meterOutputLedOffImage, meterOutputLedOnImage);
    kesui::showLed (meterCompLed, source == 1, meterCompLedOffImage, meterCompLedOnImage);
    kesui::showLed (meterLimiterLed, source == 2, meterLimiterLedOffImage, meterLimiterLedOnImage);
    kesui::showLed (meterInputLed, source == 3, meterInputLedOffImage, meterInputLedOnImage);
}

void KestrovaDelayAudioProcessorEditor::showDynamicsLeds()
{
    const auto* sidechain = audioProcessor.parameterTree.getRawParameterValue (ids::QUORVEX_SC_MODE);
    const bool internalHighPass = sidechain != nullptr && juce::roundToInt (sidechain->load()) == 2;

    kesui::showLed (quorvexAutoReleaseLed, audioProcessor.isQuorvexAutoRelease(), goldMatrixLedOffImage,
                    goldMatrixLedOnImage);
    kesui::showLed (quorvexScFilterLed, internalHighPass, goldMatrixLedOffImage, goldMatrixLedOnImage);
    kesui::showLed (salvineLed, audioProcessor.isSalvineLimiterOn(), redMatrixLedOffImage, redMatrixLedOnImage);
}
