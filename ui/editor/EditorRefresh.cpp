#include "ui/editor/PluginEditor.h"

#include "base/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "ui/editor/EditorImages.h"
#include "ui/editor/ValueText.h"
#include "ui/toolkit/ColourTheme.h"

#include <optional>

namespace ids = ombrel::ids;

namespace
{
/** The timer pulls; these read one parameter for it. A missing parameter reads as nothing, and
    the step that needs it does nothing. */
struct ParameterReader
{
    juce::AudioProcessorValueTreeState& tree;

    std::optional<float> raw (const char* id) const
    {
        if (auto* value = tree.getRawParameterValue (id))
            return value->load();

        return std::nullopt;
    }

    bool atLeastHalf (const char* id) const { return raw (id).value_or (0.0f) >= 0.5f; }

    std::optional<float> position (const char* id) const
    {
        if (const auto bound = kesui::BoundParameter::find (tree, id))
            return bound.currentPosition();

        return std::nullopt;
    }

    /** A choice's index rounded, and its position index / (n - 1) (0 for fewer than two
        choices); clamped keeps the index within the choices first. */
    std::optional<float> choicePosition (const char* id) const
    {
        if (const auto c = choice (id, false))
            return c->first;

        return std::nullopt;
    }

    std::optional<std::pair<float, int>> choice (const char* id, bool clamped) const
    {
        auto* parameter = dynamic_cast<juce::AudioParameterChoice*> (tree.getParameter (id));

        if (parameter == nullptr)
            return std::nullopt;

        const auto n = parameter->choices.size();
        auto index = parameter->getIndex();

        if (clamped)
            index = juce::jlimit (0, std::max (0, n - 1), index);

        return std::pair { n < 2 ? 0.0f : (float) index / (float) (n - 1), index };
    }
};

void setKnob (kesui::RotatingImageLayer& knob, std::optional<float> position)
{
    if (position.has_value())
        knob.setNormalisedValue (*position);
}

void setKnobUnlessHeld (kesui::RotatingImageLayer& knob, std::optional<float> position)
{
    if (! knob.isMouseButtonDown())
        setKnob (knob, position);
}

/** Moves a knob only when the parameter has moved away from what was last shown. */
void setKnobOnChange (kesui::RotatingImageLayer& knob, std::optional<float> position, float& lastShown)
{
    if (position.has_value() && std::abs (*position - lastShown) > 1.0e-4f)
    {
        knob.setNormalisedValue (*position);
        lastShown = *position;
    }
}

constexpr std::array<const char*, 18> channelStripOverlayIds {
    "CH_GATE_RANGE", "CH_GATE_THRESHOLD", "CH_GATE_RELEASE", "CH_EQ_B1_FREQ", "CH_EQ_B1_GAIN",   "CH_EQ_B1_Q",
    "CH_EQ_B2_FREQ", "CH_EQ_B2_GAIN",     "CH_EQ_B2_Q",      "CH_EQ_B3_FREQ", "CH_EQ_B3_GAIN",   "CH_EQ_B3_Q",
    "CH_EQ_B4_FREQ", "CH_EQ_B4_GAIN",     "CH_EQ_B4_Q",      "CH_DEESS_FREQ", "CH_DEESS_AMOUNT", "CH_DEESS_Q"
};
} // namespace

void KestrovaDelayAudioProcessorEditor::timerCallback()
{
    const ParameterReader read { audioProcessor.parameterTree };
    const auto refreshOverlay = [this] (const juce::String& id)
    {
        if (hoverOverlays != nullptr)
            hoverOverlays->refresh (id);
    };

    applyPendingUiScale();
    refreshSlopeLeds();

    // The window keeps its pixels when it grows, so a step of the dock's slide repaints only the
    // rows it uncovers. Asked from a tick: by then the framework has sent the window to the window
    // system.
    const auto* peer = getPeer();
    windowPixels.keep (peer != nullptr ? peer->getNativeHandle() : nullptr);
    drawingBuffer.tick (*this, matrixDock.isTimerRunning());

    // A host resizes its own window around the editor's in its own time: the rows a step of the
    // dock's slide uncovered may have been drawn while the host's window still hid them. During
    // the slide the next steps' window events have them painted again; after the last step
    // nothing would, so they are painted once more here.
    if (slideEdgeToRepaint >= 0 && ! matrixDock.isTimerRunning())
    {
        repaint (0, slideEdgeToRepaint, getWidth(), getHeight() - slideEdgeToRepaint);
        slideEdgeToRepaint = -1;
    }

    if (const auto version = kesui::getColourThemeVersion(); version != themeVersionSeen)
    {
        themeVersionSeen = version;
        reloadSkinImages();

        if constexpr (! OMBREL_AAX_REVISION) // the earlier revision's skin reload does it
            refreshRetraceLed();
    }

    if ((read.raw (ids::QVLD_RETRACE_CYCLE).value_or (0.0f) > 0.5f) != retraceLedOn)
        refreshRetraceLed();

    if (const auto channels = std::max (1, audioProcessor.mappedChannelCount.load()); channels != shownChannelCount)
    {
        shownChannelCount = channels;
        showMatrixChannelCount (channels);
    }

    // A held LED's palette opens on its own timer; a tick looks at the clock too.
    longPress.poll();

    // A transport stop clears the peak holds and every clip LED, once.
    const bool playing = audioProcessor.isHostPlaying();
    if (hostWasPlaying && ! playing)
    {
        resetMeterPeaks();
        audioProcessor.clearClipFlags();
    }
    hostWasPlaying = playing;

    updateMeters();
    refreshChannelStrip();

    for (const auto* id : channelStripOverlayIds)
        refreshOverlay (id);

    // Once per tick, after the channel labels its LEDs' texts read.
    showMatrixChannelLabels();
    refreshCloudLeds();

    // Tap count, repeater, pitch quality, reverse and the matrix itself.
    refreshMatrixPanel();

    // The dock's background at this size, made a band at a time before the dock first opens.
    matrixDock.prepareBackground();

    if (const auto mode = read.raw (ids::TIME_MODE))
    {
        if (const bool musical = (int) *mode == 1; musical != timeModeMusical)
        {
            timeModeMusical = musical;
            kesui::showLed (timeModeLed, musical, timeModeLedOffImage, timeModeLedOnImage);
        }
    }

    topBar.refreshPowerSwitch();

    if (const auto name = audioProcessor.readStateTree ([] (const juce::ValueTree& state)
                                                        { return state.getProperty ("currentPresetName").toString(); });
        name != lastPresetName)
    {
        showPresetNameInTopBar (name);
        lastPresetName = name;
    }

    // Tempo: the host's while synced and the host reports one, else the manual tempo.
    const bool synced = read.atLeastHalf (ids::SYNC_TO_HOST);
    if (const auto manual = read.raw (ids::BPM_MANUAL))
    {
        const auto bpm = synced ? audioProcessor.getEffectiveBpm ((double) *manual) : (double) *manual;

        if (std::abs (bpm - shownBpm) > 0.01)
        {
            shownBpm = bpm;
            bpmDisplay.setText (kesui::formatTempo (bpm), juce::dontSendNotification);
        }

        if (! synced)
            setKnobOnChange (bpmKnob, read.position (ids::BPM_MANUAL), lastBpmPosition);
    }

    // The tempo knob takes the mouse only while the manual tempo is in force; it follows the mode
    // and the sync switch, so switching sync off makes it usable at once rather than at reopening.
    if (const bool tempoKnobUsable = timeModeMusical && ! synced; bpmKnob.isEnabled() != tempoKnobUsable)
        bpmKnob.setEnabled (tempoKnobUsable);

    refreshOverlay ("DECAY");
    if (const auto decay = read.raw (ids::DECAY_END_DB))
    {
        const auto text = *decay <= -79.95f ? juce::String ("-inf") : juce::String (*decay, 1);

        if (text != decayLabel.getText())
            decayLabel.setText (text, juce::dontSendNotification);

        setKnobUnlessHeld (decayKnob, read.position (ids::DECAY_END_DB));
    }

    if (read.raw (ids::SYNC_TO_HOST).has_value() && synced != syncLedOn)
    {
        syncLedOn = synced;
        kesui::showLed (syncLed, synced, goldLedOffImage, goldLedOnImage);
    }

    if (helpModeActive != helpShownState)
        refreshHelpButtonText();

    for (const auto& [id, flag] :
         { std::pair { ids::PREDELAY_ALT_CLOCK, &predelayAltClockOn },
           std::pair { ids::TREM_ALT_CLOCK, &tremAltClockOn }, std::pair { ids::VIB_ALT_CLOCK, &vibAltClockOn } })
        if (const auto value = read.raw (id); value.has_value() && (*value >= 0.5f) != *flag)
            refreshAltClockLeds();

    // The main knobs follow their parameters on every tick, held or not.
    refreshOverlay ("XFEED");
    setKnob (crossfeedKnob, read.position (ids::CROSSFEED));
    refreshOverlay ("MIX");
    setKnob (mixKnob, read.position (ids::MIX));
    refreshGainKnobs();
    for (const auto* id : { "IN_GAIN", "OUT_GAIN", "FEEDB", "PREDELAY", "TIME" })
        refreshOverlay (id);
    setKnob (feedbackKnob, read.position (ids::FEEDBACK));

    if (isPredelaySynced())
        setKnob (predelayKnob, read.choicePosition (ids::PREDELAY_DIV));
    else
        setKnob (predelayKnob, read.position (ids::PREDELAY_MS));

    if ((int) read.raw (ids::TIME_MODE).value_or (0.0f) != 0)
        setKnob (timeKnob, read.choicePosition (ids::NOTE_DIVISION));
    else
        setKnob (timeKnob, read.position (ids::DELAY_MS));

    refreshOverlay ("LPF");
    setKnobOnChange (lpfKnob, read.position (ids::LPF_HZ), lastLpfPosition);
    refreshOverlay ("HPF");
    setKnobOnChange (hpfKnob, read.position (ids::HPF_HZ), lastHpfPosition);

    // Both sides' overlays, as for slot 2: one shown before the host flipped the selector stays
    // current and goes once the pointer has left.
    const bool chorus = read.raw (ids::FXSEL1).value_or (0.0f) > 0.5f;
    refreshOverlay ("MOD_RATE");
    refreshOverlay ("CHORUS_RATE");
    setKnobUnlessHeld (fx1RateKnob, read.position (chorus ? ids::CHORUS_RATE_HZ : ids::MOD_RATE_HZ));
    refreshOverlay ("MOD_DEPTH");
    refreshOverlay ("CHORUS_DEPTH");
    setKnobUnlessHeld (fx1DepthKnob, read.position (chorus ? ids::CHORUS_DEPTH_PC : ids::MOD_DEPTH_PC));

    refreshFxPedal();

    const bool vibrato = read.atLeastHalf (ids::FXSEL2);
    refreshOverlay ("TREM_RATE");
    refreshOverlay ("VIB_RATE");
    const auto [rateSynced, divisionId, rateId] = vibrato
        ? std::tuple { isVibratoSynced(), ids::VIB_DIV, ids::VIB_RATE_HZ }
        : std::tuple { isTremoloSynced(), ids::TREM_DIV, ids::TREM_RATE_HZ };
    if (rateSynced)
        setKnob (fx2RateKnob, read.choicePosition (divisionId));
    else
        setKnob (fx2RateKnob, read.position (rateId));
    refreshOverlay ("TREM_DEPTH");
    refreshOverlay ("VIB_DEPTH");
    setKnob (fx2DepthKnob, read.position (vibrato ? ids::VIB_DEPTH_PC : ids::TREM_DEPTH_PC));

    if (const bool c = read.atLeastHalf (ids::FXSEL1); c != fx1ChorusSelected)
    {
        fx1ChorusSelected = c;
        kesui::showLed (fx1ModLed, ! c, cyanLedOffImage, cyanLedOnImage);
        kesui::showLed (fx1ChorusLed, c, goldLedOffImage, goldLedOnImage);
    }

    if (vibrato != fx2VibratoSelected)
    {
        fx2VibratoSelected = vibrato;
        kesui::showLed (fx2TremLed, ! vibrato, cyanLedOffImage, cyanLedOnImage);
        kesui::showLed (fx2VibLed, vibrato, goldLedOffImage, goldLedOnImage);
    }

    if (const auto source = read.raw (ids::METER_SRC))
    {
        if (const auto m = juce::jlimit (0, 3, (int) std::lroundf (*source)); m != shownMeterSource)
        {
            shownMeterSource = m;
            showMeterSourceLeds (m);
        }
    }

    if (const auto mode = read.raw (ids::fb_gate_mode))
    {
        if (const auto g = juce::jlimit (0, 3, juce::roundToInt (*mode)); g != shownGateMode)
        {
            shownGateMode = g;
            setQvldPresetLabel (g);
            qvldPresetLed.repaint();
        }
    }

    refreshOverlay ("QVLD_GLIDE");
    setKnobUnlessHeld (glideKnob, read.position (ids::QVLD_GLIDE));

    if (const auto count = read.choice (ids::QVLD_GATE_COUNT, true))
    {
        setKnobUnlessHeld (gateCountKnob, count->first);
        gateCountStep = count->second;
    }

    refreshQvldPresetLeds();
    showDynamicsLeds();

    if (read.raw (ids::DYN_POWER).has_value())
    {
        if (const bool on = read.atLeastHalf (ids::DYN_POWER); on != dynPowerOn)
        {
            dynPowerOn = on;
            kesui::showLed (dynPowerLed, on, cyanMatrixLedOffImage, cyanMatrixLedOnImage);
        }
    }

    for (const auto* id : { "QUORVEX_THRESH", "QUORVEX_ATTACK", "QUORVEX_RELEASE", "QUORVEX_MAKEUP" })
        refreshOverlay (id);
    setKnobUnlessHeld (quorvexThreshKnob, read.position (ids::QUORVEX_THRESH_DB));
    setKnobUnlessHeld (quorvexAttackKnob, read.position (ids::QUORVEX_ATTACK_MS));
    setKnobUnlessHeld (quorvexReleaseKnob, read.position (ids::QUORVEX_RELEASE_MS));
    setKnobUnlessHeld (quorvexMakeupKnob, read.position (ids::QUORVEX_MAKEUP_DB));

    for (const auto& [knob, id, step] :
         { std::tuple { &quorvexRatioKnob, ids::QUORVEX_RATIO, &quorvexRatioStep },
           std::tuple { &quorvexLinkKnob, ids::QUORVEX_LINK_MODE, &quorvexLinkStep },
           std::tuple { &quorvexSidechainKnob, ids::QUORVEX_SC_MODE, &quorvexSidechainStep } })
    {
        if (const auto choice = read.choice (id, true))
        {
            setKnobUnlessHeld (*knob, choice->first);
            *step = choice->second;
        }
    }

    refreshAnalogDevRow();
}
