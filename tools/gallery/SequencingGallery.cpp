// ombrel-sequencing-gallery <output dir>: the editor's channel-group cloud, the host's highlight
// and help mode, in each colour theme at 50, 100 and 250 % GUI size.
//   cloud_<layout>_<theme>_<percent>.png  a 5.1 and a 7.1.4 instance with four groups spread over
//                                          their channels, the mix knob highlighted in the host's
//                                          green and the right channel's group in red
//   palette_<theme>.png                    the group palette opened by a held press on an LED, at 100 %
//   help_<theme>_<percent>.png             help mode over the editor, the LED cloud's card open
//   helptag_<theme>_<percent>.png          help mode with the pointer over a hotspot

#include "GalleryOutput.h"

#include "base/ParameterIds.h"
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

void useLayout (KestrovaDelayAudioProcessor& processor, const juce::AudioChannelSet& set)
{
    auto layout = processor.getBusesLayout();
    layout.inputBuses.getReference (0) = set;
    layout.outputBuses.getReference (0) = set;
    processor.setBusesLayout (layout);
    processor.prepareToPlay (48000.0, 512);
}

/** Four groups over the bus's channels, and one channel left without a group. */
void spreadGroups (KestrovaDelayAudioProcessor& processor, int channels)
{
    setPlain (processor, ids::QVLD_GATE_COUNT, 3.0f);

    for (int c = 0; c < ombrel::numChannels; ++c)
        setPlain (processor, ids::channelGroup (c), c < channels && c != 2 ? (float) (c % 4 + 1) : 0.0f);
}

int parameterIndex (KestrovaDelayAudioProcessor& processor, const juce::String& id)
{
    return processor.parameterTree.getParameter (id)->getParameterIndex();
}

/** Where the dock's slide ends, at once (the slide takes its time by the clock). */
void finishSlide (KestrovaDelayAudioProcessorEditor& editor)
{
    if (auto* dock = dynamic_cast<kesui::MatrixDock*> (editor.findControl ("matrixDock"));
        dock != nullptr && dock->isTimerRunning())
    {
        dock->setOpen (dock->targetHeight > (float) dock->closedHeight, false);
        editor.applyEditorHeight (-1);
    }
}

juce::MouseEvent eventAt (juce::Component& c, juce::Point<float> position)
{
    auto e = gallery::mouseEventOn (c);
    return e.withNewPosition (position);
}

juce::Image picture (KestrovaDelayAudioProcessorEditor& editor)
{
    return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
}
} // namespace

int main (int argc, char** argv)
{
    return gallery::run (argc, argv, "ombrel-sequencing-gallery",
                         [] (const gallery::PictureWriter& write)
                         {
        // The editor's preset manager makes its folders: below a temporary root, never the user's.
        const auto root = juce::File::createTempFile ("ombrel-sequencing-gallery");
        const juce::ScopeGuard removeRoot { [&root] { root.deleteRecursively(); } };

        struct Layout
        {
            const char* name;
            juce::AudioChannelSet set;
        };

        for (const auto& theme : gallery::themes)
        {
            kesui::setColourTheme (theme.id);

            for (const auto& layout : { Layout { "5.1", juce::AudioChannelSet::create5point1() },
                                        Layout { "7.1.4", juce::AudioChannelSet::create7point1point4() } })
            {
                KestrovaDelayAudioProcessor processor;
                processor.setPluginFolders (ombrel::PluginFolders::under (root));
                useLayout (processor, layout.set);
                spreadGroups (processor, layout.set.size());

                for (const auto percent : gallery::percents)
                {
                    KestrovaDelayAudioProcessorEditor editor (processor);
                    editor.setUiScalePercent ((double) percent);
                    editor.timerCallback();

                    editor.setControlHighlight ({ parameterIndex (processor, ids::MIX), true, juce::Colours::green });
                    editor.setControlHighlight (
                        { parameterIndex (processor, ids::channelGroup (1)), true, juce::Colours::red });

                    const auto name = juce::String ("cloud_") + layout.name + "_" + theme.name + "_"
                        + juce::String (percent) + ".png";
                    if (! write (picture (editor), name))
                        return false;
                }

                if (juce::String (layout.name) == "7.1.4")
                {
                    // A press held on the left surround's LED until its palette opens; the pointer
                    // then over group 3.
                    KestrovaDelayAudioProcessorEditor editor (processor);
                    editor.setUiScalePercent (100.0);
                    editor.timerCallback();

                    auto* led = editor.findControl ("cloudLeds[4]");
                    auto* palette =
                        dynamic_cast<kesui::QvldCloudPaletteComponent*> (editor.findControl ("cloudPalette"));
                    editor.mouseDown (gallery::mouseEventOn (*led));
                    juce::MessageManager::getInstance()->runDispatchLoopUntil (400);
                    editor.mouseDrag (
                        eventAt (*led, led->getLocalPoint (palette, palette->cellFor (3).getCentre()).toFloat()));

                    if (! write (picture (editor), juce::String ("palette_") + theme.name + ".png"))
                        return false;

                    editor.mouseUp (gallery::mouseEventOn (*led));
                }
            }

            KestrovaDelayAudioProcessor processor;
            processor.setPluginFolders (ombrel::PluginFolders::under (root));
            useLayout (processor, juce::AudioChannelSet::create5point1());
            spreadGroups (processor, 6);

            for (const auto percent : gallery::percents)
            {
                KestrovaDelayAudioProcessorEditor editor (processor);
                editor.setUiScalePercent ((double) percent);
                editor.timerCallback();
                editor.setHelpMode (true);
                finishSlide (editor);

                auto& help = *dynamic_cast<kesui::HelpModeOverlay*> (editor.findControl ("helpOverlay"));
                const auto ledCentre = editor.findControl ("cloudLeds[4]")->getBounds().getCentre().toFloat();

                help.mouseMove (eventAt (help, ledCentre));
                if (! write (picture (editor),
                             juce::String ("helptag_") + theme.name + "_" + juce::String (percent) + ".png"))
                    return false;

                help.mouseDown (eventAt (help, ledCentre));
                if (! write (picture (editor),
                             juce::String ("help_") + theme.name + "_" + juce::String (percent) + ".png"))
                    return false;
            }
        }

        return true;
    });
}
