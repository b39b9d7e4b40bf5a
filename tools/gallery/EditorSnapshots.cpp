// ombrel-editor-snapshots <output dir>: the plug-in's editor built in this process on a fresh
// processor, painted at 50, 100 and 250 % in every colour theme, one PNG per size and theme
// (editor_<theme>_<percent>.png). For looking at the editor without a host; ombrel-host editor
// shows the same editor through the VST3 bundle.

#include "processor/PluginProcessor.h"
#include "ui/editor/PluginEditor.h"
#include "ui/toolkit/ColourTheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
struct Theme
{
    int id;
    const char* name;
};

constexpr Theme themes[] { { kesui::ColourTheme::light, "Light" }, { kesui::ColourTheme::dark, "Dark" },
                           { kesui::ColourTheme::orangeDenim, "OrangeDenim" } };
constexpr double sizes[] { 50.0, 100.0, 250.0 };

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    if (argc < 2)
    {
        std::cerr << "usage: ombrel-editor-snapshots <output dir>\n";
        return 2;
    }

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    folder.createDirectory();

    KestrovaDelayAudioProcessor processor;
    processor.setPluginFolders (ombrel::PluginFolders::under (folder.getChildFile ("folders")));

    for (const auto& theme : themes)
    {
        kesui::setColourTheme (theme.id);

        for (const auto percent : sizes)
        {
            KestrovaDelayAudioProcessorEditor editor (processor);
            editor.setUiScalePercent (percent);

            for (int tick = 0; tick < 3; ++tick)
                editor.timerCallback();

            const auto file = folder.getChildFile (juce::String ("editor_") + theme.name + "_" + juce::String ((int) percent) + ".png");
            if (! writePng (editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f), file))
            {
                std::cerr << "cannot write " << file.getFullPathName() << "\n";
                return 1;
            }

            std::cout << file.getFullPathName() << " " << editor.getWidth() << "x" << editor.getHeight() << "\n";
        }
    }

    kesui::setColourTheme (kesui::ColourTheme::light);
    return 0;
}
