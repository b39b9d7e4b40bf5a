// ombrel-widget-gallery <output dir>: draws one of each toolkit widget in each colour theme with the
// embedded art and writes widgets_<theme>.png per theme.

#include "GalleryOutput.h"

#include "ui/toolkit/ColourTheme.h"
#include "ui/toolkit/EmbeddedTypefaces.h"
#include "ui/toolkit/HoverOverlayManager.h"
#include "ui/toolkit/ImageKnobSlider.h"
#include "ui/toolkit/ImagePad.h"
#include "ui/toolkit/LedDot.h"
#include "ui/toolkit/PressAnimation.h"
#include "ui/toolkit/RotatingImageLayer.h"
#include "ui/toolkit/SmallKnob.h"
#include "ui/toolkit/StickyButtons.h"
#include "ui/toolkit/ThemedImageCache.h"
#include "ui/toolkit/BpmLabel.h"
#include "ui/toolkit/VarnelToggle.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

using namespace kesui;

namespace
{
// A theme list local to this tool: the same ids and names as gallery::themes, plus the board's
// fill and caption colours used by Board::paint.
struct Theme
{
    int id;
    const char* name;
    juce::Colour background, caption;
};

const Theme themes[] = {
    { ColourTheme::light, "Light", juce::Colour (0xffd6d8dbu), juce::Colour (0xff303236u) },
    { ColourTheme::dark, "Dark", juce::Colour (0xff2a2c30u), juce::Colour (0xffd8dadeu) },
    { ColourTheme::orangeDenim, "OrangeDenim", juce::Colour (0xff33506eu), juce::Colour (0xfff7c419u) },
};

/** A press as the mouse would deliver it, for showing the pressed looks. */
juce::MouseEvent pressOn (juce::Component& c)
{
    // The left button modifier makes the event carry a held left button, as a real press would.
    return gallery::mouseEventOn (c, juce::ModifierKeys::leftButtonModifier);
}

/** The widgets on one board, built under the current colour theme. */
class Board : public juce::Component
{
public:
    // The order matters: setSize comes first, and the children are added in this sequence.
    // addButtons picks its pressed buttons as the last two children, and addOverlays raises its
    // host above the knob added after it.
    explicit Board (const Theme& themeToUse) : theme (themeToUse)
    {
        setSize (1280, 620);
        addRotatingKnobs();
        addSmallWidgets();
        addButtons();
        addToggles();
        addOverlays();
    }

    // The background, title, captions and LCD plate are painted by the board before its children.
    // The BpmLabel, whose bounds equal the plate's rectangle, therefore draws its text on top of
    // the plate.
    void paint (juce::Graphics& g) override
    {
        g.fillAll (theme.background);
        g.setColour (theme.caption);
        g.setFont (makeArialFont (20.0f, true));
        g.drawText (juce::String ("Toolkit widgets - ") + theme.name, 20, 8, 600, 26, juce::Justification::centredLeft);

        g.setFont (makeArialFont (13.0f, true));

        for (const auto& caption : captions)
            g.drawText (caption.text, caption.area, juce::Justification::centredLeft);

        g.drawImage (lcdPlate, juce::Rectangle<float> (1010.0f, 500.0f, 164.0f, 72.0f));
    }

private:
    struct Caption
    {
        juce::String text;
        juce::Rectangle<int> area;
    };

    // The widget is created as ComponentType and then stored as a juce::Component in owners, so
    // the static_cast back is valid. addAndMakeVisible appends it, so child order follows the
    // order of make calls.
    template <typename ComponentType, typename... Args>
    ComponentType& make (Args&&... args)
    {
        auto& c = *owners.emplace_back (std::make_unique<ComponentType> (std::forward<Args> (args)...));
        addAndMakeVisible (c);
        return static_cast<ComponentType&> (c);
    }

    // Captions are only recorded here; paint draws them, each 18 px high and 400 px wide unless a
    // width is given.
    void caption (const juce::String& text, int x, int y, int w = 400)
    {
        captions.push_back ({ text, { x, y, w, 18 } });
    }

    // The same image is set as both the first and the second image. Layers given the same bounds
    // stack, and a layer made later paints above the earlier ones.
    RotatingImageLayer& layer (const char* file, juce::Rectangle<int> bounds, float position)
    {
        auto& l = make<RotatingImageLayer>();
        l.setBounds (bounds);
        const auto image = getThemedImage (file);
        l.setImageAndRepaint (image);
        l.setSecondImageAndRepaint (image);
        l.setNormalisedValue (position);
        return l;
    }

    void addRotatingKnobs()
    {
        caption ("RotatingImageLayer: ring, inner knob and static cap; repeat knob; jog wheel; pedal knob", 20, 40, 900);
        layer ("1_OuterKnob_Gold.png", { 20, 62, 158, 158 }, 0.25f);
        layer ("2_InnerKnob_Cyan.png", { 20, 62, 158, 158 }, 0.8f);
        layer ("3_KnobCap_STATIC_Cyan.png", { 20, 62, 158, 158 }, 0.5f);
        layer ("1_OuterKnob_Cyan.png", { 300, 62, 158, 158 }, 0.9f);
        layer ("2_InnerKnob_Gold.png", { 300, 62, 158, 158 }, 0.1f);
        layer ("3_KnobCap_STATIC_Gold.png", { 300, 62, 158, 158 }, 0.5f);
        layer ("RepeatKnob.png", { 480, 92, 100, 100 }, 0.65f);
        layer ("JogWheel.png", { 600, 62, 158, 158 }, 0.3f);
        layer ("Pedal_Knob.png", { 780, 92, 100, 100 }, 0.7f);

        caption ("ImageKnobSlider + ImageRotaryLF (-100, -6, +12 dB)", 900, 40);
        // Every slider gets the range -100 to +12, so the first gain knob sits at the bottom end
        // and the third at the top end.
        const struct { const char* file; double dB; int x; } gains[] = {
            { "InputGainKnob_Gold.png", -100.0, 905 }, { "OutputGainKnob_Cyan.png", -6.0, 1028 }, { "InputGainKnob_Gold.png", 12.0, 1151 },
        };

        for (const auto& gain : gains)
        {
            // Each slider needs its own look-and-feel, because each one carries a different knob
            // image. The slider is only given the pointer, and lookAndFeels keeps the object
            // alive.
            auto& lf = lookAndFeels.emplace_back (std::make_unique<ImageRotaryLF>());
            lf->setKnobImage (getThemedImage (gain.file));
            auto& slider = make<ImageKnobSlider>();
            slider.setLookAndFeel (lf.get());
            slider.setRange (-100.0, 12.0);
            slider.setValue (gain.dB, juce::dontSendNotification);
            slider.setBounds (gain.x, 82, 118, 118);
        }
    }

    void addSmallWidgets()
    {
        caption ("SmallKnob: gain -100, 0, +6 dB; pitch -12, +7.25", 20, 262);
        // Mode 0 is drawn with "G" and mode 1 with "P". Only mode-1 knobs get the range -24 to
        // +24, set before setValue, so -12 and 7.25 land inside it.
        const struct { int mode; double value; } knobs[] = { { 0, -100.0 }, { 0, 0.0 }, { 0, 6.0 }, { 1, -12.0 }, { 1, 7.25 } };

        for (size_t i = 0; i < std::size (knobs); ++i)
        {
            auto& knob = make<kesui::SmallKnob> (knobs[i].mode, knobs[i].mode == 0 ? "G" : "P");
            if (knobs[i].mode != 0)
                knob.setRange (-24.0, 24.0);
            knob.setValue (knobs[i].value, false);
            // With a 56 px stride, the five knobs start at x = 30, 86, 142, 198 and 254.
            knob.setBounds (30 + (int) i * 56, 296, 34, 34);
        }

        caption ("LedDot off / on", 330, 262, 150);
        auto& off = make<kesui::LedDot>();
        off.setBounds (340, 304, 16, 16);
        auto& on = make<kesui::LedDot>();
        on.setOn (true);
        on.setBounds (370, 304, 16, 16);

        caption ("ImagePad: off, on, alt1, alt2, alt3", 470, 262);
        // The pads keep pointers into this vector, so it is filled once here, before any pad takes
        // its addresses, and never resized afterwards.
        padImages = { getThemedImage ("Pad_Base.png"), getThemedImage ("Pad_Cyan.png"), getThemedImage ("Pad_CyanInvert.png"),
                      getThemedImage ("Pad_Gold.png"), getThemedImage ("Pad_Red.png") };

        // Pad 0 is off and pad 1 is on. Pads 2 to 4 are on with alt1, alt2 and alt3 set in turn.
        for (int i = 0; i < 5; ++i)
        {
            auto& pad = make<kesui::ImagePad>();
            pad.imageOff = &padImages[0];
            pad.imageOn = &padImages[1];
            pad.imageAlt1 = &padImages[2];
            pad.imageAlt2 = &padImages[3];
            pad.imageAlt3 = &padImages[4];
            pad.setToggleState (i > 0, juce::dontSendNotification);
            pad.alt1 = i == 2;
            pad.alt2 = i == 3;
            pad.alt3 = i == 4;
            pad.updateImages();
            pad.setBounds (480 + i * 48, 292, 39, 39);
        }
    }

    template <typename ButtonType>
    ButtonType& sticky (const char* file, juce::Rectangle<int> normal)
    {
        auto& b = make<ButtonType>();
        b.setStickyButtonImages (getThemedImage (file));
        b.normalBounds = normal;
        // The down state is the same rectangle moved 3 px lower.
        b.downBounds = normal.translated (0, 3);
        return b;
    }

    void addButtons()
    {
        caption ("StickyAltClockButton: up / latched", 20, 372);
        // updateBoundsForState runs after the latched or selected flag is set, so each button
        // takes the bounds for the state shown.
        sticky<StickyAltClockButton> ("Reset_Button.png", { 30, 404, 38, 36 }).updateBoundsForState();
        auto& latched = sticky<StickyAltClockButton> ("Reset_Button.png", { 90, 404, 38, 36 });
        latched.latched = true;
        latched.updateBoundsForState();

        caption ("StickySelectorButton row, third selected; exit selector", 300, 372);

        for (int i = 0; i < 5; ++i)
        {
            auto& selector = sticky<StickySelectorButton> ("SelectorButton.png", { 300 + i * 80, 400, 75, 42 });
            selector.selected = i == 2;
            selector.updateBoundsForState();
        }

        sticky<StickySelectorButton> ("Exit_SelectorButton.png", { 710, 400, 75, 42 }).updateBoundsForState();

        caption ("Press animation: rest, pressed (bounds), pressed (transform)", 830, 372);
        const char* buttons[] = { "ResetButton_Cyan.png", "ResetButton_Gold.png", "MeterSource_Button_Cyan.png" };

        for (int i = 0; i < 3; ++i)
        {
            auto& b = make<juce::ImageButton>();
            const auto image = getThemedImage (buttons[i]);
            const juce::Colour none = juce::Colours::transparentBlack;
            // The same image is used for normal, over and down, each at full opacity with a
            // transparent overlay, so only the press animations change the look.
            b.setImages (false, true, true, image, 1.0f, none, image, 1.0f, none, image, 1.0f, none, 0.0f);
            b.setBounds (840 + i * 70, 402, 35, 35);
        }

        // make adds children in order, and nothing is added after the loop. So the last two
        // children are the gold reset button and the meter-source button, and the first button
        // stays at rest.
        auto* pressedByBounds = getChildComponent (getNumChildComponents() - 2);
        auto* pressedByTransform = getChildComponent (getNumChildComponents() - 1);
        // The animators are members of the board, so the pressed state they apply is still in
        // place when the snapshot is taken.
        boundsAnim.mouseDown (pressOn (*pressedByBounds));
        transformAnim.mouseDown (pressOn (*pressedByTransform));
    }

    void addToggles()
    {
        caption ("VarnelToggle: off, on, on its way up", 20, 470);

        for (int i = 0; i < 3; ++i)
        {
            auto& toggle = make<VarnelToggle>();
            // Only the position is set; the toggle keeps its own size.
            toggle.setTopLeftPosition (30 + i * 60, 506);
            // Toggle 0 is off and toggle 1 is on, both set with false as the second argument.
            // Toggle 2 is then switched on with true and given four timer ticks, to catch it
            // between its states.
            toggle.setOn (i == 1, false);

            if (i == 2)
            {
                toggle.setOn (true, true);

                for (int tick = 0; tick < 4; ++tick)
                    toggle.timerCallback();
            }
        }

        caption ("BpmLabel on an LCD plate", 1010, 470);
        lcdPlate = getThemedImage ("LCD_ChannelName.png");
        auto& bpm = make<BpmLabel>();
        bpm.setText ("128.00", juce::dontSendNotification);
        bpm.setFont (makeTimerFont (26.0f));
        bpm.setColour (juce::Label::textColourId, juce::Colour (0xff1be2ffu));
        bpm.setJustificationType (juce::Justification::centred);
        bpm.setBounds (1010, 500, 164, 72);
    }

    void addOverlays()
    {
        caption ("ValueOverlay: hover read-out (left) and typed entry (right)", 330, 470, 500);

        // A plain component over the lower area that does not take clicks itself. It is raised
        // after the knob is made, so overlays shown in it draw above the knob.
        overlayHost = &make<juce::Component>();
        overlayHost->setBounds (300, 490, 660, 120);
        overlayHost->setInterceptsMouseClicks (false, true);
        auto& knob = make<kesui::SmallKnob> (0, "G");
        knob.setValue (-3.5, false);
        knob.setBounds (330, 520, 34, 34);
        overlayHost->toFront (false);

        // Maps 0…1 linearly onto -100…+12 dB. For example, 0.862 gives -100 + 96.544 = -3.456,
        // shown as "-3.5 dB" to match the knob. Typing "-3.5" gives back 96.5 / 112 ≈ 0.862.
        // setValue does nothing, so the board never changes.
        const auto binding = [] (juce::Component* target, float value)
        {
            ControlOverlayBinding b;
            b.target = target;
            b.getValue = [value] { return value; };
            b.setValue = [] (float) {};
            b.valueToText = [] (float v) { return juce::String (-100.0f + 112.0f * v, 1) + " dB"; };
            b.textToValue = [] (const juce::String& text) { return (text.getFloatValue() + 100.0f) / 112.0f; };
            return b;
        };

        hover = std::make_unique<HoverOverlayManager> (*overlayHost);
        hover->registerControl ("HOVER", binding (nullptr, 0.862f));
        hover->showAt ("HOVER", knob.getScreenBounds());

        typedHost = &make<juce::Component>();
        typedHost->setBounds (620, 490, 340, 120);
        // A second host, covering x 620 to 960, so the typed entry does not share a manager with
        // the hover read-out.
        typed = std::make_unique<HoverOverlayManager> (*typedHost);
        // Entry sizes the field by the binding's own minimum width; owners give entries room.
        auto typedBinding = binding (nullptr, 0.5f);
        typedBinding.minWidth = 96;
        typed->registerControl ("TYPED", typedBinding);
        // The entry area is given in global coordinates; the board has no parent, so (20, 30)
        // inside typedHost is (640, 520) on the board.
        typed->onDoubleClickAt ("TYPED", typedHost->localAreaToGlobal (juce::Rectangle<int> (20, 30, 34, 34)), {}, {});
    }

    // A reference to an element of the file-level themes array, which outlives every board.
    const Theme& theme;
    std::vector<Caption> captions;

    // Declared before the widgets that use them, so they outlive them.
    std::vector<std::unique_ptr<ImageRotaryLF>> lookAndFeels;
    std::vector<juce::Image> padImages;
    juce::Image lcdPlate;
    PressAnim boundsAnim;
    PressAnimNoBounds transformAnim;

    // Members are destroyed in reverse order: hover and typed go first, then the widgets and the
    // two hosts they were made with. After that go the animators, images and look-and-feels
    // declared above.
    std::vector<std::unique_ptr<juce::Component>> owners;
    // Non-owning pointers; the components themselves live in owners.
    juce::Component* overlayHost = nullptr;
    juce::Component* typedHost = nullptr;
    std::unique_ptr<HoverOverlayManager> hover, typed;
};

// For each theme, the board is built after setColourTheme, so its themed images come from that
// theme. Each theme writes two files: widgets_Light.png, for example, and
// widgets_Light_small_x2.png. The second is the 780 × 335 crop at 2×, a 1560 × 670 picture.
bool drawWidgets (const gallery::PictureWriter& write)
{
    for (const auto& theme : themes)
    {
        setColourTheme (theme.id);
        Board board (theme);

        // The whole board at its size, and the small widgets enlarged as on a 200 % editor.
        const struct { const char* suffix; juce::Rectangle<int> area; float scale; } shots[] = {
            { "", board.getLocalBounds(), 1.0f },
            { "_small_x2", { 10, 255, 780, 335 }, 2.0f },
        };

        for (const auto& shot : shots)
            if (! write (board.createComponentSnapshot (shot.area, true, shot.scale),
                         juce::String ("widgets_") + theme.name + shot.suffix + ".png"))
                return false;
    }

    return true;
}
} // namespace

int main (int argc, char** argv)
{
    // gallery::run handles the command line and exit codes; drawWidgets returns false to stop at
    // the first failed write.
    return gallery::run (argc, argv, "ombrel-widget-gallery", drawWidgets);
}
