// ombrel-controls-gallery <output dir>: the editor with its controls in several states, in each
// colour theme at 50, 100 and 250 % GUI size; one PNG per state, theme and size
// (controls_<state>_<theme>_<percent>.png). The states: the FX pedal open on each of its four
// effects, the meters with signal (levels with peaks and clip LEDs, or gain reduction), musical and
// millisecond time, and moved knobs, latched slopes and alternate clocks.

#include "GalleryOutput.h"

#include "base/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "ui/editor/PluginEditor.h"

namespace
{
namespace ids = ombrel::ids;

using Settings = std::vector<std::pair<const char*, float>>;

/** One picture's worth of state: parameters (plain values), the pedal page (-1 closed), and the
    meters as the audio thread would leave them. */
struct State
{
    const char* name;
    Settings settings;
    int pedalPage;
    bool gainReduction;
};

const State states[] {
    { "chorus_levels_musical",
      { { ids::TIME_MODE, 1.0f }, { ids::SYNC_TO_HOST, 1.0f }, { ids::METER_SRC, 0.0f } },
      0,
      false },
    { "mod_reduction_ms",
      { { ids::TIME_MODE, 0.0f }, { ids::SYNC_TO_HOST, 0.0f }, { ids::METER_SRC, 1.0f }, { ids::MOD_WAVE, 1.0f } },
      1,
      true },
    { "tremolo_levels", { { ids::TREM_WAVE, 1.0f }, { ids::METER_SRC, 3.0f } }, 2, false },
    { "vibrato_levels", { { ids::METER_SRC, 0.0f } }, 3, false },
    { "closed_ms_moved",
      { { ids::TIME_MODE, 0.0f },
        { ids::SYNC_TO_HOST, 0.0f },
        { ids::DELAY_MS, 750.0f },
        { ids::PREDELAY_MS, 120.0f },
        { ids::LPF_HZ, 4000.0f },
        { ids::HPF_HZ, 200.0f },
        { ids::LPF_SLOPE, 3.0f },
        { ids::HPF_SLOPE, 0.0f },
        { ids::PREDELAY_ALT_CLOCK, 1.0f },
        { ids::TREM_ALT_CLOCK, 1.0f },
        { ids::FXSEL1, 1.0f },
        { ids::FXSEL2, 1.0f },
        { ids::CROSSFEED, 30.0f },
        { ids::MIX, 65.0f },
        { ids::DECAY_END_DB, -80.0f },
        { ids::QUORVEX_RATIO, 3.0f },
        { ids::QUORVEX_LINK_MODE, 2.0f },
        { ids::QUORVEX_SC_MODE, 2.0f },
        { ids::QUORVEX_AUTO_REL, 1.0f },
        { ids::SALVINE_ENABLE, 1.0f },
        { ids::DYN_POWER, 0.0f },
        { ids::METER_SRC, 2.0f } },
      -1,
      true },
};

void apply (KestrovaDelayAudioProcessor& processor, const Settings& settings)
{
    for (const auto& [id, plain] : settings)
        if (auto* parameter = processor.parameterTree.getParameter (id))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}

/** Levels falling across the channels with a peak left above each bar and two clipped channels,
    or gain reductions from 1 to 16 dB. */
void feedMeters (KestrovaDelayAudioProcessor& processor, KestrovaDelayAudioProcessorEditor& editor, bool gainReduction)
{
    processor.mappedChannelCount = 16;

    const auto setAll = [&] (auto value)
    {
        for (int c = 0; c < 16; ++c)
            processor.channelMeters[(size_t) c] = ombrel::MeterReading { value (c), gainReduction ? 1 : 0 };
    };

    if (gainReduction)
    {
        setAll ([] (int c) { return 1.0f + (float) c; });
        for (int tick = 0; tick < 30; ++tick)
            editor.timerCallback();
        return;
    }

    setAll ([] (int c) { return c % 7 == 2 ? 1.0f : 0.9f - 0.05f * (float) c; });
    processor.clipFlags[2] = true;
    processor.clipFlags[9] = true;
    editor.timerCallback();
    setAll ([] (int c) { return 0.6f - 0.035f * (float) c; });

    for (int tick = 0; tick < 6; ++tick)
        editor.timerCallback();
}

void openPedal (KestrovaDelayAudioProcessorEditor& editor, int page)
{
    if (page < 0)
        return;

    dynamic_cast<juce::Button&> (*editor.findControl ("fxPedalOpenButton")).onClick();
    dynamic_cast<StickySelectorButton&> (*editor.findControl ("pedalFxButtons[" + juce::String (page) + "]")).onClick();
}
} // namespace

int main (int argc, char** argv)
{
    return gallery::run (argc, argv, "ombrel-controls-gallery",
                         [] (const gallery::PictureWriter& write)
                         {
        const auto root = juce::File::createTempFile ("ombrel-controls-gallery");
        const juce::ScopeGuard removeRoot { [&root] { root.deleteRecursively(); } };

        for (const auto& state : states)
        {
            for (const auto& theme : gallery::themes)
            {
                kesui::setColourTheme (theme.id);

                for (const auto percent : gallery::percents)
                {
                    KestrovaDelayAudioProcessor processor;
                    processor.setPluginFolders (ombrel::PluginFolders::under (root));
                    apply (processor, state.settings);

                    KestrovaDelayAudioProcessorEditor editor (processor);
                    editor.setUiScalePercent (percent);
                    editor.timerCallback();
                    openPedal (editor, state.pedalPage);
                    feedMeters (processor, editor, state.gainReduction);

                    const auto name = juce::String ("controls_") + state.name + "_" + theme.name + "_"
                        + juce::String (percent) + ".png";
                    if (! write (editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f), name))
                        return false;
                }
            }
        }

        return true;
    });
}
