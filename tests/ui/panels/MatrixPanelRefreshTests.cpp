/*
 * Checks how the matrix panel turns owner values and setter calls into widget state, images and
 * repaints. Tests set values on the Rig's fake owner and call refreshWidgets or a setter, then
 * read back counts, knob rotations and values, LED and pad images, label texts and logged
 * callbacks. A RepaintCounter installed as the panel's cached image counts invalidations, to show
 * that unchanged counts and repeated paints request no repaint. The remaining cases cover pitch
 * quality reports, the repeat and reverse displays, channel names during editing, the wheel angle,
 * the order of parameter controls and a theme switch.
 */
#include "MatrixPanelTestSupport.h"

#include "base/ParameterIds.h"
#include "ui/toolkit/ColourTheme.h"
#include "ui/toolkit/ThemedImageCache.h"

#include <gtest/gtest.h>

namespace kesui
{
using namespace paneltest;

namespace
{
    /** Counts every repaint that reaches a component from itself or its children. */
    class RepaintCounter : public juce::CachedComponentImage
    {
    public:
        void paint (juce::Graphics&) override {}
        // Both invalidation hooks count and return false, so every repaint of the panel or a child
        // ends here.
        bool invalidateAll() override
        {
            ++count;
            return false;
        }
        bool invalidate (const juce::Rectangle<int>&) override
        {
            ++count;
            return false;
        }
        void releaseResources() override {}

        int count = 0;
    };

    struct ThemeRestorer
    {
        // Puts the light theme back when a test that switched themes ends, including on an early
        // exit from a failed ASSERT.
        ~ThemeRestorer() { setColourTheme (ColourTheme::light); }
    };
} // namespace

TEST (MatrixPanelRefresh, CountsClampAndAnUnchangedCountDoesNothing)
{
    Rig rig;
    auto& p = rig.panel();

    // Tap counts clamp to 1 through 24 and channel counts to at most 16.
    p.setNumTaps (30);
    EXPECT_EQ (p.getNumTaps(), 24);
    p.setNumTaps (0);
    EXPECT_EQ (p.getNumTaps(), 1);
    EXPECT_EQ (p.getTapCountDisplay().getText(), "1");
    p.setNumChannels (99);
    EXPECT_EQ (p.getNumChannels(), 16);

    // The same count again neither lays out nor repaints.
    auto counter = std::make_unique<RepaintCounter>();
    auto* repaints = counter.get();
    p.setCachedComponentImage (counter.release());
    // The pad is moved to bounds no layout would give it, so any layout run by the calls below
    // would show up here.
    p.getPad (0, 0).setBounds (1, 1, 5, 5);
    repaints->count = 0;

    // Both counts already hold these values after clamping, 16 channels and 1 tap.
    p.setNumChannels (16);
    p.setNumTaps (1);
    EXPECT_EQ (repaints->count, 0);
    EXPECT_EQ (p.getPad (0, 0).getBounds(), juce::Rectangle<int> (1, 1, 5, 5));
    p.setCachedComponentImage (nullptr);
}

TEST (MatrixPanelRefresh, KnobImagesTurnByTheirLaws)
{
    Rig rig;
    auto& p = rig.panel();

    const struct
    {
        KnobFamily family;
        // The angle is centred on 0: a knob spans -150 to 150 degrees.
        double value, expectedDegrees;
    } cases[] = {
        { KnobFamily::tapGain, 0.0, 0.0 },
        { KnobFamily::tapGain, 12.0, 150.0 },
        { KnobFamily::channelGain, 40.0, 150.0 },
        { KnobFamily::tapGain, -100.0, -150.0 },
        { KnobFamily::channelGain, -400.0, -150.0 },
        // -50 dB: position 0.5 * 0.5^1.8, about 0.1436.
        { KnobFamily::tapGain, -50.0, 0.5 * std::pow (0.5, 1.8) * 300.0 - 150.0 },
        { KnobFamily::tapPitch, 12.0, 75.0 },
        { KnobFamily::channelPitch, -24.0, -150.0 },
        { KnobFamily::tapPitch, 30.0, 150.0 },
    };

    for (const auto& c : cases)
    {
        // Every case uses knob index 2 of its family, and only that family's owner array is
        // written.
        auto& image = p.getKnobImage (c.family, 2);
        switch (c.family)
        {
            case KnobFamily::tapGain:
                rig.owner.tapGain[2] = c.value;
                break;
            case KnobFamily::channelGain:
                rig.owner.channelGain[2] = c.value;
                break;
            case KnobFamily::channelPitch:
                rig.owner.channelPitch[2] = c.value;
                break;
            case KnobFamily::tapPitch:
                rig.owner.tapPitch[2] = c.value;
                break;
        }

        // Refresh reads the owner's value and turns the image.
        p.refreshWidgets();
        // Pitch maps ±24 semitones linearly onto the span, so 12 gives (12 + 24) / 48 * 300 - 150
        // = 75 degrees.
        EXPECT_NEAR (rotationOf (image) / degrees, c.expectedDegrees, 1e-3) << c.value;

        // The rotation is about the image's own centre.
        const auto centre = image.getBounds().toFloat().getCentre();
        // The image's transform maps its own centre onto itself, so the turn does not shift it.
        EXPECT_NEAR (centre.transformedBy (image.getTransform()).x, centre.x, 1e-3);
        EXPECT_NEAR (centre.transformedBy (image.getTransform()).y, centre.y, 1e-3);
    }

    // The value knob holds the clamped value; the image turned by the unclamped one.
    EXPECT_EQ (p.getValueKnob (KnobFamily::tapPitch, 2).getValue(), 24.0);
    // Channel gain -400 is held as the -100 dB floor.
    EXPECT_EQ (p.getValueKnob (KnobFamily::channelGain, 2).getValue(), -100.0);
}

TEST (MatrixPanelRefresh, LedsLightStrictlyAboveTheThreshold)
{
    Rig rig;
    auto& p = rig.panel();
    const auto off = getThemedImage ("MatrixLEDGold_Off.png");
    const auto on = getThemedImage ("MatrixLEDGold_On.png");
    ASSERT_TRUE (off.isValid() && on.isValid());

    // The LED is lit above a magnitude of 0.000001: the threshold itself stays off, a hair above
    // is on, and -3 lights too.
    for (const auto& [value, lit] :
         { std::pair (0.000001, false), std::pair (0.0000011, true), std::pair (-3.0, true), std::pair (0.0, false) })
    {
        rig.owner.tapPitch[5] = value;
        p.refreshWidgets();
        // Images are compared with getThemedImage results, so both must come from the same theme.
        EXPECT_EQ (p.getKnobLed (KnobFamily::tapPitch, 5).getImage(), lit ? on : off) << value;
    }
}

TEST (MatrixPanelRefresh, PadFacesFollowStateZoneAndTapturn)
{
    Rig rig;
    auto& p = rig.panel();
    const auto face = [] (const char* file) { return getThemedImage (file); };

    const struct
    {
        bool tapturn;
        int state, zone;
        const char* expected;
    } cases[] = {
        { false, 0, 2, "Pad_Base.png" },  { false, 2, 0, "Pad_Cyan.png" }, { false, 1, 0, "Pad_Cyan.png" },
        { false, 2, 1, "Pad_Gold.png" },  { false, 1, 2, "Pad_Red.png" },  { true, 2, 2, "Pad_Cyan.png" },
        { true, 1, 1, "Pad_Purple.png" }, { true, 0, 1, "Pad_Base.png" },
    };

    // The face depends on tapturn, state and zone together; the expectations cover the base face
    // for state 0 and the coloured faces for on states.
    for (const auto& c : cases)
    {
        rig.owner.tapturn = c.tapturn;
        rig.owner.padStates[3][4] = c.state;
        rig.owner.zones[3][4] = c.zone;
        p.refreshWidgets();

        auto& pad = p.getPad (3, 4);
        EXPECT_EQ (pad.getNormalImage(), face (c.expected)) << c.tapturn << c.state << c.zone;
        EXPECT_EQ (pad.getToggleState(), c.state != 0);
    }

    // Out-of-range states from the owner are clamped.
    rig.owner.padStates[3][4] = 9;
    // padStateAt clamps the getter's value to 0 through 2: 9 gives 2 and -4 gives 0.
    EXPECT_EQ (p.padStateAt (3, 4), 2);
    rig.owner.padStates[3][4] = -4;
    EXPECT_EQ (p.padStateAt (3, 4), 0);

    // Without a getter the pad's own toggle state answers.
    p.getPadState = nullptr;
    p.getPad (3, 4).setToggleState (true, juce::dontSendNotification);
    // A pad toggled on reads as state 2 when there is no getter.
    EXPECT_EQ (p.padStateAt (3, 4), 2);
}

TEST (MatrixPanelRefresh, PaintingRequestsNoFurtherPaint)
{
    Rig rig;
    auto& p = rig.panel();
    p.setNumChannels (16);
    p.setNumTaps (24);

    for (int t = 0; t < 24; ++t)
    {
        rig.owner.tapGain[(size_t) t] = -3.0 * t;
        for (int c = 0; c < 16; ++c)
        {
            rig.owner.padStates[(size_t) t][(size_t) c] = (t + c) % 3;
            rig.owner.zones[(size_t) t][(size_t) c] = (t * c) % 3;
        }
    }

    auto counter = std::make_unique<RepaintCounter>();
    auto* repaints = counter.get();
    // The counter is installed after the owner values change, so only repaints caused by painting
    // are counted.
    p.setCachedComponentImage (counter.release());

    // The first paint brings the new values; after that a paint changes nothing, so it asks for
    // no other.
    (void) p.createComponentSnapshot (p.getLocalBounds());
    // The first snapshot paints, applies the new owner values and so invalidates.
    EXPECT_GT (repaints->count, 0);
    repaints->count = 0;
    (void) p.createComponentSnapshot (p.getLocalBounds());
    // A second paint finds nothing changed and asks for no repaint.
    EXPECT_EQ (repaints->count, 0);

    // A changed value is one more repaint, then quiet again.
    rig.owner.padStates[5][5] = rig.owner.padStates[5][5] == 0 ? 2 : 0;
    (void) p.createComponentSnapshot (p.getLocalBounds());
    // One changed pad state causes repaints again at the next paint, and quiet returns after that.
    EXPECT_GT (repaints->count, 0);
    repaints->count = 0;
    (void) p.createComponentSnapshot (p.getLocalBounds());
    EXPECT_EQ (repaints->count, 0);
    p.setCachedComponentImage (nullptr);
}

TEST (MatrixPanelRefresh, ATapturnSwitchRecoloursThePads)
{
    Rig rig;
    auto& p = rig.panel();
    rig.owner.padStates[0][0] = 1;
    rig.owner.zones[0][0] = 1;
    p.refreshWidgets();
    EXPECT_EQ (p.getPad (0, 0).getNormalImage(), getThemedImage ("Pad_Gold.png"));

    rig.owner.tapturn = true;
    // Turning const time off shows tapturn, lights its LED and clears the const-time toggle.
    p.setConstTimePitch (false);
    EXPECT_TRUE (p.isTapturnShown());
    EXPECT_FALSE (p.getConstTimeToggle().getToggleState());
    EXPECT_EQ (p.getTapturnLed().getImage(), getThemedImage ("2_LED_On_Gold.png"));
#if ! OMBREL_AAX_REVISION // the AAX revision's pads follow at the next repaint (tests/aax)
    // The same pad, state 1 in zone 1, goes from gold to purple once tapturn shows.
    EXPECT_EQ (p.getPad (0, 0).getNormalImage(), getThemedImage ("Pad_Purple.png"));
#endif

    p.setConstTimePitch (true);
    EXPECT_FALSE (p.isTapturnShown());
    EXPECT_EQ (p.getTapturnLed().getImage(), getThemedImage ("1_LED_Off_Gold.png"));
}

TEST (MatrixPanelRefresh, PitchQualityReportsOnlyARealChange)
{
    Rig rig;
    auto& p = rig.panel();

    // The true flag reports the change to the owner after the layout.
    p.setPitchQuality (1, true);
    EXPECT_EQ (rig.owner.take(), "layout | quality 1");

    p.setPitchQuality (1, true);
    // Repeating quality 1 only lays out; 5 is clamped to 2 and, with the flag false, is not
    // reported.
    p.setPitchQuality (5, false);
    EXPECT_EQ (rig.owner.take(), "layout | layout");
    EXPECT_EQ (p.getPitchQuality(), 2);
}

TEST (MatrixPanelRefresh, RepeatAndReverseDisplays)
{
    const struct
    {
        int count;
        const char* text;
    } texts[] = { { 1, "X 01" }, { 9, "X 09" }, { 10, "X 10" }, { 16, "X 16" }, { 0, "X 01" }, { 40, "X 16" } };

    // The count is clamped to 1 through 16 and shown in two digits after "X ".
    for (const auto& t : texts)
        EXPECT_EQ (MatrixPanel::repeatCountText (t.count), t.text);

    Rig rig;
    auto& p = rig.panel();
    EXPECT_EQ (p.getRepeatDisplay().getText(), "X 01");

    // The display follows the count only after refreshRepeatDisplay.
    p.setRepeatCount (16);
    p.refreshRepeatDisplay();
    EXPECT_EQ (p.getRepeatDisplay().getText(), "X 16");
    EXPECT_NEAR (rotationOf (p.getRepeatKnob()) / degrees, 337.5 - 360.0, 1e-3);

    // Setters for repeat and reverse update the widgets and send nothing to the owner.
    p.setReverseState (true);
    EXPECT_TRUE (p.getSwellButton().getToggleState());
    EXPECT_EQ (p.getSwellLed().getImage(), getThemedImage ("2_LED_On_Cyan.png"));
    EXPECT_TRUE (rig.owner.log.isEmpty());
}

TEST (MatrixPanelRefresh, ChannelNamesSpareALabelBeingEdited)
{
    Rig rig;
    auto& p = rig.panel();
    p.setChannelNames ({ "L", "R" });
    EXPECT_EQ (p.getChannelLabel (0).getText(), "L");
    EXPECT_EQ (p.getChannelLabel (2).getText(), "");

    auto& label = p.getChannelLabel (1);
    label.showEditor();
    ASSERT_TRUE (label.isBeingEdited());
    label.getCurrentTextEditor()->setText ("ZZ", false);

    // A new set of names changes labels that are not being edited; the edited label keeps its
    // editor text while the stored name for channel 1 takes the new value.
    p.setChannelNames ({ "A", "B", "C" });
    EXPECT_TRUE (label.isBeingEdited());
    EXPECT_EQ (label.getText (true), "ZZ");
    EXPECT_EQ (p.getChannelLabel (0).getText(), "A");
    EXPECT_EQ (p.getChannelNameOverride (1), "B");
    // Nothing is reported to the owner while names are set from outside.
    EXPECT_TRUE (rig.owner.log.isEmpty());
}

TEST (MatrixPanelRefresh, AHostTapCountLeavesTheWheelWhereItWas)
{
    Rig rig;
    auto& p = rig.panel();
    // The wheel angle set here must survive a tap count coming from the host.
    p.setWheelAngle (1.25);
    p.setNumTaps (17);
    EXPECT_EQ (p.getTapCountDisplay().getText(), "17");
    EXPECT_DOUBLE_EQ (p.getWheelAngle(), 1.25);
    // The wheel's drawn rotation matches the stored angle in the same unit as setWheelAngle.
    EXPECT_NEAR (rotationOf (p.getJogWheel()), 1.25, 1e-6);
}

TEST (MatrixPanelRefresh, ParameterControlsAreVisitedInPanelOrder)
{
    Rig rig;
    auto& p = rig.panel();
    // An empty std::function visitor must not be called.
    p.visitParameterControls ({}); // an empty visitor is fine

    std::vector<std::pair<juce::String, juce::Component*>> visited;
    p.visitParameterControls ([&] (const juce::String& id, juce::Component* c) { visited.emplace_back (id, c); });

    // Six global controls, 24 taps with a gain and a pitch knob each, 16 channels with two knobs
    // each, and 24 by 16 pads.
    ASSERT_EQ (visited.size(), 6u + 48u + 32u + 384u);

    const std::pair<juce::String, juce::Component*> expectedStart[] = {
        { "DELAY_BP", &p.powerButton },
        { "PITCH_QUALITY", &p.getFader() },
        { "NUM_TAPS", &p.getJogWheel() },
        { "REPEATER", &p.getRepeatKnob() },
        { "PITCH_CONST_TIME", &p.getTapturnSelector() },
        { "REVERSE", &p.getSwellButton() },
        { "TAP_GAIN_DB_0", &p.getKnobImage (KnobFamily::tapGain, 0) },
        { "TAP_PITCH_SEMI_0", &p.getKnobImage (KnobFamily::tapPitch, 0) },
        { "TAP_GAIN_DB_1", &p.getKnobImage (KnobFamily::tapGain, 1) },
    };

    for (size_t i = 0; i < std::size (expectedStart); ++i)
        EXPECT_EQ (visited[i], expectedStart[i]) << i;

    // Tap knobs interleave gain and pitch per tap, so index 6 + 47 is the last tap's pitch knob.
    EXPECT_EQ (
        visited[6 + 47],
        std::pair (juce::String ("TAP_PITCH_SEMI_23"), (juce::Component*) &p.getKnobImage (KnobFamily::tapPitch, 23)));
    EXPECT_EQ (
        visited[54],
        std::pair (juce::String ("CH_GAIN_DB_0"), (juce::Component*) &p.getKnobImage (KnobFamily::channelGain, 0)));
    EXPECT_EQ (visited[55].first, "CH_PITCH_SEMI_0");
    // Pads start at 6 + 48 + 32 = 86 and run channel by channel within each tap.
    EXPECT_EQ (visited[86], std::pair (juce::String ("PAD_ON_T0_C0"), (juce::Component*) &p.getPad (0, 0)));
    EXPECT_EQ (visited[87].first, "PAD_ON_T0_C1");
    EXPECT_EQ (visited.back(), std::pair (juce::String ("PAD_ON_T23_C15"), (juce::Component*) &p.getPad (23, 15)));

    // Every id is a parameter the processor declares.
    const auto layoutIds = [&]
    {
        juce::StringArray ids;
        for (const auto& [id, c] : visited)
            ids.add (id);
        return ids;
    }();
    // The ids come from the panel but are checked against the processor's own id builders.
    EXPECT_TRUE (layoutIds.contains (ombrel::ids::pad (23, 15)));
    EXPECT_TRUE (layoutIds.contains (ombrel::ids::channelPitch (15)));
}

TEST (MatrixPanelRefresh, AThemeChangeReloadsAtTheNextPaintAndKeepsLitLeds)
{
    ThemeRestorer restore;
    Rig rig;
    auto& p = rig.panel();
    rig.owner.channelGain[0] = -6.0;
    p.refreshWidgets();

    setColourTheme (ColourTheme::dark);
    const auto green = getThemedImage ("ResetButton_Gold.png");
    ASSERT_EQ (resolveThemedImageName ("ResetButton_Gold.png"), "ResetButton_Green.png");
    // After the theme switch the button still shows its old image, since reloading waits for a
    // paint.
    EXPECT_NE (p.getResetGainButton().getNormalImage(), green);

    (void) p.createComponentSnapshot (p.getLocalBounds());
    // After one paint the button holds the image for the new theme, and the lit channel gain LED
    // at -6 dB stays lit in it.
    EXPECT_EQ (p.getResetGainButton().getNormalImage(), green);
    EXPECT_EQ (p.getKnobLed (KnobFamily::channelGain, 0).getImage(), getThemedImage ("MatrixLEDCyan_On.png"));
    EXPECT_EQ (p.getKnobLed (KnobFamily::channelGain, 1).getImage(), getThemedImage ("MatrixLEDCyan_Off.png"));
    EXPECT_EQ (p.getPad (0, 0).getNormalImage(), getThemedImage ("Pad_Base.png"));
}
} // namespace kesui
