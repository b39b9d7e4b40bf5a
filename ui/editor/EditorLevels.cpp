#include "ui/editor/PluginEditor.h"

#include "base/ParameterIds.h"
#include "processor/PluginProcessor.h"

// Input and output gain, crossfeed, mix, feedback, decay and the two kill pads.

namespace ids = ombrel::ids;

namespace
{
using kesui::StandardKnob;
using kesui::ValueTextFamily;

const StandardKnob crossfeed { ids::CROSSFEED, "XFEED", kesui::overlayGold, ValueTextFamily::positionPercent };
const StandardKnob mix { ids::MIX, "MIX", kesui::overlayCyan, ValueTextFamily::positionPercent };
const StandardKnob feedback { ids::FEEDBACK, "FEEDB", kesui::overlayGold, ValueTextFamily::positionPercent };
// The decay shows its value only when typed into: hovering or dragging the knob shows nothing.
const StandardKnob decay { ids::DECAY_END_DB, "DECAY", kesui::overlayCyan, ValueTextFamily::decayDb, false, false };
} // namespace

void KestrovaDelayAudioProcessorEditor::buildLevelControls()
{
    auto& parameters = audioProcessor.parameterTree;

    const auto setUp = [this, &parameters] (kesui::ImageKnobSlider& knob, kesui::ImageRotaryLF& knobLook,
                                            std::unique_ptr<kesui::PolledSliderBinding>& polled,
                                            const char* parameterId, const juce::String& overlayId, juce::uint32 colour)
    {
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        knob.setPopupDisplayEnabled (false, false, nullptr);
        knob.setLookAndFeel (&knobLook);
        addAndMakeVisible (knob);

        const auto bound = kesui::BoundParameter::find (parameters, parameterId);
        if (! bound)
            return;

        // The knob takes the gain's range and value texts, brackets each drag and wheel notch in a
        // gesture, and follows the gain at each refresh tick (refreshGainKnobs).
        polled = std::make_unique<kesui::PolledSliderBinding> (*bound.parameter, knob);

        kesui::ControlOverlayBinding binding;
        binding.target = &knob;
        binding.textColour = juce::Colour (colour);
        binding.getValue = [bound] { return bound.currentPosition(); };
        binding.setValue = [bound] (float position) { bound.writeFromPosition (position, false); };
        kesui::setValueText (binding, ValueTextFamily::gainDb, bound);
        hoverOverlays->registerControl (overlayId, binding);

        knob.setOnMouseEnter ([this, overlayId] { hoverOverlays->show (overlayId); });
        knob.setOnMouseExit ([this, overlayId] { hoverOverlays->hideIfNoButton (overlayId); });

        auto* parameter = bound.parameter;
        knob.setOnDoubleClick (
            [this, overlayId, parameter]
            {
            hoverOverlays->onDoubleClick (
                overlayId, [parameter] { parameter->beginChangeGesture(); },
                [parameter] { parameter->endChangeGesture(); });
        });
    };

    setUp (inGainKnob, inGainLookAndFeel, inGainBinding, ids::IN_GAIN_DB, "IN_GAIN", kesui::overlayGold);
    setUp (outGainKnob, outGainLookAndFeel, outGainBinding, ids::OUT_GAIN_DB, "OUT_GAIN", kesui::overlayCyan);
}

void KestrovaDelayAudioProcessorEditor::refreshGainKnobs()
{
    for (auto* binding : { inGainBinding.get(), outGainBinding.get() })
        if (binding != nullptr)
            binding->refresh();
}

void KestrovaDelayAudioProcessorEditor::bindLevelKnobs()
{
    const kesui::BindingContext context { audioProcessor.parameterTree, hoverOverlays };
    kesui::bindStandardKnob (crossfeedKnob, context, crossfeed);
    kesui::bindStandardKnob (mixKnob, context, mix);
}

void KestrovaDelayAudioProcessorEditor::bindFeedbackKnob()
{
    kesui::bindStandardKnob (feedbackKnob, { audioProcessor.parameterTree, hoverOverlays }, feedback);
}

// The decay knob: the standard gestures and typed entry, but no overlay on hover; its read-out
// opens the same typed entry, beside the knob. In the earlier revision only the read-out does.
void KestrovaDelayAudioProcessorEditor::bindDecayControls()
{
    const kesui::BindingContext context { audioProcessor.parameterTree, hoverOverlays };

    if (kesui::bindStandardKnob (decayKnob, context, decay))
        decayLabel.onDoubleClick = kesui::typedEntry (context, decay.overlayId, decay.parameterId);

    if constexpr (OMBREL_AAX_REVISION)
        decayKnob.setOnDoubleClick (nullptr);
}

// The kill pads: pressed writes 1, any other button state 0, each write a whole gesture. Hovering
// a pad without pressing it writes 0 too.
void KestrovaDelayAudioProcessorEditor::bindKillPads()
{
    for (const auto& [pad, parameterId] :
         { std::pair { &dryKillPad, ids::DRYKILL }, std::pair { &wetKillPad, ids::WETKILL } })
    {
        // Held, a pad stays down wherever the pointer goes: the kill lasts until the button is let go.
        pad->setTriggeredOnMouseDown (true);

        // The press writes 1 and the release 0, one gesture from the one to the other; the pad's
        // other changes (the pointer passing over it) write nothing, so a DAW recording touch or
        // latch automation hears the presses alone.
        pad->onStateChange = [this, pad = pad, parameterId = parameterId, held = false]() mutable
        {
            if (const bool down = pad->getState() == juce::Button::buttonDown; down != held)
            {
                held = down;

                if (auto* parameter = audioProcessor.parameterTree.getParameter (parameterId))
                {
                    if (down)
                        parameter->beginChangeGesture();

                    parameter->setValueNotifyingHost (down ? 1.0f : 0.0f);

                    if (! down)
                        parameter->endChangeGesture();
                }
            }
        };
    }
}

// A pad held while the window closes would leave its signal muted with nothing left to let go of
// it. The pad is released as a mouse-up releases it, and says nothing more as it goes.
void KestrovaDelayAudioProcessorEditor::releaseHeldKillPads()
{
    for (auto* pad : { &dryKillPad, &wetKillPad })
    {
        if (! pad->isDown() && ! pad->isMouseButtonDown())
            continue;

        // Let go as a mouse-up would: the pad's own handler writes 0 and ends the press's gesture.
        pad->setState (juce::Button::buttonNormal);
        pad->onStateChange = nullptr;
        pad->onClick = nullptr;
    }
}
