/*
 * Builds the real editor through EditorTestFixture and drives it with clicks, parameter writes,
 * theme changes and scale changes, then asserts on sizes, bounds, images, angles and texts. Most
 * tests change state and call tick() before asserting, because the expectations describe what the
 * editor shows after its refresh, not at the moment of the change. Host-side effects are checked
 * through paneltest::HostRecorder, whose begin, change and end events are counted per parameter ID
 * by heard. The last tests build their own processor and do not use the fixture.
 */
#include "tests/support/PublishedTiming.h"
#include "tests/ui/editor/EditorTestFixture.h"
#include "tests/ui/panels/PanelTestSupport.h"
#include "tests/ui/toolkit/XServerProbe.h"

#include "ui/editor/EditorInventory.h"
#include "ui/editor/ValueText.h"
#include "ui/toolkit/ColourTheme.h"
#include "ui/toolkit/ThemedImageCache.h"

#include <map>

// The editor window as a whole: opening and closing at its stored size, every control of the
// inventory, the canvas rectangles at three scales, the height rules, the skin per theme, the
// refresh timer and the standard knob binding, all on the real editor in a window.

namespace kesui
{
namespace ids = ombrel::ids;
using namespace editortest;

namespace
{
    /** How many begins ('b'), changes ('c') or ends ('e') the host heard for one parameter. */
    int heard (const paneltest::HostRecorder& host, char kind, const juce::String& id)
    {
        // Walks every recorded event and keeps those of the given kind whose parameter matches the
        // ID. The parameter is looked up by the event's index in getParameters() and cast to
        // RangedAudioParameter, so every recorded index must name a ranged parameter.
        return (int) std::count_if (host.events.begin(), host.events.end(),
                                    [&] (const auto& e)
                                    {
            return e.kind == kind
                && static_cast<juce::RangedAudioParameter*> (host.processor.getParameters()[e.index])->getParameterID()
                == id;
        });
    }

    // True when the component's dynamic type is ComponentType or derives from it, so a check for a
    // base class also passes for its subclasses. It is used as a predicate in the class table
    // below.
    template <typename ComponentType>
    bool is (juce::Component& c)
    {
        return dynamic_cast<ComponentType*> (&c) != nullptr;
    }

    using EditorWindow = EditorTestFixture;
} // namespace

//==================================================================================================
struct StoredSize
{
    // Case name, which also becomes the gtest parameter suffix.
    const char* what;
    // Value written to "uiGuiSizePercent"; nullopt leaves the property unset.
    std::optional<double> stored;
    // Expected editor size once opened.
    int width, height;
};

// Parameterised fixture whose only difference from EditorTestFixture is the stored size it writes
// into the processor's state.
class EditorOpening : public EditorTestFixture, public ::testing::WithParamInterface<StoredSize>
{
    // The fixture's processor-preparation hook writes the property only when the case has a value,
    // so the "none" case opens with no stored size at all.
    void prepareProcessor() override
    {
        // The third argument is a null UndoManager, so the write is not undoable.
        if (GetParam().stored.has_value())
            processor.parameterTree.state.setProperty ("uiGuiSizePercent", *GetParam().stored, nullptr);
    }
};

// The expected sizes scale 1100 x 420 by the stored percent, with 250 % as the ceiling and 50 % as
// the floor. For example, 300 opens like 250 at 2750 x 1049, and 20 opens like 50 at 550 x 210.
TEST_P (EditorOpening, OpensAtTheStoredSizeOnceShownAndClosesCleanly)
{
    EXPECT_EQ (editor->getWidth(), GetParam().width);
    EXPECT_EQ (editor->getHeight(), GetParam().height);
    // A pending scale of -1 means nothing is waiting to be applied.
    EXPECT_EQ (editor->getPendingUiScalePercent(), -1.0) << "applied once, then forgotten";
    EXPECT_FALSE (editor->isChannelStripShown());

    // Three further refreshes leave the width alone, so the refresh does not apply the stored size
    // again.
    tick (3);
    EXPECT_EQ (editor->getWidth(), GetParam().width);

    // The repaint it posted may still be queued when the window closes.
    closeEditor();
    // Runs whatever the message queue still holds after the editor is gone; the test passes only
    // if that completes.
    runPostedMessages();
}

// The name generator strips spaces because gtest parameter names may not contain them, so "one and
// a half" becomes "oneandahalf".
INSTANTIATE_TEST_SUITE_P (
    StoredSizes, EditorOpening,
    ::testing::Values (StoredSize { "none", std::nullopt, 1100, 420 }, StoredSize { "half", 50.0, 550, 210 },
                       StoredSize { "one and a half", 150.0, 1650, 630 }, StoredSize { "largest", 250.0, 2750, 1049 },
                       StoredSize { "above the range", 300.0, 2750, 1049 },
                       StoredSize { "below the range", 20.0, 550, 210 }),
    [] (const auto& test) { return juce::String (test.param.what).removeCharacters (" ").toStdString(); });

TEST_F (EditorWindow, AHiddenEditorKeepsItsStoredSizeUntilShown)
{
    // The size is stored before the editor is rebuilt, so the new editor reads 200.
    processor.parameterTree.state.setProperty ("uiGuiSizePercent", 200.0, nullptr);
    // With false the editor is rebuilt hidden, so it keeps the reference 1100 x 420 and holds 200
    // as pending.
    reopenEditor (false);

    EXPECT_EQ (editor->getWidth(), 1100);
    EXPECT_EQ (editor->getHeight(), 420);
    EXPECT_EQ (editor->getPendingUiScalePercent(), 200.0);

    tick();
    EXPECT_EQ (editor->getWidth(), 1100) << "not showing yet";

    // Showing it applies the pending 200 %: 1100 * 2 = 2200 wide. The pending value is then
    // cleared.
    showEditor();
    EXPECT_EQ (editor->getWidth(), 2200);
    EXPECT_EQ (editor->getPendingUiScalePercent(), -1.0);

    // After a return to 100 % and a tick, the width is 1100, so the earlier 200 is not applied a
    // second time.
    editor->setUiScalePercent (100.0);
    tick();
    EXPECT_EQ (editor->getWidth(), 1100) << "the stored size is applied exactly once";
}

//==================================================================================================
TEST_F (EditorWindow, EveryInventoryControlExistsWithItsClassAndParameters)
{
    // The sticky buttons also pass is<ImageButton>. Excluding them means an inventory row that
    // says plain "ImageButton" fails if the control is really a sticky one.
    const auto plainImageButton = [] (juce::Component& c)
    { return is<juce::ImageButton> (c) && ! is<StickyButtonBase> (c); };
    // Maps each widgetClass string used by the inventory to its type check. A class name missing
    // from this table makes hasClass false, so the row fails.
    const std::map<juce::String, std::function<bool (juce::Component&)>> classChecks {
        { "RotatingImageLayer", is<RotatingImageLayer> },
        { "ImageKnobSlider", is<ImageKnobSlider> },
        { "StickySelectorButton", is<StickySelectorButton> },
        { "StickyAltClockButton", is<StickyAltClockButton> },
        { "ImageButton", plainImageButton },
        { "ImageComponent", is<juce::ImageComponent> },
        { "BpmLabel", is<BpmLabel> },
        { "Label", is<juce::Label> },
        { "Slider", is<juce::Slider> },
        { "LedDot", is<LedDot> },
        { "VarnelToggle", is<VarnelToggle> },
        { "HelpModeOverlay", is<HelpModeOverlay> },
        { "TopBar", is<TopBar> },
        { "ChStripPanel", is<ChStripPanel> },
        { "MatrixDock", is<MatrixDock> },
        { "QvldCloudPaletteComponent", is<QvldCloudPaletteComponent> },
        { "QvldPresetPaletteComponent", is<QvldPresetPaletteComponent> },
    };
    // Looks up the inventory's class name and runs its predicate; an unknown name yields false
    // rather than an exception.
    const auto hasClass = [&classChecks] (juce::Component& c, const juce::String& widgetClass)
    {
        const auto check = classChecks.find (widgetClass);
        return check != classChecks.end() && check->second (c);
    };

    // Collects the overlay IDs seen across all entries, so an ID claimed by two controls is
    // reported at the second one.
    juce::StringArray overlayIds;
    auto* overlays = editor->getHoverOverlays();
    // ASSERT rather than EXPECT, since the loop dereferences the manager.
    ASSERT_NE (overlays, nullptr);

    // Each inventory row is checked for its class, its parent, its parameters, its help pairing
    // and its overlay IDs.
    for (const auto& entry : editorControlInventory())
    {
        SCOPED_TRACE (entry.control);
        auto* c = editor->findControl (entry.control);
        // Stops at the first missing control, because the following lines dereference it.
        ASSERT_NE (c, nullptr);
        EXPECT_TRUE (hasClass (*c, entry.widgetClass)) << entry.widgetClass;

        // The toggle holding the dock's state is never placed; everything else is a child.
        if (entry.control != "matrixDockToggle")
        {
            EXPECT_EQ (c->getParentComponent(), editor.get());
        }

        // Every parameter a row names must exist in the processor's tree.
        for (const auto& id : entry.parameters)
            EXPECT_NE (processor.parameterTree.getParameter (id), nullptr) << id;

        // Help IDs and titles are paired by position, so their counts must match.
        EXPECT_EQ (entry.helpIds.size(), entry.helpTitles.size());

        for (const auto& id : entry.overlayIds)
        {
            EXPECT_FALSE (overlayIds.contains (id)) << id << " belongs to one control only";
            overlayIds.add (id);

            // Only IDs that the manager has registered are checked for their target here; the loop
            // after this one names the IDs that must be registered.
            if (const auto* binding = overlays->findEntry (id))
            {
                EXPECT_EQ (binding->target.getComponent(), c) << id;
            }
        }
    }

    // What the editor binds so far, each to its own control.
    for (const auto* id : { "IN_GAIN", "OUT_GAIN", "XFEED", "MIX", "FEEDB", "QVLD_GLIDE" })
        EXPECT_NE (overlays->findEntry (id), nullptr) << id;

    // The time slider exists but is hidden, disabled and ignores clicks on itself.
    auto& slider = control<juce::Slider> ("timeSlider");
    EXPECT_FALSE (slider.isVisible());
    EXPECT_FALSE (slider.isEnabled());
    // Both flags start true, so a getter that leaves them untouched makes the check fail.
    bool clicks = true, childClicks = true;
    slider.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks);

    // findControl returns nullptr for an indexed or plain name it does not know, rather than some
    // other component.
    EXPECT_EQ (editor->findControl ("cloudLeds[16]"), nullptr);
    EXPECT_EQ (editor->findControl ("meterLedImages[3]"), nullptr);
    EXPECT_EQ (editor->findControl ("noSuchKnob"), nullptr);
}

//==================================================================================================
struct PlacedRect
{
    // Inventory name passed to control().
    const char* control;
    // Expected bounds after setUiScalePercent at 50, 100 and 250 %.
    juce::Rectangle<int> at50, at100, at250;
};

// Each scale is computed from the design rectangle, not from another scale. For example,
// inGainKnob is 109 wide at 100 % but 273 at 250 %, and 2.5 * 109 = 272.5 is not a whole number.
TEST_F (EditorWindow, ControlsSitAtTheirScaledRectanglesAtEachScale)
{
    // Design rectangles times width / 1651 in single precision, rounded by the row's rule.
    const PlacedRect cases[] {
        { "inGainKnob", { 30, 23, 55, 55 }, { 60, 46, 109, 109 }, { 150, 115, 273, 273 } },
        { "lpfKnob", { 394, 25, 53, 53 }, { 788, 49, 105, 105 }, { 1970, 123, 263, 263 } },
        { "hpfKnob", { 394, 25, 53, 53 }, { 788, 49, 105, 105 }, { 1970, 123, 263, 263 } },
        { "hpfCap", { 394, 25, 53, 53 }, { 788, 49, 105, 105 }, { 1970, 123, 263, 263 } },
        { "fx1RateKnob", { 394, 85, 53, 53 }, { 788, 171, 105, 105 }, { 1970, 426, 263, 263 } },
        { "crossfeedKnob", { 32, 96, 53, 53 }, { 63, 193, 105, 105 }, { 158, 481, 263, 263 } },
        { "mixCap", { 32, 96, 53, 53 }, { 63, 193, 105, 105 }, { 158, 481, 263, 263 } },
        { "meterGlass", { 166, 134, 210, 55 }, { 332, 269, 420, 111 }, { 831, 671, 1051, 276 } },
        { "bpmDisplay", { 437, 127, 86, 22 }, { 873, 254, 173, 44 }, { 2184, 635, 431, 110 } },
        { "dynPowerButton", { 328, 117, 13, 12 }, { 656, 235, 25, 24 }, { 1641, 586, 63, 60 } },
        { "qvldGroupLabel", { 175, 86, 29, 10 }, { 350, 172, 57, 21 }, { 874, 430, 143, 52 } },
        { "springButton", { 502, 177, 25, 25 }, { 1004, 354, 50, 50 }, { 2510, 884, 125, 125 } },
        { "fxPedalOpenButton", { 499, 96, 12, 12 }, { 997, 192, 23, 23 }, { 2493, 480, 58, 58 } },
        { "cloudLeds[3]", { 269, 38, 11, 11 }, { 537, 75, 21, 21 }, { 1343, 188, 53, 53 } },
        { "meterLedImages[15][31]", { 362, 136, 12, 2 }, { 725, 271, 24, 3 }, { 1812, 678, 60, 8 } },
        { "hpfSlopeButtons[4]", { 446, 63, 8, 8 }, { 892, 125, 16, 16 }, { 2230, 313, 40, 40 } },
        { "predelayAltClockButton", { 100, 65, 9, 9 }, { 200, 129, 19, 19 }, { 500, 323, 47, 47 } },
#if ! OMBREL_AAX_REVISION // the AAX revision's pedal sits elsewhere (tests/aax)
        { "fxPedalBackground", { 294, 16, 99, 157 }, { 589, 31, 197, 314 }, { 1472, 78, 493, 785 } },
        { "pedalSpreadKnob", { 305, 50, 22, 22 }, { 610, 99, 44, 44 }, { 1526, 248, 110, 110 } },
        { "waveButton", { 347, 56, 7, 6 }, { 695, 111, 13, 12 }, { 1737, 278, 33, 30 } },
        { "pedalFxButtons[0]", { 303, 87, 12, 12 }, { 607, 175, 23, 23 }, { 1517, 436, 58, 58 } }, // chorus: selected
        { "pedalFxButtons[1]", { 316, 88, 12, 12 }, { 632, 176, 23, 23 }, { 1579, 440, 58, 58 } },
#endif
    };

    // A pointer to member picks which column of each row applies to the current scale.
    for (const auto& [percent, pick] : { std::pair { 50.0, &PlacedRect::at50 }, std::pair { 100.0, &PlacedRect::at100 },
                                         std::pair { 250.0, &PlacedRect::at250 } })
    {
        // No tick follows, so the new layout must be in place as soon as setUiScalePercent
        // returns.
        editor->setUiScalePercent (percent);

        for (const auto& c : cases)
            EXPECT_EQ (control (c.control).getBounds(), c.*pick) << c.control << " at " << percent << " %";
    }

    // Returning to 100 % makes the font checks use the 100 % boxes: bpmDisplay is 44 px high and
    // qvldGroupLabel is 21 px high.
    editor->setUiScalePercent (100.0);
    // The timer face at 92 % of the box's height, less where the box's inside needs it.
    EXPECT_NEAR (control<juce::Label> ("bpmDisplay").getFont().getHeight(), 0.92f * 44.0f, 0.1f);
    EXPECT_FLOAT_EQ (control<juce::Label> ("qvldGroupLabel").getFont().getHeight(), 19.0f); // 21 px less the border
}

TEST_F (EditorWindow, LatchedButtonsTakeTheirLatchedArea)
{
    // Both parameters go to their top normalised value, and the tick applies the new state to the
    // buttons.
    setParameter (ids::HPF_SLOPE, 1.0f);
    setParameter (ids::PREDELAY_ALT_CLOCK, 1.0f);
    tick();

    // hpfSlopeButtons[4] shrinks from its 100 % box of 892, 125, 16, 16 to 11 x 11, offset by 2
    // px. hpfSlopeButtons[1] keeps its full 16 x 16, so only [4] takes the latched area.
    EXPECT_EQ (control ("hpfSlopeButtons[4]").getBounds(), juce::Rectangle<int> (894, 127, 11, 11));
    EXPECT_EQ (control ("hpfSlopeButtons[1]").getBounds(), juce::Rectangle<int> (892, 77, 16, 16));
    // The alt-clock button keeps its origin and goes from 19 to 15 px.
    EXPECT_EQ (control ("predelayAltClockButton").getBounds(), juce::Rectangle<int> (200, 129, 15, 15));

    // A new layout keeps the state's area.
    editor->setUiScalePercent (250.0);
    // At 250 % the latched box is 2235, 318, 27, 27, inside the unlatched 2230, 313, 40, 40.
    EXPECT_EQ (control ("hpfSlopeButtons[4]").getBounds(), juce::Rectangle<int> (2235, 318, 27, 27));
}

//==================================================================================================
TEST (EditorCanvas, HeightFollowsTheDockAndTheStrip)
{
    // Cases for editorHeightFor(width, dockOpen, dockHeight, strip). As the rows show, a
    // dockHeight of -1 means the open state decides, and any other value is used as given. At 1100
    // wide the strip adds 137 px (557 - 420); at 2750 wide it adds 341.
    const struct
    {
        int width;
        bool dockOpen;
        int dockHeight;
        bool strip;
        int height;
    } cases[] {
        { 1100, false, -1, false, 420 },      { 1100, false, -1, true, 557 },
        { 1100, true, -1, true, 1197 },       // max (420, 408 + 652) + 137
        { 1100, true, 0, false, 420 },        // a passed height of 0 overrides the open state
        { 1100, false, 5, false, 420 },       // a dock barely out stays inside the panel
        { 1100, false, 300, false, 708 },     // sliding: the window follows the dock
        { 1650, true, -1, false, 612 + 977 }, // 1650 is not 1651: the dock is 977 px
        { 550, true, -1, false, 204 + 326 },  { 2750, false, -1, true, 1049 + 341 },
        { 0, false, -1, false, 630 }, // no width: scale 1
    };

    // The failure message prints all four inputs, so a failing row can be identified.
    for (const auto& c : cases)
        EXPECT_EQ (editorHeightFor (c.width, c.dockOpen, c.dockHeight, c.strip), c.height)
            << c.width << " " << c.dockOpen << " " << c.dockHeight << " " << c.strip;

    // The percent is clamped before it becomes a width: 40 goes to 50 (550 px), 62.5 gives 687.5
    // and rounds to 688, 300 goes to 250 (2750 px), and NaN is treated as 100 (1100 px).
    for (const auto& [percent, width] : { std::pair { 40.0, 550 }, std::pair { 62.5, 688 }, std::pair { 300.0, 2750 },
                                          std::pair { std::numeric_limits<double>::quiet_NaN(), 1100 } })
        EXPECT_EQ (widthForScalePercent (1100, clampUiScalePercent (percent)), width) << percent;
}

TEST_F (EditorWindow, TheStripButtonAndTheDockMoveTheHeight)
{
    auto& stripButton = control ("channelStripButton");
    // Showing the strip gives 557, which matches the editorHeightFor row for 1100 with the strip
    // and no dock.
    click (stripButton);
    EXPECT_TRUE (editor->isChannelStripShown());
    EXPECT_EQ (editor->getHeight(), 557);

    // The test clock moves on a second, so the second click arrives well after the first.
    clock.advance (1000);
    click (stripButton);
    EXPECT_FALSE (editor->isChannelStripShown());
    EXPECT_EQ (editor->getHeight(), 420);

    auto& dockToggle = control<VarnelToggle> ("matrixDockToggle");
    dockToggle.setOn (true, false);
    // The dock finishes its slide first, then the height is applied from the open state: 408 + 652
    // = 1060 without the strip.
    finishDockSlide();
    editor->applyEditorHeight (-1);
    EXPECT_EQ (editor->getHeight(), 1060);

    // A passed 0 closes the height back to the main panel's 420 while the toggle is still on.
    editor->applyEditorHeight (0);
    EXPECT_EQ (editor->getHeight(), 420);

    // At 50 % with the dock open, the bounds become 550 x 530, which is 204 + 326 as in the canvas
    // row for 550.
    editor->setUiScalePercent (50.0);
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 550, 530));
}

TEST_F (EditorWindow, TheWindowFollowsTheDockWhileItSlides)
{
    auto& dock = control<MatrixDock> ("matrixDock");
    control<VarnelToggle> ("matrixDockToggle").setOn (true, false);
    // The second argument starts the animated slide, which runs on the dock's timer and is stepped
    // by hand below.
    dock.setOpen (true, true);

    int previous = editor->getHeight();
    // The loop is capped at 200 steps so a timer that never stops cannot hang the test; the check
    // after the loop then fails instead.
    for (int step = 0; step < 200 && dock.isTimerRunning(); ++step)
    {
        stepDockSlide();
        // During the slide the window is max(420, 408 + dock height), never shrinks, and the
        // dock's top stays at 408.
        EXPECT_EQ (editor->getHeight(), std::max (420, 408 + dock.getHeight()));
        EXPECT_GE (editor->getHeight(), previous);
        EXPECT_EQ (dock.getY(), 408);
        previous = editor->getHeight();
    }

    EXPECT_FALSE (dock.isTimerRunning());
    EXPECT_EQ (dock.getHeight(), 652);
    EXPECT_EQ (editor->getHeight(), 1060);

    // At another scale an open dock at rest takes the new open height at once, both ways.
    editor->setUiScalePercent (250.0);
    // At 250 % the open dock is 1629 high and the window is 1019 + 1629 = 2648, with no slide.
    EXPECT_EQ (dock.getHeight(), 1629);
    EXPECT_EQ (editor->getHeight(), 1019 + 1629);
    editor->setUiScalePercent (100.0);
    EXPECT_EQ (dock.getHeight(), 652);
    EXPECT_EQ (editor->getHeight(), 1060);

    // Closing slides back down to the main panel alone.
    control<VarnelToggle> ("matrixDockToggle").setOn (false, false);
    // Closing animates too; the dock ends at height 0 and hidden, and the window goes back to 420.
    dock.setOpen (false, true);
    for (int step = 0; step < 200 && dock.isTimerRunning(); ++step)
        stepDockSlide();
    EXPECT_EQ (dock.getHeight(), 0);
    EXPECT_FALSE (dock.isVisible());
    EXPECT_EQ (editor->getHeight(), 420);
}

TEST_F (EditorWindow, EachWindowItIsShownInKeepsItsPixelsFromTheNextTick)
{
    using Gravity = widgettest::XServerProbe::BitGravity;
    // The probe needs a running X server; the ASSERT ends the test when none is reachable.
    widgettest::XServerProbe server;
    ASSERT_TRUE (server.isOpen());

    // A host that takes the editor out of its window and shows it again gives it a new one.
    for (int shown = 1; shown <= 2; ++shown)
    {
        // The first pass checks the window from the fixture's showing, and the second pass checks
        // a newly made one.
        SCOPED_TRACE (testing::Message() << "shown " << shown << " times");

        if (shown > 1)
        {
            editor->removeFromDesktop();
            tick();
            showEditor();
        }

        const auto window = widgettest::windowOf (editor->getPeer()->getNativeHandle());
        // Runs posted messages while waiting until the server knows the new window, so the gravity
        // read below is the server's current value.
        ASSERT_TRUE (server.waitUntilKnown (window, runPostedMessages));
        // A new window starts with ForgetGravity, which lets X discard its contents on resize.
        // After one tick it must be NorthWest, which keeps its pixels anchored at the top left.
        ASSERT_EQ (server.bitGravityOf (window), Gravity::forget);

        tick();
        EXPECT_EQ (server.bitGravityOf (window), Gravity::northWest);
    }
}

TEST_F (EditorWindow, AHostZoomRoundTripEndsAtTheHeightTheLayoutGives)
{
    // As the expected 1100 x 1197 shows, the spring button opens the dock, and with the strip
    // added the window is max(420, 408 + 652) + 137.
    click (control ("springButton"));
    finishDockSlide();
    clock.advance (1000);
    click (control ("channelStripButton"));
    ASSERT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 1100, 1197));

    // A VST3 host's zoom as JUCE's wrapper applies it: the host's window is the editor's scaled
    // bounds in whole pixels, and at the next zoom the editor is given that window back, unscaled.
    juce::Component window;
    // A plain parent stands in for the host's window so the editor's scaled bounds can be mapped
    // into its coordinates.
    window.addAndMakeVisible (*editor);
    auto windowBounds = window.getLocalArea (editor.get(), editor->getLocalBounds());

    for (const auto zoom : { 2.5f, 0.5f, 1.0f })
    {
        // The host window's rectangle is mapped back into editor coordinates and the editor's
        // scale is changed. The editor is then given that rectangle at the origin, as the test's
        // own comment above describes.
        const auto previous = editor->getLocalArea (&window, windowBounds);
        editor->setScaleFactor (zoom);
        editor->setBounds (previous.withZeroOrigin());
        windowBounds = window.getLocalArea (editor.get(), editor->getLocalBounds());

        // After 2.5, 0.5 and back to 1.0, the bounds are still 1100 x 1197, so rounding to whole
        // pixels at each zoom does not change the height.
        EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 1100, 1197)) << "at zoom " << zoom;
    }
}

//==================================================================================================
TEST_F (EditorWindow, AThemeChangeReloadsTheImagesAtTheNextTick)
{
    // Each lambda fetches the control again on every call, so it reads the image the control holds
    // at that moment.
    const auto lpfImage = [this] { return control<StickySelectorButton> ("lpfSlopeButtons[0]").getNormalImage(); };
    const auto hpfImage = [this] { return control<StickySelectorButton> ("hpfSlopeButtons[4]").getNormalImage(); };
    const auto glideImage = [this] { return control<RotatingImageLayer> ("glideKnob").getImage(); };
    const auto stripImage = [this] { return control<juce::ImageButton> ("channelStripButton").getNormalImage(); };

    // Before any theme change, the first LPF slope button shows the default theme's image.
    EXPECT_TRUE (sameImage (lpfImage(), "MeterSource_Button_Cyan.png"));

    setColourTheme (ColourTheme::dark);
    // The images change only at the tick that follows the theme change.
    tick();
    EXPECT_TRUE (sameImage (lpfImage(), "ResetButton_Green.png"));
    EXPECT_TRUE (sameImage (hpfImage(), "ResetButton_Purple.png"));
    EXPECT_TRUE (sameImage (glideImage(), "1_KnobSticker_Purple.png"));
    EXPECT_TRUE (sameImage (stripImage(), "ResetButton_Purple.png"));

    setColourTheme (ColourTheme::orangeDenim);
    tick();
    EXPECT_TRUE (sameImage (lpfImage(), "ResetButton_Cyan_OrangeDenim.png"));
    EXPECT_TRUE (sameImage (hpfImage(), "ResetButton_Gold.png"));
    EXPECT_TRUE (sameImage (glideImage(), "1_KnobSticker_Cyan.png"));
    EXPECT_TRUE (sameImage (stripImage(), "Reset_Button.png"));
}

TEST_F (EditorWindow, AThemeChangeKeepsTheGainReductionColours)
{
    // The plain meter-source value 1 turns on the gain-reduction bars read below.
    setPlain (ids::METER_SRC, 1.0f);
    tick();
    // Bars 0 and 31 are red and bar 20 is gold, both before and after the dark theme, so the theme
    // does not repaint these bars.
    EXPECT_TRUE (
        sameImage (control<juce::ImageComponent> ("meterLedImages[0][0]").getImage(), "2_MeterBar_On_Red.png"));
    EXPECT_TRUE (
        sameImage (control<juce::ImageComponent> ("meterLedImages[0][20]").getImage(), "2_MeterBar_On_Gold.png"));

    setColourTheme (ColourTheme::dark);
    tick();
    EXPECT_TRUE (
        sameImage (control<juce::ImageComponent> ("meterLedImages[0][0]").getImage(), "2_MeterBar_On_Red.png"));
    EXPECT_TRUE (
        sameImage (control<juce::ImageComponent> ("meterLedImages[0][20]").getImage(), "2_MeterBar_On_Gold.png"));
    EXPECT_TRUE (
        sameImage (control<juce::ImageComponent> ("meterLedImages[0][31]").getImage(), "2_MeterBar_On_Red.png"));
}

//==================================================================================================
TEST_F (EditorWindow, KnobsFollowAutomationWithinOneTick)
{
    // Each knob is paired with the parameter it follows.
    const struct
    {
        const char* knob;
        const char* parameterId;
    } knobs[] {
        { "crossfeedKnob", ids::CROSSFEED },
        { "mixKnob", ids::MIX },
        { "feedbackKnob", ids::FEEDBACK },
        { "lpfKnob", ids::LPF_HZ },
        { "hpfKnob", ids::HPF_HZ },
        { "decayKnob", ids::DECAY_END_DB },
        { "glideKnob", ids::QVLD_GLIDE },
        { "quorvexThreshKnob", ids::QUORVEX_THRESH_DB },
        { "quorvexReleaseKnob", ids::QUORVEX_RELEASE_MS },
        { "fx2DepthKnob", ids::TREM_DEPTH_PC },
    };

    // Two values are used, so every knob has to move at least once after the first.
    for (const auto value : { 0.25f, 0.8f })
    {
        // Every parameter is set before a single tick, so one refresh must update them all.
        for (const auto& k : knobs)
            setParameter (k.parameterId, value);

        tick();

        for (const auto& k : knobs)
        {
            auto& knob = control<RotatingImageLayer> (k.knob);
            // The expected angle comes from the parameter's value as read back rather than the
            // value sent, so any rounding done by the parameter is allowed for.
            EXPECT_NEAR (knob.getAngle(), angleFor (knob, parameter (k.parameterId).getValue()), 1.0e-4) << k.knob;
        }
    }
}

TEST_F (EditorWindow, AHeldKnobWaitsButTheMainKnobsFollow)
{
    auto& decay = control<RotatingImageLayer> ("decayKnob");
    // Confirms that a press at the knob's centre reaches the decay knob and not a control on top
    // of it.
    ASSERT_EQ (editor->getComponentAt (editor->getLocalPoint (&decay, decay.getLocalBounds().getCentre())), &decay);

    // While the knob is held, automation arriving through a tick leaves its angle where the press
    // found it.
    press (decay);
    const auto held = decay.getAngle();
    setParameter (ids::DECAY_END_DB, 0.9f);
    tick();
    EXPECT_EQ (decay.getAngle(), held);
    release (decay);
    tick();
    // After release, the next tick brings it to the automated value.
    EXPECT_NEAR (decay.getAngle(), angleFor (decay, 0.9f), 1.0e-4);

    // A press on the crossfeed ring, outside the mix knob's disc.
    auto& crossfeed = control<RotatingImageLayer> ("crossfeedKnob");
    // The point is on the vertical centre line at 10 % of the height, near the top edge of the
    // crossfeed knob.
    const juce::Point<float> onRing { (float) crossfeed.getWidth() * 0.5f, (float) crossfeed.getHeight() * 0.1f };
    ASSERT_EQ (editor->getComponentAt (editor->getLocalPoint (&crossfeed, onRing).toInt()), &crossfeed);

    press (crossfeed, onRing);
    setParameter (ids::CROSSFEED, 0.9f);
    tick();
    // The crossfeed knob keeps following automation while pressed, unlike the decay knob above.
    EXPECT_NEAR (crossfeed.getAngle(), angleFor (crossfeed, 0.9f), 1.0e-4);
    release (crossfeed, onRing);
}

TEST_F (EditorWindow, ReadOutsAndLedsFollowTheirParameters)
{
    const struct
    {
        float decayDb;
        const char* text;
    } decays[] { { -80.0f, "-inf" }, { -79.95f, "-inf" }, { -79.9f, "-79.9" }, { -12.0f, "-12.0" } };

    for (const auto& d : decays)
    {
        setPlain (ids::DECAY_END_DB, d.decayDb);
        tick();
        EXPECT_EQ (control<juce::Label> ("decayLabel").getText(), d.text) << d.decayDb;
    }

    auto& display = control<juce::Label> ("bpmDisplay");
    auto& bpmKnob = control<RotatingImageLayer> ("bpmKnob");
    setParameter (ids::SYNC_TO_HOST, 0.0f);
    setPlain (ids::BPM_MANUAL, 95.5f);
    tick();
    // The manual tempo shows three whole digits and two decimals: 95.5 reads "095.50".
    EXPECT_EQ (display.getText(), "095.50");
    EXPECT_NEAR (bpmKnob.getAngle(), angleFor (bpmKnob, parameter (ids::BPM_MANUAL).getValue()), 1.0e-4);

    // Synced: the host's tempo when it reports one, the manual tempo otherwise; a change of the
    // shown tempo by 0.01 or less is not shown.
    setParameter (ids::SYNC_TO_HOST, 1.0f);
    tick();
    // Right after syncing, with no host tempo published, the manual 95.50 is still shown.
    EXPECT_EQ (display.getText(), "095.50");

    const auto knobBefore = bpmKnob.getAngle();
    for (const auto& [hostBpm, shown] :
         { std::pair { 128.0f, "128.00" }, std::pair { 128.005f, "128.00" }, std::pair { 128.02f, "128.02" } })
    {
        // Publishes a block timing whose host reports a valid tempo. 128.005 differs from the
        // shown 128.00 by less than 0.01 and is not shown; 128.02 is.
        ombrel::test::publishTiming (processor, [bpm = hostBpm] (ombrel::BlockTiming& t)
                                     {
                                         t.host.bpmValid = true;
                                         t.host.bpm = bpm;
                                     });
        tick();
        EXPECT_EQ (display.getText(), shown) << hostBpm;
    }

    // A new manual tempo while synced leaves the tempo knob's angle unchanged.
    setPlain (ids::BPM_MANUAL, 200.0f);
    tick();
    EXPECT_EQ (bpmKnob.getAngle(), knobBefore) << "the tempo knob rests while synced";
    // Publishes a default-built timing, replacing the host tempo set above before the meter
    // checks.
    processor.publishedTiming.publish ({});

    // The plain meter-source value 3 lights only the input LED; the output, comp and limiter LEDs
    // show their off images.
    setPlain (ids::METER_SRC, 3.0f);
    tick();
    EXPECT_TRUE (sameImage (control<juce::ImageComponent> ("meterInputLed").getImage(), "2_LED_White_On.png"));
    EXPECT_TRUE (sameImage (control<juce::ImageComponent> ("meterOutputLed").getImage(), "1_LED_Off_Gold.png"));
    EXPECT_TRUE (sameImage (control<juce::ImageComponent> ("meterCompLed").getImage(), "1_LED_Off_Cyan.png"));
    EXPECT_TRUE (sameImage (control<juce::ImageComponent> ("meterLimiterLed").getImage(), "1_LED_Red_Off.png"));
}

TEST_F (EditorWindow, ATransportStopClearsTheClipLedsOnce)
{
    // The tick sees the transport as playing, so the next published timing, which is
    // default-built, is a change to stopped.
    ombrel::test::publishTiming (processor, [] (ombrel::BlockTiming& t) { t.host.playing = true; });
    tick();
    processor.clipFlags[3] = true;
    processor.publishedTiming.publish ({});
    // The tick that sees the stop clears clip flag 3.
    tick();
    EXPECT_FALSE (processor.clipFlags[3].load());

    processor.clipFlags[3] = true;
    tick();
    // A later tick with no new stop leaves a newly set flag alone.
    EXPECT_TRUE (processor.clipFlags[3].load()) << "only the stop itself clears them";
}

//==================================================================================================
TEST_F (EditorWindow, AKnobDragIsOneGestureWithTheOverlayAlongside)
{
    auto& mix = control<RotatingImageLayer> ("mixKnob");
    setParameter (ids::MIX, 0.5f);
    tick();
    // The recorder is created after the setup writes, so it hears only the drag's events.
    const paneltest::HostRecorder host (processor);
    const auto before = normalisedValue (ids::MIX);

    moveTo (mix);
    EXPECT_TRUE (overlay().isVisible());
    // Hovering shows the overlay with the knob's position as a percent.
    EXPECT_EQ (overlay().label.getText(), formatPositionPercent (before));

    // Up and out of the knob: the overlay stays for the whole drag and goes with the release.
    const auto centre = mix.getLocalBounds().getCentre().toFloat();
    press (mix, centre);
    // Five moves of 30 px up take the pointer 150 px above the press, outside the knob.
    for (int step = 1; step <= 5; ++step)
        dragTo (mix, centre + juce::Point<float> (0.0f, -30.0f * (float) step));
    EXPECT_TRUE (overlay().isVisible());
    EXPECT_EQ (overlay().label.getText(), formatPositionPercent (normalisedValue (ids::MIX)));
    release (mix, centre + juce::Point<float> (0.0f, -150.0f));

    // The whole drag is one gesture: exactly one begin and one end around at least one change,
    // with the begin first and the end last.
    EXPECT_EQ (heard (host, 'b', ids::MIX), 1);
    EXPECT_EQ (heard (host, 'e', ids::MIX), 1);
    EXPECT_GE (heard (host, 'c', ids::MIX), 1);
    EXPECT_EQ (host.events.front().kind, 'b');
    EXPECT_EQ (host.events.back().kind, 'e');
    // Dragging up raises the value.
    EXPECT_GT (normalisedValue (ids::MIX), before);
    EXPECT_NE (editor->getHoverOverlays()->getCurrentId(), "MIX") << "gone with the release outside the knob";
}

TEST_F (EditorWindow, TypedEntrySetsTheValueInsideAGesture)
{
    const struct
    {
        const char* knob;
        const char* parameterId;
        const char* typed;
        float plain;
    } entries[] {
        { "mixKnob", ids::MIX, "12.5 %", 12.5f },
        { "feedbackKnob", ids::FEEDBACK, "50", 0.98f * std::pow (0.5f, 1.25f) }, // the knob's position, not the value
        { "inGainKnob", ids::IN_GAIN_DB, "-inf dB", -100.0f },
        { "outGainKnob", ids::OUT_GAIN_DB, "20", 12.0f },
        { "glideKnob", ids::QVLD_GLIDE, "150", 100.0f },
    };

    for (const auto& e : entries)
    {
        SCOPED_TRACE (e.knob);
        // A new recorder for each entry, so the counts cover only this entry's edit.
        const paneltest::HostRecorder host (processor);

        // The clock moves on a second, so this entry's double click is well clear of the previous
        // entry's clicks.
        clock.advance (1000);
        doubleClick (control (e.knob));
        // The overlay must be in text-entry mode, or typing would go nowhere.
        ASSERT_TRUE (editor->getHoverOverlays()->isEditing());
        typeIntoOverlay (e.typed);

        EXPECT_FALSE (editor->getHoverOverlays()->isEditing());
        // The value is compared as plain with a tolerance of 0.01.
        EXPECT_NEAR (plainValue (e.parameterId), e.plain, 0.01f);
        // Every begin is matched by an end, so the typed edit leaves no gesture open.
        EXPECT_EQ (heard (host, 'b', e.parameterId), heard (host, 'e', e.parameterId));
        EXPECT_GE (heard (host, 'b', e.parameterId), 1);
    }
}

TEST (StandardKnobBinding, AMissingParameterLeavesTheKnobUnbound)
{
    KestrovaDelayAudioProcessor processor;
    juce::Component host;
    // The overlay manager is built on a bare component, so binding works without an editor.
    auto overlays = std::make_unique<HoverOverlayManager> (host);
    RotatingImageLayer knob;

    // An ID the tree does not have makes the binding return false, and no overlay entry is
    // registered under its overlay ID.
    const auto bound =
        bindStandardKnob (knob, { processor.parameterTree, overlays },
                          { "NO_SUCH_PARAMETER", "NO_SUCH", overlayCyan, ValueTextFamily::positionPercent });
    EXPECT_FALSE (bound);
    EXPECT_EQ (overlays->findEntry ("NO_SUCH"), nullptr);

    // The same knob then binds to MIX, and its entry targets that knob.
    const auto mix = bindStandardKnob (knob, { processor.parameterTree, overlays },
                                       { ombrel::ids::MIX, "MIX", overlayCyan, ValueTextFamily::positionPercent });
    ASSERT_TRUE (mix);
    ASSERT_NE (overlays->findEntry ("MIX"), nullptr);
    EXPECT_EQ (overlays->findEntry ("MIX")->target.getComponent(), &knob);
}

TEST (EditorCreation, TheProcessorCreatesItsOwnEditorAtTheReferenceSize)
{
    // The editor's preset manager creates its folders: never the machine's real ones.
    const juce::File root = juce::File::createTempFile ("ombrel-editor");
    // The guard deletes the temporary root when the test leaves, including through a failed
    // ASSERT.
    const juce::ScopeGuard removeRoot { [&root] { root.deleteRecursively(); } };
    KestrovaDelayAudioProcessor processor;
    // The folders are redirected before createEditor, so the preset manager only creates folders
    // under the temporary root.
    processor.setPluginFolders (ombrel::PluginFolders::under (root));
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    // The processor's own editor must be the Kestrova editor at the reference 1100 x 420.
    ASSERT_NE (dynamic_cast<KestrovaDelayAudioProcessorEditor*> (editor.get()), nullptr);
    EXPECT_EQ (editor->getWidth(), 1100);
    EXPECT_EQ (editor->getHeight(), 420);
}
} // namespace kesui
