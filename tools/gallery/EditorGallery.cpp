// ombrel-editor-gallery <output dir>: the plug-in's editor built in this process on a fresh
// processor, painted in each colour theme at 50, 100 and 250 % GUI size after a few refresh ticks;
// one PNG per theme and size (editor_<theme>_<percent>.png). ombrel-host editor shows the same
// editor through the VST3 bundle, in the Light theme.

#include "GalleryOutput.h"

#include "processor/PluginProcessor.h"
#include "ui/editor/PluginEditor.h"

namespace
{
struct Theme
{
    int id;
    const char* name;
};

const Theme themes[] = { { kesui::ColourTheme::light, "Light" },
                         { kesui::ColourTheme::dark, "Dark" },
                         { kesui::ColourTheme::orangeDenim, "OrangeDenim" } };

const double percents[] = { 50.0, 100.0, 250.0 };
} // namespace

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

        for (const auto& theme : themes)
        {
            kesui::setColourTheme (theme.id);

            for (const auto percent : percents)
            {
                KestrovaDelayAudioProcessorEditor editor (processor);
                editor.setUiScalePercent (percent);

                for (int tick = 0; tick < 3; ++tick)
                    editor.timerCallback();

                const auto name = juce::String ("editor_") + theme.name + "_" + juce::String ((int) percent) + ".png";
                if (! write (editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f), name))
                    return false;
            }
        }

        return true;
    });
}
