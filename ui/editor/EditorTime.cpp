#include "ui/editor/PluginEditor.h"

#include "base/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "ui/editor/EditorImages.h"
#include "ui/editor/ValueText.h"

// Delay time and pre-delay (milliseconds or note divisions), tempo and its display, host sync,
// the time mode, the three alternate clocks and tap tempo.

namespace ids = ombrel::ids;

namespace
{
/** One of the two time knobs: a time in ms, or a note division while it follows the tempo. */
struct TimeKnob
{
    const char* msId;
    const char* divisionId;
    const char* overlayId;
    juce::uint32 textColour;
};

constexpr TimeKnob delayTime { ids::DELAY_MS, ids::NOTE_DIVISION, "TIME", kesui::overlayCyan };
constexpr TimeKnob preDelay { ids::PREDELAY_MS, ids::PREDELAY_DIV, "PREDELAY", kesui::overlayGold };

constexpr int timeOverlayMinWidth = 80;

// Taps further apart than this start a new sequence; intervals outside (80, 2000) ms are not
// counted, so a double tap or a pause does not pull the tempo.
constexpr juce::uint32 tapSequenceGapMs = 2000;
constexpr juce::uint32 shortestTapIntervalMs = 80;
constexpr size_t tapsKept = 8;
} // namespace

//==================================================================================================
int KestrovaDelayAudioProcessorEditor::isTimeModeMusical() const
{
    if (const auto* mode = audioProcessor.parameterTree.getRawParameterValue (ids::TIME_MODE))
        return (int) mode->load();

    return timeModeMusical ? 1 : 0;
}

// Both knobs hold a gesture on both of their parameters for the whole drag, so a mode that changes
// under the hand still writes inside one. Typed entry is offered only for a time in ms.
void KestrovaDelayAudioProcessorEditor::bindTimeKnobs()
{
    auto& parameters = audioProcessor.parameterTree;
    const kesui::BindingContext context { parameters, hoverOverlays };
    const bool modeExists = parameters.getParameter (ids::TIME_MODE) != nullptr;

    const auto bind = [&] (kesui::RotatingImageLayer& knob, const TimeKnob& spec, std::function<bool()> synced)
    {
        auto* ms = dynamic_cast<juce::AudioParameterFloat*> (parameters.getParameter (spec.msId));
        auto* division = dynamic_cast<juce::AudioParameterChoice*> (parameters.getParameter (spec.divisionId));
        const juce::String overlayId (spec.overlayId);

        knob.setNormalisedValue (0.5f);

        const auto openEntry = kesui::typedEntry (context, overlayId, spec.msId);
        knob.setOnDoubleClick (
            [openEntry, synced]
            {
            if (! synced())
                openEntry();
        });

        if (ms == nullptr || division == nullptr)
            return;

        const kesui::BoundParameter bound { ms, ms->getNormalisableRange() };
        const auto position = [bound, division, synced]
        { return synced() ? kesui::choicePosition (*division) : bound.currentPosition(); };

        kesui::ControlOverlayBinding binding;
        binding.target = &knob;
        binding.textColour = juce::Colour (spec.textColour);
        binding.minWidth = timeOverlayMinWidth;
        binding.getValue = position;
        binding.setValue = [bound, synced] (float v)
        {
            if (! synced())
                bound.writeFromPosition (v, false);
        };
        binding.valueToText = [bound, division, synced] (float v)
        {
            if (synced())
                return division->getCurrentChoiceName();

            return kesui::formatDelayTime (bound.range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, v)));
        };
        binding.textToValue = [bound, position, synced] (const juce::String& text)
        { return synced() ? position() : kesui::parseDelayTime (text, bound.range, bound.defaultPosition()); };
        hoverOverlays->registerControl (overlayId, binding);

        if (! modeExists)
            return;

        knob.setOnDragStart (
            [ms, division]
            {
            ms->beginChangeGesture();
            division->beginChangeGesture();
        });
        knob.setOnValueChange (
            [bound, division, synced] (double, float p)
            {
            if (synced())
                kesui::writeChoiceFromPosition (*division, p);
            else
                bound.writeFromPosition (p, false);
        });
        knob.setOnDragEnd (
            [ms, division]
            {
            ms->endChangeGesture();
            division->endChangeGesture();
        });
        knob.setOnMouseEnter ([this, overlayId] { hoverOverlays->show (overlayId); });
        knob.setOnMouseExit ([this, overlayId] { hoverOverlays->hideIfNoButton (overlayId); });
    };

    bind (predelayKnob, preDelay, [this] { return isPredelaySynced(); });
    bind (timeKnob, delayTime, [this] { return isTimeModeMusical() != 0; });
}

//==================================================================================================
// The tempo knob writes only while the tempo is not the host's, and holds the delay length while
// it turns so the echoes do not smear. A drag closes exactly what it opened, even when host sync
// is switched on in the middle of it.
void KestrovaDelayAudioProcessorEditor::bindTempoControls()
{
    auto& parameters = audioProcessor.parameterTree;
    auto* bpm = dynamic_cast<juce::AudioParameterFloat*> (parameters.getParameter (ids::BPM_MANUAL));
    const kesui::BindingContext context { parameters, hoverOverlays };

    bpmDisplay.onDoubleClick = kesui::typedEntry (context, "BPM_DISPLAY", ids::BPM_MANUAL);

    if (bpm == nullptr)
        return;

    const kesui::BoundParameter bound { bpm, bpm->getNormalisableRange() };

    const auto hostSynced = [this]
    {
        const auto* sync = audioProcessor.parameterTree.getRawParameterValue (ids::SYNC_TO_HOST);
        return sync != nullptr && sync->load() > 0.5f;
    };

    bpmKnob.setOnDragStart (
        [this, bpm, hostSynced]
        {
        if (hostSynced())
            return;

        audioProcessor.timeDragHold = true;
        bpm->beginChangeGesture();
        tempoDragOpen = true;
    });
    bpmKnob.setOnValueChange (
        [this, bound, hostSynced] (double, float p)
        {
        if (! tempoDragOpen || hostSynced())
            return;

        const auto tempo = bound.range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, p));
        bound.parameter->setValueNotifyingHost (bound.range.convertTo0to1 (tempo));
        bpmDisplay.setText (kesui::formatTempo (tempo), juce::dontSendNotification);
    });
    bpmKnob.setOnDragEnd ([this] { finishTempoDrag(); });

    lastBpmPosition = bound.currentPosition();
    bpmKnob.setNormalisedValue (lastBpmPosition);
    bpmDisplay.setText (kesui::formatTempo (bpm->get()), juce::dontSendNotification);

    for (const auto& [id, target] : { std::pair<const char*, juce::Component*> { "BPM", &bpmKnob },
                                      std::pair<const char*, juce::Component*> { "BPM_DISPLAY", &bpmDisplay } })
    {
        kesui::ControlOverlayBinding binding;
        binding.target = target;
        binding.textColour = juce::Colours::black;
        binding.getValue = [bound] { return bound.currentPosition(); };
        binding.setValue = [bound] (float v) { bound.writeFromPosition (v, false); };
        binding.valueToText = [bound] (float v)
        { return kesui::formatTempo (bound.range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, v))); };
        binding.textToValue = [bound] (const juce::String& text)
        { return kesui::parseTempo (text, bound.range, bound.defaultPosition()); };
        hoverOverlays->registerControl (id, binding);
    }

    bpmKnob.setOnDoubleClick (kesui::typedEntry (context, "BPM", ids::BPM_MANUAL));
}

void KestrovaDelayAudioProcessorEditor::finishTempoDrag()
{
    if (! tempoDragOpen)
        return;

    tempoDragOpen = false;

    if (auto* bpm = audioProcessor.parameterTree.getParameter (ids::BPM_MANUAL))
        bpm->endChangeGesture();

    audioProcessor.timeDragHold = false;
}

//==================================================================================================
void KestrovaDelayAudioProcessorEditor::bindTimeButtons()
{
    timeModeButton.onClick = [this] { toggleTimeMode(); };

    // The LED follows at the next tick.
    syncButton.onClick = [this]
    {
        if (const auto* sync = audioProcessor.parameterTree.getRawParameterValue (ids::SYNC_TO_HOST))
            kesui::setWithGesture (audioProcessor.parameterTree, ids::SYNC_TO_HOST, sync->load() < 0.5f ? 1.0f : 0.0f);
    };
}

// Flips from what the LED shows; the timer keeps that equal to the parameter, so a mode changed by
// the host is flipped from its new state from the next tick on.
void KestrovaDelayAudioProcessorEditor::toggleTimeMode()
{
    timeModeMusical = ! timeModeMusical;
    kesui::showLed (timeModeLed, timeModeMusical, timeModeLedOffImage, timeModeLedOnImage);

    if (auto* mode =
            dynamic_cast<juce::AudioParameterChoice*> (audioProcessor.parameterTree.getParameter (ids::TIME_MODE)))
    {
        const auto m = std::max (mode->choices.size(), 1);
        kesui::setWithGesture (audioProcessor.parameterTree, ids::TIME_MODE,
                               m <= 1 || ! timeModeMusical ? 0.0f : 1.0f / (float) (m - 1));
    }
}

void KestrovaDelayAudioProcessorEditor::bindAltClockButtons()
{
    for (const auto& [button, parameterId, flag] :
         { std::tuple { &predelayAltClockButton, ids::PREDELAY_ALT_CLOCK, &predelayAltClockOn },
           std::tuple { &tremAltClockButton, ids::TREM_ALT_CLOCK, &tremAltClockOn },
           std::tuple { &vibAltClockButton, ids::VIB_ALT_CLOCK, &vibAltClockOn } })
    {
        button->onStateChange = [this, parameterId = parameterId, flag = flag] (bool latched)
        {
            if (audioProcessor.parameterTree.getParameter (parameterId) != nullptr)
                kesui::setWithGesture (audioProcessor.parameterTree, parameterId, latched ? 1.0f : 0.0f);
            else
                *flag = latched;

            refreshAltClockLeds();
        };
    }
}

// The hidden slider converts nothing the user sees; what counts here is the tempo knob, which
// takes the mouse only in musical time with the manual tempo in force (the refresh timer keeps
// that up to date afterwards).
void KestrovaDelayAudioProcessorEditor::refreshTimeSlider()
{
    auto& parameters = audioProcessor.parameterTree;
    const auto* mode = parameters.getRawParameterValue (ids::TIME_MODE);
    const bool musical = mode != nullptr && (int) mode->load() == 1;

    if (musical)
    {
        timeSlider.setRange (0.0, std::max (1, noteDivisionNames.size() - 1), 1.0);
        timeSlider.setNumDecimalPlacesToDisplay (0);
        timeSlider.setTextValueSuffix ({});

        if (auto* division = dynamic_cast<juce::AudioParameterChoice*> (parameters.getParameter (ids::NOTE_DIVISION)))
            if (std::abs (timeSlider.getValue() - division->getIndex()) > 0.5)
                timeSlider.setValue (division->getIndex(), juce::dontSendNotification);
    }
    else
    {
        timeSlider.setRange (1.0, 4000.0, 0.1);
        timeSlider.setNumDecimalPlacesToDisplay (1);
        timeSlider.setTextValueSuffix (" ms");

        if (auto* delay = dynamic_cast<juce::AudioParameterFloat*> (parameters.getParameter (ids::DELAY_MS)))
            if (std::abs (timeSlider.getValue() - delay->get()) > 0.05)
                timeSlider.setValue (delay->get(), juce::dontSendNotification);
    }

    const auto* sync = parameters.getRawParameterValue (ids::SYNC_TO_HOST);
    bpmKnob.setEnabled (musical && (sync == nullptr || sync->load() <= 0.5f));
    bpmDisplay.setColour (juce::Label::textColourId, juce::Colours::black);
}

void KestrovaDelayAudioProcessorEditor::bindTapTempo()
{
    matrixDock.getPanel().onTapTempo = [this] { registerTapTempoTap(); };
}

// The tempo is the mean of the counted intervals among the last eight taps. Taps are recorded
// whatever the mode, but write only in musical time with the manual tempo in force.
void KestrovaDelayAudioProcessorEditor::registerTapTempoTap()
{
    const auto now = nowMs();

    if (! tapTimesMs.empty() && now - tapTimesMs.back() > tapSequenceGapMs)
        tapTimesMs.clear();

    tapTimesMs.push_back (now);

    if (tapTimesMs.size() < 2)
        return;

    if (tapTimesMs.size() > tapsKept)
        tapTimesMs.erase (tapTimesMs.begin(), tapTimesMs.end() - (std::ptrdiff_t) tapsKept);

    double sum = 0.0;
    int count = 0;

    for (size_t i = 1; i < tapTimesMs.size(); ++i)
    {
        // Unsigned differences survive the counter's wrap.
        const auto interval = tapTimesMs[i] - tapTimesMs[i - 1];

        if (interval > shortestTapIntervalMs && interval < tapSequenceGapMs)
        {
            sum += interval;
            ++count;
        }
    }

    if (count == 0)
        return;

    auto& parameters = audioProcessor.parameterTree;
    const auto* sync = parameters.getRawParameterValue (ids::SYNC_TO_HOST);

    if (isTimeModeMusical() == 0 || (sync != nullptr && sync->load() > 0.5f))
        return;

    if (auto* bpm = dynamic_cast<juce::AudioParameterFloat*> (parameters.getParameter (ids::BPM_MANUAL)))
    {
        const auto tempo = juce::jlimit (24.0, 240.0, 60000.0 / (sum / count));
        kesui::setWithGesture (parameters, ids::BPM_MANUAL, bpm->getNormalisableRange().convertTo0to1 ((float) tempo));
    }
}

//==================================================================================================
bool KestrovaDelayAudioProcessorEditor::isSyncedWith (const char* altClockParameterId) const
{
    auto& parameters = audioProcessor.parameterTree;
    const auto* mode = parameters.getRawParameterValue (ids::TIME_MODE);
    const auto* alt = parameters.getRawParameterValue (altClockParameterId);

    const bool musical = mode != nullptr && (int) mode->load() != 0;
    const bool inverted = alt != nullptr && alt->load() >= 0.5f;
    return musical != inverted;
}

bool KestrovaDelayAudioProcessorEditor::isPredelaySynced() const
{
    return isSyncedWith (ids::PREDELAY_ALT_CLOCK);
}
bool KestrovaDelayAudioProcessorEditor::isTremoloSynced() const
{
    return isSyncedWith (ids::TREM_ALT_CLOCK);
}
bool KestrovaDelayAudioProcessorEditor::isVibratoSynced() const
{
    return isSyncedWith (ids::VIB_ALT_CLOCK);
}

void KestrovaDelayAudioProcessorEditor::refreshAltClockLeds()
{
    struct AltClock
    {
        const char* parameterId;
        bool& on;
        StickyAltClockButton& button;
        juce::ImageComponent& led;
        const juce::Image& offImage;
        const juce::Image& onImage;
    };

    const std::array<AltClock, 3> clocks { {
        { ids::PREDELAY_ALT_CLOCK, predelayAltClockOn, predelayAltClockButton, predelayAltClockLed,
          predelayAltLedOffImage, predelayAltLedOnImage },
        { ids::TREM_ALT_CLOCK, tremAltClockOn, tremAltClockButton, tremAltClockLed, tremAltLedOffImage,
          tremAltLedOnImage },
        { ids::VIB_ALT_CLOCK, vibAltClockOn, vibAltClockButton, vibAltClockLed, vibAltLedOffImage, vibAltLedOnImage },
    } };

    for (const auto& altClock : clocks)
    {
        // A missing parameter keeps the flag its button last set.
        if (const auto* value = audioProcessor.parameterTree.getRawParameterValue (altClock.parameterId))
            altClock.on = value->load() >= 0.5f;

        altClock.button.latched = altClock.on;
        altClock.button.updateBoundsForState();

        if (altClock.offImage.isValid() && altClock.onImage.isValid())
            kesui::showLed (altClock.led, altClock.on, altClock.offImage, altClock.onImage);
    }
}
