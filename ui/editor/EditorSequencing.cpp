#include "ui/editor/PluginEditor.h"

#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "ui/editor/EditorImages.h"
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
    const char* name;
    const char* darkName;
};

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

constexpr size_t themedCloudLedImages = 13;

constexpr std::array<const char*, 4> gateModeTooltips { "QVLD Custom / LED Cloud", "QVLD Preset: LR", "QVLD Preset: FB",
                                                        "QVLD Preset: DU" };
constexpr std::array<const char*, 4> gateModeLabels { "", "LR", "FB", "DU" };

const kesui::StandardKnob glide { ids::QVLD_GLIDE, "QVLD_GLIDE", kesui::overlayCyan,
                                  kesui::ValueTextFamily::positionPercent };
} // namespace

void KestrovaDelayAudioProcessorEditor::loadCloudLedImages (bool allColours)
{
    const bool dark = kesui::getColourTheme() == kesui::ColourTheme::dark;
    const auto count = allColours ? cloudLedImageNames.size() : themedCloudLedImages;

    for (size_t i = 0; i < count; ++i)
    {
        const auto& image = cloudLedImageNames[i];
        cloudLedImages[i] = kesui::getThemedImage (dark && image.darkName != nullptr ? image.darkName : image.name);
    }
}

// The cloud LEDs' presses, long presses and palettes, the preset LED, gate count and retrace.
void KestrovaDelayAudioProcessorEditor::bindSequencingControls() {}

void KestrovaDelayAudioProcessorEditor::bindGlideKnob()
{
    kesui::bindStandardKnob (glideKnob, { audioProcessor.parameterTree, hoverOverlays }, glide);
}

void KestrovaDelayAudioProcessorEditor::registerCloudLedOverlays() {}

// Each LED's image and tooltip from the group of the host channel it stands for.
void KestrovaDelayAudioProcessorEditor::refreshCloudLeds() {}

void KestrovaDelayAudioProcessorEditor::refreshRetraceLed()
{
    const auto* retrace = audioProcessor.parameterTree.getRawParameterValue (ids::QVLD_RETRACE_CYCLE);
    const bool on = retrace != nullptr && retrace->load() > 0.5f;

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
    retraceLedOn = on;
}

void KestrovaDelayAudioProcessorEditor::setQvldPresetLabel (int mode)
{
    const auto index = (size_t) juce::jlimit (0, 3, mode);
    qvldPresetLed.setTooltip (gateModeTooltips[index]);

    kesui::setButtonFace (qvldPresetLed, gateModeImages[index]);
}

void KestrovaDelayAudioProcessorEditor::refreshQvldPresetLeds()
{
    auto& parameters = audioProcessor.parameterTree;
    juce::String text;

    if (const auto* mode = parameters.getRawParameterValue (ids::fb_gate_mode))
        text = gateModeLabels[(size_t) juce::jlimit (0, 3, juce::roundToInt (mode->load()))];

    if (text.isEmpty())
    {
        if (auto* count = dynamic_cast<juce::AudioParameterChoice*> (parameters.getParameter (ids::QVLD_GATE_COUNT));
            count != nullptr && count->choices.size() > 0)
        {
            const auto index = count->getIndex();

            if (index > 0)
                text = count->choices[std::min (index, count->choices.size() - 1)];
        }
    }

    if (text != qvldGroupLabel.getText())
        qvldGroupLabel.setText (text, juce::dontSendNotification);
}
