#include "tests/ui/editor/EditorTestFixture.h"

#include "presets/PresetManager.h"
#include "ui/panels/MatrixDock.h"
#include "ui/toolkit/EmbeddedTypefaces.h"
#include "ui/toolkit/VarnelToggle.h"

#include <map>
#include <set>

// What a user reads: every value read-out and typed entry shows its whole text, and every LCD
// display its longest text unsqueezed, at every scale.

namespace kesui
{
namespace ids = ombrel::ids;
using namespace editortest;

namespace
{
    class EditorReadouts : public EditorTestFixture
    {
    protected:
        /** The dock and the strip open, so that their controls are laid out too. */
        void openEverything()
        {
            control<VarnelToggle> ("matrixDockToggle").setOn (true, false);
            finishDockSlide();
            click (control ("channelStripButton"));
            tick();
        }
    };

    float widthOf (const juce::Font& font, const juce::String& text)
    {
        return juce::GlyphArrangement::getStringWidth (font, text);
    }

    /** The values of a binding whose texts are widest: both ends of its range and the widest text
        of a fine sweep across it (where "-inf dB" or "24.00 kHz" turn up). */
    std::vector<float> longestTextValues (const ControlOverlayBinding& binding, const juce::Font& font)
    {
        std::vector<float> values { 0.0f, 1.0f };
        float widest = 0.0f, widestValue = 0.0f;

        for (int step = 0; step <= 200; ++step)
        {
            const auto v = (float) step / 200.0f;

            if (const auto width = widthOf (font, binding.valueToText (v)); width > widest)
            {
                widest = width;
                widestValue = v;
            }
        }

        if (widestValue > 0.0f && widestValue < 1.0f)
            values.push_back (widestValue);

        return values;
    }
} // namespace

TEST_F (EditorReadouts, EveryOverlayAndEntryShowsItsWholeTextAtEveryScale)
{
    openEverything();
    auto& manager = *editor->getHoverOverlays();
    auto& box = overlay();
    const auto ids = manager.getIds();
    ASSERT_GT (ids.size(), 100);

    std::map<juce::String, std::vector<float>> longest;
    for (const auto& id : ids)
        if (auto* binding = manager.findEntry (id); binding != nullptr && binding->valueToText != nullptr)
            longest[id] = longestTextValues (*binding, box.label.getFont());

    for (const auto percent : { 50.0, 100.0, 250.0 })
    {
        editor->setUiScalePercent (percent);
        tick();
        std::set<juce::String> enteredTexts;

        for (const auto& id : ids)
        {
            auto* binding = manager.findEntry (id);

            if (! longest.contains (id))
                continue;

            // Beside its control, or beside the middle of the window for one placed by rectangles.
            const auto area = binding->target != nullptr ? binding->target->getScreenBounds()
                                                         : editor->getScreenBounds().withSizeKeepingCentre (40, 40);
            const auto shownValue = binding->getValue;

            for (const auto value : longest[id])
            {
                binding->getValue = [value] { return value; };
                const auto text = binding->valueToText (value);
                SCOPED_TRACE (juce::String (percent) + " %, " + id + ": \"" + text + "\"");

                // The read-out: the whole text inside the label's border, at least 96 px wide.
                manager.showAt (id, area);
                ASSERT_EQ (box.label.getText(), text);
                const auto label = box.label.getBounds();
                EXPECT_GE (box.getWidth(), 96);
                EXPECT_TRUE (box.getLocalBounds().contains (label));
                EXPECT_LE (widthOf (box.label.getFont(), text),
                           (float) (label.getWidth() - box.label.getBorderSize().getLeftAndRight()));
                manager.hide ({});

                // Typed entry: the whole text in the field, nothing scrolled out at either end. The
                // field's width depends on its text alone: each text is typed into once per scale
                // (the pad offsets and gains of the matrix share a few hundred ids between them).
                if (! enteredTexts.insert (text).second)
                    continue;

                manager.onDoubleClickAt (id, area, {}, {});
                auto* field = box.label.getCurrentTextEditor();
                ASSERT_NE (field, nullptr);
                EXPECT_EQ (field->getText(), text);

                for (const bool caretAtEnd : { false, true })
                {
                    if (caretAtEnd)
                        field->moveCaretToEnd();

                    const auto shown = field->getTextBounds ({ 0, text.length() }).getBounds();
                    EXPECT_GE (shown.getX(), field->getBorder().getLeft());
                    EXPECT_LE (shown.getRight(), field->getWidth() - field->getBorder().getRight());
                }

                EXPECT_TRUE (box.getLocalBounds().contains (box.label.getBounds()));

                // Closed unanswered, as a click elsewhere closes it.
                box.label.hideEditor (true);
                ASSERT_FALSE (manager.isEditing());
            }

            binding->getValue = shownValue;
        }
    }
}

//==================================================================================================
TEST_F (EditorReadouts, EachLcdDisplayFitsItsLongestTextsAtEveryGuiSize)
{
    openEverything();
    auto& panel = control<MatrixDock> ("matrixDock").getPanel();
    const auto mainLabel = [this] (const char* name)
    {
        return [this, name]() -> juce::Label& { return control<juce::Label> (name); };
    };

    // Each display with the values that give its widest texts, set as a host would.
    const struct
    {
        const char* display;
        std::function<juce::Label&()> label;
        const char* parameterId;
        std::vector<float> plainValues;
    } displays[] = {
        { "decay", mainLabel ("decayLabel"), ids::DECAY_END_DB, { -80.0f, -79.94f, -44.4f, -8.8f, 0.0f } },
        { "groups, by count", mainLabel ("qvldGroupLabel"), ids::QVLD_GATE_COUNT, { 1.0f, 8.0f, 15.0f } },
        { "groups, by mode", mainLabel ("qvldGroupLabel"), ids::fb_gate_mode, { 1.0f, 2.0f, 3.0f } },
        { "tempo", mainLabel ("bpmDisplay"), ids::BPM_MANUAL, { 24.0f, 188.88f, 240.0f } },
        { "repeats",
          [&panel]() -> juce::Label& { return panel.getRepeatDisplay(); },
          ids::REPEATER,
          { 1.0f, 8.0f, 16.0f } },
        { "tap count",
          [&panel]() -> juce::Label& { return panel.getTapCountDisplay(); },
          ids::NUM_TAPS,
          { 1.0f, 8.0f, 24.0f } },
        { "tap number 24", [&panel]() -> juce::Label& { return panel.getTapLabel (23); }, ids::NUM_TAPS, { 24.0f } },
        { "tap number 8", [&panel]() -> juce::Label& { return panel.getTapLabel (7); }, ids::NUM_TAPS, { 24.0f } },
    };

    setPlain (ids::SYNC_TO_HOST, 0.0f);
    setPlain (ids::TIME_MODE, 1.0f);

    for (const auto percent : ombrel::PresetManager::guiSizes)
    {
        editor->setUiScalePercent (percent);
        setPlain (ids::fb_gate_mode, 0.0f); // the group count shows only without a gate mode

        for (const auto& d : displays)
        {
            for (const auto plain : d.plainValues)
            {
                setPlain (d.parameterId, plain);
                clock.advance (1000); // past the matrix's touch hold
                tick();

                auto& label = d.label();
                const auto text = label.getText();
                const auto font = label.getFont();
                const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds());
                SCOPED_TRACE (juce::String (percent) + " %, " + d.display + ": \"" + text + "\" in " + area.toString());

                ASSERT_TRUE (text.isNotEmpty());
                EXPECT_TRUE (label.isShowing());
                EXPECT_EQ (font.getTypefaceName(), makeTimerFont (10.0f).getTypefaceName());
                EXPECT_LE (juce::GlyphArrangement::getStringWidth (font, text), (float) area.getWidth());
                EXPECT_LE (font.getHeight(), (float) area.getHeight());
            }
        }
    }
}
} // namespace kesui
