// ombrel-editor-gallery <output dir>: the plug-in's editor built in this process on a fresh
// processor, painted in each colour theme at 50, 100 and 250 % GUI size after a few refresh ticks;
// one PNG per theme and size (editor_<theme>_<percent>.png), and one at 100 % with the matrix dock
// and the channel strip open (editor_<theme>_open.png) and one with the pedal open
// (editor_<theme>_pedal.png). ombrel-host editor shows the same editor through the VST3 bundle;
// built against the AAX core it draws the AAX revision's editor.

#include "GalleryOutput.h"

#include "processor/PluginProcessor.h"
#include "ui/editor/PluginEditor.h"

int main (int argc, char** argv)
{
    return gallery::run (argc, argv, "ombrel-editor-gallery",
                         [] (const gallery::PictureWriter& write)
                         {
        // The editor's preset manager makes its folders: below a temporary root, never the user's.
        const auto root = juce::File::createTempFile ("ombrel-editor-gallery");
        const juce::ScopeGuard removeRoot { [&root] { root.deleteRecursively(); } };

        KestrovaDelayAudioProcessor processor;
        processor.setPluginFolders (ombrel::PluginFolders::under (root));

        for (const auto& theme : gallery::themes)
        {
            kesui::setColourTheme (theme.id);

            for (const auto percent : gallery::percents)
            {
                KestrovaDelayAudioProcessorEditor editor (processor);
                editor.setUiScalePercent ((double) percent);

                for (int tick = 0; tick < 3; ++tick)
                    editor.timerCallback();

                const auto name = juce::String ("editor_") + theme.name + "_" + juce::String (percent) + ".png";
                if (! write (editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f), name))
                    return false;
            }

            // The pedal open at 100 %, as its button opens it.
            {
                KestrovaDelayAudioProcessorEditor editor (processor);
                editor.setUiScalePercent (100.0);

                if (auto* opener = dynamic_cast<juce::Button*> (editor.findControl ("fxPedalOpenButton")))
                    opener->onClick();

                editor.timerCallback();

                if (! write (editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f),
                             juce::String ("editor_") + theme.name + "_pedal.png"))
                    return false;
            }

            // Everything open, as the user opens it: the strip's button, the dock's toggle.
            KestrovaDelayAudioProcessorEditor editor (processor);
            editor.setUiScalePercent (100.0);

            if (auto* stripButton = dynamic_cast<juce::Button*> (editor.findControl ("channelStripButton")))
                stripButton->onClick();

            auto* toggle = dynamic_cast<kesui::VarnelToggle*> (editor.findControl ("matrixDockToggle"));
            auto* dock = dynamic_cast<kesui::MatrixDock*> (editor.findControl ("matrixDock"));

            if (toggle != nullptr && dock != nullptr)
            {
                toggle->setOn (true, false);
                dock->setOpen (true, false);
                editor.applyEditorHeight (-1);
            }

            editor.timerCallback();

            if (! write (editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f),
                         juce::String ("editor_") + theme.name + "_open.png"))
                return false;
        }

        return true;
    });
}
