// ombrel-panel-gallery <output dir>: draws the channel strip panel and the analog profile row at
// 50, 100 and 250 % in each colour theme, bound to a processor with a lively setting, and writes
// strip_<theme>_<percent>.png and analog_row_<theme>_<percent>.png.

#include "GalleryOutput.h"

#include "base/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "ui/panels/AnalogDevRow.h"
#include "ui/panels/ChStripPanel.h"
#include "ui/toolkit/ColourTheme.h"

using namespace kesui;
namespace ids = ombrel::ids;

namespace
{
void setPlain (KestrovaDelayAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameterTree.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

/** Everything on, knobs spread over their travel, both meters part lit. */
void setLively (KestrovaDelayAudioProcessor& processor)
{
    const std::pair<const char*, float> values[] = {
        { ids::CHSTRIP_BYPASS, 0 }, { ids::GATE_BYPASS, 0 }, { ids::EXPANDER, 1 }, { ids::GATE_FASTATTK, 1 },
        { ids::EQ_BYPASS, 0 },      { ids::EQ_B1_SHELF, 1 }, { ids::EQ_B4_SHELF, 0 }, { ids::DEESS_BYPASS, 0 },
        { ids::DEESS_SHELF, 1 },    { ids::GATE_RANGE, 60 }, { ids::GATE_THRESHOLD, -30 }, { ids::GATE_RELEASE, 300 },
        { ids::EQ_B1_FREQ, 80 },    { ids::EQ_B1_GAIN, 6 },  { ids::EQ_B2_GAIN, -8 },  { ids::EQ_B3_FREQ, 4000 },
        { ids::EQ_B4_GAIN, 12 },    { ids::EQ_B4_Q, 6 },     { ids::DEESS_AMOUNT, -35 }, { ids::DEESS_Q, 8 },
        { ids::ANA_PROFILE, 3 },    { ids::ANA_DEV_MODE, 1 },
    };

    for (const auto& [id, value] : values)
        setPlain (processor, id, value);

    processor.applyAnalogProfile (3);
    processor.gateGainReductionDb = 30.0f;
    processor.deEsserGainReductionDb = 7.0f;
}

/** The row as the call-out box shows it: on the look-and-feel's window colour. */
struct RowBackdrop : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    }
};

bool drawPanels (const gallery::PictureWriter& write)
{
    KestrovaDelayAudioProcessor processor;
    setLively (processor);
    bool written = true;

    for (const auto& theme : gallery::themes)
    {
        setColourTheme (theme.id);

        ChStripPanel strip;
        strip.bindKnobs (processor);

        RowBackdrop backdrop;
        backdrop.setSize (840, 180);
        AnalogDevRow row (processor);
        row.setBounds (backdrop.getLocalBounds());
        backdrop.addAndMakeVisible (row);

        for (const auto percent : gallery::percents)
        {
            // The editor's width at this size, and the strip's height as the editor gives it.
            const auto width = juce::roundToInt (ChStripPanel::designWidth * percent / 100.0);
            const auto scale = (float) width / (float) ChStripPanel::designWidth;
            strip.setSize (width, juce::roundToInt ((float) ChStripPanel::designHeight * scale));
            strip.refreshFromParameters();

            const auto suffix = juce::String ("_") + theme.name + "_" + juce::String (percent) + ".png";
            written &= write (strip.createComponentSnapshot (strip.getLocalBounds(), true, 1.0f), "strip" + suffix);
            const auto rowScale = (float) percent / 100.0f;
            const auto rowShot = backdrop.createComponentSnapshot (backdrop.getLocalBounds(), true, rowScale);
            written &= write (rowShot, "analog_row" + suffix);

            // Large sizes also at their two ends, pixel for pixel, for looking closely.
            if (width > 2 * ChStripPanel::designWidth)
            {
                const auto end = strip.getLocalBounds().withWidth (ChStripPanel::designWidth);
                written &= write (strip.createComponentSnapshot (end, true, 1.0f), "strip_left" + suffix);
                const auto rightEnd = end.withRightX (width);
                written &= write (strip.createComponentSnapshot (rightEnd, true, 1.0f), "strip_right" + suffix);
            }
        }
    }

    return written;
}
} // namespace

int main (int argc, char** argv)
{
    return gallery::run (argc, argv, "ombrel-panel-gallery", drawPanels);
}
