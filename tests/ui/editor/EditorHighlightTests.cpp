/*
 * Tests how the editor tells a host which parameter lies under a point of its window, and how it
 * draws halos around the controls of parameters the host highlights. The HostHighlight fixture
 * turns a window point into a parameter ID in the same two steps a wrapper takes: getComponentAt,
 * then getControlParameterIndex. It finds halos either among a control's siblings or by walking
 * the whole editor tree. Controls that edit different parameters in different modes are asked only
 * after setPlain and tick. The AutomationHalo tests build glow images from component snapshots and
 * check how the glow fades and how highlight colours are ranked.
 */
#include "tests/ui/editor/EditorTestFixture.h"

#include "ui/editor/AutomationHalo.h"

#include <thread>

// What a host sees of the editor's parameters: the parameter of the control under the mouse (as
// the plug-in wrapper asks for it: the component at a point, then its parameter), and the halos
// it asks for around the controls of parameters it highlights, from any thread.

namespace kesui
{
namespace ids = ombrel::ids;
using namespace editortest;

namespace
{
    class HostHighlight : public EditorTestFixture
    {
    protected:
        /** What the wrapper reports for a point of the window. */
        juce::String parameterAt (juce::Point<int> inEditor)
        {
            // A null result means the point lies outside every component that takes hits; it is
            // reported as "(nothing)" so it stays distinct from "-", which means a control with no
            // parameter.
            auto* component = editor->getComponentAt (inEditor);

            if (component == nullptr)
                return "(nothing)";

            // A negative index means the component edits no parameter. The tables below expect "-"
            // for that case.
            const auto index = editor->getControlParameterIndex (*component);
            return index < 0 ? juce::String ("-") : idOf (index);
        }

        juce::String idOf (int index)
        {
            // JUCE's Array operator[] gives null for an index out of range, and the dynamic_cast
            // then gives null too, so a bad index shows up as "?" rather than crashing.
            if (auto* p = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[index]))
                return p->paramID;
            return "?";
        }

        juce::String parameterOf (const juce::String& control)
        {
            auto& c = this->control (control);
            // The control's hit point is converted from the control's own coordinates into the
            // editor's and rounded. The result is the integer editor-local point that parameterAt
            // expects.
            return parameterAt (editor->getLocalPoint (&c, hitPoint (c)).roundToInt());
        }

        int indexOf (const juce::String& id) { return parameter (id).getParameterIndex(); }

        void highlight (const juce::String& id, bool on, juce::Colour colour = juce::Colours::green)
        {
            // The braces build one request: the parameter's index, whether the highlight is on,
            // and its colour.
            editor->setControlHighlight ({ indexOf (id), on, colour });
        }

        /** The halo shown around a control, or null. */
        static AutomationHaloOverlay* haloAround (juce::Component& target)
        {
            // Only the target's siblings are searched, so a halo counts only when it shares the
            // control's parent. A hidden halo counts as absent, which is how the tests check that
            // a highlight was removed.
            if (auto* parent = target.getParentComponent())
                for (auto* child : parent->getChildren())
                    if (auto* halo = dynamic_cast<AutomationHaloOverlay*> (child);
                        halo != nullptr && halo->isVisible() && halo->getTarget() == &target)
                        return halo;

            return nullptr;
        }

        int visibleHalos()
        {
            int count = 0;
            // The walk is held in a std::function so the lambda can call itself. It goes depth
            // first over every descendant of the editor, so halos at any depth are counted.
            std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
            {
                for (auto* child : c.getChildren())
                {
                    if (auto* halo = dynamic_cast<AutomationHaloOverlay*> (child); halo != nullptr && halo->isVisible())
                        ++count;
                    walk (*child);
                }
            };
            walk (*editor);
            return count;
        }
    };
} // namespace

//==================================================================================================
// The parameter under the mouse.

TEST_F (HostHighlight, TheParameterUnderTheMouseForEachKindOfControl)
{
    // With TIME_MODE at 0, the time knob edits DELAY_MS. The tick lets the editor pick that up
    // before any point is asked about.
    setPlain (ids::TIME_MODE, 0.0f);
    tick();

    // Maps each control name to the ID expected under its hit point, with "-" for a control of no
    // parameter.
    const std::vector<std::pair<const char*, const char*>> cases {
        { "inGainKnob", ids::IN_GAIN_DB },
        { "crossfeedKnob", ids::CROSSFEED },
        { "mixKnob", ids::MIX },
        { "timeKnob", ids::DELAY_MS },
        { "predelayKnob", ids::PREDELAY_MS },
        { "decayKnob", ids::DECAY_END_DB },
        { "hpfKnob", ids::HPF_HZ },
        { "lpfSlopeButtons[2]", ids::LPF_SLOPE },
        { "fx1RateKnob", ids::MOD_RATE_HZ },
        { "fx2DepthKnob", ids::TREM_DEPTH_PC },
        { "syncButton", ids::SYNC_TO_HOST },
        { "predelayAltClockButton", ids::PREDELAY_ALT_CLOCK },
        { "dryKillPad", ids::DRYKILL },
        { "glideKnob", ids::QVLD_GLIDE },
        { "gateCountKnob", ids::QVLD_GATE_COUNT },
        { "qvldPresetLed", ids::fb_gate_mode },
        { "retraceButton", ids::QVLD_RETRACE_CYCLE },
        { "quorvexReleaseKnob", ids::QUORVEX_RELEASE_MS },
        { "quorvexSidechainKnob", ids::QUORVEX_SC_MODE },
        { "meterSourceButton", ids::METER_SRC },
        // A stereo bus: L and R stand for their channels, C for none.
        { "cloudLeds[0]", "QVLD_CH_GROUP_01" },
        { "cloudLeds[1]", "QVLD_CH_GROUP_02" },
        { "cloudLeds[2]", "-" },
        // Controls of no parameter, and the bare panel.
        { "helpButton", "-" },
        { "springButton", "-" },
    };

    // Streaming the name labels each failure with the control it came from.
    for (const auto& [name, id] : cases)
        EXPECT_EQ (parameterOf (name), id) << name;

    // A point 4 px in from the bottom-left corner is taken to fall on the bare panel, away from
    // any control.
    EXPECT_EQ (parameterAt ({ 4, editor->getHeight() - 4 }), "-") << "the panel itself";
    EXPECT_EQ (parameterAt (control ("meterGlass").getBounds().getCentre()), "-") << "the meters";

    // The power switch sits inside the top bar rather than among the named controls, so its centre
    // is converted into editor coordinates by hand.
    auto& power = control<TopBar> ("topBar").getPowerSwitch();
    EXPECT_EQ (parameterAt (editor->getLocalPoint (&power, power.getLocalBounds().getCentre())), ids::bypass_main);
}

TEST_F (HostHighlight, ControlsOfSeveralParametersReportTheOneTheyEditNow)
{
    // Setting these three modes to 1 moves the time, predelay and effect-slot knobs onto the
    // alternate parameters checked below.
    setPlain (ids::TIME_MODE, 1.0f);
    setPlain (ids::FXSEL1, 1.0f);
    setPlain (ids::FXSEL2, 1.0f);
    tick();

    EXPECT_EQ (parameterOf ("timeKnob"), ids::NOTE_DIVISION);
    EXPECT_EQ (parameterOf ("predelayKnob"), ids::PREDELAY_DIV);
    EXPECT_EQ (parameterOf ("fx1RateKnob"), ids::CHORUS_RATE_HZ);
    EXPECT_EQ (parameterOf ("fx1DepthKnob"), ids::CHORUS_DEPTH_PC);
    EXPECT_EQ (parameterOf ("fx2RateKnob"), ids::VIB_DIV);
    EXPECT_EQ (parameterOf ("fx2DepthKnob"), ids::VIB_DEPTH_PC);

    // The alternate clock turns a slot back to free running.
    setPlain (ids::VIB_ALT_CLOCK, 1.0f);
    tick();
    EXPECT_EQ (parameterOf ("fx2RateKnob"), ids::VIB_RATE_HZ);

#if OMBREL_AAX_REVISION
    // The chorus pedal's knobs edit one parameter each.
    click (control ("fxPedalOpenButton"));
    EXPECT_EQ (parameterOf ("pedalSpreadKnob"), ids::CHORUS_SPREAD_PC);
    EXPECT_EQ (parameterOf ("pedalDelayKnob"), ids::CHORUS_DELAY_MS);
    EXPECT_EQ (parameterOf ("pedalDepthKnob"), ids::CHORUS_MOD_DEPTH_PC);
#else
    // The four-effect pedal's knobs and wave button edit the effect the pedal shows.
    click (control ("fxPedalOpenButton"));
    // Pedal effect 2 puts the pedal's knobs and wave button on the tremolo parameters; effect 0
    // later moves them back to chorus.
    click (control ("pedalFxButtons[2]"));
    EXPECT_EQ (parameterOf ("pedalSpreadKnob"), ids::TREM_SPREAD_PC);
    EXPECT_EQ (parameterOf ("pedalDelayKnob"), ids::TREM_FLOOR_PC);
    EXPECT_EQ (parameterOf ("waveButton"), ids::TREM_WAVE);
    click (control ("pedalFxButtons[0]"));
    EXPECT_EQ (parameterOf ("pedalDepthKnob"), ids::CHORUS_MOD_DEPTH_PC);
#endif
}

TEST_F (HostHighlight, PanelControlsAnswerOnceTheirPanelIsOpen)
{
    // Both panels are opened, and the dock's slide is finished so that hit-testing sees it where
    // it comes to rest.
    click (control ("channelStripButton"));
    click (control ("springButton"));
    finishDockSlide();

    auto& panel = control<MatrixDock> ("matrixDock").getPanel();
    auto& strip = control<ChStripPanel> ("channelStrip");

    // Uses the centre of the local bounds rather than hitPoint, since these are parts inside the
    // panels.
    const auto at = [this] (juce::Component& c)
    { return parameterAt (editor->getLocalPoint (&c, c.getLocalBounds().getCentre())); };

    EXPECT_EQ (at (panel.getPad (0, 1)), ids::pad (0, 1));
    EXPECT_EQ (at (panel.getKnobImage (KnobFamily::channelGain, 1)), ids::channelGain (1));
    EXPECT_EQ (at (panel.getKnobImage (KnobFamily::tapPitch, 0)), ids::tapPitch (0));
    EXPECT_EQ (at (panel.getSwellButton()), ids::REVERSE);
    EXPECT_EQ (at (strip.gateRangeKnob()), ids::GATE_RANGE);
    EXPECT_EQ (at (strip.eqQKnob (4)), ids::EQ_B4_Q);
}

//==================================================================================================
// Halos.

TEST_F (HostHighlight, AHighlightDrawsAHaloBehindItsControlInTheHostsColour)
{
    auto& mix = control ("mixKnob");
    // The colour defaults to juce::Colours::green.
    highlight (ids::MIX, true);

    auto* halo = haloAround (mix);
    ASSERT_NE (halo, nullptr);
    EXPECT_EQ (halo->getColour(), juce::Colour (0xff00ff32)) << "JUCE's green is brightened";

    // 1100 px wide: scale 0.666, a band of 0.67 px fading out over 6.7 px, 7 px of margin.
    EXPECT_EQ (halo->getMargin(), 7);
    // The halo is the control's bounds grown by the margin on every side: 7 px here.
    EXPECT_EQ (halo->getBounds(), mix.getBounds().expanded (7));
    const auto& siblings = editor->getChildren();
    // The halo's index is one less than the knob's among the editor's children, so it is painted
    // directly beneath the knob.
    EXPECT_EQ (siblings.indexOf (halo) + 1, siblings.indexOf (&mix)) << "directly behind the knob";
    bool clicks = true, childClicks = true;
    // Both flags must come back false: the halo takes no clicks, so parameterAt still finds the
    // knob through it.
    halo->getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks || childClicks);

    // Another colour is drawn at full strength.
    highlight (ids::MIX, true, juce::Colour (0x80ff8000));
    // The request's alpha of 0x80 is raised to 0xff, while its RGB is kept.
    EXPECT_EQ (haloAround (mix)->getColour(), juce::Colour (0xffff8000));

    highlight (ids::MIX, false);
    // Turning the highlight off hides the halo, and haloAround skips hidden halos.
    EXPECT_EQ (haloAround (mix), nullptr);
    EXPECT_EQ (visibleHalos(), 0);
}

TEST_F (HostHighlight, OfTwoHighlightsOnOneControlTheStrongerShows)
{
    auto& time = control ("timeKnob");
    // Two requests, for both parameters the time knob can edit. Red ranks 3 and green 1 in the
    // ranking test below, so red should win.
    highlight (ids::DELAY_MS, true, juce::Colours::green);
    highlight (ids::NOTE_DIVISION, true, juce::Colours::red);
    ASSERT_NE (haloAround (time), nullptr);
    EXPECT_EQ (haloAround (time)->getColour(), juce::Colours::red);

    highlight (ids::NOTE_DIVISION, false);
    // Once red is withdrawn, the green request comes back, so each parameter's request is kept
    // apart from the others.
    EXPECT_EQ (haloAround (time)->getColour(), juce::Colour (0xff00ff32));

    // Either of the knob's parameters lights it, whichever it edits now.
    highlight (ids::DELAY_MS, false);
    setPlain (ids::TIME_MODE, 1.0f);
    tick();
    highlight (ids::DELAY_MS, true, juce::Colours::yellow);
    EXPECT_NE (haloAround (time), nullptr);
}

TEST_F (HostHighlight, HalosFollowTheLayoutAndTheChannelMapping)
{
    highlight (ids::channelGroup (1), true, juce::Colours::blue);
    auto& right = control ("cloudLeds[1]");
    ASSERT_NE (haloAround (right), nullptr);

    // At 250 % the margin grows from 7 to 17 px, and the halo is placed again around the resized
    // LED.
    editor->setUiScalePercent (250.0);
    auto* halo = haloAround (right);
    ASSERT_NE (halo, nullptr);
    EXPECT_EQ (halo->getMargin(), 17);
    EXPECT_EQ (halo->getBounds(), right.getBounds().expanded (17));

    // A parameter that is no control's lights nothing, and a negative index removes nothing.
    highlight (ids::WARP_SAFE, true);
    editor->setControlHighlight ({ -1, true, juce::Colours::red });
    // Only the blue halo from the channel-group highlight is still showing.
    EXPECT_EQ (visibleHalos(), 1);
}

TEST_F (HostHighlight, AHighlightFromAnotherThreadIsDrawnOnTheMessageThread)
{
    const auto index = indexOf (ids::FEEDBACK);
    // join makes sure the off-thread call has returned before the checks; the halo may still be
    // waiting to be drawn.
    std::thread host ([this, index] { editor->setControlHighlight ({ index, true, juce::Colours::red }); });
    host.join();

    // Nothing is drawn until the posted messages run on the message thread.
    EXPECT_EQ (haloAround (control ("feedbackKnob")), nullptr) << "not at once";
    runPostedMessages();
    EXPECT_NE (haloAround (control ("feedbackKnob")), nullptr);

    // A request still on its way when the window closes finds nothing.
    std::thread late ([this, index] { editor->setControlHighlight ({ index, false, {} }); });
    late.join();
    // The editor closes while the posted request is still waiting. Running the messages afterwards
    // is the check: it must not reach the deleted editor.
    closeEditor();
    runPostedMessages();
}

//==================================================================================================
// The glow.

namespace
{
    // When opaque it fills itself grey; otherwise it paints nothing, so its snapshot is fully
    // transparent.
    struct Square final : juce::Component
    {
        explicit Square (bool opaque) { setOpaque (opaque); }
        void paint (juce::Graphics& g) override
        {
            if (isOpaque())
                g.fillAll (juce::Colours::grey);
        }
    };

    int glowAlpha (const AutomationHaloOverlay& halo, int x, int y)
    {
        return halo.getGlowImage().getPixelAt (x, y).getAlpha();
    }
} // namespace

TEST (AutomationHalo, GlowsAroundTheShapeAndFadesOverItsRadius)
{
    juce::ScopedJuceInitialiser_GUI gui;

    // Scale 1 gives a 10 px margin and scale 0.5 a 5 px one. At 0.5, five pixels out is x = 0, the
    // edge of the glow image, where the expected alpha is 0.
    for (const auto& [scale, margin, oneOut, fiveOut] :
         { std::tuple { 1.0f, 10, 255, 142 }, std::tuple { 0.5f, 5, 227, 0 } })
    {
        juce::Component parent;
        parent.setSize (100, 100);
        Square square (true);
        parent.addAndMakeVisible (square);
        square.setBounds (40, 40, 20, 20);

        AutomationHaloOverlay halo;
        halo.attachTo (square, juce::Colours::red, scale);
        ASSERT_EQ (halo.getMargin(), margin);
        EXPECT_EQ (halo.getBounds(), square.getBounds().expanded (margin));
        // Index 0 puts the halo first among the parent's children, behind the square.
        EXPECT_EQ (parent.getChildren().indexOf (&halo), 0);

        const auto snapshot = square.createComponentSnapshot (square.getLocalBounds(), true, 1.0f);
        // The glow is built from the square's snapshot together with that snapshot's alpha-mask
        // hash.
        halo.buildGlowImage (snapshot, AutomationHaloOverlay::hashAlphaMask (snapshot));

        // Glow-image coordinates are offset by the margin, so x = margin is the square's first
        // column. The row margin + 10 is the middle of the 20 px square.
        const int edge = margin; // the glow image's x of the square's left column
        const int row = margin + 10;
        EXPECT_EQ (glowAlpha (halo, edge - 1, row), oneOut) << scale;
        EXPECT_EQ (glowAlpha (halo, edge - 5, row), fiveOut) << scale;
        EXPECT_EQ (glowAlpha (halo, edge + 3, row), 0) << "never over the control";
        EXPECT_EQ (glowAlpha (halo, 0, 0), 0) << "a corner lies beyond the radius";
        // The glow keeps the requested red: a strong red channel and no green.
        EXPECT_GT (halo.getGlowImage().getPixelAt (edge - 1, row).getRed(), 250);
        EXPECT_EQ (halo.getGlowImage().getPixelAt (edge - 1, row).getGreen(), 0);
    }
}

TEST (AutomationHalo, AControlWithNothingOpaqueGetsNoGlow)
{
    juce::ScopedJuceInitialiser_GUI gui;
    juce::Component parent;
    parent.setSize (60, 60);
    Square clear (false);
    parent.addAndMakeVisible (clear);
    clear.setBounds (20, 20, 20, 20);

    AutomationHaloOverlay halo;
    halo.attachTo (clear, juce::Colours::yellow, 1.0f);
    const auto snapshot = clear.createComponentSnapshot (clear.getLocalBounds(), true, 1.0f);
    halo.buildGlowImage (snapshot, AutomationHaloOverlay::hashAlphaMask (snapshot));

    // Every pixel of the glow image is checked, so stray alpha anywhere fails the test.
    for (int y = 0; y < halo.getGlowImage().getHeight(); ++y)
        for (int x = 0; x < halo.getGlowImage().getWidth(); ++x)
            ASSERT_EQ (glowAlpha (halo, x, y), 0) << x << ", " << y;
}

TEST (AutomationHalo, HighlightColoursRankYellowRedBlueGreen)
{
    // Yellow ranks 4, red 3, blue 2 and the brightened green 1. Plain JUCE green (0xff008000)
    // ranks 0, and suggestions turn translucent green into the brightened opaque green, and
    // translucent yellow into opaque yellow.
    EXPECT_EQ (haloStyleForColour (juce::Colour (0xffffff00)), 4);
    EXPECT_EQ (haloStyleForColour (juce::Colour (0xffff0000)), 3);
    EXPECT_EQ (haloStyleForColour (juce::Colour (0xff0000ff)), 2);
    EXPECT_EQ (haloStyleForColour (juce::Colour (0xff00ff32)), 1);
    EXPECT_EQ (haloStyleForColour (juce::Colour (0xff008000)), 0);
    EXPECT_EQ (haloColourForSuggestion (juce::Colour (0x40008000)), juce::Colour (0xff00ff32));
    EXPECT_EQ (haloColourForSuggestion (juce::Colour (0x10ffff00)), juce::Colour (0xffffff00));
}
} // namespace kesui
