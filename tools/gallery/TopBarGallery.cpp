// ombrel-topbar-gallery <output dir>: draws the editor's top bar over the top of the main background,
// in each colour theme at 50, 100 and 250 % GUI size, with a long preset name at rest and scrolling,
// and the two callouts; one PNG per theme and size plus callouts.png.

#include "GalleryOutput.h"

#include "base/ParameterIds.h"
#include "presets/PresetManager.h"
#include "processor/PluginProcessor.h"
#include "ui/editor/TopBar.h"
#include "ui/toolkit/ColourTheme.h"

#include <memory>

namespace
{
const juce::String longName = "Cathedral Ping-Pong Swell With Reversed Taps And Tape Warmth (Surround 7.1.4 Version)";

constexpr int designWidth = 1651;
constexpr int designStripHeight = 120; // the bar and a little of the panel below it

/** The top of the editor: its background with one bar over it. */
class Strip : public juce::Component
{
public:
    Strip (KestrovaDelayAudioProcessor& processor, ombrel::PresetManager& manager, int width) : bar (processor, manager)
    {
        background = kesui::getThemedImage ("MainUI_BG.png");
        addAndMakeVisible (bar);
        setSize (width, juce::roundToInt (width * (double) designStripHeight / designWidth));
        bar.setBounds (0, 0, width, bar.getPreferredHeight (width));
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::black);
        const auto w = (float) getWidth();
        g.drawImage (background, juce::Rectangle<float> (0.0f, 0.0f, w, w * 630.0f / (float) designWidth));
    }

    kesui::TopBar bar;

private:
    juce::Image background;
};

/** Three strips stacked: a short name, the long name at rest, the long name scrolled with the
    plug-in bypassed and slot B active. The bars share one processor, so each is drawn as soon as
    it is set up. */
juce::Image drawSizeSheet (KestrovaDelayAudioProcessor& processor, ombrel::PresetManager& manager, int width)
{
    auto* bypass = processor.parameterTree.getParameter (ombrel::ids::bypass_main);
    const auto snapshot = [] (Strip& strip)
    { return strip.createComponentSnapshot (strip.getLocalBounds(), true, 1.0f); };

    bypass->setValueNotifyingHost (0.0f);
    Strip strip (processor, manager, width);
    strip.bar.setPresetName ("Warm Slap");
    const auto shortName = snapshot (strip);

    strip.bar.setPresetName (longName);
    const auto resting = snapshot (strip);

    bypass->setValueNotifyingHost (1.0f);
    strip.bar.refreshAbDisplay (false);
    auto& display = strip.bar.getPresetDisplay();
    display.mouseEnter (gallery::mouseEventOn (display));
    for (int i = 0; i < 60; ++i)
        display.timerCallback();
    display.stopTimer();
    const auto scrolling = snapshot (strip);
    bypass->setValueNotifyingHost (0.0f);

    const auto h = strip.getHeight();
    juce::Image sheet (juce::Image::ARGB, width, h * 3 + 8, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff808080));

    int y = 0;
    for (const auto& image : { shortName, resting, scrolling })
    {
        g.drawImageAt (image, 0, y);
        y += h + 4;
    }

    return sheet;
}

juce::Image drawCallouts (kesui::TopBar& bar)
{
    auto locks = bar.createLocksCallout();
    auto profiles = bar.createAnalogProfileCallout();

    juce::Image sheet (juce::Image::ARGB, 460, 360, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff323e44));
    g.drawImageAt (locks->createComponentSnapshot (locks->getLocalBounds(), true, 1.0f), 0, 0);
    g.drawImageAt (profiles->createComponentSnapshot (profiles->getLocalBounds(), true, 1.0f), 240, 0);
    return sheet;
}

bool drawTopBars (const gallery::PictureWriter& write)
{
    // The preset manager makes its folders; keep them out of the user's own.
    const auto scratch = juce::File::createTempFile ("ombrel-topbar-gallery");
    scratch.createDirectory();
    bool written = true;

    {
        KestrovaDelayAudioProcessor processor;
        processor.setPluginFolders (ombrel::PluginFolders::under (scratch));
        ombrel::PresetManager manager (processor);

        for (const auto& theme : gallery::themes)
        {
            kesui::setColourTheme (theme.id);

            for (const auto percent : gallery::percents)
            {
                const auto width = juce::roundToInt (1100.0 * percent / 100.0);
                written = write (drawSizeSheet (processor, manager, width),
                                 juce::String ("topbar_") + theme.name + "_" + juce::String (percent) + ".png")
                    && written;
            }
        }

        kesui::TopBar bar (processor, manager);
        manager.toggleLock_matrix();
        manager.toggleLock_fx();
        processor.parameterTree.getParameter (ombrel::ids::ANA_PROFILE)->setValueNotifyingHost (0.6f);
        written = write (drawCallouts (bar), "callouts.png") && written;
    }

    scratch.deleteRecursively();
    return written;
}
} // namespace

int main (int argc, char** argv)
{
    return gallery::run (argc, argv, "ombrel-topbar-gallery", drawTopBars);
}
