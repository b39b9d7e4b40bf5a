#include "tests/ui/editor/EditorTestFixture.h"

#include "ui/editor/AutomationHalo.h"
#include "ui/panels/AnalogDevRow.h"

// The hidden analog development button: revealed by a double click into the middle of the LED
// cloud while both gains stand at 4.87 dB, it opens the analog profile row in a call-out box
// whose controls answer the host's highlight while the box is open.

namespace kesui
{
namespace ids = ombrel::ids;
using namespace editortest;

namespace
{
    class AnalogAccess : public EditorTestFixture
    {
    protected:
        void setGains (float in, float out)
        {
            setPlain (ids::IN_GAIN_DB, in);
            setPlain (ids::OUT_GAIN_DB, out);
        }

        juce::Component& button() { return control ("analogDevButton"); }

        /** A point of the design canvas in the editor's pixels. */
        juce::Point<float> design (float x, float y)
        {
            const auto s = (float) editor->getWidth() / 1651.0f;
            return { x * s, y * s };
        }

        void doubleClickAt (juce::Point<float> p)
        {
            clock.advance (1000);
            doubleClick (*editor, p);
        }

        void revealButton()
        {
            setGains (4.87f, 4.87f);
            doubleClickAt (design (800, 200));
            ASSERT_TRUE (button().isVisible());
        }
    };
} // namespace

TEST_F (AnalogAccess, ADoubleClickInTheCloudsMiddleWithBothGainsAtTheAccessValueShowsAndHidesTheButton)
{
    EXPECT_FALSE (button().isVisible()) << "hidden in every new editor";

    setGains (4.87f, 4.87f);
    clock.advance (1000);
    click (*editor, design (800, 200));
    EXPECT_FALSE (button().isVisible()) << "a single click does nothing";

    doubleClickAt (design (800, 200));
    EXPECT_TRUE (button().isVisible());
    doubleClickAt (design (800, 200));
    EXPECT_FALSE (button().isVisible());
}

TEST_F (AnalogAccess, BothGainsMustStandWithinTwoHundredthsOfTheAccessValue)
{
    struct Case
    {
        float in, out;
        bool reveals;
    };

    for (const auto& c : { Case { 4.87f, 0.0f, false }, Case { 0.0f, 4.87f, false }, Case { 4.88f, 4.86f, true },
                           Case { 4.90f, 4.87f, false }, Case { 4.87f, 4.84f, false } })
    {
        setGains (c.in, c.out);
        doubleClickAt (design (800, 200));
        EXPECT_EQ (button().isVisible(), c.reveals) << c.in << " / " << c.out;
        button().setVisible (false);
    }
}

TEST_F (AnalogAccess, TheSpotIsTheCloudsMiddleAtEveryScale)
{
    setGains (4.87f, 4.87f);

    for (const auto percent : { 50.0, 100.0, 250.0 })
    {
        editor->setUiScalePercent (percent);
        const auto s = (float) editor->getWidth() / 1651.0f;
        const juce::Rectangle<int> spot { juce::roundToInt (781.0f * s), juce::roundToInt (179.0f * s),
                                          juce::roundToInt (82.0f * s), juce::roundToInt (110.0f * s) };

        for (const auto& [x, y, inside] : { std::tuple { spot.getX(), spot.getY(), true },
                                            std::tuple { spot.getRight() - 1, spot.getBottom() - 1, true },
                                            std::tuple { spot.getRight(), spot.getCentreY(), false },
                                            std::tuple { spot.getCentreX(), spot.getY() - 1, false } })
        {
            doubleClickAt ({ (float) x, (float) y });
            EXPECT_EQ (button().isVisible(), inside) << percent << " % at " << x << ", " << y;
            button().setVisible (false);
        }
    }

    // A double click that lands on a control is the control's.
    editor->setUiScalePercent (100.0);
    doubleClickAt (editor->getLocalPoint (&control ("cloudLeds[12]"), juce::Point<float> (4.0f, 4.0f)));
    EXPECT_FALSE (button().isVisible());
}

TEST_F (AnalogAccess, TheButtonOpensTheRowInACallOutPointingAtItWithinTheEditor)
{
    // Away from the screen's corner, so that screen and editor coordinates differ.
    editor->setTopLeftPosition (300, 200);
    revealButton();

    click (button());
    ASSERT_EQ (popups.callouts.size(), 1u);
    const auto& callout = popups.callouts.front();
    EXPECT_EQ (callout.parent, editor.get());
    // The button's area in the editor's own coordinates (taken while it is pressed, a pixel in).
    EXPECT_LE (callout.area.getCentre().getDistanceFrom (button().getBounds().getCentre()), 1)
        << callout.area.toString();
    EXPECT_TRUE (button().getBounds().contains (callout.area)) << callout.area.toString();

    auto* row = dynamic_cast<AnalogDevRow*> (callout.content.get());
    ASSERT_NE (row, nullptr);
    EXPECT_EQ (row->getWidth(), 840);
    EXPECT_EQ (row->getHeight(), 180);

    // The box sits over the editor beside the button it points at.
    const auto box = callout.box->getBounds();
    EXPECT_TRUE (editor->getLocalBounds().contains (box)) << box.toString();
    EXPECT_LE (std::abs (box.getBottom() - button().getY()), 8) << box.toString();
    EXPECT_TRUE (box.getHorizontalRange().contains (button().getBounds().getCentreX())) << box.toString();
}

TEST_F (AnalogAccess, TheRowsControlsAnswerTheHostUntilTheBoxCloses)
{
    revealButton();
    click (button());
    ASSERT_EQ (popups.callouts.size(), 1u);
    auto* row = popups.callouts.front().content.get();

    std::vector<std::pair<juce::String, juce::Component*>> controls;
    dynamic_cast<AnalogDevRow&> (*row).visitParameterControls (
        [&controls] (const juce::String& id, juce::Component& c) {
        controls.push_back ({ id, &c });
    });
    ASSERT_EQ (controls.size(), 11u);

    for (const auto& [id, c] : controls)
        EXPECT_EQ (editor->getControlParameterIndex (*c), parameter (id).getParameterIndex()) << id;

    // A part of a control (the combo box's text) counts as the control.
    auto* profileBox = controls.front().second;
    ASSERT_GT (profileBox->getNumChildComponents(), 0);
    EXPECT_EQ (editor->getControlParameterIndex (*profileBox->getChildComponent (0)),
               parameter (ids::ANA_PROFILE).getParameterIndex());

    editor->setControlHighlight ({ parameter (ids::ANA_DRIVE_DB).getParameterIndex(), true, juce::Colours::red });
    auto* drive = controls[2].second;
    const auto haloAroundDrive = [drive]
    {
        for (auto* child : drive->getParentComponent()->getChildren())
            if (auto* halo = dynamic_cast<AutomationHaloOverlay*> (child); halo != nullptr && halo->isVisible())
                return halo->getTarget() == drive;
        return false;
    };
    EXPECT_TRUE (haloAroundDrive());

    // Closed, the row is gone and its controls with it; highlights and new bindings go on.
    popups.callouts.clear();
    editor->setControlHighlight ({ parameter (ids::ANA_DRIVE_DB).getParameterIndex(), false, {} });
    editor->setControlHighlight ({ parameter (ids::ANA_BIAS).getParameterIndex(), true, juce::Colours::red });
    click (button());
    ASSERT_EQ (popups.callouts.size(), 1u);
}
} // namespace kesui
