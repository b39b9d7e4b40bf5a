#include "tests/ui/editor/EditorTestFixture.h"

#include "ui/editor/CloudLedChannels.h"
#include "ui/editor/EditorInventory.h"

// The channel-group sequencing controls in a window: the LED cloud mapped to the host's channels,
// clicks and 260 ms long presses with their palettes chosen on release, the preset LED, the gate
// count knob and retrace.

namespace kesui
{
namespace ids = ombrel::ids;
using namespace editortest;

namespace
{
    constexpr int L = 0, R = 1, C = 2, LFE = 3, LS = 4, RS = 5, LRS = 6, RRS = 7, LW = 8, RW = 9, LTF = 10, RTF = 11,
                  LTM = 12, RTM = 13, LTR = 14, RTR = 15;

    /** The host channel of every LED, in LED order, for a bus of these labels. */
    std::array<int, 16> mapCloud (const juce::StringArray& labels, int outputs, int lfe = -1)
    {
        std::array<int, 16> channels {};
        for (int led = 0; led < 16; ++led)
            channels[(size_t) led] = cloudLedChannel (led, labels, outputs, lfe);
        return channels;
    }

    juce::StringArray labelsOf (std::initializer_list<const char*> names)
    {
        juce::StringArray labels;
        for (auto* name : names)
            labels.add (name);
        return labels;
    }
} // namespace

//==================================================================================================
// Which channel each LED stands for.

TEST (CloudLedChannels, SpeakerNamesAreReadWhateverTheirSpelling)
{
    using Spelling = std::pair<const char*, const char*>;
    const std::vector<Spelling> spellings {
        { "Lfe", "LFE" }, { "L.F.E.", "LFE" }, { " ls ", "LS" },   { "TFL", "LTF" },
        { "Wl", "LW" },   { "Tsr", "RTM" },    { "T-R-R", "RTR" }, { "Lss", "LSS" }
    };

    for (const auto& [written, speaker] : spellings)
        EXPECT_EQ (normaliseSpeakerName (written), speaker) << written;
}

TEST (CloudLedChannels, EachLayoutPutsTheLedsOnItsSpeakers)
{
    constexpr int none = -1;
    struct Case
    {
        const char* name;
        juce::StringArray labels;
        int outputs;
        int lfe;
        std::array<int, 16> expected;
    };

    const std::vector<Case> cases {
        // C's fallback 2 is not a channel of a stereo bus: only L and R light.
        { "stereo",
          labelsOf ({ "L", "R" }),
          2,
          none,
          { 0, 1, none, none, none, none, none, none, none, none, none, none, none, none, none, none } },
        // Without an LFE the LFE LED takes the surround S.
        { "LRCS",
          labelsOf ({ "L", "R", "C", "S" }),
          4,
          none,
          { 0, 1, 2, 3, none, none, none, none, none, none, none, none, none, none, none, none } },
        { "5.1",
          labelsOf ({ "L", "R", "C", "LFE", "Ls", "Rs" }),
          6,
          3,
          { 0, 1, 2, 3, 4, 5, none, none, none, none, none, none, none, none, none, none } },
        // Side surrounds, rear surrounds and tops by their other spellings. A bus that names its
        // speakers puts no LED on a channel by its place: the wides stay dark.
        { "7.1.4",
          labelsOf ({ "L", "R", "C", "LFE", "Lss", "Rss", "Lsr", "Rsr", "TFL", "TFR", "TRL", "TRR" }),
          12,
          3,
          { 0, 1, 2, 3, 4, 5, 6, 7, none, none, 8, 9, none, none, 10, 11 } },
        { "7.1.2",
          labelsOf ({ "L", "R", "C", "LFE", "Lss", "Rss", "Lsr", "Rsr", "Ltm", "Rtm" }),
          10,
          3,
          { 0, 1, 2, 3, 4, 5, 6, 7, none, none, none, none, 8, 9, none, none } },
        // A bus that names a few speakers and not the rest: the unnamed channels keep their LEDs
        // by place ...
        { "L R and two unnamed",
          labelsOf ({ "L", "R", "", "" }),
          4,
          none,
          { 0, 1, 2, none, none, none, none, none, none, none, none, none, none, none, none, none } },
        { "5.1 and two numbered",
          labelsOf ({ "L", "R", "C", "LFE", "Ls", "Rs", "7", "8" }),
          8,
          3,
          { 0, 1, 2, 3, 4, 5, 6, 7, none, none, none, none, none, none, none, none } },
        // ... but no LED takes by place a channel another LED has by name: C stays dark rather than
        // edit the left surround.
        { "quad",
          labelsOf ({ "L", "R", "Ls", "Rs" }),
          4,
          none,
          { 0, 1, none, none, 2, 3, none, none, none, none, none, none, none, none, none, none } },
        // A 15-channel bus without an LFE whose names say nothing: the cloud's order without the LFE.
        { "15 unnamed", labelsOf ({}), 15, none, { 0, 1, 2, none, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 } },
        // Sixteen channels of no speaker: each LED at its place, no LFE.
        { "16 unnamed", labelsOf ({}), 16, none, { 0, 1, 2, none, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 } },
        { "16 numbered",
          labelsOf ({ "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16" }),
          16,
          none,
          { 0, 1, 2, none, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (mapCloud (c.labels, c.outputs, c.lfe), c.expected) << c.name;
}

//==================================================================================================
// The cloud in a window.

namespace
{
    class LedCloud : public EditorTestFixture
    {
    protected:
        void prepareProcessor() override { useLayout (juce::AudioChannelSet::create5point1()); }

        void useLayout (const juce::AudioChannelSet& set)
        {
            auto layout = processor.getBusesLayout();
            layout.inputBuses.getReference (0) = set;
            layout.outputBuses.getReference (0) = set;
            ASSERT_TRUE (processor.setBusesLayout (layout));
            processor.prepareToPlay (48000.0, 512);
        }

        juce::ImageButton& led (int index)
        {
            return control<juce::ImageButton> ("cloudLeds[" + juce::String (index) + "]");
        }

        QvldCloudPaletteComponent& cloudPalette() { return control<QvldCloudPaletteComponent> ("cloudPalette"); }
        QvldPresetPaletteComponent& presetPalette() { return control<QvldPresetPaletteComponent> ("presetPalette"); }

        /** Sequencing with this many groups (0 for none). */
        void useGroups (int groups)
        {
            setPlain (ids::QVLD_GATE_COUNT, groups < 2 ? 0.0f : (float) (groups - 1));
            tick();
        }

        void setGroup (int channel, int group) { setPlain (ids::channelGroup (channel), (float) group); }
        int groupOf (int channel) { return juce::roundToInt (plainValue (ids::channelGroup (channel))); }

        bool shows (int index, const char* imageName) { return sameImage (led (index).getNormalImage(), imageName); }

        /** A click that JUCE does not take for the second of a double click. */
        void separateClick (juce::Component& target)
        {
            clock.advance (1000);
            click (target);
        }

        /** Presses an LED and keeps the button down for the given time, looking at the clock with a
            refresh tick. */
        void holdFor (juce::Component& target, juce::uint32 milliseconds)
        {
            clock.advance (1000);
            press (target);
            clock.advance (milliseconds);
            tick();
        }

        /** Where a palette cell lies, in the editor's coordinates. */
        juce::Point<float> cellCentre (juce::Component& palette, juce::Rectangle<int> cell)
        {
            return editor->getLocalPoint (&palette, cell.getCentre()).toFloat();
        }
    };
} // namespace

TEST_F (LedCloud, LedsShowTheGroupOfTheChannelUnderThemAndSayIt)
{
    useGroups (4);
    setGroup (4, 2);
    setGroup (0, 5);
    setGroup (1, 4);
    tick();

    EXPECT_TRUE (shows (LS, "2_LED_Yellow_On.png"));
    EXPECT_EQ (led (LS).getTooltip(), "Ch.5: LS; Grp 2");
    EXPECT_TRUE (shows (R, "2_LED_Red_On.png"));

    // A group above the count is kept but not stepped through.
    EXPECT_TRUE (shows (L, "2_LED_White_Off.png"));
    EXPECT_EQ (led (L).getTooltip(), "Ch.1: L; Grp 5 (inactive)");

    EXPECT_TRUE (shows (C, "2_LED_White_Off.png"));
    EXPECT_EQ (led (C).getTooltip(), "Ch.3: C; Grp NA");

    // 5.1 has no wides: the LED stands for no channel.
    EXPECT_TRUE (shows (LW, "2_LED_Charcoal_Off.png"));
    EXPECT_EQ (led (LW).getTooltip(), "Channel unavailable");

    // Six groups light group 5 in its green; without sequencing every group is inactive.
    useGroups (6);
    EXPECT_TRUE (shows (L, "2_LED_Green2_On.png"));
    useGroups (0);
    EXPECT_TRUE (shows (L, "2_LED_White_Off.png"));
    EXPECT_EQ (led (L).getTooltip(), "Ch.1: L; Grp 5 (inactive)");
}

TEST_F (LedCloud, TheLfeLedOffersClearAllInItsTooltipButNotInItsOverlay)
{
    tick();
    EXPECT_EQ (led (LFE).getTooltip(), "Ch.4: LFE; Grp NA; Shift-click: Clear All");

    moveTo (led (LFE));
    EXPECT_EQ (editor->getHoverOverlays()->getCurrentId(), "QVLD_CLOUD_LFE");
    EXPECT_EQ (overlay().label.getText(), "Ch.4: LFE; Grp NA");
}

TEST_F (LedCloud, ARenamedChannelNamesItsLed)
{
    processor.setChannelLabelOverride (4, "AMB");
    tick();
    EXPECT_EQ (led (LS).getTooltip(), "Ch.5: AMB; Grp NA");
}

TEST_F (LedCloud, ClicksStepThroughTheGroupsInOneGestureEach)
{
    useGroups (4);
    topbartest::GestureRecorder host (processor);

    std::vector<int> seen;
    for (int i = 0; i < 5; ++i)
    {
        separateClick (led (RS));
        seen.push_back (groupOf (5));
    }

    EXPECT_EQ (seen, (std::vector<int> { 1, 2, 3, 4, 0 }));
    EXPECT_EQ (host.events.size(), 10);
    EXPECT_EQ (host.events[0], "begin QVLD_CH_GROUP_06");
    EXPECT_EQ (host.events[1], "end QVLD_CH_GROUP_06");

    // A group above the count goes back to none; without sequencing the click walks all sixteen.
    setGroup (5, 9);
    separateClick (led (RS));
    EXPECT_EQ (groupOf (5), 0);

    useGroups (0);
    setGroup (5, 15);
    separateClick (led (RS));
    EXPECT_EQ (groupOf (5), 16);
    separateClick (led (RS));
    EXPECT_EQ (groupOf (5), 0);
}

TEST_F (LedCloud, EachPressOfADoubleClickSteps)
{
    // JUCE reports the double click after the second release; the LED has counted both presses.
    useGroups (4);
    clock.advance (1000);
    doubleClick (led (C));
    EXPECT_EQ (groupOf (2), 2);
}

TEST_F (LedCloud, ALedWithoutAChannelIgnoresPresses)
{
    topbartest::GestureRecorder host (processor);
    separateClick (led (LW));
    holdFor (led (LW), 300);
    EXPECT_FALSE (cloudPalette().isVisible());
    release (led (LW));
    EXPECT_TRUE (host.events.isEmpty());
}

TEST_F (LedCloud, APressHeld260MillisecondsOpensTheGroupPaletteBesideIt)
{
    useGroups (4);
    holdFor (led (RS), 259);
    EXPECT_FALSE (cloudPalette().isVisible());

    clock.advance (1);
    tick();
    ASSERT_TRUE (cloudPalette().isVisible());
    EXPECT_EQ (cloudPalette().groupCount, 4);

    const auto pressAt = led (RS).getBounds().getCentre();
    EXPECT_EQ (cloudPalette().getBounds(), juce::Rectangle<int> (pressAt.x + 12, pressAt.y - 38, 188, 76));
    EXPECT_EQ (editor->getHoverOverlays()->getCurrentId(), "") << "the LED's text makes way for the palette";

    // Dragging over the cells marks the one under the pointer; the release chooses it.
    dragTo (*editor, cellCentre (cloudPalette(), QvldCloudPaletteComponent::cellFor (3)));
    EXPECT_EQ (cloudPalette().selectedIndex, 3);
    dragTo (*editor, cellCentre (cloudPalette(), QvldCloudPaletteComponent::cellFor (9)));
    EXPECT_EQ (cloudPalette().selectedIndex, -1) << "group 9 is beyond the count";

    topbartest::GestureRecorder host (processor);
    release (*editor, cellCentre (cloudPalette(), QvldCloudPaletteComponent::cellFor (3)));
    EXPECT_EQ (groupOf (5), 3);
    EXPECT_EQ (host.events.joinIntoString (", "), "begin QVLD_CH_GROUP_06, end QVLD_CH_GROUP_06");
    EXPECT_FALSE (cloudPalette().isVisible());
    EXPECT_EQ (cloudPalette().selectedIndex, -1);

    // The off cell clears the group; a release outside every cell writes nothing.
    holdFor (led (RS), 260);
    release (*editor, cellCentre (cloudPalette(), QvldCloudPaletteComponent::cellFor (0)));
    EXPECT_EQ (groupOf (5), 0);

    setGroup (5, 2);
    holdFor (led (RS), 260);
    release (led (RS));
    EXPECT_EQ (groupOf (5), 2);
    EXPECT_FALSE (cloudPalette().isVisible());
}

TEST_F (LedCloud, WithoutSequencingThePaletteOffersAllSixteenGroups)
{
    useGroups (0);
    holdFor (led (L), 300);
    ASSERT_TRUE (cloudPalette().isVisible());
    EXPECT_EQ (cloudPalette().groupCount, 16);

    release (*editor, cellCentre (cloudPalette(), QvldCloudPaletteComponent::cellFor (16)));
    EXPECT_EQ (groupOf (0), 16);
}

TEST_F (LedCloud, AReleaseBefore260MillisecondsIsAClickAndNoPaletteFollows)
{
    useGroups (4);
    holdFor (led (C), 200);
    release (led (C));
    EXPECT_EQ (groupOf (2), 1);

    clock.advance (100);
    tick();
    EXPECT_FALSE (cloudPalette().isVisible());
    EXPECT_EQ (groupOf (2), 1);
}

TEST_F (LedCloud, ShiftOnTheLfeLedClearsEveryGroupInAGestureEach)
{
    for (int c = 0; c < 16; ++c)
        setGroup (c, c % 5);

    topbartest::GestureRecorder host (processor);
    clock.advance (1000);
    press (led (LFE), std::nullopt, juce::ModifierKeys::shiftModifier);
    release (led (LFE));

    for (int c = 0; c < 16; ++c)
        EXPECT_EQ (groupOf (c), 0) << c;

    EXPECT_EQ (host.events.size(), 32);
    EXPECT_EQ (host.events[30], "begin QVLD_CH_GROUP_16");
}

TEST_F (LedCloud, ThePresetLedStepsOnAClickAndOpensItsPaletteOnAHold)
{
    auto& presetLed = control<juce::ImageButton> ("qvldPresetLed");
    auto& label = control<juce::Label> ("qvldGroupLabel");

    separateClick (presetLed);
    EXPECT_EQ (juce::roundToInt (plainValue (ids::fb_gate_mode)), 1);
    EXPECT_EQ (label.getText(), "LR");
    tick();
    EXPECT_EQ (presetLed.getTooltip(), "QVLD Preset: LR");

    setPlain (ids::fb_gate_mode, 3.0f);
    separateClick (presetLed);
    EXPECT_EQ (juce::roundToInt (plainValue (ids::fb_gate_mode)), 0) << "Down/Up wraps to Custom";

    useGroups (5);
    EXPECT_EQ (label.getText(), "05") << "Custom mode shows the group count";

    holdFor (presetLed, 260);
    auto& palette = presetPalette();
    ASSERT_TRUE (palette.isVisible());
    const auto pressAt = presetLed.getBounds().getCentre();
    EXPECT_EQ (palette.getBounds(), juce::Rectangle<int> (pressAt.x + 12, pressAt.y - 21, 136, 42));

    dragTo (*editor, cellCentre (palette, QvldPresetPaletteComponent::cellFor (2)));
    EXPECT_EQ (palette.selectedIndex, 2);
    release (*editor, cellCentre (palette, QvldPresetPaletteComponent::cellFor (2)));
    EXPECT_EQ (juce::roundToInt (plainValue (ids::fb_gate_mode)), 2);
    EXPECT_FALSE (palette.isVisible());
    EXPECT_EQ (label.getText(), "FB");
}

TEST_F (LedCloud, TheGateCountKnobWritesOncePerStepAndItsShiftClickClearsTheGroups)
{
    auto& knob = control<RotatingImageLayer> ("gateCountKnob");
    setGroup (0, 3);
    useGroups (0);

    editortest::GestureRecorder count (parameter (ids::QVLD_GATE_COUNT));
    clock.advance (1000);
    drag (knob, { 0.0f, -40.0f }, 40);
    EXPECT_EQ (count.begins, 1);
    EXPECT_EQ (count.ends, 1);

    // 40 px of 500 per turn over 15 steps: the count moved by one write per step crossed.
    const auto reached = juce::roundToInt (plainValue (ids::QVLD_GATE_COUNT));
    EXPECT_GT (reached, 0);
    EXPECT_EQ (count.sets, reached);
    EXPECT_EQ (groupOf (0), 3) << "a drag leaves the groups";

    // A Shift-drag changes the count only; a Shift-click clears every group.
    clock.advance (1000);
    press (knob, std::nullopt, juce::ModifierKeys::shiftModifier);
    dragTo (knob, knob.getLocalBounds().getCentre().toFloat() + juce::Point<float> (0.0f, -30.0f));
    release (knob, knob.getLocalBounds().getCentre().toFloat() + juce::Point<float> (0.0f, -30.0f));
    EXPECT_EQ (groupOf (0), 3);

    clock.advance (1000);
    press (knob, std::nullopt, juce::ModifierKeys::shiftModifier);
    release (knob);
    EXPECT_EQ (groupOf (0), 0);
}

TEST_F (LedCloud, RetraceFlipsInOneGestureAndItsLedFollows)
{
    auto& retrace = control<juce::ImageButton> ("retraceButton");
    editortest::GestureRecorder host (parameter (ids::QVLD_RETRACE_CYCLE));

    separateClick (retrace);
    EXPECT_GT (plainValue (ids::QVLD_RETRACE_CYCLE), 0.5f);
    EXPECT_EQ (host.begins, 1);
    EXPECT_EQ (host.ends, 1);

    tick();
    EXPECT_EQ (retrace.getTooltip(), "QVLD Retrace Cycle: On");
    EXPECT_TRUE (sameImage (retrace.getNormalImage(), "2_LED_On_Cyan.png"));

    separateClick (retrace);
    tick();
    EXPECT_EQ (retrace.getTooltip(), "QVLD Retrace Cycle: Off");
}

//==================================================================================================
// Immersive layouts.

namespace
{
    class SevenOneFourCloud : public LedCloud
    {
    protected:
        void prepareProcessor() override { useLayout (juce::AudioChannelSet::create7point1point4()); }
    };
} // namespace

TEST_F (SevenOneFourCloud, EveryLedFindsItsSpeakerWhereverTheHostPutsIt)
{
    useGroups (4);
    for (int c = 0; c < 12; ++c)
        setGroup (c, c % 4 + 1);
    tick();

    const auto names = processor.getChannelNames();
    ASSERT_EQ (names.size(), 12);

    for (const auto index : { L, R, C, LFE, LS, RS, LRS, RRS, LTF, RTF, LTR, RTR })
    {
        const auto channel = names.indexOf (cloudLedChannels[(size_t) index]);
        ASSERT_GE (channel, 0) << cloudLedChannels[(size_t) index] << " in " << names.joinIntoString (" ");
        EXPECT_TRUE (led (index).getTooltip().startsWith ("Ch." + juce::String (channel + 1) + ": " + names[channel]
                                                          + "; Grp " + juce::String (channel % 4 + 1)))
            << cloudLedChannels[(size_t) index] << ": " << led (index).getTooltip();
    }

    for (const auto index : { LW, RW, LTM, RTM })
        EXPECT_EQ (led (index).getTooltip(), "Channel unavailable") << cloudLedChannels[(size_t) index];
}
} // namespace kesui
