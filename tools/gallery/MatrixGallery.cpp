// ombrel-matrix-gallery <output dir>: draws the matrix dock with its panel (16 channels, 24 taps,
// pads on, reversed and offset) in each colour theme at 50, 100 and 250 %, the same at 100 % with
// TAPTURN on, and the two channel-group palettes.

#include "GalleryOutput.h"

#include "ui/panels/MatrixDock.h"
#include "ui/panels/QvldPalettes.h"

using namespace kesui;

namespace
{
/** A matrix as an editor would feed it: a pattern of pads with some offsets, and knobs away from 0. */
struct PictureMatrix
{
    // Read by the isTapturnOn lambda that wire installs, which captures this; in paintDock the
    // matrix is declared before the dock, so it is destroyed after the dock and the pointer stays
    // valid while the dock can call it.
    bool tapturn = false;

    // Each pad gets one of three results by (t + 2c) mod 7: values 0 to 2 give 0, 4 gives 1, and
    // 3, 5 and 6 give 2. For example, t = 0, c = 2 gives band 4 and so 1, and t = 1, c = 1 gives
    // band 3 and so 2.
    static int state (int t, int c)
    {
        // Diagonal bands: off, normal, reversed.
        const int band = (t + 2 * c) % 7;
        return band < 3 ? 0 : (band == 4 ? 1 : 2);
    }

    // Zone 2 is tested first, so it wins where both patterns hit: t = 0, c = 0 gives (0 + 0) % 11
    // == 0 and so 2. Otherwise zone 1 falls on every sixth diagonal: t = 3, c = 3 gives 24 % 11 =
    // 2, then 6 % 6 = 0, and so 1.
    static int zone (int t, int c)
    {
        if ((t * 5 + c * 3) % 11 == 0)
            return 2;
        return (t + c) % 6 == 0 ? 1 : 0;
    }

    // Gains and pitches sit at 0 on a regular stride and spread elsewhere. Tap 5 gets -60 + 15 =
    // -45 dB and channel 4 gets -24 + 8 = -16 dB. Tap 7 gets a pitch of -12 + 7 = -5, and odd
    // channel 3 gets 3 - 8 = -5.
    void wire (MatrixPanel& panel) const
    {
        panel.getPadState = [] (int t, int c) { return state (t, c); };
        panel.getPadOffsetZone = [] (int t, int c) { return zone (t, c); };
        panel.isTapturnOn = [this] { return tapturn; };
        panel.getTapGainDb = [] (int t) { return t % 4 == 0 ? 0.0 : -60.0 + 3.0 * t; };
        panel.getChannelGainDb = [] (int c) { return c % 3 == 0 ? 0.0 : -24.0 + 2.0 * c; };
        panel.getTapPitch = [] (int t) { return t % 5 == 0 ? 0.0 : -12.0 + t; };
        panel.getChannelPitch = [] (int c) { return c % 2 == 0 ? 0.0 : (double) c - 8.0; };
    }
};

// Sixteen names, one for each of the 16 channels that paintDock sets.
const juce::StringArray channelNames { "L",  "R",  "C",   "LFE", "LS",  "RS",  "LRS", "RRS",
                                       "LW", "RW", "LTF", "RTF", "LTM", "RTM", "LTR", "RTR" };

juce::Image paintDock (int percent, bool tapturn)
{
    PictureMatrix matrix;
    matrix.tapturn = tapturn;

    MatrixDock dock;
    // The dock's width scales from 1651 at 100 %, and the open height scales from 978. At 50 %
    // that gives a height of 489, and at 250 % a height of 2445.
    const int width = juce::roundToInt (1651.0 * percent / 100.0);
    dock.setBounds (0, 0, width, 10);
    dock.setExpandedHeight (0, juce::roundToInt (978.0 * percent / 100.0));
    dock.setOpen (true, false);

    auto& panel = dock.getPanel();
    matrix.wire (panel);
    panel.setNumChannels (16);
    panel.setNumTaps (24);
    panel.setChannelNames (channelNames);
    // Constant-time pitch is on exactly when TAPTURN is off, so the two pictures show the two
    // modes.
    panel.setConstTimePitch (! tapturn);
    panel.setPitchQuality (1, false);
    panel.setReverseState (true);
    panel.setRepeatCount (4);
    panel.refreshRepeatDisplay();
    panel.setWheelAngle (0.9);
    panel.refreshWidgets();

    // Scale 1, because the dock itself was already sized for the percent.
    return dock.createComponentSnapshot (dock.getLocalBounds(), true, 1.0f);
}

juce::Image paintPalettes()
{
    juce::Component board;
    // The snapshot below is taken at 3×, so this 360 × 182 board becomes a 1080 × 546 picture.
    board.setSize (360, 182);

    QvldCloudPaletteComponent groups;
    groups.groupCount = 12;
    groups.setSelected (5);
    groups.setBounds (10, 10, 188, 76);
    board.addAndMakeVisible (groups);

    QvldPresetPaletteComponent presets;
    presets.setSelected (2);
    presets.setBounds (210, 10, 136, 42);
    board.addAndMakeVisible (presets);

    QvldCloudPaletteComponent none;
    none.groupCount = 16;
    none.setSelected (0);
    none.setBounds (10, 96, 188, 76);
    board.addAndMakeVisible (none);

    return board.createComponentSnapshot (board.getLocalBounds(), true, 3.0f);
}

// For each theme, three sizes and the TAPTURN picture make 4 files, so 12 files over the three
// themes, plus the palettes. The run stops at the first write that fails.
bool drawMatrix (const gallery::PictureWriter& write)
{
    for (const auto& theme : gallery::themes)
    {
        setColourTheme (theme.id);
        const auto name = juce::String ("matrix_") + theme.name + "_";

        for (const auto percent : gallery::percents)
            if (! write (paintDock (percent, false), name + juce::String (percent) + ".png"))
                return false;

        if (! write (paintDock (100, true), name + "100_tapturn.png"))
            return false;
    }

    // Painted after the loop, so under the last theme the loop set, OrangeDenim.
    return write (paintPalettes(), "palettes_x3.png");
}
} // namespace

int main (int argc, char** argv)
{
    return gallery::run (argc, argv, "ombrel-matrix-gallery", drawMatrix);
}
