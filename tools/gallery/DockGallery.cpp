// ombrel-dock-gallery <output dir>: the plug-in's editor on a 16-channel processor with 24 taps,
// its matrix dock slid fully open and the channel strip shown below it, in each colour theme at
// 50, 100 and 250 % GUI size; pads on, reversed and offset across the grid, gains and pitches
// turned. One PNG per theme and size (dock_<theme>_<percent>.png).

#include "GalleryOutput.h"

#include "base/ParameterIds.h"
#include "processor/ParameterLayout.h"
#include "processor/PluginProcessor.h"
#include "ui/editor/PluginEditor.h"

namespace
{
namespace ids = ombrel::ids;

void setPlain (KestrovaDelayAudioProcessor& processor, const juce::String& id, float plain)
{
    if (auto* parameter = processor.parameterTree.getParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}

/** Sixteen channels, every tap, a pattern of pads with a few offsets, gains and pitches. */
void prepareMatrix (KestrovaDelayAudioProcessor& processor)
{
    auto layout = processor.getBusesLayout();
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::discreteChannels (16);
    layout.outputBuses.getReference (0) = juce::AudioChannelSet::discreteChannels (16);
    processor.setBusesLayout (layout);
    processor.prepareToPlay (48000.0, 512);

    setPlain (processor, ids::NUM_TAPS, 24.0f);

    for (int t = 0; t < ombrel::numTaps; ++t)
    {
        for (int c = 0; c < ombrel::numChannels; ++c)
        {
            const auto state = (t + c) % 5 == 0 ? ombrel::padReversed
                : (t * 3 + c) % 4 == 0          ? ombrel::padNormal
                                                : ombrel::padOff;
            setPlain (processor, ids::pad (t, c), (float) ombrel::padOff);
            setPlain (processor, ids::pad (t, c), (float) state);
        }
    }

    processor.setPadOffsetMs (2, 2, 40.0f);
    processor.setPadOffsetMs (20, 4, 30000.0f);

    for (int c = 0; c < ombrel::numChannels; c += 3)
    {
        setPlain (processor, ids::channelGain (c), -6.0f * (float) (c % 4));
        setPlain (processor, ids::channelPitch (c), (float) (c - 8));
    }

    for (int t = 0; t < ombrel::numTaps; t += 5)
        setPlain (processor, ids::tapPitch (t), 12.0f);
}

void click (KestrovaDelayAudioProcessorEditor& editor, const char* button)
{
    if (auto* b = dynamic_cast<juce::Button*> (editor.findControl (button)); b != nullptr && b->onClick != nullptr)
        b->onClick();
}
} // namespace

int main (int argc, char** argv)
{
    return gallery::run (argc, argv, "ombrel-dock-gallery",
                         [] (const gallery::PictureWriter& write)
                         {
        // The editor's preset manager makes its folders: below a temporary root, never the user's.
        const auto root = juce::File::createTempFile ("ombrel-dock-gallery");
        const juce::ScopeGuard removeRoot { [&root] { root.deleteRecursively(); } };

        KestrovaDelayAudioProcessor processor;
        processor.setPluginFolders (ombrel::PluginFolders::under (root));
        prepareMatrix (processor);

        for (const auto& theme : gallery::themes)
        {
            kesui::setColourTheme (theme.id);

            for (const auto percent : gallery::percents)
            {
                KestrovaDelayAudioProcessorEditor editor (processor);
                editor.setUiScalePercent (percent);

                // The dock slides in its own time; the picture is of where the slide ends.
                click (editor, "springButton");
                auto& dock = dynamic_cast<kesui::MatrixDock&> (*editor.findControl ("matrixDock"));
                dock.setOpen (true, false);
                editor.applyEditorHeight (-1);
                click (editor, "channelStripButton");

                for (int tick = 0; tick < 3; ++tick)
                    editor.timerCallback();

                const auto name = juce::String ("dock_") + theme.name + "_" + juce::String (percent) + ".png";
                if (! write (editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f), name))
                    return false;
            }
        }

        return true;
    });
}
