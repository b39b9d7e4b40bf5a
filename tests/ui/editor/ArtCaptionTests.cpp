#include "tests/ui/editor/EditorTestFixture.h"

#include "tools/art/PanelCaptions.h"
#include "ui/editor/EditorLayout.h"
#include "ui/toolkit/EmbeddedTypefaces.h"

// The captions the art letters on the panel backgrounds against the editor's controls as they sit
// on those backgrounds: every caption's letters must stay clear of every control drawn over them
// (a caption under a knob reads "MODU" for "MODULATION"), and fit their own box unsqueezed. The
// editor is shown at the design width, where a pixel is a design unit, with the dock open and the
// strip shown, so each control's bounds are its design rectangle on its panel.

namespace kesui
{
using namespace editortest;

namespace
{
    /** A control as the panel shows it: round knobs keep to the circle in their square. */
    struct PlacedControl
    {
        juce::String what;
        juce::Rectangle<float> bounds;
        bool round;

        bool covers (juce::Rectangle<float> area) const
        {
            if (! round)
                return bounds.intersects (area);

            // Nearest point of the area to the centre, in a space where the knob is a unit circle.
            const auto centre = bounds.getCentre();
            const auto rx = bounds.getWidth() * 0.5f, ry = bounds.getHeight() * 0.5f;
            const auto dx = juce::jlimit (area.getX(), area.getRight(), centre.x) - centre.x;
            const auto dy = juce::jlimit (area.getY(), area.getBottom(), centre.y) - centre.y;
            return (dx / rx) * (dx / rx) + (dy / ry) * (dy / ry) < 0.999f;
        }
    };

    juce::String describe (juce::Component& c)
    {
        const auto name = c.getName().isNotEmpty() ? c.getName() : c.getComponentID();
        return (name.isNotEmpty() ? name + " " : juce::String()) + "(" + typeid (c).name() + ")";
    }

    /** Every shown control below root, in root's coordinates: the components that have no shown
        children of their own (containers such as the dock's panel are only frames), except
        those under the subtrees left out. */
    void collectControls (juce::Component& root, juce::Component& c, const std::vector<juce::Component*>& leaveOut,
                          std::vector<PlacedControl>& into)
    {
        for (auto* child : c.getChildren())
        {
            if (! child->isVisible() || child->getBounds().isEmpty()
                || std::find (leaveOut.begin(), leaveOut.end(), child) != leaveOut.end())
                continue;

            const bool hasShownChildren = std::any_of (child->getChildren().begin(), child->getChildren().end(),
                                                       [] (auto* grandChild) { return grandChild->isVisible(); });
            if (hasShownChildren)
            {
                collectControls (root, *child, leaveOut, into);
                continue;
            }

            const auto* slider = dynamic_cast<juce::Slider*> (child);
            const bool round =
                dynamic_cast<RotatingImageLayer*> (child) != nullptr || (slider != nullptr && slider->isRotary());
            into.push_back ({ describe (*child), root.getLocalArea (child, child->getLocalBounds()).toFloat(), round });
        }
    }

    /** The controls of a panel, once per place and shape: a knob's static cap shares the knob's
        square and is as round as the knob. */
    std::vector<PlacedControl> panelControls (juce::Component& root, const std::vector<juce::Component*>& leaveOut)
    {
        std::vector<PlacedControl> all, distinct;
        collectControls (root, root, leaveOut, all);

        for (auto& c : all)
        {
            c.round = c.round
                || std::any_of (all.begin(), all.end(), [&] (auto& o) { return o.round && o.bounds == c.bounds; });

            if (std::none_of (distinct.begin(), distinct.end(), [&] (auto& o) { return o.bounds == c.bounds; }))
                distinct.push_back (c);
        }

        return distinct;
    }

    class ArtCaptions : public EditorTestFixture
    {
    protected:
        void SetUp() override
        {
            EditorTestFixture::SetUp();

            if (IsSkipped() || editor == nullptr)
                return;

            editor->setUiScalePercent (EditorCanvas::designWidth * 100.0 / EditorCanvas::referenceWidth);
            click (control ("springButton"));
            clock.advance (1000);
            finishDockSlide();
            click (control ("channelStripButton"));
        }

        /** Each caption's letters against each control of its panel and the other captions; a
            list of what is hidden. */
        static juce::StringArray hiddenCaptions (std::span<const art::panel::Text> captions,
                                                 const std::vector<PlacedControl>& controls)
        {
            auto& faces = EmbeddedTypefaces::getInstance();
            const art::ArtFonts fonts { faces.getSans (false), faces.getSans (true), faces.getArcade(),
                                        faces.getTimer() };
            juce::StringArray faults;

            for (const auto& caption : captions)
            {
                const auto ink = art::panel::captionInk (caption, fonts);

                for (const auto& other : captions)
                    if (&other < &caption && art::panel::captionInk (other, fonts).intersects (ink))
                        faults.add (juce::String::fromUTF8 (caption.text) + " runs into "
                                    + juce::String::fromUTF8 (other.text));

                const auto box = juce::Rectangle<float> (caption.x, caption.y, caption.w, caption.h);
                const auto where = juce::String::fromUTF8 (caption.text) + " at " + ink.toString();

                if (ink.getWidth() > box.getWidth())
                    faults.add (where + " is wider than its box " + box.toString());

                for (const auto& control : controls)
                    if (control.covers (ink))
                        faults.add (where + " lies under " + control.what + " at " + control.bounds.toString());
            }

            return faults;
        }
    };
} // namespace

TEST_F (ArtCaptions, EveryCaptionStaysClearOfTheControlsOfItsPanel)
{
    ASSERT_EQ (editor->getWidth(), EditorCanvas::designWidth);
    auto& dock = control ("matrixDock");
    auto& strip = control ("channelStrip");
    ASSERT_EQ (
        dock.getBounds(),
        juce::Rectangle<int> (0, EditorCanvas::dockTop, EditorCanvas::designWidth, EditorCanvas::dockOpenHeight));
    ASSERT_TRUE (strip.isShowing());
    ASSERT_EQ (strip.getHeight(), EditorCanvas::channelStripHeight);

    auto mainControls = panelControls (*editor, { &dock, &strip });
    const auto dockControls = panelControls (dock, {});
    const auto stripControls = panelControls (strip, {});

    // The open dock slides over the main panel's bottom edge.
    mainControls.push_back ({ "the matrix dock", dock.getBounds().toFloat(), false });

    // At least one control per row of the main panel's layout: a walk that missed the controls
    // would pass every caption.
    ASSERT_GE (mainControls.size(), mainPanelPlacements().size());

    const struct
    {
        const char* panel;
        std::span<const art::panel::Text> captions;
        const std::vector<PlacedControl>& controls;
    } panels[] = {
        { "main panel", art::panel::mainPanelCaptions(), mainControls },
        { "matrix dock", art::panel::matrixDockCaptions(), dockControls },
        { "channel strip", art::panel::channelStripCaptions(), stripControls },
    };

    for (const auto& panel : panels)
        EXPECT_EQ (hiddenCaptions (panel.captions, panel.controls).joinIntoString ("\n"), "") << panel.panel;
}
} // namespace kesui
