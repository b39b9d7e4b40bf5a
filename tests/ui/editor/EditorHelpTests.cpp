#include "tests/ui/editor/EditorTestFixture.h"

#include "ui/editor/EditorInventory.h"
#include "ui/toolkit/HelpHotspotRegistry.h"

// Help mode over the real editor: the button and its LED, the dock and strip opened for it and put
// back, one hotspot for every control of the layout at each size, a readable card behind each;
// and the pressed look of the main panel's buttons.

namespace kesui
{
namespace ids = ombrel::ids;
using namespace editortest;

namespace
{
    class HelpModeInEditor : public EditorTestFixture
    {
    protected:
        HelpModeOverlay& help() { return control<HelpModeOverlay> ("helpOverlay"); }
        MatrixDock& dock() { return control<MatrixDock> ("matrixDock"); }
        ChStripPanel& strip() { return control<ChStripPanel> ("channelStrip"); }
        bool dockOpen() { return control<VarnelToggle> ("matrixDockToggle").isOn(); }

        void setHelp (bool on)
        {
            editor->setHelpMode (on);
            finishDockSlide();
        }

        void openDockAndStrip()
        {
            click (control ("springButton"));
            finishDockSlide();
            click (control ("channelStripButton"));
        }

        /** A point of the hotspot where the overlay finds that hotspot and no later one, clear of
            the help button; none when nothing of it is left to click. */
        std::optional<juce::Point<int>> reachablePoint (int index)
        {
            const auto& hotspot = help().getHotspots()[(size_t) index];
            const auto area = hotspot.bounds;

            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    if (help().findHotspotAt ({ x, y }) == index && ! help().getPassThroughArea().contains (x, y))
                        return juce::Point<int> { x, y };

            return std::nullopt;
        }

        /** The hotspots the registry gives for the layout the editor shows now. */
        std::vector<HelpHotspot> expectedHotspots()
        {
            HelpHotspotInputs in;
            in.editorWidth = editor->getWidth();
            in.editorHeight = editor->getHeight();
            in.helpButtonBounds = control ("helpButton").getBounds();
            in.helpModeOn = editor->isHelpModeActive();
            in.fxPedalShown = control ("fxPedalBackground").isVisible();
            in.matrixDockVisible = dock().isVisible();
            in.matrixDockHeight = dock().getHeight();
            in.matrixDockY = dock().getY();
            in.matrixChannels = dock().getPanel().getNumChannels();
            in.matrixTaps = dock().getPanel().getNumTaps();
            in.channelStripVisible = strip().isVisible();
            in.channelStripHeight = strip().getHeight();
            in.channelStripY = strip().getY();
            return buildHelpHotspots (in);
        }

        const HelpHotspot* hotspotTitled (const juce::String& title)
        {
            for (const auto& hotspot : help().getHotspots())
                if (hotspot.title == title)
                    return &hotspot;

            return nullptr;
        }

        /** Each edge within a pixel: the panel and the registry round some rows differently. */
        static bool near (juce::Rectangle<int> a, juce::Rectangle<int> b)
        {
            return std::abs (a.getX() - b.getX()) <= 1 && std::abs (a.getY() - b.getY()) <= 1
                && std::abs (a.getRight() - b.getRight()) <= 1 && std::abs (a.getBottom() - b.getBottom()) <= 1;
        }

        juce::Rectangle<int> inEditor (juce::Component& c)
        {
            return editor->getLocalArea (c.getParentComponent(), c.getBounds());
        }

        /** Where a control sits at rest: a latched button's hotspot is its raised area. */
        juce::Rectangle<int> restingArea (juce::Component& c)
        {
            if (auto* sticky = dynamic_cast<StickyButtonBase*> (&c))
                return editor->getLocalArea (c.getParentComponent(), sticky->normalBounds);

            return inEditor (c);
        }
    };

    /** The controls whose hotspot lies on the control itself. */
    bool hotspotCoversControl (const InventoryEntry& entry)
    {
        // The pedal's wave hotspot covers the wave image and its button together; the pedal's close
        // button is found under its "Pedal Close" row.
        return entry.control != "waveButton" && entry.control != "fxPedalCloseButton";
    }
} // namespace

TEST_F (HelpModeInEditor, OpensTheDockAndStripAndPutsThemBackAfterwards)
{
    ASSERT_FALSE (dockOpen());
    ASSERT_FALSE (editor->isChannelStripShown());
    const auto closedHeight = editor->getHeight();

    click (control ("helpButton"));
    finishDockSlide();
    EXPECT_TRUE (editor->isHelpModeActive());
    EXPECT_TRUE (help().isVisible());
    EXPECT_TRUE (dockOpen());
    EXPECT_TRUE (editor->isChannelStripShown());
    EXPECT_EQ (editor->getHeight(), editor->computeEditorHeight (editor->getWidth(), true, -1));
    EXPECT_GT (editor->getHeight(), closedHeight);

    auto& button = control<juce::ImageButton> ("helpButton");
    EXPECT_EQ (button.getTooltip(), "Exit Help!");
    EXPECT_TRUE (sameImage (button.getNormalImage(), "Exit_SelectorButton.png"));
    EXPECT_TRUE (sameImage (control<juce::ImageComponent> ("helpLed").getImage(), "2_LED_On_Gold.png"));

    // The help button stays clickable through the overlay; the dock and the strip go back.
    click (button);
    finishDockSlide();
    EXPECT_FALSE (editor->isHelpModeActive());
    EXPECT_FALSE (help().isVisible());
    EXPECT_FALSE (dockOpen());
    EXPECT_FALSE (editor->isChannelStripShown());
    EXPECT_EQ (editor->getHeight(), closedHeight);
    EXPECT_EQ (button.getTooltip(), "Help!");
    EXPECT_TRUE (sameImage (control<juce::ImageComponent> ("helpLed").getImage(), "1_LED_Off_Gold.png"));
}

TEST_F (HelpModeInEditor, APanelOpenBeforeStaysOpenAndOneChangedMeanwhileReturns)
{
    openDockAndStrip();
    const auto openHeight = editor->getHeight();

    setHelp (true);
    EXPECT_EQ (editor->getHeight(), openHeight);
    setHelp (false);
    EXPECT_TRUE (dockOpen());
    EXPECT_TRUE (editor->isChannelStripShown());
    EXPECT_EQ (editor->getHeight(), openHeight);

    // Closed by hand during help mode, both come back when it ends; and the other way round.
    setHelp (true);
    control<VarnelToggle> ("matrixDockToggle").setOn (false, false);
    control<juce::Button> ("channelStripButton").onClick();
    finishDockSlide();
    setHelp (false);
    EXPECT_TRUE (dockOpen());
    EXPECT_TRUE (editor->isChannelStripShown());

    click (control ("springButton"));
    finishDockSlide();
    click (control ("channelStripButton"));
    setHelp (true);
    setHelp (false);
    setHelp (false);
    EXPECT_FALSE (dockOpen());
    EXPECT_FALSE (editor->isChannelStripShown());
}

TEST_F (HelpModeInEditor, EveryControlOfTheLayoutHasItsHotspotAtEachSize)
{
    for (const auto percent : { 50.0, 100.0, 250.0 })
    {
        editor->setUiScalePercent (percent);

        for (const bool on : { false, true })
        {
            for (const bool pedal : { false, true })
            {
                // The pedal opens by its button, which help mode covers.
                if (pedal)
                    click (control ("fxPedalOpenButton"));
                setHelp (on);

                const auto context =
                    juce::String (percent) + " % help " + (on ? "on" : "off") + (pedal ? " with the pedal" : "");
                ASSERT_EQ (control ("fxPedalBackground").isVisible(), pedal) << context;

                // What the overlay holds is the registry's answer for this layout.
                const auto expected = expectedHotspots();
                const auto& actual = help().getHotspots();
                ASSERT_EQ (actual.size(), expected.size()) << context;
                for (size_t i = 0; i < actual.size(); ++i)
                {
                    EXPECT_EQ (actual[i].id, expected[i].id) << context;
                    EXPECT_EQ (actual[i].title, expected[i].title) << context;
                    EXPECT_EQ (actual[i].bounds, expected[i].bounds) << context << " " << actual[i].title;
                    EXPECT_EQ (actual[i].zone, expected[i].zone) << context;
                }

                EXPECT_EQ (help().getBounds(), editor->getLocalBounds()) << context;
                EXPECT_EQ (help().getPassThroughArea(), control ("helpButton").getBounds().expanded (6)) << context;

                // And each hotspot lies on its control.
                for (const auto& entry : editorControlInventory())
                {
                    if (! hotspotCoversControl (entry))
                        continue;

                    auto& c = control (entry.control);

                    for (const auto& title : entry.helpTitles)
                    {
                        const auto* hotspot = hotspotTitled (title);

                        // The pedal's opener keeps its hotspot while the open pedal hides it.
                        if (! c.isShowing())
                        {
                            if (entry.control != "fxPedalOpenButton")
                            {
                                EXPECT_EQ (hotspot, nullptr) << context << " " << title;
                            }
                            continue;
                        }

                        ASSERT_NE (hotspot, nullptr) << context << " " << title;
                        EXPECT_TRUE (near (hotspot->bounds, restingArea (c)))
                            << context << " " << title << ": " << hotspot->bounds.toString() << " for "
                            << restingArea (c).toString();
                    }
                }

                // The panels' hotspots exist while the panels show, at their places.
                const auto* pad = hotspotTitled ("Tap 01 / Channel 1 Pad");
                const auto* gate = hotspotTitled ("Gate Range");
                EXPECT_EQ (pad != nullptr, on) << context;
                EXPECT_EQ (gate != nullptr, on) << context;

                if (on)
                {
                    EXPECT_TRUE (near (pad->bounds, inEditor (dock().getPanel().getPad (0, 0)))) << context;
                    EXPECT_TRUE (near (gate->bounds, inEditor (strip().gateRangeKnob()))) << context;
                }

                setHelp (false);
                if (pedal)
                    click (control ("fxPedalCloseButton"));
            }
        }
    }
}

TEST_F (HelpModeInEditor, EveryHotspotOpensAReadableCard)
{
    for (const auto percent : { 50.0, 100.0, 250.0 })
    {
        editor->setUiScalePercent (percent);
        click (control ("fxPedalOpenButton"));
        setHelp (true);

        juce::Image canvas (juce::Image::ARGB, help().getWidth(), help().getHeight(), true);
        const auto hotspots = help().getHotspots();
        ASSERT_FALSE (hotspots.empty());

        for (int i = 0; i < (int) hotspots.size(); ++i)
        {
            const auto& hotspot = hotspots[(size_t) i];
            const auto context = juce::String (percent) + " % " + hotspot.title;

            const auto point = reachablePoint (i);
            ASSERT_TRUE (point.has_value()) << context << " is covered by later hotspots";
            // The AAX revision's pedal close switch has a hotspot but no card.
            if (OMBREL_AAX_REVISION && hotspot.id == "CHORUS_PEDAL_CLOSE")
                continue;

            ASSERT_NE (findHelpEntry (hotspot.id), nullptr) << context << " has no card";

            // A click opens the card; a fresh start each time, so no open card is in the way.
            help().setActive (true);
            clock.advance (1000);
            click (*editor, point->toFloat());
            ASSERT_EQ (help().getOpenId(), hotspot.id) << context;

            juce::Graphics g (canvas);
            help().paint (g);
            const auto card = help().getCardBounds();
            EXPECT_TRUE (help().getLocalBounds().contains (card)) << context << " " << card.toString();
            EXPECT_GE (card.getWidth(), 320) << context;
            EXPECT_GE (card.getHeight(), 240) << context;
        }

        setHelp (false);
        click (control ("fxPedalCloseButton"));
    }
}

//==================================================================================================
// The pressed look.

TEST_F (HelpModeInEditor, ButtonsAndLedsShrinkWhilePressedAndComeBackExactly)
{
    // At the design width a button of 38 x 36 becomes 37 x 35, one pixel in.
    editor->setUiScalePercent (1651.0 * 100.0 / 1100.0);
    ASSERT_EQ (editor->getWidth(), 1651);

    auto& reset = control ("meterResetButton");
    const auto rest = reset.getBounds();
    ASSERT_EQ (rest, juce::Rectangle<int> (501, 576, 38, 36));

    clock.advance (1000);
    press (reset);
    EXPECT_EQ (reset.getBounds(), juce::Rectangle<int> (502, 577, 37, 35));
    EXPECT_NEAR (reset.getAlpha(), 250.0f / 255.0f, 0.003f);
    release (reset, reset.getLocalBounds().getCentre().toFloat());
    EXPECT_EQ (reset.getBounds(), rest);
    EXPECT_EQ (reset.getAlpha(), 1.0f);

    for (const auto* name : { "qvldPresetLed", "retraceButton", "glideKnob", "feedbackKnob", "timeModeButton",
                              "dryKillPad", "fx1Selector", "fx2Selector", "dynPowerButton", "meterSourceButton",
                              "quorvexReleaseKnob", "cloudLeds[0]", "cloudLeds[15]" })
    {
        auto& c = control (name);
        const auto before = c.getBounds();
        const auto at = hitPoint (c);

        clock.advance (1000);
        press (c, at);
        const auto w = BoundsPressAnimation::pressedLength (before.getWidth());
        const auto h = BoundsPressAnimation::pressedLength (before.getHeight());
        EXPECT_EQ (c.getBounds(),
                   juce::Rectangle<int> (before.getX() + before.getWidth() / 2 - w / 2,
                                         before.getY() + before.getHeight() / 2 - h / 2, w, h))
            << name;
        release (*editor, editor->getLocalPoint (&c, at).toFloat());
        EXPECT_EQ (c.getBounds(), before) << name;
    }
}
} // namespace kesui
