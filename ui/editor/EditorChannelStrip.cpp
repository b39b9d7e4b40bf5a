#include "ui/editor/PluginEditor.h"

#include "base/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "ui/editor/ValueText.h"

// The channel strip (gate, four-band EQ, de-esser) below the main panel and the matrix dock. Its
// open state is the editor's: the button flips it and the editor's height follows at once. The
// panel binds its knobs' drags itself; the editor adds each knob's value overlay and typed entry.

namespace ids = ombrel::ids;

namespace
{
enum class StripText
{
    gateLevel, // dB with 1 decimal
    gateTime,  // ms, or s from a second
    frequency, // the strip's read-outs: Hz or kHz, dB, a bare Q
    gain,
    q
};

struct StripKnob
{
    const char* parameterId;
    juce::uint32 colour;
    StripText text;
};

constexpr auto gold = kesui::overlayGold;
constexpr auto cyan = kesui::overlayCyan;

// The overlay of each is "CH_" and its parameter ID.
constexpr StripKnob stripKnobs[] {
    { ids::GATE_RANGE, gold, StripText::gateLevel },
    { ids::GATE_THRESHOLD, gold, StripText::gateLevel },
    { ids::GATE_RELEASE, gold, StripText::gateTime },
    { ids::EQ_B1_FREQ, gold, StripText::frequency },
    { ids::EQ_B1_GAIN, cyan, StripText::gain },
    { ids::EQ_B1_Q, cyan, StripText::q },
    { ids::EQ_B2_FREQ, gold, StripText::frequency },
    { ids::EQ_B2_GAIN, cyan, StripText::gain },
    { ids::EQ_B2_Q, cyan, StripText::q },
    { ids::EQ_B3_FREQ, gold, StripText::frequency },
    { ids::EQ_B3_GAIN, cyan, StripText::gain },
    { ids::EQ_B3_Q, cyan, StripText::q },
    { ids::EQ_B4_FREQ, gold, StripText::frequency },
    { ids::EQ_B4_GAIN, cyan, StripText::gain },
    { ids::EQ_B4_Q, cyan, StripText::q },
    { ids::DEESS_FREQ, cyan, StripText::frequency },
    { ids::DEESS_AMOUNT, gold, StripText::gain },
    { ids::DEESS_Q, gold, StripText::q },
};

/** The read-out modes of the strip's value texts. */
int stripMode (StripText text)
{
    return text == StripText::frequency ? 0 : text == StripText::gain ? 1 : 2;
}

void setStripText (kesui::ControlOverlayBinding& binding, StripText text, const kesui::BoundParameter& bound)
{
    const auto range = bound.range;
    const auto fallback = bound.defaultPosition();
    const auto plain = [range] (float position)
    { return (double) range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, position)); };

    switch (text)
    {
        case StripText::gateLevel:
            binding.valueToText = [plain] (float position) { return kesui::formatStripValue (1, plain (position)); };
            binding.textToValue = [range, fallback] (const juce::String& s)
            { return kesui::parseWithSuffix (s, "db", range, fallback); };
            break;

        case StripText::gateTime:
            binding.valueToText = [plain] (float position) { return kesui::formatDelayTime (plain (position)); };
            binding.textToValue = [range, fallback] (const juce::String& s)
            { return kesui::parseDelayTime (s, range, fallback); };
            break;

        case StripText::frequency:
        case StripText::gain:
        case StripText::q:
            binding.valueToText = [plain, mode = stripMode (text)] (float position)
            { return kesui::formatStripValue (mode, plain (position)); };
            binding.textToValue = [range, fallback, mode = stripMode (text)] (const juce::String& s)
            { return kesui::parseStripValue (mode, s, range, fallback); };
            break;
    }
}
} // namespace

void KestrovaDelayAudioProcessorEditor::createChannelStrip()
{
    addAndMakeVisible (channelStrip);
    channelStrip.bindKnobs (audioProcessor);
    channelStrip.setVisible (channelStripShown);
}

// Each knob's value overlay beside it, shown while the pointer is over it or drags it, and typed
// entry on a double click inside a gesture of its own. The drags stay the panel's.
void KestrovaDelayAudioProcessorEditor::registerChannelStripOverlays()
{
    channelStrip.visitParameterControls ([this] (const juce::String& parameterId, juce::Component& control)
                                         { bindChannelStripKnob (parameterId, control); });
}

void KestrovaDelayAudioProcessorEditor::bindChannelStripKnob (const juce::String& parameterId, juce::Component& control)
{
    auto* knob = dynamic_cast<kesui::RotatingImageLayer*> (&control);
    const auto spec = std::find_if (std::begin (stripKnobs), std::end (stripKnobs),
                                    [&parameterId] (const StripKnob& k) { return parameterId == k.parameterId; });
    const auto bound = kesui::BoundParameter::find (audioProcessor.parameterTree, parameterId);

    // The switches, and a knob whose parameter is not a float, keep only what the panel gave them.
    if (knob == nullptr || spec == std::end (stripKnobs)
        || dynamic_cast<juce::AudioParameterFloat*> (bound.parameter) == nullptr || hoverOverlays == nullptr)
        return;

    const auto overlayId = "CH_" + parameterId;

    kesui::ControlOverlayBinding binding;
    binding.target = knob;
    binding.textColour = juce::Colour (spec->colour);
    binding.minWidth = spec->text == StripText::frequency ? 92 : 84;
    binding.getValue = [bound] { return bound.currentPosition(); };
    binding.setValue = [bound] (float position) { bound.writeFromPosition (position, false); };
    setStripText (binding, spec->text, bound);
    hoverOverlays->registerControl (overlayId, binding);

    // The overlays live as long as the editor; each callback still asks, as every binding does.
    knob->setOnMouseEnter (
        [this, overlayId]
        {
        if (hoverOverlays != nullptr)
            hoverOverlays->show (overlayId);
    });
    knob->setOnMouseExit (
        [this, overlayId]
        {
        if (hoverOverlays != nullptr)
            hoverOverlays->hideIfNoButton (overlayId);
    });

    auto& parameters = audioProcessor.parameterTree;
    knob->setOnDoubleClick (
        [this, overlayId, &parameters, parameterId]
        {
        if (hoverOverlays != nullptr)
            hoverOverlays->onDoubleClick (
                overlayId, [&parameters, parameterId] { kesui::beginGesture (parameters, parameterId); },
                [&parameters, parameterId] { kesui::endGesture (parameters, parameterId); });
    });
}

void KestrovaDelayAudioProcessorEditor::refreshChannelStrip()
{
    channelStrip.refreshFromParameters();
}

void KestrovaDelayAudioProcessorEditor::reloadChannelStripImages()
{
    channelStrip.reloadThemeImages();
}

void KestrovaDelayAudioProcessorEditor::placeChannelStrip (juce::Rectangle<int> area)
{
    channelStrip.setVisible (channelStripShown);
    channelStrip.setBounds (area);
}

void KestrovaDelayAudioProcessorEditor::setChannelStripShown (bool shown)
{
    channelStripShown = shown;
    channelStrip.setVisible (shown);
    applyEditorHeight (-1);
}
