#include "ui/toolkit/ValueOverlay.h"
#include "ui/toolkit/CallIfSet.h"
#include "ui/toolkit/EmbeddedTypefaces.h"

#include <algorithm>
#include <cmath>

namespace kesui
{
namespace
{
constexpr int overlayHeight = 22;
constexpr int gap = 8;
constexpr int labelInset = 6; // the label's place in the overlay, left and right
constexpr int smallestWidth = 34;
constexpr int maxTypedLength = 64;
constexpr const char* typedCharacters = "0123456789 .-+/%kKhHzZdDbBmMsS";

// Beside its text a text field keeps its border, its left indent, a margin at the right edge
// and the caret after the last character; the margin and the caret are this wide together.
constexpr int fieldRightMargin = 4;

int textWidth (const juce::Font& font, const juce::String& text)
{
    return (int) std::ceil (juce::GlyphArrangement::getStringWidth (font, text));
}
} // namespace

ValueOverlay::ValueOverlay()
{
    label.setFont (makeArialFont (14.0f));
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, juce::Colour (0xff00ffffu));
    label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    label.setColour (juce::Label::backgroundWhenEditingColourId, juce::Colours::transparentBlack);
    label.setColour (juce::Label::outlineWhenEditingColourId, juce::Colours::transparentBlack);
    label.setInterceptsMouseClicks (false, false);
    label.addListener (this);
    addAndMakeVisible (label);

    setWantsKeyboardFocus (true);
    setInterceptsMouseClicks (false, false);
    setVisible (false);
}

ValueOverlay::~ValueOverlay()
{
    // Leaving without an answer: nobody is left to hear one.
    editing = false;
    label.removeListener (this);
}

int ValueOverlay::widthForText() const
{
    // The text is measured in the font it is drawn with, inside the insets it is drawn within: the
    // label's border, or while typing the field's border and indents.
    const auto text = label.getText();
    int inner = textWidth (label.getFont(), text) + label.getBorderSize().getLeftAndRight();

    if (auto* field = label.getCurrentTextEditor())
        inner = std::max (inner,
                          textWidth (field->getFont(), field->getText()) + field->getBorder().getLeftAndRight()
                              + field->getLeftIndent() + fieldRightMargin);

    return std::max (inner + 2 * labelInset, smallestWidth);
}

void ValueOverlay::fitToText (juce::Rectangle<int> target, int minWidth)
{
    lastTarget = target;
    lastMinWidth = minWidth;

    int width = std::max (widthForText(), std::max (minWidth, 0));

    auto* parent = getParentComponent();
    const int pw = parent != nullptr ? parent->getWidth() : 0;
    const int ph = parent != nullptr ? parent->getHeight() : 0;
    width = std::min (width, std::max (pw, 24));

    int x = target.getRight() + gap;

    if (x + width > pw)
        x = target.getX() - width - gap;

    x = x < 0 ? 0 : std::min (x, std::max (0, pw - width));

    int y = target.getY() + target.getHeight() / 2 - overlayHeight / 2;
    y = y < 0 ? 0 : std::min (y, std::max (0, ph - overlayHeight));

    setBounds (x, y, width, overlayHeight);
    label.setBounds (labelInset, 2, std::max (0, width - 2 * labelInset), 18);
    setVisible (true);
    toFront (false);
}

void ValueOverlay::enterEdit (const juce::String& text,
                              std::function<void (const juce::String&)> commit,
                              std::function<void()> cancel)
{
    onCommit = std::move (commit);
    onCancel = std::move (cancel);
    editing = true;
    setInterceptsMouseClicks (true, true);
    label.setInterceptsMouseClicks (true, true);

    label.setEditable (false, true, true);
    label.setColour (juce::Label::textWhenEditingColourId, label.findColour (juce::Label::textColourId));
    label.setText (text, juce::dontSendNotification);
    entryText = text;
    label.showEditor();

    if (auto* field = label.getCurrentTextEditor())
    {
        field->setMultiLine (false);
        field->setReadOnly (false);
        field->setReturnKeyStartsNewLine (false);
        field->setInputRestrictions (maxTypedLength, typedCharacters);
        field->applyFontToAllText (makeArialFont (label.getFont().getHeight(), true));

        // The entry's font is wider than the read-out's: the overlay grows to hold its text.
        fitToText (lastTarget, lastMinWidth);
    }

    focusTimer.startTimer (10);
}

void ValueOverlay::focusEditor()
{
    focusTimer.stopTimer();

    if (auto* field = label.getCurrentTextEditor())
    {
        field->grabKeyboardFocus();
        field->selectAll();
    }
}

void ValueOverlay::restoreDisplayStyle()
{
    // Cleared first, so that closing the field here is not taken for the user's answer.
    editing = false;
    focusTimer.stopTimer();

    label.hideEditor (true);
    label.setEditable (false, false, true);
    setInterceptsMouseClicks (false, false);
    label.setInterceptsMouseClicks (false, false);
    setVisible (false);
}

void ValueOverlay::cancelEdit()
{
    if (! editing)
        return;

    kesui::callIfSet (onCancel);
    restoreDisplayStyle();
}

void ValueOverlay::editorHidden (juce::Label*, juce::TextEditor&)
{
    if (! editing)
        return;

    // The label reports the hidden field before the changed text, and takes the field's text only
    // on Return: a text that differs from the entry's start here means Return on an edit.
    const auto typed = label.getText();

    if (typed != entryText)
    {
        committing = true;

        kesui::callIfSet (onCommit, typed);

        restoreDisplayStyle();
        committing = false;
        return;
    }

    kesui::callIfSet (onCancel);

    restoreDisplayStyle();
}

void ValueOverlay::labelTextChanged (juce::Label*)
{
    // The answer is decided in editorHidden, which the label reports first.
}

void ValueOverlay::mouseDown (const juce::MouseEvent&)
{
    // A press on the overlay's frame, outside the field.
    if (editing)
        label.hideEditor (true);
}

bool ValueOverlay::hitTest (int, int)
{
    return editing;
}

void ValueOverlay::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (juce::Colour (0xe6000000u));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 6.0f);
    g.setColour (juce::Colour (0x99808080u));
    g.drawRoundedRectangle (0.5f, 0.5f, std::max (w - 1.0f, 0.0f), std::max (h - 1.0f, 0.0f), 6.0f, 1.0f);
}
} // namespace kesui
