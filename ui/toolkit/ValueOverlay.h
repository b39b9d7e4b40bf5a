#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace kesui
{
/** The small dark read-out beside a hovered or dragged control. Its label can turn into a text
    field in which the user types a new value. While it only displays, every click passes through
    it to the controls beneath. */
class ValueOverlay : public juce::Component,
                     private juce::Label::Listener
{
public:
    ValueOverlay();
    ~ValueOverlay() override;

    /** Sizes the overlay for its current text, places it 8 px beside the target (right if it
        fits, else left), kept inside the parent, and shows it. It is at least minWidth wide, and
        always wide enough for the whole text in the font it is drawn with (the field's while an
        entry is open), within the parent's width. */
    void fitToText (juce::Rectangle<int> target, int minWidth);

    /** The width that shows the whole text: the text measured in its font, plus the insets. */
    int widthForText() const;

    /** Turns the read-out into a text field holding text. Exactly one of the two callbacks runs
        when the entry ends: commit with the typed text for Return on a changed text, cancel for
        anything else (Return on the unchanged text, Escape, focus lost, a click outside). */
    void enterEdit (const juce::String& text,
                    std::function<void (const juce::String&)> commit,
                    std::function<void()> cancel);

    /** Ends any editing without answering and hides the overlay. */
    void restoreDisplayStyle();

    /** Ends an open entry as Escape would: its cancel callback runs once and nothing is applied. */
    void cancelEdit();

    bool isEditing() const noexcept { return editing; }

    /** The delayed step of enterEdit: focuses the field and selects all of it, if it is still
        open. Runs 10 ms after the field opens, once the host has finished moving focus. */
    void focusEditor();

    void mouseDown (const juce::MouseEvent& e) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;

    juce::Label label;

private:
    void labelTextChanged (juce::Label*) override;
    void editorHidden (juce::Label*, juce::TextEditor&) override;

    std::function<void (const juce::String&)> onCommit;
    std::function<void()> onCancel;
    bool editing = false;
    bool committing = false;
    juce::String entryText;
    juce::Rectangle<int> lastTarget;
    int lastMinWidth = 0;
    juce::TimedCallback focusTimer { [this] { focusEditor(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueOverlay)
};
} // namespace kesui
