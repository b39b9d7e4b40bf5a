#include "ui/editor/PluginEditor.h"

#include "base/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "ui/editor/EditorImages.h"

// The bus compressor and limiter: threshold, makeup (its click switches the limiter), ratio,
// link, attack, release (its click switches auto release), side-chain, the power button and the
// meter source with their LEDs.

namespace ids = ombrel::ids;

namespace
{
using kesui::StandardKnob;
using kesui::ValueTextFamily;

const std::array<StandardKnob, 4> compressorKnobs { {
    { ids::QUORVEX_ATTACK_MS, "QUORVEX_ATTACK", kesui::overlayGold, ValueTextFamily::plainMs },
    { ids::QUORVEX_RELEASE_MS, "QUORVEX_RELEASE", kesui::overlayGold, ValueTextFamily::plainMs },
    { ids::QUORVEX_THRESH_DB, "QUORVEX_THRESH", kesui::overlayGold, ValueTextFamily::plainDb },
    { ids::QUORVEX_MAKEUP_DB, "QUORVEX_MAKEUP", kesui::overlayGold, ValueTextFamily::plainDb },
} };

constexpr auto quarterTurn = juce::MathConstants<double>::halfPi;

/** Flips a switch parameter inside one gesture, from the state the processor reports. */
void toggleSwitch (juce::AudioProcessorValueTreeState& parameters, const char* parameterId, bool on)
{
    if (dynamic_cast<juce::AudioParameterBool*> (parameters.getParameter (parameterId)) != nullptr)
        kesui::setWithGesture (parameters, parameterId, on ? 0.0f : 1.0f);
}

} // namespace

// The choice knobs, the two knob clicks (auto release on the release knob, the limiter on the
// makeup knob), the power button and the meter source. The float knobs and their overlays are
// bound once the overlay manager exists (bindDynamicsKnobs).
void KestrovaDelayAudioProcessorEditor::bindDynamicsControls()
{
    auto& parameters = audioProcessor.parameterTree;

    quorvexLinkKnob.setAngleRange (-quarterTurn, quarterTurn);
    quorvexSidechainKnob.setAngleRange (-quarterTurn, quarterTurn);
    kesui::bindChoiceKnob (quorvexRatioKnob, parameters, ids::QUORVEX_RATIO, quorvexRatioStep);
    kesui::bindChoiceKnob (quorvexLinkKnob, parameters, ids::QUORVEX_LINK_MODE, quorvexLinkStep);
    kesui::bindChoiceKnob (quorvexSidechainKnob, parameters, ids::QUORVEX_SC_MODE, quorvexSidechainStep);

    quorvexReleaseKnob.setOnClick (
        [this, &parameters]
        { toggleSwitch (parameters, ids::QUORVEX_AUTO_REL, audioProcessor.isQuorvexAutoRelease()); });
    quorvexMakeupKnob.setOnClick (
        [this, &parameters] { toggleSwitch (parameters, ids::SALVINE_ENABLE, audioProcessor.isSalvineLimiterOn()); });

    // The LEDs follow at the next tick.
    dynPowerButton.onClick = [&parameters]
    {
        if (const auto* power = parameters.getRawParameterValue (ids::DYN_POWER))
            kesui::setWithGesture (parameters, ids::DYN_POWER, power->load() >= 0.5f ? 0.0f : 1.0f);
    };

    // Output, compressor reduction, limiter reduction, input, and round again.
    meterSourceButton.onClick = [&parameters]
    {
        const auto* source = parameters.getRawParameterValue (ids::METER_SRC);
        const auto next = ((source != nullptr ? juce::jlimit (0, 3, (int) std::lroundf (source->load())) : 0) + 1) % 4;

        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameters.getParameter (ids::METER_SRC)))
        {
            const auto last = choice->choices.size() - 1;
            kesui::setWithGesture (parameters, ids::METER_SRC,
                                   last < 1 ? 0.0f : (float) std::min (next, last) / (float) last);
        }
    };
}

void KestrovaDelayAudioProcessorEditor::bindDynamicsKnobs()
{
    const kesui::BindingContext context { audioProcessor.parameterTree, hoverOverlays };
    const std::array<kesui::RotatingImageLayer*, 4> knobs { &quorvexAttackKnob, &quorvexReleaseKnob, &quorvexThreshKnob,
                                                            &quorvexMakeupKnob };

    for (size_t k = 0; k < knobs.size(); ++k)
        kesui::bindStandardKnob (*knobs[k], context, compressorKnobs[k]);
}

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
