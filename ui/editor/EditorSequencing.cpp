/*
 * Shows and edits the editor's channel-group sequencing controls: sixteen cloud LEDs, a preset LED
 * for the gate mode, the group label, the glide and gate count knobs and the retrace button. Each
 * cloud LED is mapped by kesui::cloudLedChannel to an output channel and shows that channel's
 * group colour from cloudLedImages, which loadCloudLedImages must fill first. Edits are written to
 * the parameter tree as gestures, and the LEDs are then redrawn from the stored values. mouseDown,
 * mouseDrag and mouseUp share the press flags, the pressed channel and the press position. A press
 * arms longPress; if it fires before the release a palette opens and the release picks the cell
 * under the pointer, otherwise the release steps the group or the mode.
 */
#include "ui/editor/PluginEditor.h"

#include "base/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "ui/editor/CloudLedChannels.h"
#include "ui/editor/EditorImages.h"
#include "ui/editor/EditorInventory.h"
#include "ui/toolkit/ColourTheme.h"
#include "ui/toolkit/ThemedImageCache.h"

// Channel-group sequencing: the LED cloud (one LED per speaker, coloured by its channel's group),
// the preset LED that picks the sequencing mode, the group label, glide, gate count and retrace.

namespace ids = ombrel::ids;

namespace
{
/** The cloud's colour images. The first thirteen follow the theme on every reload; the rest are
    loaded once. Two of them have their own Dark drawing. */
struct CloudLedImage
{
    // The image file used in every theme unless darkName takes its place.
    const char* name;
    // The file used instead of name in the Dark theme when OMBREL_AAX_REVISION is not set; nullptr
    // keeps name.
    const char* darkName;
};

// The position in this array is the slot that groupLedSlots, unavailableLedSlot and noGroupLedSlot
// refer to, so reordering it changes which colour each group shows.
constexpr std::array<CloudLedImage, 21> cloudLedImageNames { {
    { "1_LED_Off_Cyan.png", nullptr },     { "2_LED_Blue_On.png", nullptr },
    { "2_LED_Charcoal_Off.png", nullptr }, { "2_LED_White_Off.png", nullptr },
    { "2_LED_White_On.png", nullptr },     { "2_LED_Yellow_On.png", nullptr },
    { "2_LED_Red_On.png", nullptr },       { "2_LED_Purple2_On.png", "2_LED_On_Purple.png" },
    { "2_LED_On_Purple.png", nullptr },    { "2_LED_Green2_On.png", "2_LED_On_Green.png" },
    { "2_LED_On_Green.png", nullptr },     { "2_LED_Orange_On.png", nullptr },
    { "2_LED_Peach_On.png", nullptr },     { "2_LED_Violet_On.png", nullptr },
    { "2_LED_Pink_On.png", nullptr },      { "2_LED_RoyalBlue_On.png", nullptr },
    { "2_LED_Maize_On.png", nullptr },     { "2_LED_Pussy_On.png", nullptr },
    { "2_LED_Turquoise_On.png", nullptr }, { "2_LED_Lime_On.png", nullptr },
    { "2_LED_Spearmint_On.png", nullptr },
} };

// Slots 0 to 12 are reloaded with the theme, so a group whose slot is 13 or above (group 6 uses
// slot 13) keeps the image from the first load.
constexpr size_t themedCloudLedImages = 13;

// Indexed by the gate mode clamped to 0..3: Custom, LR, FB, DU.
constexpr std::array<const char*, 4> gateModeTooltips { "QVLD Custom / LED Cloud", "QVLD Preset: LR", "QVLD Preset: FB",
                                                        "QVLD Preset: DU" };
// Custom's empty label makes refreshQvldPresetLeds show the gate count's choice text instead.
constexpr std::array<const char*, 4> gateModeLabels { "", "LR", "FB", "DU" };

// The image slots (in cloudLedImageNames) of each group's colour, 0 (no active group) to 16.
constexpr std::array<size_t, 17> groupLedSlots { 3, 4, 5, 1, 6, 9, 13, 14, 11, 15, 16, 17, 18, 7, 19, 12, 20 };
constexpr size_t unavailableLedSlot = 2; // charcoal: the LED stands for no channel
// Also the face used when the chosen slot's image is not valid.
constexpr size_t noGroupLedSlot = 3;     // white, off

// A position in the cloud, not a channel index; Shift-clicking this LED clears all groups.
constexpr int lfeLed = 3;
// Groups run from 0 to 16 and are stored normalised as group / 16, so group 4 is written as 0.25.
constexpr int maxGroup = 16;

// Width and height in pixels, read as x and y by palettePlacement.
const juce::Point<int> cloudPaletteSize { 188, 76 };
const juce::Point<int> presetPaletteSize { 136, 42 };
// The pixels between the pointer and the near edge of a palette.
constexpr int paletteGap = 12;

/** Which LED of the cloud (0..15) a component is, or -1. */
int positionInCloud (const std::array<juce::ImageButton, 16>& leds, const juce::Component* c)
{
    // Compares addresses, so only the LED objects themselves match, never copies.
    for (size_t i = 0; i < leds.size(); ++i)
        if (c == &leds[i])
            return (int) i;

    return -1;
}

// The glide knob's parameter, cyan overlay and percent text, used by bindGlideKnob.
const kesui::StandardKnob glide { ids::QVLD_GLIDE, "QVLD_GLIDE", kesui::overlayCyan,
                                  kesui::ValueTextFamily::positionPercent };
} // namespace

// The earlier revision has no Dark drawings and reloads every colour with the theme.
void KestrovaDelayAudioProcessorEditor::loadCloudLedImages (bool allColours)
{
    // Dark drawings are used only in the Dark theme and only when OMBREL_AAX_REVISION is not set.
    const bool dark = ! OMBREL_AAX_REVISION && kesui::getColourTheme() == kesui::ColourTheme::dark;
    // A full load takes all 21 images; a theme reload takes only the first 13 unless the revision
    // flag forces all of them.
    const auto count = allColours || OMBREL_AAX_REVISION ? cloudLedImageNames.size() : themedCloudLedImages;

    for (size_t i = 0; i < count; ++i)
    {
        const auto& image = cloudLedImageNames[i];
        // An entry with no darkName loads its plain name in every theme.
        cloudLedImages[i] = kesui::getThemedImage (dark && image.darkName != nullptr ? image.darkName : image.name);
    }
}

//==================================================================================================
// Construction and binding.

void KestrovaDelayAudioProcessorEditor::setupCloudLed (juce::ImageButton& led)
{
    addAndMakeVisible (led);
    // The LED's colour comes from the group parameter, so a click must not toggle it.
    led.setClickingTogglesState (false);
    // Colour 0 gives the white-off face until refreshCloudLeds sets the real group.
    setCloudLedImage (led, 0);

    // Pressed, an LED shrinks like the other buttons; the editor handles its presses.
    led.addMouseListener (&mainUiPress, false);
    led.addMouseListener (this, false);
}

void KestrovaDelayAudioProcessorEditor::bindSequencingControls()
{
    // The preset LED's short and long presses are the editor's (mouseDown, mouseUp).
    qvldPresetLed.addMouseListener (this, false);

    // Toggles the stored value: above 0.5 it writes 0, otherwise 1; with no such parameter a click
    // does nothing.
    retraceButton.onClick = [this]
    {
        if (auto* retrace = audioProcessor.parameterTree.getParameter (ids::QVLD_RETRACE_CYCLE))
            kesui::setWithGesture (audioProcessor.parameterTree, ids::QVLD_RETRACE_CYCLE,
                                   retrace->getValue() > 0.5f ? 0.0f : 1.0f);
    };

    bindGateCountKnob();
}

void KestrovaDelayAudioProcessorEditor::bindGateCountKnob()
{
    // A new gate count changes both the label text and which groups count as active, so both
    // displays are refreshed.
    kesui::bindChoiceKnob (gateCountKnob, audioProcessor.parameterTree, ids::QVLD_GATE_COUNT, gateCountStep,
                           [this]
                           {
        refreshQvldPresetLeds();
        refreshCloudLeds();
    });

    // A Shift-click clears every channel's group; a Shift-drag only changes the count.
    if (audioProcessor.parameterTree.getParameter (ids::QVLD_GATE_COUNT) != nullptr)
        gateCountKnob.setOnClick (
            [this]
            {
            // Shift is read at click time from the global modifiers, not from the event.
            if (juce::ModifierKeys::currentModifiers.isShiftDown())
                clearAllChannelGroups();
        });
}

void KestrovaDelayAudioProcessorEditor::bindGlideKnob()
{
    // The glide spec above supplies the parameter id, overlay colour and value text.
    kesui::bindStandardKnob (glideKnob, { audioProcessor.parameterTree, hoverOverlays }, glide);
}

// Each LED's overlay shows its tooltip text, without the LFE LED's Shift-click hint; nothing can be
// typed into it.
void KestrovaDelayAudioProcessorEditor::registerQvldCloudHoverOverlays()
{
    // Without an overlay manager no LED overlay is registered, and later show, hide and refresh
    // calls are skipped.
    if (hoverOverlays == nullptr)
        return;

    for (size_t i = 0; i < cloudLeds.size(); ++i)
    {
        auto& led = cloudLeds[i];

        // The binding only displays text: the value is always 0, setting is ignored and typed text
        // maps to 0.
        kesui::ControlOverlayBinding binding;
        binding.target = &led;
        binding.textColour = juce::Colours::white;
        binding.getValue = [] { return 0.0f; };
        binding.setValue = [] (float) {};
        // The channel is looked up each time the text is shown, so a new channel layout appears
        // without registering again.
        binding.valueToText = [this, &led] (float) { return cloudLedTooltip (cloudLedIndexOf (&led)); };
        binding.textToValue = [] (const juce::String&) { return 0.0f; };
        // Wide enough for tooltip text such as "Ch.12: Ls; Grp 14 (inactive)".
        binding.minWidth = 190;
        hoverOverlays->registerControl (kesui::cloudLedOverlayId ((int) i), binding);
    }
}

//==================================================================================================
// The LEDs and their host channels.

int KestrovaDelayAudioProcessorEditor::cloudLedIndexOf (const juce::Component* led) const
{
    // Returns -1 for a component outside the cloud and whatever cloudLedChannel gives for the
    // LED's position, which can also be -1.
    const auto position = positionInCloud (cloudLeds, led);
    return position < 0
        ? -1
        : kesui::cloudLedChannel (position, audioProcessor.getChannelNames(),
                                  audioProcessor.getTotalNumOutputChannels(), audioProcessor.getLfeChannelIndex());
}

juce::String KestrovaDelayAudioProcessorEditor::cloudLedOverlayId (const juce::Component* c) const
{
    const auto position = positionInCloud (cloudLeds, c);
    // The overlay id follows the LED's position in the cloud, not its channel.
    return position < 0 ? juce::String() : kesui::cloudLedOverlayId (position);
}

juce::String KestrovaDelayAudioProcessorEditor::cloudGroupParameterIdFor (const juce::Component* led) const
{
    const auto channel = cloudLedIndexOf (led);
    // Empty when the LED stands for no channel.
    return channel < 0 ? juce::String() : ids::channelGroup (channel);
}

// "Ch.3: C; Grp 3", with " (inactive)" for a group the sequencer does not step through now.
juce::String KestrovaDelayAudioProcessorEditor::cloudLedTooltip (int channel)
{
    // Channels are checked against the LED count, so any channel outside 0..15 reads as
    // unavailable.
    if (! juce::isPositiveAndBelow (channel, (int) cloudLeds.size()))
        return "Channel unavailable";

    auto& panel = matrixDock.getPanel();
    // The name comes from the matrix panel's label, then its override, then "Ch" plus the number,
    // so channel 2 with neither becomes "Ch3".
    auto name = panel.getChannelLabel (channel).getText().trim();

    if (name.isEmpty())
        name = panel.getChannelNameOverride (channel).trim();

    if (name.isEmpty())
        name = "Ch" + juce::String (channel + 1);

    const auto group = audioProcessor.getChannelGroup (channel);
    const auto count = audioProcessor.getOrbelleGroupCount();
    // With a count of 4, group 6 is inactive; with a count below 2, every group above 0 is
    // inactive.
    const auto inactive = group > 0 && (count < 2 || group > count);

    // Group 0 or below is shown as "NA".
    return "Ch." + juce::String (channel + 1) + ": " + name + "; Grp "
        + (group <= 0 ? juce::String ("NA") : juce::String (group)) + (inactive ? " (inactive)" : "");
}

void KestrovaDelayAudioProcessorEditor::setCloudLedImage (juce::ImageButton& led, int colourIndex)
{
    // Negative means no channel and gives the charcoal slot; otherwise the index is clamped to
    // 0..16 and mapped, so group 5 gives slot 9.
    const auto slot = colourIndex < 0 ? unavailableLedSlot : groupLedSlots[(size_t) juce::jlimit (0, 16, colourIndex)];
    const auto& image = cloudLedImages[slot];
    // An image that failed to load falls back to the white-off slot.
    kesui::setButtonFace (led, image.isValid() ? image : cloudLedImages[noGroupLedSlot]);
}

void KestrovaDelayAudioProcessorEditor::setCloudLedState (juce::ImageButton& led, int channel, int groupCount)
{
    if (channel < 0)
    {
        setCloudLedImage (led, -1);
        led.setTooltip ("Channel unavailable");
    }
    else
    {
        const auto group = audioProcessor.getChannelGroup (channel);
        // A group keeps its colour only while at least two groups are in use and it is within the
        // count; with a count of 3, group 5 shows white-off.
        setCloudLedImage (led, groupCount >= 2 && group >= 1 && group <= groupCount ? group : 0);
        led.setTooltip (cloudLedTooltip (channel));
    }

    // The overlay text is refreshed or hidden here so it matches the new tooltip.
    refreshCloudLedOverlay (&led);
}

void KestrovaDelayAudioProcessorEditor::refreshCloudLedOverlay (const juce::Component* led)
{
    const auto id = cloudLedOverlayId (led);

    if (id.isEmpty() || hoverOverlays == nullptr)
        return;

    // A press or an open palette keeps the LED's text away.
    if (cloudPressActive || cloudPaletteOpen)
        hoverOverlays->hide (id);
    else
        hoverOverlays->refresh (id);
}

void KestrovaDelayAudioProcessorEditor::refreshCloudLeds()
{
    int groupCount = 0;

    // Gate count index 0 leaves groupCount at 0 (off); index n from 1 to 15 means n + 1 groups, so
    // a stored 2 gives 3 groups.
    if (const auto* count = audioProcessor.parameterTree.getRawParameterValue (ids::QVLD_GATE_COUNT))
        if (const auto index = juce::jlimit (0, 15, juce::roundToInt (count->load())); index >= 1)
            groupCount = index + 1;

    // The layout is read once and used for all sixteen LEDs.
    const auto names = audioProcessor.getChannelNames();
    const auto outputs = audioProcessor.getTotalNumOutputChannels();
    const auto lfe = audioProcessor.getLfeChannelIndex();

    for (size_t i = 0; i < cloudLeds.size(); ++i)
    {
        const auto channel = kesui::cloudLedChannel ((int) i, names, outputs, lfe);
        setCloudLedState (cloudLeds[i], channel, groupCount);

        // The LFE LED's Shift-click clears every group; its tooltip says so, its overlay does not.
        if ((int) i == lfeLed)
            cloudLeds[i].setTooltip ((channel < 0 ? juce::String ("Channel unavailable") : cloudLedTooltip (channel))
                                     + "; Shift-click: Clear All");
    }
}

//==================================================================================================
// Group and mode writes, each a whole gesture.

void KestrovaDelayAudioProcessorEditor::setChannelGroup (int channel, int group)
{
    // Both values are clamped, so an out-of-range channel writes to the nearest channel, not to
    // none.
    channel = juce::jlimit (0, ombrel::numChannels - 1, channel);
    group = juce::jlimit (0, maxGroup, group);
    // Group 16 is written as 1.0, group 0 as 0.0.
    kesui::setWithGesture (audioProcessor.parameterTree, ids::channelGroup (channel), (float) group / (float) maxGroup);
    // The LEDs are redrawn at once rather than waiting for the parameter to report back.
    refreshCloudLeds();
}

void KestrovaDelayAudioProcessorEditor::clearAllChannelGroups()
{
    // Each channel's clear is its own gesture.
    for (int channel = 0; channel < ombrel::numChannels; ++channel)
        kesui::setWithGesture (audioProcessor.parameterTree, ids::channelGroup (channel), 0.0f);

    refreshCloudLeds();
}

// A click steps through the groups the sequencer uses (all sixteen while it is off) and then back
// to no group.
void KestrovaDelayAudioProcessorEditor::cycleChannelGroup (int channel)
{
    channel = juce::jlimit (0, ombrel::numChannels - 1, channel);
    auto& parameters = audioProcessor.parameterTree;

    const auto* countValue = parameters.getRawParameterValue (ids::QVLD_GATE_COUNT);
    // Index 0 means sequencing is off; index 3 means 4 groups, and the count is capped at 16.
    const auto index = countValue != nullptr ? std::max (0, juce::roundToInt (countValue->load())) : 0;
    const auto count = index == 0 ? 0 : std::min (index + 1, maxGroup);
    // The highest group a click can reach: the count while sequencing, otherwise 16.
    const auto top = count >= 2 ? count : maxGroup;

    const auto* groupValue = parameters.getRawParameterValue (ids::channelGroup (channel));
    // The stored group is rounded and clamped to 0..16; with no such parameter it counts as 0.
    const auto current = groupValue != nullptr ? juce::jlimit (0, maxGroup, juce::roundToInt (groupValue->load())) : 0;

    // With top 4, group 3 goes to 4 and group 4 goes to 0; a group above top, such as 7, also goes
    // to 0.
    setChannelGroup (channel, current < top ? current + 1 : 0);
}

void KestrovaDelayAudioProcessorEditor::setGateMode (int index)
{
    auto* mode =
        dynamic_cast<juce::AudioParameterChoice*> (audioProcessor.parameterTree.getParameter (ids::fb_gate_mode));

    // A missing or empty choice parameter leaves the mode unchanged.
    if (mode == nullptr || mode->choices.size() < 1)
        return;

    const auto n = mode->choices.size();
    // The index is normalised over n - 1 choices: with 4 modes, index 2 is written as 2 / 3; with
    // a single choice it is written as 0.
    kesui::setWithGesture (audioProcessor.parameterTree, ids::fb_gate_mode,
                           n < 2 ? 0.0f : (float) juce::jlimit (0, n - 1, index) / (float) (n - 1));

    // The preset LED itself follows at the next tick.
    refreshQvldPresetLeds();
    // The mode changes which groups the LEDs show as active.
    refreshCloudLeds();
}

void KestrovaDelayAudioProcessorEditor::nextGateMode()
{
    if (auto* mode =
            dynamic_cast<juce::AudioParameterChoice*> (audioProcessor.parameterTree.getParameter (ids::fb_gate_mode));
        mode != nullptr && mode->choices.size() > 0)
        setGateMode ((mode->getIndex() + 1) % mode->choices.size());
}

//==================================================================================================
// The mouse on the LEDs: a click steps, a press held 260 ms opens a palette beside the pointer,
// and the release chooses the cell under it. Presses are not told apart by mouse button.

void KestrovaDelayAudioProcessorEditor::mouseEnter (const juce::MouseEvent& e)
{
    // No LED text appears in help mode, during a press or while a palette is open.
    if (helpModeActive || hoverOverlays == nullptr || cloudPressActive || cloudPaletteOpen)
        return;

    if (const auto id = cloudLedOverlayId (e.eventComponent); id.isNotEmpty())
        hoverOverlays->show (id);
}

void KestrovaDelayAudioProcessorEditor::mouseExit (const juce::MouseEvent& e)
{
    if (const auto id = cloudLedOverlayId (e.eventComponent); id.isNotEmpty() && hoverOverlays != nullptr)
        hoverOverlays->hideIfNoButton (id);
}

void KestrovaDelayAudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    // Null for a component that is not an ImageButton, which then matches no branch below.
    auto* led = dynamic_cast<juce::ImageButton*> (e.eventComponent);

    if (led == &qvldPresetLed)
    {
        pressQvldPresetLed (e);
        return;
    }

    // Shift on the LFE LED clears every group, whether or not the LED stands for a channel.
    if (led == &cloudLeds[(size_t) lfeLed] && e.mods.isShiftDown())
    {
        if (hoverOverlays != nullptr)
            hoverOverlays->hide (kesui::cloudLedOverlayId (lfeLed));

        // A Shift-click also closes any open palette so it cannot take the next release.
        closeQvldCloudPalette();
        closeQvldPresetPalette();
        clearAllChannelGroups();
        return;
    }

    // Any other ImageButton that reaches here is handled as a cloud LED; pressCloudLed ignores one
    // with no channel.
    if (led != nullptr)
        pressCloudLed (*led, e);
}

void KestrovaDelayAudioProcessorEditor::pressCloudLed (juce::ImageButton& led, const juce::MouseEvent& e)
{
    // An LED that stands for no channel ignores presses.
    const auto channel = cloudLedIndexOf (&led);

    if (channel < 0)
        return;

    if (const auto id = cloudLedOverlayId (&led); id.isNotEmpty() && hoverOverlays != nullptr)
        hoverOverlays->hide (id);

    closeQvldCloudPalette();
    closeQvldPresetPalette();

    // These fields carry the press to mouseDrag, mouseUp and the long-press callback.
    cloudPressActive = true;
    cloudPaletteOpen = false;
    pressedCloudChannel = channel;
    // Kept in screen coordinates and converted to editor coordinates by palettePlacement.
    cloudPressPosition = e.getScreenPosition();

    // Both LEDs share longPress, and the callback checks the press is still active before opening
    // a palette.
    longPress.arm (
        [this]
        {
        if (cloudPressActive)
            onCloudLedLongPress();
    });
}

void KestrovaDelayAudioProcessorEditor::pressQvldPresetLed (const juce::MouseEvent& e)
{
    if (hoverOverlays != nullptr)
        hoverOverlays->hide ({});

    closeQvldCloudPalette();
    closeQvldPresetPalette();

    // The preset press has its own flags, which mouseUp checks before the cloud's.
    presetPressActive = true;
    presetPaletteOpen = false;
    presetPressPosition = e.getScreenPosition();

    longPress.arm (
        [this]
        {
        if (presetPressActive)
            onPresetLedLongPress();
    });
}

juce::Rectangle<int> KestrovaDelayAudioProcessorEditor::palettePlacement (juce::Point<int> pressOnScreen,
                                                                          juce::Point<int> size) const
{
    // Right of the pointer, or left of it where the editor ends; centred on it vertically.
    const auto p = getLocalPoint (nullptr, pressOnScreen);
    // With an editor 600 wide, a pointer at x 500 and a palette 188 wide, 688 is beyond the edge,
    // so x = 500 - 188 - 12 = 300.
    const auto x = p.x + size.x > getWidth() ? p.x - size.x - paletteGap : p.x + paletteGap;
    // The pointer's y is clamped to the editor and the palette centred on it, so y 30 with the
    // cloud palette gives 30 - 38 = -8.
    const auto y = juce::jlimit (0, getHeight(), p.y) - size.y / 2;
    return { x, y, size.x, size.y };
}

void KestrovaDelayAudioProcessorEditor::onCloudLedLongPress()
{
    // Opens nothing if the press has ended, has no channel or there is no palette.
    if (! cloudPressActive || pressedCloudChannel < 0 || cloudPalette == nullptr)
        return;

    if (hoverOverlays != nullptr)
        hoverOverlays->hide ({});

    // Without sequencing every group can be chosen.
    const auto count = audioProcessor.getOrbelleGroupCount();
    // The cell count comes from the processor's group count, not the gate count parameter: below 2
    // it offers all 16 groups, otherwise up to 16.
    cloudPalette->groupCount = count < 2 ? maxGroup : std::min (count, maxGroup);
    cloudPalette->repaint();
    // No cell is highlighted until the pointer is dragged.
    cloudPalette->setSelected (-1);

    cloudPalette->setBounds (palettePlacement (cloudPressPosition, cloudPaletteSize));
    cloudPalette->setVisible (true);
    cloudPalette->toFront (false);
    // From here mouseDrag highlights cells and mouseUp chooses instead of cycling.
    cloudPaletteOpen = true;
}

void KestrovaDelayAudioProcessorEditor::onPresetLedLongPress()
{
    // The preset palette opens without checking presetPressActive, which the longPress callback
    // has already checked.
    if (presetPalette == nullptr)
        return;

    presetPalette->setSelected (-1);
    presetPalette->setBounds (palettePlacement (presetPressPosition, presetPaletteSize));
    presetPalette->setVisible (true);
    presetPalette->toFront (false);
    presetPaletteOpen = true;
}

void KestrovaDelayAudioProcessorEditor::mouseDrag (const juce::MouseEvent& e)
{
    // The preset palette is checked first; the pointer is converted to palette coordinates to find
    // the cell under it.
    if (presetPressActive && presetPaletteOpen)
        presetPalette->setSelected (presetPalette->indexAt (e.getEventRelativeTo (presetPalette.get()).getPosition()));
    else if (cloudPressActive && cloudPaletteOpen)
        cloudPalette->setSelected (cloudPalette->indexAt (e.getEventRelativeTo (cloudPalette.get()).getPosition()));
}

void KestrovaDelayAudioProcessorEditor::mouseUp (const juce::MouseEvent& e)
{
    if (presetPressActive)
    {
        // Cancelling stops the long press from opening a palette after the release.
        longPress.cancel();

        if (presetPaletteOpen)
        {
            // The cells are the modes in choice order: Custom, LR, FB, DU.
            const auto mode = presetPalette->indexAt (e.getEventRelativeTo (presetPalette.get()).getPosition());
            closeQvldPresetPalette();

            // A release outside every cell leaves the mode unchanged.
            if (mode >= 0)
                setGateMode (mode);
        }
        else
        {
            // A short press steps to the next mode.
            nextGateMode();
        }

        presetPressActive = false;
    }
    else if (cloudPressActive)
    {
        longPress.cancel();
        // Copied before the palette is closed and the fields are reset below.
        const auto channel = pressedCloudChannel;

        if (cloudPaletteOpen)
        {
            // A colour cell is its group, the off cell 0; outside every cell nothing is chosen.
            const auto group = cloudPalette->indexAt (e.getEventRelativeTo (cloudPalette.get()).getPosition());
            closeQvldCloudPalette();

            // A negative group means the release was outside every cell.
            if (channel >= 0 && group >= 0)
                setChannelGroup (channel, group);
        }
        else if (channel >= 0)
        {
            // A short click steps the group as cycleChannelGroup describes.
            cycleChannelGroup (channel);
        }

        // Cleared after the write, so a later long-press callback finds no active press.
        pressedCloudChannel = -1;
        cloudPressActive = false;
    }
}

void KestrovaDelayAudioProcessorEditor::closeQvldCloudPalette()
{
    if (cloudPalette != nullptr)
    {
        // Clearing the selection means the next open starts with no cell highlighted.
        cloudPalette->setSelected (-1);
        cloudPalette->setVisible (false);
    }

    // The flag is cleared even when there is no palette, so mouse handling falls back to clicks.
    cloudPaletteOpen = false;
}

void KestrovaDelayAudioProcessorEditor::closeQvldPresetPalette()
{
    if (presetPalette != nullptr)
    {
        presetPalette->setSelected (-1);
        presetPalette->setVisible (false);
    }

    presetPaletteOpen = false;
}

//==================================================================================================
// The preset LED, the group label and retrace.

void KestrovaDelayAudioProcessorEditor::refreshRetraceLed()
{
    const auto* retrace = audioProcessor.parameterTree.getRawParameterValue (ids::QVLD_RETRACE_CYCLE);
    // On when the stored value is above 0.5; a missing parameter reads as off.
    const bool on = retrace != nullptr && retrace->load() > 0.5f;

    // Each theme has its own pair of off and on images; themes other than Dark and OrangeDenim use
    // cyan.
    const auto [offName, onName] = []() -> std::pair<const char*, const char*>
    {
        switch (kesui::getColourTheme())
        {
            case kesui::ColourTheme::dark:
                return { "1_LED_Off_Purple.png", "2_LED_On_Purple.png" };
            case kesui::ColourTheme::orangeDenim:
                return { "1_LED_Off_Gold.png", "2_LED_On_Gold.png" };
            default:
                return { "1_LED_Off_Cyan.png", "2_LED_On_Cyan.png" };
        }
    }();

    kesui::setButtonFace (retraceButton, kesui::getThemedImage (on ? onName : offName));
    retraceButton.setTooltip (on ? "QVLD Retrace Cycle: On" : "QVLD Retrace Cycle: Off");
    // Stores the state the face was drawn from.
    retraceLedOn = on;
}

void KestrovaDelayAudioProcessorEditor::setQvldPresetLabel (int mode)
{
    // Modes outside 0..3 are clamped; gateModeImages is indexed the same way as the tooltips.
    const auto index = (size_t) juce::jlimit (0, 3, mode);
    qvldPresetLed.setTooltip (gateModeTooltips[index]);

    kesui::setButtonFace (qvldPresetLed, gateModeImages[index]);
}

void KestrovaDelayAudioProcessorEditor::refreshQvldPresetLeds()
{
    auto& parameters = audioProcessor.parameterTree;
    juce::String text;

    // The stored mode is rounded and clamped, so Custom (0) gives empty text.
    if (const auto* mode = parameters.getRawParameterValue (ids::fb_gate_mode))
        text = gateModeLabels[(size_t) juce::jlimit (0, 3, juce::roundToInt (mode->load()))];

    if (text.isEmpty())
    {
        // In Custom mode the label shows the gate count's choice text, and only when the count
        // index is above 0, so the label stays empty while sequencing is off.
        if (auto* count = dynamic_cast<juce::AudioParameterChoice*> (parameters.getParameter (ids::QVLD_GATE_COUNT));
            count != nullptr && count->choices.size() > 0)
        {
            const auto index = count->getIndex();

            if (index > 0)
                text = count->choices[std::min (index, count->choices.size() - 1)];
        }
    }

    // The text is set only when it changes, and without notifying listeners.
    if (text != qvldGroupLabel.getText())
        qvldGroupLabel.setText (text, juce::dontSendNotification);
}
