#include "ui/editor/PluginEditor.h"

#include "base/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "ui/editor/EditorInventory.h"

// The host's automation highlight: a halo around the control whose parameter the host points at,
// and the parameter under the mouse for the host. Bound once every control exists, refreshed
// after every layout, cleared first when the editor closes.
//
// Parameters are found by ID, never by position: the earlier revision of the program lays its
// parameters out in another order.

namespace ids = ombrel::ids;

namespace
{
/** Parameters a control edits besides those the inventory gives it: the compressor knobs' clicks
    switch auto release and the limiter. */
struct ExtraBinding
{
    const char* control;
    const char* parameterId;
};

constexpr std::array<ExtraBinding, 2> extraBindings { { { "quorvexReleaseKnob", ids::QUORVEX_AUTO_REL },
                                                        { "quorvexMakeupKnob", ids::SALVINE_ENABLE } } };
} // namespace

void KestrovaDelayAudioProcessorEditor::initialiseAutomationControlBindings()
{
    bindControlToParameter (ids::bypass_main, topBar.getPowerSwitch());

    // Every control of the main panel with the parameters the inventory gives it. The cloud LEDs
    // follow the channel mapping instead, and the hidden time slider is never under the mouse.
    for (const auto& entry : kesui::editorControlInventory())
    {
        if (entry.control.startsWith ("cloudLeds[") || entry.control == "timeSlider")
            continue;

        if (auto* control = findControl (entry.control))
            for (const auto& id : entry.parameters)
                bindControlToParameter (id, *control);
    }

    for (const auto& extra : extraBindings)
        if (auto* control = findControl (extra.control))
            bindControlToParameter (extra.parameterId, *control);

    for (auto& led : cloudLeds)
        bindControlToDynamicParameter (led, [this, &led] { return cloudGroupParameterIdFor (&led); });

    // Controls that edit one of their parameters by the state of the editor report that one.
    preferParameter (timeKnob, [this] { return isTimeModeMusical() != 0 ? ids::NOTE_DIVISION : ids::DELAY_MS; });
    preferParameter (predelayKnob, [this] { return isPredelaySynced() ? ids::PREDELAY_DIV : ids::PREDELAY_MS; });
    preferParameter (fx1RateKnob, [this] { return fx1ChorusSelected ? ids::CHORUS_RATE_HZ : ids::MOD_RATE_HZ; });
    preferParameter (fx1DepthKnob, [this] { return fx1ChorusSelected ? ids::CHORUS_DEPTH_PC : ids::MOD_DEPTH_PC; });
    preferParameter (fx2RateKnob,
                     [this]
                     {
        if (fx2VibratoSelected)
            return isVibratoSynced() ? ids::VIB_DIV : ids::VIB_RATE_HZ;

        return isTremoloSynced() ? ids::TREM_DIV : ids::TREM_RATE_HZ;
    });
    preferParameter (fx2DepthKnob, [this] { return fx2VibratoSelected ? ids::VIB_DEPTH_PC : ids::TREM_DEPTH_PC; });
    preferPedalParameters();

    channelStrip.visitParameterControls ([this] (const juce::String& id, juce::Component& control)
                                         { bindControlToParameter (id, control); });
    matrixDock.getPanel().visitParameterControls (
        [this] (const juce::String& id, juce::Component* control)
        {
        if (control != nullptr)
            bindControlToParameter (id, *control);
    });
}

void KestrovaDelayAudioProcessorEditor::bindControlToParameter (const juce::String& parameterId,
                                                                juce::Component& control)
{
    if (parameterId.isEmpty())
        return;

    // Controls that are gone (the analog row of a closed call-out) take their halos with them.
    std::erase_if (automationBindings, [] (const auto& binding) { return binding->control == nullptr; });

    if (auto* binding = findBinding (&control))
    {
        binding->parameterIds.addIfNotAlreadyThere (parameterId);
        return;
    }

    auto binding = std::make_unique<ControlParameterBinding>();
    binding->control = &control;
    binding->parameterIds.add (parameterId);
    automationBindings.push_back (std::move (binding));
}

void KestrovaDelayAudioProcessorEditor::bindControlToDynamicParameter (juce::Component& control,
                                                                       std::function<juce::String()> source)
{
    if (auto* binding = findBinding (&control))
    {
        binding->dynamicParameterId = std::move (source);
        return;
    }

    auto binding = std::make_unique<ControlParameterBinding>();
    binding->control = &control;
    binding->dynamicParameterId = std::move (source);
    automationBindings.push_back (std::move (binding));
}

void KestrovaDelayAudioProcessorEditor::preferParameter (juce::Component& control,
                                                         std::function<juce::String()> preferred)
{
    if (auto* binding = findBinding (&control))
        binding->preferredParameterId = std::move (preferred);
}

KestrovaDelayAudioProcessorEditor::ControlParameterBinding*
KestrovaDelayAudioProcessorEditor::findBinding (const juce::Component* control) const
{
    for (const auto& binding : automationBindings)
        if (binding->control != nullptr && binding->control.getComponent() == control)
            return binding.get();

    return nullptr;
}

juce::StringArray KestrovaDelayAudioProcessorEditor::parameterIdsOf (const ControlParameterBinding& binding) const
{
    auto ids = binding.parameterIds;

    if (binding.dynamicParameterId != nullptr)
        ids.addIfNotAlreadyThere (binding.dynamicParameterId());

    ids.removeEmptyStrings();
    return ids;
}

int KestrovaDelayAudioProcessorEditor::parameterIndexForId (const juce::String& parameterId) const
{
    if (auto* parameter = audioProcessor.parameterTree.getParameter (parameterId))
        return parameter->getParameterIndex();

    return -1;
}

int KestrovaDelayAudioProcessorEditor::activeParameterIndexFor (const ControlParameterBinding& binding) const
{
    if (binding.preferredParameterId != nullptr)
        if (const auto index = parameterIndexForId (binding.preferredParameterId()); index >= 0)
            return index;

    for (const auto& id : parameterIdsOf (binding))
        if (const auto index = parameterIndexForId (id); index >= 0)
            return index;

    return -1;
}

//==================================================================================================
int KestrovaDelayAudioProcessorEditor::getControlParameterIndex (juce::Component& control)
{
    // A click on a part of a control (a label of a combo box, the thumb of a slider) counts as a
    // click on the control.
    for (auto* component = &control; component != nullptr; component = component->getParentComponent())
        if (const auto* binding = findBinding (component))
            return activeParameterIndexFor (*binding);

    return -1;
}

void KestrovaDelayAudioProcessorEditor::setControlHighlight (ParameterControlHighlightInfo info)
{
    if (auto* messages = juce::MessageManager::getInstanceWithoutCreating();
        messages != nullptr && ! messages->isThisTheMessageThread())
    {
        juce::MessageManager::callAsync (
            [safeThis = juce::Component::SafePointer<KestrovaDelayAudioProcessorEditor> (this), info]
            {
            if (safeThis != nullptr)
                safeThis->setControlHighlight (info);
        });
        return;
    }

    std::erase_if (highlightedParameters,
                   [&info] (const auto& entry) { return entry.parameterIndex == info.parameterIndex; });

    if (info.isHighlighted && info.parameterIndex >= 0)
        highlightedParameters.push_back (
            { info.parameterIndex, kesui::haloColourForSuggestion (info.suggestedColour) });

    refreshAutomationHalos();
}

void KestrovaDelayAudioProcessorEditor::refreshAutomationHalos()
{
    const auto scale = kesui::designScale (getWidth());

    for (const auto& binding : automationBindings)
    {
        auto* control = binding->control.getComponent();

        if (control == nullptr)
            continue;

        // Nothing highlighted, nothing to look up: this runs at every step of a layout.
        if (highlightedParameters.empty())
        {
            if (binding->halo != nullptr)
                binding->halo->setVisible (false);

            continue;
        }

        // Any of the control's parameters lights it; of several highlights the highest style wins,
        // the first of equals.
        std::optional<juce::Colour> colour;
        int style = -1;

        for (const auto& id : parameterIdsOf (*binding))
        {
            const auto index = parameterIndexForId (id);

            for (const auto& entry : highlightedParameters)
            {
                if (entry.parameterIndex != index || index < 0)
                    continue;

                if (const auto s = kesui::haloStyleForColour (entry.colour); s > style)
                {
                    style = s;
                    colour = entry.colour;
                }
            }
        }

        if (colour.has_value())
        {
            if (binding->halo == nullptr)
                binding->halo = std::make_unique<AutomationHaloOverlay>();

            binding->halo->attachTo (*control, *colour, scale);
            binding->halo->setVisible (true);
        }
        else if (binding->halo != nullptr)
        {
            binding->halo->setVisible (false);
        }
    }
}

void KestrovaDelayAudioProcessorEditor::clearAutomationBindings()
{
    for (const auto& binding : automationBindings)
        if (binding->halo != nullptr)
            binding->halo->setVisible (false);

    highlightedParameters.clear();
    automationBindings.clear();
}
