#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/toolkit/DesignCanvas.h"
#include "ui/toolkit/PrescaledImage.h"
#include "ui/toolkit/PressAnimation.h"
#include "ui/toolkit/RotatingImageLayer.h"

#include <array>
#include <atomic>
#include <functional>

class KestrovaDelayAudioProcessor;

namespace kesui
{
/** Four layers that make one concentric knob, with a small knob (the sticker) beside it. The
    outer and inner rings and the static cap share one square; the sticker has its own. */
struct ImageKnobStack
{
    RotatingImageLayer outer;
    RotatingImageLayer inner;
    juce::ImageComponent cap;
    RotatingImageLayer sticker;

    void setBounds (juce::Rectangle<int> knobArea, juce::Rectangle<int> stickerArea);
};

/** The channel strip below the main window: a gate with expander, a four-band equaliser and a
    de-esser, each with its own on switch, under one power switch for the whole strip.

    Every knob and switch writes its parameter in the processor's parameter tree inside a gesture;
    the panel keeps nothing but caches, and the editor's refresh tick (refreshFromParameters)
    brings knobs, switches, LEDs and the two gain-reduction meters back in line. Its layout follows
    its width alone: the design canvas is 1651 units wide and the panel 205 units high.

    Message thread only. Without a processor (before bindKnobs) the knobs turn and the switches
    flip without writing anything, and the refresh does nothing. */
class ChStripPanel : public juce::Component
{
public:
    static constexpr int designWidth = designCanvasWidth;
    static constexpr int designHeight = 205;
    static constexpr int numKnobs = 18;
    static constexpr int numSwitches = 9;
    static constexpr int numMeterLeds = 6;

    ChStripPanel();
    ~ChStripPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Links the panel to the processor, binds the 18 knobs (drag start and end become a change
        gesture, every move sets the parameter's normalised value to the knob's position) and
        refreshes. Call once. */
    void bindKnobs (KestrovaDelayAudioProcessor& processor);

    /** Brings knobs (except one held under the mouse), switches, LEDs and meters in line with the
        parameters and the processor's gain-reduction values. The editor calls it every tick. */
    void refreshFromParameters();

    /** Fetches every image again for the current colour theme and repaints. */
    void reloadThemeImages();

    // The knob layers, for the editor's value overlays and typed entry. A band number below 1
    // selects band 1 and one above 4 selects band 4.
    RotatingImageLayer& gateRangeKnob() noexcept { return gateKnobs[0]; }
    RotatingImageLayer& gateThresholdKnob() noexcept { return gateKnobs[1]; }
    RotatingImageLayer& gateReleaseKnob() noexcept { return gateKnobs[2]; }
    RotatingImageLayer& eqFreqKnob (int band) noexcept { return bandAt (band).outer; }
    RotatingImageLayer& eqGainKnob (int band) noexcept { return bandAt (band).inner; }
    RotatingImageLayer& eqQKnob (int band) noexcept { return bandAt (band).sticker; }
    RotatingImageLayer& deessFreqKnob() noexcept { return deesser.outer; }
    RotatingImageLayer& deessAmountKnob() noexcept { return deesser.inner; }
    RotatingImageLayer& deessQKnob() noexcept { return deesser.sticker; }

    using ControlVisitor = std::function<void (const juce::String& parameterId, juce::Component& control)>;

    /** Calls the visitor once per control with its parameter ID, in the panel's fixed order: the
        power switch, the gate's switches and knobs, then the equaliser's and the de-esser's, each
        section's on switch first. Does nothing with an empty visitor. */
    void visitParameterControls (const ControlVisitor& visitor);

private:
    static constexpr int numLedKinds = 4;

    /** The buttons' press look: shrink on press, spring back on release, and on leaving the
        button only when no mouse button is held. */
    class LocalPressAnim : public BoundsPressAnimation
    {
    public:
        LocalPressAnim() : BoundsPressAnimation (chStripPressOrigBoundsId, ExitRule::restoreOnExitWithoutButton) {}
    };

    /** A knob layer with the parameter it writes (null until bound or when the tree lacks it). */
    struct KnobBinding
    {
        RotatingImageLayer* knob = nullptr;
        const char* parameterId = nullptr;
        juce::RangedAudioParameter* parameter = nullptr;
    };

    struct LedImages
    {
        juce::Image lit, unlit;
    };

    ImageKnobStack& bandAt (int band) noexcept { return bands[(size_t) juce::jlimit (1, 4, band) - 1]; }
    void bindFloatKnob (KnobBinding& binding);
    void syncKnobFromParameter (const KnobBinding& binding);
    void onSwitchClicked (int which);
    void setBoolParameter (const char* parameterId, bool value);
    void ensureStripEnabled();
    void applyPowerButtonImage();
    void updateLeds();
    void refreshMeters();
    void applyKnobTheme (ImageKnobStack& stack, int stackIndex);
    void addButtonWithPressAnim (juce::ImageButton& button);
    void addKnobStack (ImageKnobStack& stack);
    void layoutMeterLeds (std::array<juce::ImageComponent, numMeterLeds>& meterLeds, float scale, int designX);
    juce::Component* controlFor (const juce::String& parameterId);

    LocalPressAnim pressAnim;
    KestrovaDelayAudioProcessor* processor = nullptr;

    juce::Image background, powerOffImage, powerOnImage;
    PrescaledImage prescaledBackground; // the background at the strip's size, resampled once
    std::array<LedImages, numLedKinds> ledImages;

    // Switch states, their parameters' values and buttons in the order power, gate on, expander,
    // fast attack, equaliser on, band 1 shelf, band 4 shelf, de-esser on, de-esser shelf. Each
    // switch after the power switch has its LED one place lower in leds.
    std::array<bool, numSwitches> switchOn {};
    std::array<std::atomic<float>*, numSwitches> switchValues {};
    std::array<juce::ImageButton, numSwitches> buttons;
    std::array<juce::ImageComponent, numSwitches - 1> leds;
    std::array<juce::ImageComponent, numMeterLeds> gateMeter;
    std::array<juce::ImageComponent, numMeterLeds> deessMeter;

    std::array<RotatingImageLayer, 3> gateKnobs; // range, threshold, release
    std::array<ImageKnobStack, 4> bands;
    ImageKnobStack deesser;

    std::array<KnobBinding, numKnobs> knobBindings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChStripPanel)
};
} // namespace kesui
