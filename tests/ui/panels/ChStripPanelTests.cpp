/*
 * Tests the channel-strip panel: knobs, switches, section LEDs and two gain-reduction meters,
 * bound to a real processor through bindKnobs. The fixture finds controls through
 * visitParameterControls, and LEDs and meter segments by child index, so it depends on the order
 * in which the panel adds its children. Most tests write parameters, call refreshFromParameters
 * and compare knob angles or LED images, while HostRecorder checks that a click or drag writes
 * each parameter inside one begin/change/end gesture. Images are compared with getThemedImage
 * results, so the fixture pins the light theme at start and end. The last group moves a real mouse
 * over a desktop window and is skipped without a display.
 */
#include "PanelTestSupport.h"
#include "tests/ui/toolkit/WidgetTestSupport.h"

#include "base/ParameterIds.h"
#include "ui/panels/ChStripPanel.h"
#include "ui/toolkit/ColourTheme.h"
#include "ui/toolkit/ThemedImageCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace kesui
{
using namespace paneltest;
namespace ids = ombrel::ids;

namespace
{
// The panel's children in the order it adds them: 9 buttons, 8 LEDs, then the two meters.
constexpr int firstLedChild = 9;
// The gate meter's six LEDs follow the eight section LEDs, at child 17; the de-esser meter's six
// begin at child 23.
constexpr int firstGateMeterChild = firstLedChild + 8;
constexpr int firstDeessMeterChild = firstGateMeterChild + 6;

struct StripFixture : ::testing::Test
{
    // Sizes the panel to its design size and binds it to the processor, then records each visited
    // control by its parameter id.
    StripFixture()
    {
        setColourTheme (ColourTheme::light);
        panel.setSize (ChStripPanel::designWidth, ChStripPanel::designHeight);
        panel.bindKnobs (processor);

        panel.visitParameterControls ([this] (const juce::String& id, juce::Component& c) { controls[id] = &c; });
    }

    // Light is restored afterwards as well, so a theme set by one test does not carry into the
    // next.
    ~StripFixture() override { setColourTheme (ColourTheme::light); }

    RotatingImageLayer& knob (const char* id) { return *dynamic_cast<RotatingImageLayer*> (controls.at (id)); }
    juce::Button& button (const char* id) { return *dynamic_cast<juce::Button*> (controls.at (id)); }

    juce::ImageComponent& child (int index)
    {
        return *dynamic_cast<juce::ImageComponent*> (panel.getChildComponent (index));
    }

    /** Lit LEDs of a meter as text, top LED first: "...###". */
    juce::String meter (int firstChild, const char* litImage)
    {
        juce::String out;
        for (int i = 0; i < ChStripPanel::numMeterLeds; ++i)
            out << (child (firstChild + i).getImage() == getThemedImage (litImage) ? "#" : ".");
        return out;
    }

    /** The eight section and shelf LEDs, lit or not, in button order after the power switch. */
    juce::String sectionLeds()
    {
        const char* litImages[] = { "2_LED_On_Green.png",   "MatrixLEDGold_On.png", "2_LED_White_On.png",
                                    "2_LED_On_Green.png",   "MatrixLEDGold_On.png", "MatrixLEDGold_On.png",
                                    "2_LED_On_Green.png",   "2_LED_On_Cyan.png" };
        juce::String out;
        for (int i = 0; i < 8; ++i)
            out << (child (firstLedChild + i).getImage() == getThemedImage (litImages[i]) ? "#" : ".");
        return out;
    }

    void setPlain (const char* id, float value) { setParameter (processor, id, value); }

    KestrovaDelayAudioProcessor processor;
    ChStripPanel panel;
    std::map<juce::String, juce::Component*> controls;
};

// The knob's position as a fraction of its angle travel: 0 at the minimum angle and 1 at the
// maximum.
float positionOf (const RotatingImageLayer& k)
{
    return (float) ((k.getAngle() - k.getMinAngle()) / (k.getMaxAngle() - k.getMinAngle()));
}

/** A drag straight up by the given number of pixels, as the knob receives it. */
void dragUp (RotatingImageLayer& k, int pixels)
{
    using widgettest::mouseAt;
    // Down, drag and up events are made at the start point and at the start point moved up, each
    // built with start as its last argument; the up event has no button held.
    const juce::Point<float> start { 10.0f, 10.0f };
    k.mouseDown (mouseAt (k, start, widgettest::leftButton, start));
    k.mouseDrag (mouseAt (k, start.translated (0.0f, (float) -pixels), widgettest::leftButton, start));
    k.mouseUp (mouseAt (k, start.translated (0.0f, (float) -pixels), {}, start));
}
} // namespace

//==================================================================================================
// Knobs.

TEST_F (StripFixture, KnobsShowTheirParametersNormalisedValueLinearInAngle)
{
    // The parameter's range and skew shape the law; the knob turns linearly with the normalised value.
    const struct { const char* id; float plain; float position; } cases[] = {
        { ids::GATE_THRESHOLD, -40.0f, 0.13333f },   // linear -50..25
        { ids::GATE_RELEASE, 100.0f, 0.25343f },     // 1..5000, skew 0.35
        { ids::EQ_B1_FREQ, 100.0f, 0.43578f },       // 25..500, skew 0.45
        { ids::EQ_B2_Q, 1.0f, 0.21266f },            // 0.1..20, skew 0.5
        { ids::EQ_B3_GAIN, 5.0f, 0.625f },
        { ids::DEESS_FREQ, 10000.0f, 0.73171f },
        { ids::DEESS_AMOUNT, -20.0f, 0.6f },
        { ids::EQ_B4_FREQ, 30000.0f, 1.0f },
    };

    // Trace: threshold -40 on the linear -50..25 range is (-40 + 50) / 75 = 0.13333, and 30000 Hz
    // lies past the top of band 4, so that knob reads 1.
    for (const auto& c : cases)
        setPlain (c.id, c.plain);

    panel.refreshFromParameters();

    for (const auto& c : cases)
        EXPECT_NEAR (positionOf (knob (c.id)), c.position, 1e-4f) << c.id;
}

TEST_F (StripFixture, DraggingAKnobWritesItsParameterInsideOneGesture)
{
    // 125 pixels up from the bottom stop is 0.3 of the way (500 pixels a turn over 300 degrees).
    const struct { const char* id; int pixels; float plain; } cases[] = {
        { ids::GATE_RANGE, 125, 24.0f },
        { ids::GATE_RELEASE, 125, 161.3f },
        { ids::EQ_B4_FREQ, 125, 2997.31f },
        { ids::DEESS_Q, 125, 1.89f },
        { ids::EQ_B2_GAIN, 500, 20.0f },   // past the top stop
    };

    for (const auto& c : cases)
    {
        // Each case starts at the parameter's bottom, refreshed into the knob, so a 125-pixel drag
        // lands at 0.3 of the range.
        auto* parameter = processor.parameterTree.getParameter (c.id);
        parameter->setValueNotifyingHost (0.0f);
        panel.refreshFromParameters();

        // The recorder is made after the reset, so the reset's own events are not counted.
        HostRecorder recorder (processor);
        dragUp (knob (c.id), c.pixels);

        EXPECT_NEAR (parameterValue (processor, c.id), c.plain, 0.01f) << c.id;

        // Exactly three host events must arrive: begin, one change and end, all for this id.
        const auto described = recorder.describe();
        ASSERT_EQ (described.size(), 3) << c.id << ": " << described.joinIntoString (" ");
        EXPECT_EQ (described[0], juce::String ("b:") + c.id);
        EXPECT_TRUE (described[1].startsWith (juce::String ("c:") + c.id));
        EXPECT_EQ (described[2], juce::String ("e:") + c.id);
    }
}

TEST_F (StripFixture, KnobAccessorsReachTheBoundLayersAndClampTheBandNumber)
{
    EXPECT_EQ (&panel.gateRangeKnob(), &knob (ids::GATE_RANGE));
    EXPECT_EQ (&panel.gateThresholdKnob(), &knob (ids::GATE_THRESHOLD));
    EXPECT_EQ (&panel.gateReleaseKnob(), &knob (ids::GATE_RELEASE));
    EXPECT_EQ (&panel.deessFreqKnob(), &knob (ids::DEESS_FREQ));
    EXPECT_EQ (&panel.deessAmountKnob(), &knob (ids::DEESS_AMOUNT));
    EXPECT_EQ (&panel.deessQKnob(), &knob (ids::DEESS_Q));

    // Band numbers outside 1..4 are clamped: 0 and -3 give band 1, and 7 gives band 4.
    EXPECT_EQ (&panel.eqFreqKnob (2), &knob (ids::EQ_B2_FREQ));
    EXPECT_EQ (&panel.eqGainKnob (3), &knob (ids::EQ_B3_GAIN));
    EXPECT_EQ (&panel.eqQKnob (4), &knob (ids::EQ_B4_Q));
    EXPECT_EQ (&panel.eqFreqKnob (0), &knob (ids::EQ_B1_FREQ));
    EXPECT_EQ (&panel.eqGainKnob (-3), &knob (ids::EQ_B1_GAIN));
    EXPECT_EQ (&panel.eqQKnob (7), &knob (ids::EQ_B4_Q));
}

TEST_F (StripFixture, ControlsAreVisitedInThePanelsOrderAndAnEmptyVisitorIsFine)
{
    juce::StringArray visited;
    panel.visitParameterControls ([&] (const juce::String& id, juce::Component&) { visited.add (id); });

    EXPECT_EQ (visited.joinIntoString (" "),
               "CHSTRIP_BYPASS GATE_BYPASS EXPANDER GATE_FASTATTK GATE_RANGE GATE_THRESHOLD GATE_RELEASE "
               "EQ_BYPASS EQ_B1_FREQ EQ_B1_GAIN EQ_B1_Q EQ_B1_SHELF EQ_B2_FREQ EQ_B2_GAIN EQ_B2_Q "
               "EQ_B3_FREQ EQ_B3_GAIN EQ_B3_Q EQ_B4_FREQ EQ_B4_GAIN EQ_B4_Q EQ_B4_SHELF "
               "DEESS_BYPASS DEESS_FREQ DEESS_AMOUNT DEESS_Q DEESS_SHELF");
    // controls is keyed by id, so 27 entries means every visit brought a different id.
    EXPECT_EQ (controls.size(), 27u) << "every control is a different component";

    // An empty visitor must be accepted.
    panel.visitParameterControls ({});
}

//==================================================================================================
// Switches and LEDs.

TEST_F (StripFixture, EachSwitchWritesItsParameterAndASectionSwitchedOnPowersTheStrip)
{
    // Strip off, every section off, every option off.
    for (const auto* id : { ids::CHSTRIP_BYPASS, ids::GATE_BYPASS, ids::EQ_BYPASS, ids::DEESS_BYPASS })
        setPlain (id, 1.0f);
    for (const auto* id : { ids::EXPANDER, ids::GATE_FASTATTK, ids::EQ_B1_SHELF, ids::EQ_B4_SHELF, ids::DEESS_SHELF })
        setPlain (id, 0.0f);
    panel.refreshFromParameters();

    // Each row holds the host events one click writes, in order. Switching a section on while the
    // strip is off writes the section in one gesture and then powers the strip in a second. Trace:
    // the gate powers the strip, so EQ is written alone; gate and strip are then switched off, and
    // the de-esser powers the strip again.
    const struct { const char* id; const char* written; } cases[] = {
        { ids::EXPANDER, "b:EXPANDER c:EXPANDER=1.00 e:EXPANDER" },
        { ids::GATE_BYPASS, "b:GATE_BYPASS c:GATE_BYPASS=0.00 e:GATE_BYPASS "
                            "b:CHSTRIP_BYPASS c:CHSTRIP_BYPASS=0.00 e:CHSTRIP_BYPASS" },
        { ids::EQ_BYPASS, "b:EQ_BYPASS c:EQ_BYPASS=0.00 e:EQ_BYPASS" },   // the strip is on by now
        { ids::GATE_BYPASS, "b:GATE_BYPASS c:GATE_BYPASS=1.00 e:GATE_BYPASS" },
        { ids::CHSTRIP_BYPASS, "b:CHSTRIP_BYPASS c:CHSTRIP_BYPASS=1.00 e:CHSTRIP_BYPASS" },
        { ids::DEESS_BYPASS, "b:DEESS_BYPASS c:DEESS_BYPASS=0.00 e:DEESS_BYPASS "
                             "b:CHSTRIP_BYPASS c:CHSTRIP_BYPASS=0.00 e:CHSTRIP_BYPASS" },
        { ids::DEESS_SHELF, "b:DEESS_SHELF c:DEESS_SHELF=1.00 e:DEESS_SHELF" },
        { ids::EQ_B4_SHELF, "b:EQ_B4_SHELF c:EQ_B4_SHELF=1.00 e:EQ_B4_SHELF" },
    };

    for (const auto& c : cases)
    {
        HostRecorder recorder (processor);
        // onClick is called directly, as the panel's handler, with no mouse involved.
        button (c.id).onClick();
        EXPECT_EQ (recorder.describe().joinIntoString (" "), c.written) << c.id;
    }

}

TEST (ChStripPanelUnbound, SwitchesFlipTheirLedsAndKnobsTurnWithoutAProcessor)
{
    // Without bindKnobs the panel keeps its own state, so its switches and knobs work with no
    // processor.
    setColourTheme (ColourTheme::light);
    ChStripPanel panel;
    panel.setSize (ChStripPanel::designWidth, ChStripPanel::designHeight);
    panel.refreshFromParameters();

    juce::Button* gateButton = nullptr;
    panel.visitParameterControls ([&] (const juce::String& id, juce::Component& c)
                                  {
                                      if (id == ids::GATE_BYPASS)
                                          gateButton = dynamic_cast<juce::Button*> (&c);
                                  });

    ASSERT_NE (gateButton, nullptr);
    gateButton->onClick();   // powers the strip as well, so its LED lights
    EXPECT_EQ (dynamic_cast<juce::ImageComponent*> (panel.getChildComponent (firstLedChild))->getImage(),
               getThemedImage ("2_LED_On_Green.png"));

    dragUp (panel.gateRangeKnob(), 125);   // from the middle, where a knob starts
    // From the middle: 0.5 + 0.3 = 0.8.
    EXPECT_NEAR (positionOf (panel.gateRangeKnob()), 0.8f, 1e-4f);
}

TEST_F (StripFixture, LedsNeedTheStripTheirSectionAndTheirOwnSwitch)
{
    // Trace of the fourth case: strip and gate on light the gate; the expander is off; fast attack
    // is lit; a bypassed EQ darkens itself and both shelves; the de-esser is on with its shelf
    // off, giving "#.#...#.".
    struct Case { float strip, gate, expander, fast, eq, b1, b4, deess, deessShelf; const char* leds; };
    // Values are the parameters: the strip and section bypasses are on below 0.5.
    const Case cases[] = {
        { 0, 0, 1, 1, 0, 1, 1, 0, 1, "########" },
        { 1, 0, 1, 1, 0, 1, 1, 0, 1, "........" },   // strip off: all dark, switches kept
        { 0, 1, 1, 1, 0, 1, 1, 0, 1, "...#####" },   // gate off takes its options along
        { 0, 0, 0, 1, 1, 1, 1, 0, 0, "#.#...#." },
        { 0, 0, 1, 0, 0, 0, 1, 1, 1, "##.#.#.." },
    };

    for (const auto& c : cases)
    {
        const std::pair<const char*, float> values[] = {
            { ids::CHSTRIP_BYPASS, c.strip }, { ids::GATE_BYPASS, c.gate }, { ids::EXPANDER, c.expander },
            { ids::GATE_FASTATTK, c.fast },   { ids::EQ_BYPASS, c.eq },     { ids::EQ_B1_SHELF, c.b1 },
            { ids::EQ_B4_SHELF, c.b4 },       { ids::DEESS_BYPASS, c.deess }, { ids::DEESS_SHELF, c.deessShelf },
        };

        for (const auto& [id, value] : values)
            setPlain (id, value);

        panel.refreshFromParameters();
        // The case number is the element's offset within the array.
        EXPECT_EQ (sectionLeds(), c.leds) << "case " << (&c - cases);
    }

    // A click shows at once, before any refresh.
    button (ids::CHSTRIP_BYPASS).onClick();
    // The last case left the strip on, so the click turns it off and every LED goes dark.
    EXPECT_EQ (sectionLeds(), "........");
}

TEST_F (StripFixture, GainReductionMetersLightTheirLeds)
{
    setPlain (ids::CHSTRIP_BYPASS, 0.0f);
    // A NaN reading must leave both meters dark.
    const auto nan = std::numeric_limits<float>::quiet_NaN();

    // The gate meter fills from the bottom and the de-esser meter from the top.
    const struct { float gateDb; const char* gate; float deessDb; const char* deess; } cases[] = {
        { 0.05f, "......", 0.99f, "......" },
        { 0.06f, ".....#", 1.0f, "#....." },
        { 13.4f, "....##", 6.0f, "###..." },
        { 40.0f, "...###", 17.99f, "#####." },
        { 80.0f, "######", 18.0f, "######" },
        { 500.0f, "######", 30.0f, "######" },
        { -3.0f, "......", -1.0f, "......" },
        { nan, "......", nan, "......" },
    };

    for (const auto& c : cases)
    {
        // The panel reads these processor fields on refresh; the strip was switched on above.
        processor.gateGainReductionDb = c.gateDb;
        processor.deEsserGainReductionDb = c.deessDb;
        panel.refreshFromParameters();

        EXPECT_EQ (meter (firstGateMeterChild, "2_LED_On_Green.png"), c.gate) << c.gateDb << " dB";
        EXPECT_EQ (meter (firstDeessMeterChild, "2_LED_On_Cyan.png"), c.deess) << c.deessDb << " dB";
    }

    // A strip switched off shows dark meters whatever the engine reported last.
    processor.gateGainReductionDb = 80.0f;
    processor.deEsserGainReductionDb = 24.0f;
    setPlain (ids::CHSTRIP_BYPASS, 1.0f);
    panel.refreshFromParameters();
    EXPECT_EQ (meter (firstGateMeterChild, "2_LED_On_Green.png"), "......");
    EXPECT_EQ (meter (firstDeessMeterChild, "2_LED_On_Cyan.png"), "......");
}

//==================================================================================================
// Images and layout.

TEST_F (StripFixture, DarkHasItsOwnImagesAndTheOtherThemesShareTheLightNames)
{
    // The expected art for four elements in each theme: dark has its own names, while light and
    // orangeDenim share theirs.
    const struct { int theme; const char *bandOuter, *deessInner, *gateKnob, *unlitShelfLed; } cases[] = {
        { ColourTheme::dark, "1_OuterKnob_Green.png", "2_InnerKnob_Green.png", "1_KnobSticker_Green.png",
          "1_LED_Off_Purple.png" },
        { ColourTheme::light, "1_OuterKnob_Gold.png", "2_InnerKnob_Gold.png", "1_KnobSticker_Gold.png",
          "MatrixLEDGold_Off.png" },
        { ColourTheme::orangeDenim, "1_OuterKnob_Gold.png", "2_InnerKnob_Gold.png", "1_KnobSticker_Gold.png",
          "MatrixLEDGold_Off.png" },
    };

    for (const auto& c : cases)
    {
        setColourTheme (c.theme);
        panel.reloadThemeImages();

        EXPECT_EQ (panel.eqFreqKnob (2).getImage(), getThemedImage (c.bandOuter)) << c.theme;
        EXPECT_EQ (panel.deessAmountKnob().getImage(), getThemedImage (c.deessInner)) << c.theme;
        EXPECT_EQ (panel.gateReleaseKnob().getImage(), getThemedImage (c.gateKnob)) << c.theme;
        // Child firstLedChild + 4 is band 1's shelf LED, which is unlit here.
        EXPECT_EQ (child (firstLedChild + 4).getImage(), getThemedImage (c.unlitShelfLed)) << c.theme;
        EXPECT_TRUE (panel.isOpaque()) << "the background is there";
    }
}

TEST_F (StripFixture, LayoutScalesEveryDesignRectangleWithThePanelsWidth)
{
    // Widths of the editor at 100, 50 and 250 %.
    using R = juce::Rectangle<int>;
    // Design rectangles at 1651 scale with the width, each coordinate rounded on its own: power's
    // y of 75 at 826 wide is 75 * 826 / 1651 = 37.52, so 38.
    const struct { int width; R power, band4Knob, band4Sticker, lastDeessMeterLed, fastAttackLed; } cases[] = {
        { 1651, { 64, 75, 48, 48 }, { 1072, 2, 158, 158 }, { 1172, 146, 39, 39 }, { 1527, 145, 32, 32 },
          { 310, 132, 33, 33 } },
        { 826, { 32, 38, 24, 24 }, { 536, 1, 79, 79 }, { 586, 73, 20, 20 }, { 764, 73, 16, 16 }, { 155, 66, 17, 17 } },
        { 4128, { 160, 188, 120, 120 }, { 2680, 5, 395, 395 }, { 2930, 365, 98, 98 }, { 3818, 363, 80, 80 },
          { 775, 330, 83, 83 } },
    };

    for (const auto& c : cases)
    {
        // The height of 100 does not change the expected rectangles: the scale comes from the
        // width alone.
        panel.setSize (c.width, 100);
        EXPECT_EQ (button (ids::CHSTRIP_BYPASS).getBounds(), c.power) << c.width;
        // Band 4's frequency and gain knobs share one rectangle, and its Q knob takes the smaller
        // sticker rectangle.
        EXPECT_EQ (panel.eqFreqKnob (4).getBounds(), c.band4Knob) << c.width;
        EXPECT_EQ (panel.eqGainKnob (4).getBounds(), c.band4Knob) << c.width;
        EXPECT_EQ (panel.eqQKnob (4).getBounds(), c.band4Sticker) << c.width;
        EXPECT_EQ (child (firstDeessMeterChild + 5).getBounds(), c.lastDeessMeterLed) << c.width;
        EXPECT_EQ (child (firstLedChild + 2).getBounds(), c.fastAttackLed) << c.width;
    }
}

//==================================================================================================
// Real mouse input.

struct StripOnDesktop : StripFixture
{
    void SetUp() override
    {
        if (! DesktopWindow::available())
            GTEST_SKIP() << "needs a display";

        window = std::make_unique<DesktopWindow> (panel);
    }

    // TearDown runs before the fixture's destructor, so the window goes before the panel it shows.
    void TearDown() override { window.reset(); }

    std::unique_ptr<DesktopWindow> window;
};

TEST_F (StripOnDesktop, AHeldKnobIgnoresTheHostUntilReleased)
{
    auto& range = panel.gateRangeKnob();
    // 40 puts the knob at 0.5 of its travel before the drag.
    setPlain (ids::GATE_RANGE, 40.0f);
    panel.refreshFromParameters();

    const auto centre = window->centreOf (range);
    window->move (centre);
    window->press (centre);
    window->drag (centre.translated (0, -25));   // 0.06 of the travel up
    // 0.5 + 0.06 = 0.56 of the travel gives 44.8.
    EXPECT_NEAR (parameterValue (processor, ids::GATE_RANGE), 44.8f, 0.01f);

    // The host moves the parameter while the user still holds the knob.
    setPlain (ids::GATE_RANGE, 10.0f);
    panel.refreshFromParameters();
    // While held, the knob keeps its dragged position of 0.56 despite the host's 10.
    EXPECT_NEAR (positionOf (range), 0.56f, 1e-4f);

    window->release (centre.translated (0, -25));
    panel.refreshFromParameters();
    // After release the next refresh shows the host's value, at 0.125.
    EXPECT_NEAR (positionOf (range), 0.125f, 1e-4f);
}

TEST_F (StripOnDesktop, AButtonStaysPressedWhileHeldOffItAndClicksOnlyWhenReleasedOnIt)
{
    auto& powerButton = button (ids::CHSTRIP_BYPASS);
    setPlain (ids::CHSTRIP_BYPASS, 1.0f);
    panel.refreshFromParameters();

    const auto home = powerButton.getBounds();
    const auto centre = window->centreOf (powerButton);
    const auto away = centre.translated (300, 0);
    window->move (centre);
    window->press (centre);
    // While pressed, the button takes smaller bounds, and it keeps them while the mouse is dragged
    // off it.
    EXPECT_EQ (powerButton.getBounds(), juce::Rectangle<int> (65, 76, 46, 46));

    window->drag (away);
    EXPECT_EQ (powerButton.getBounds(), juce::Rectangle<int> (65, 76, 46, 46)) << "the button is still held";

    window->release (away);
    // Released away from the button: its bounds return home and no click runs, so the strip stays
    // bypassed at 1.
    EXPECT_EQ (powerButton.getBounds(), home);
    EXPECT_EQ (parameterValue (processor, ids::CHSTRIP_BYPASS), 1.0f) << "released off the button: no click";

    // A press and release on the button is a click, which writes 0 to the bypass.
    window->move (centre);
    window->press (centre);
    window->release (centre);
    EXPECT_EQ (powerButton.getBounds(), home);
    EXPECT_EQ (parameterValue (processor, ids::CHSTRIP_BYPASS), 0.0f) << "the click powered the strip on";
}
} // namespace kesui
