/*
 * Exercises the editor's top bar through a fixture that opens it at a chosen width and clicks its
 * buttons. Layout checks compare each element's bounds with its design rectangle scaled by the
 * bar's width over 1651 pixels. Behaviour checks drive the power switch, preset name, A/B slots,
 * undo history, preset manager and theme reload through the bar, then read the processor's
 * parameters back. openBar builds a new bar, so a test that changes state before calling it checks
 * what a fresh bar reads from the processor.
 */
#include "tests/ui/editor/TopBarTestSupport.h"

#include "base/ParameterIds.h"
#include "ui/toolkit/ThemedImageCache.h"
#include "undo/UndoHistoryManager.h"

#include <cmath>

namespace kesui
{
using namespace topbartest;
using Id = TopBar::ButtonId;
namespace ids = ombrel::ids;

namespace
{
    // One element's design rectangle: its left edge on the 1651-pixel bar and the size of its art;
    // the expected top of every element is 0.
    struct ButtonPlace
    {
        const char* name;
        int designX, width, height; // the art's size, which is the size at a 1651-pixel bar
    };

    // Power switch first, then the ten buttons in ButtonId order.
    const ButtonPlace places[] = {
        { "power", 0, 65, 50 },  { "undo", 218, 62, 50 },         { "redo", 280, 62, 50 },  { "previous", 342, 36, 50 },
        { "next", 378, 36, 50 }, { "preset menu", 1230, 35, 50 }, { "save", 1265, 60, 50 }, { "locks", 1325, 60, 50 },
        { "A/B", 1385, 63, 50 }, { "analog", 1496, 75, 50 },      { "gear", 1571, 75, 50 },
    };

    // Maps a row of places to its component: row 0 is the power switch and row n is ButtonId n -
    // 1, so places must stay in ButtonId order after the power switch.
    juce::ImageButton& placed (TopBar& bar, int index)
    {
        return index == 0 ? bar.getPowerSwitch() : bar.getButton ((Id) (index - 1));
    }

    // Scales by width / 1651 and rounds to nearest; undo at a 1000-pixel bar gives 218 * 1000 /
    // 1651 = 132.04, so 132.
    int scaled (int v, int width)
    {
        return (int) std::lround ((float) v * ((float) width / 1651.0f));
    }
}

TEST_F (TopBarFixture, EveryElementSitsOnTheScaledDesignBar)
{
    // Design width, double width and two smaller widths, so the rounding of every coordinate is
    // tested at more than one scale.
    for (const int width : { 1651, 3302, 1000, 826 })
    {
        SCOPED_TRACE (width);
        openBar (width);

        for (int i = 0; i < (int) std::size (places); ++i)
        {
            const auto& p = places[i];
            // Every element must match its scaled design rectangle exactly, each coordinate
            // rounded on its own.
            EXPECT_EQ (
                placed (*bar, i).getBounds(),
                juce::Rectangle<int> (scaled (p.designX, width), 0, scaled (p.width, width), scaled (p.height, width)))
                << p.name;
        }

        EXPECT_EQ (
            bar->getPresetDisplay().getBounds(),
            juce::Rectangle<int> (scaled (415, width), scaled (8, width), scaled (814, width), scaled (34, width)));
        EXPECT_EQ (
            bar->getAbLabel().getBounds(),
            juce::Rectangle<int> (scaled (1451, width), scaled (8, width), scaled (42, width), scaled (34, width)));
        // The A/B letter's font is as tall as the preset display.
        EXPECT_FLOAT_EQ (bar->getAbLabel().getFont().getHeight(), (float) bar->getPresetDisplay().getHeight());
        // The transparent text button is not scaled: it covers the bar less 14 pixels at each side
        // and 4 at the top and bottom.
        EXPECT_EQ (bar->getPresetTextButton().getBounds(),
                   juce::Rectangle<int> (14, 4, width - 28, bar->getHeight() - 8));
    }

    // Spot checks in plain numbers: undo's left edge at 1000 pixels is 132.
    openBar (1000);
    EXPECT_EQ (button (Id::undo).getX(), 132);
    // Gear at double width is 1571 * 2 = 3142 across, 75 * 2 = 150 wide and 50 * 2 = 100 tall.
    openBar (3302);
    EXPECT_EQ (button (Id::gear).getBounds(), juce::Rectangle<int> (3142, 0, 150, 100));
}

TEST_F (TopBarFixture, PreferredHeightFollowsTheTallestArt)
{
    // The expectations round up: 1100 gives 50 * 1100 / 1651 = 33.3 and so 34, 826 gives 25.02 and
    // so 26, while zero and negative widths fall back to the design height of 50.
    const struct
    {
        int editorWidth, height;
    } cases[] = { { 1651, 50 }, { 3302, 100 }, { 1100, 34 }, { 826, 26 }, { 0, 50 }, { -20, 50 } };

    for (const auto& c : cases)
        EXPECT_EQ (bar->getPreferredHeight (c.editorWidth), c.height) << c.editorWidth;

    EXPECT_EQ (bar->getHeight(), 50) << "as the editor lays it out";
}

// A toggle state of true means bypassed, so the switch shows its off art while bypass_main is 1
// and its on art while it is 0.
TEST_F (TopBarFixture, PowerSwitchFollowsBypassMainWithItsImagesInverted)
{
    const auto switchOn = getThemedImage ("Switch_On.png");
    const auto switchOff = getThemedImage ("Switch_Off.png");
    auto& power = bar->getPowerSwitch();

    EXPECT_FALSE (power.getToggleState());
    EXPECT_EQ (power.getNormalImage(), switchOn) << "running: the switch shows on";

    // Setting the parameter alone does not move the switch; refreshPowerSwitch is what reads it
    // back.
    set (ids::bypass_main, 1.0f);
    bar->refreshPowerSwitch(); // the editor's refresh tick
    EXPECT_TRUE (power.getToggleState()) << "the host's change, without a click";
    EXPECT_EQ (power.getNormalImage(), switchOff);
    EXPECT_EQ (power.getDownImage(), switchOff);

    // The click must write the parameter inside one begin/end gesture, so the host records a
    // single change.
    GestureRecorder gestures (processor);
    click (power);
    EXPECT_EQ (value (ids::bypass_main), 0.0f);
    EXPECT_EQ (power.getNormalImage(), switchOn);
    EXPECT_EQ (gestures.events, juce::StringArray ("begin bypass_main", "end bypass_main"));

    set (ids::bypass_main, 1.0f);
    // The bypass is set before openBar, so the new bar must take its state from the parameter, not
    // from the old bar.
    openBar();
    EXPECT_TRUE (bar->getPowerSwitch().getToggleState()) << "a new bar starts from the parameter";
    EXPECT_EQ (bar->getPowerSwitch().getNormalImage(), switchOff);
}

TEST_F (TopBarFixture, PresetNameReachesTheDisplayAndTheTextButton)
{
    EXPECT_EQ (bar->getShownPresetName(), "Preset") << "no preset yet";

    // Each pair is the name given and the name the bar must show: an empty name shows "Preset",
    // and a non-ASCII name built from UTF-8 bytes must come through unchanged.
    for (const auto& [given, shown] : { std::pair<juce::String, juce::String> { "Warm Slap", "Warm Slap" },
                                        { "", "Preset" },
                                        { juce::String::fromUTF8 ("\xc3\x9c"
                                                                  "ber"),
                                          juce::String::fromUTF8 ("\xc3\x9c"
                                                                  "ber") } })
    {
        bar->setPresetName (given);
        EXPECT_EQ (bar->getShownPresetName(), shown);
        // The display's text, its component name and the text button's text must agree after every
        // change.
        EXPECT_EQ (bar->getPresetDisplay().getDisplayName(), shown);
        EXPECT_EQ (bar->getPresetDisplay().getName(), shown) << "the component's own name is the display's name";
        EXPECT_EQ (bar->getPresetTextButton().getButtonText(), shown);
    }

    // Naming the display through its Component base names what it shows as well.
    static_cast<juce::Component&> (bar->getPresetDisplay()).setName ("Through the base");
    EXPECT_EQ (bar->getPresetDisplay().getDisplayName(), "Through the base");
}

TEST_F (TopBarFixture, PresetTextButtonSpansTheBarButNeverTakesAClick)
{
    // The text button is visible but fully transparent; the hit tests below check that the
    // display, the save button and the bar itself, not the text button, are found at their
    // centres.
    auto& textButton = bar->getPresetTextButton();
    EXPECT_TRUE (textButton.isVisible());
    EXPECT_EQ (textButton.getAlpha(), 0.0f);

    const auto nameCentre = bar->getPresetDisplay().getBounds().getCentre();
    EXPECT_EQ (bar->getComponentAt (nameCentre), &bar->getPresetDisplay());
    EXPECT_EQ (bar->getComponentAt (button (Id::savePreset).getBounds().getCentre()), &button (Id::savePreset));
    // Finding the bar itself at the A/B label's centre means the label passes clicks through to
    // its parent.
    EXPECT_EQ (bar->getComponentAt (bar->getAbLabel().getBounds().getCentre()), bar.get())
        << "the letter takes no click";
}

TEST_F (TopBarFixture, AbSwitchStoresTheLiveStateAndRecallsTheOtherSlot)
{
    EXPECT_EQ (bar->getAbLabel().getText(), "A");

    // Trace: MIX 10 is stored in A and the switch to an empty B keeps 10; MIX 70 is stored in B,
    // switching to A recalls 10, and switching back recalls 70 from B.
    set (ids::MIX, 10.0f);
    click (button (Id::abSwitch));
    EXPECT_EQ (bar->getAbLabel().getText(), "B");
    EXPECT_FLOAT_EQ (value (ids::MIX), 10.0f) << "slot B was empty: nothing recalled";

    set (ids::MIX, 70.0f);
    click (button (Id::abSwitch));
    EXPECT_EQ (bar->getAbLabel().getText(), "A");
    EXPECT_FLOAT_EQ (value (ids::MIX), 10.0f) << "slot A recalled";

    click (button (Id::abSwitch));
    EXPECT_EQ (bar->getAbLabel().getText(), "B");
    EXPECT_FLOAT_EQ (value (ids::MIX), 70.0f) << "slot B recalled";

    // The active slot is kept in the processor's state, so it outlives the bar.
    openBar();
    EXPECT_EQ (bar->getAbLabel().getText(), "B") << "a new editor shows the slot the state left active";
}

TEST_F (TopBarFixture, UndoAndRedoButtonsStepTheHistory)
{
    // A hand-driven clock replaces real time, so the history's timing depends only on advance.
    std::atomic<juce::uint32> now { 1000 };
    processor.undoHistory = std::make_unique<ombrel::UndoHistoryManager> (processor, processor.parameterTree, 512, 250,
                                                                          [&now] { return now.load(); });
    auto& history = *processor.undoHistory;
    // Steps the clock 10 ms at a time and lets the history do its pending work after each step;
    // 400 ms is 40 steps.
    const auto advance = [&] (juce::uint32 ms)
    {
        for (juce::uint32 t = 0; t < ms; t += 10)
        {
            now += 10;
            history.processPendingWork();
        }
    };

    // With only the first snapshot taken, undo must leave FEEDBACK where it was.
    const auto before = value (ids::FEEDBACK);
    click (button (Id::undo));
    advance (400);
    EXPECT_EQ (value (ids::FEEDBACK), before) << "one snapshot: nothing to undo";

    // After the change and enough clock time, the history must hold a second snapshot to step back
    // to.
    set (ids::FEEDBACK, 0.5f);
    advance (400);
    ASSERT_TRUE (history.canUndo());

    click (button (Id::undo));
    advance (400);
    EXPECT_FLOAT_EQ (value (ids::FEEDBACK), before);

    click (button (Id::redo));
    advance (400);
    EXPECT_NEAR (value (ids::FEEDBACK), 0.5f, 1.0e-4f);
}

TEST_F (TopBarFixture, PreviousNextAndSaveGoThroughThePresetManager)
{
    // Two preset files whose MIX values tell them apart; they must exist before openBar, since the
    // manager scans the folder when it is made.
    set (ids::MIX, 25.0f);
    writePresetOf (processor, presetsFolder().getChildFile ("One.ombrel"));
    set (ids::MIX, 75.0f);
    writePresetOf (processor, presetsFolder().getChildFile ("Two.ombrel"));
    openBar(); // the manager scans the folder when it is made

    // The scan makes the first file the current entry.
    click (button (Id::nextPreset));
    EXPECT_EQ (bar->getShownPresetName(), "Two");
    EXPECT_FLOAT_EQ (value (ids::MIX), 75.0f);

    click (button (Id::previousPreset));
    EXPECT_EQ (bar->getShownPresetName(), "One");
    EXPECT_FLOAT_EQ (value (ids::MIX), 25.0f);

    // Going back from the first entry wraps to the last.
    click (button (Id::previousPreset));
    EXPECT_EQ (bar->getShownPresetName(), "Two") << "wraps around";

    // Saving asks the scripted chooser for a file in save mode; answering it names the current
    // preset after the chosen file.
    click (button (Id::savePreset));
    ASSERT_EQ (choosers->requests.size(), 1u);
    EXPECT_EQ (choosers->requests[0].request.mode, ombrel::FileChooserRequest::Mode::save);
    choosers->answerLast (manager->getUserPresetsFolder().getChildFile ("Mine"));
    EXPECT_EQ (bar->getShownPresetName(), "Mine");
}

TEST_F (TopBarFixture, PaintNoticesAThemeChangeAndReloadsTheArtOnce)
{
    // Reads the undo button's current art each time it is called.
    const auto undoImage = [this] { return button (Id::undo).getNormalImage(); };
    ASSERT_EQ (undoImage(), getThemedImage ("UndoButton.png"));

    // A theme change clears the cache, so getThemedImage now hands out a new image that the button
    // does not hold yet.
    setColourTheme (ColourTheme::dark);
    ASSERT_NE (undoImage(), getThemedImage ("UndoButton.png")) << "the cache was cleared: a new image";

    // Painting notices the new theme but only posts the reload.
    widgettest::paintOf (*bar);
    EXPECT_NE (undoImage(), getThemedImage ("UndoButton.png")) << "the reload waits for the message loop";
    widgettest::runPostedMessages();
    EXPECT_EQ (undoImage(), getThemedImage ("UndoButton.png"));
    // The power switch is reloaded along with the buttons.
    EXPECT_EQ (bar->getPowerSwitch().getNormalImage(), getThemedImage ("Switch_On.png"));

    // A bar closed before its reload runs is left alone.
    setColourTheme (ColourTheme::orangeDenim);
    widgettest::paintOf (*bar);
    // The bar is destroyed while its reload is still posted; the posted message then runs with no
    // bar left to reach.
    closeBar();
    widgettest::runPostedMessages();
}
} // namespace kesui
