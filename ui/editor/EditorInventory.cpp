/*
 * Builds, once, the table of the editor's main-panel controls and lets callers look entries up by
 * member name. row turns one line of literals into an InventoryEntry, and indexed names one
 * element of an array member. With these, buildInventory lists the fixed controls, then adds one
 * row per element for the slope buttons and the sixteen cloud LEDs, and also calls addPedalRows.
 * editorControlInventory keeps the result in a static that is built on the first call.
 * findInventoryEntry searches that table, and cloudLedOverlayId derives each LED's overlay ID from
 * the shared channel table.
 */
#include "ui/editor/EditorInventory.h"

#include "base/ParameterIds.h"
#include "ui/editor/EditorInventoryRows.h"

namespace kesui
{
namespace inventory
{
    // Turns one inventory line into an entry. The control name is a juce::String so that names
    // from indexed() can be passed in, while parameters, overlay IDs and help items are lists
    // copied in order. An empty list leaves the matching array empty, which is how a display or a
    // cap is marked as editing nothing and having no hotspot.
    InventoryEntry row (const juce::String& control, const char* widgetClass,
                        std::initializer_list<const char*> parameters, std::initializer_list<const char*> overlayIds,
                        std::initializer_list<Help> help, const char* group)
    {
        // Fields not set below keep their defaults, an empty String or StringArray.
        InventoryEntry entry;
        entry.control = control;
        entry.widgetClass = widgetClass;
        entry.group = group;

        // IDs are added in the given order, and a repeated ID would be kept twice. Order matters:
        // when a control has no preferred parameter, the highlight code reports the first listed
        // ID that the processor knows.
        for (auto* p : parameters)
            entry.parameters.add (p);

        for (auto* o : overlayIds)
            entry.overlayIds.add (o);

        // Each help item fills both arrays at the same position, so helpTitles[i] is always the
        // title of helpIds[i]. For the time knob, "DELAY_TIME" and "Delay Time Intervals" both
        // land at index 0.
        for (const auto& h : help)
        {
            entry.helpIds.add (h.id);
            entry.helpTitles.add (h.title);
        }

        return entry;
    }

    // Names one element of an array member: indexed ("cloudLeds", 3) gives "cloudLeds[3]". The
    // highlight code skips the cloud LEDs by the "cloudLeds[" prefix this produces.
    juce::String indexed (const char* member, int index)
    {
        return juce::String (member) + "[" + juce::String (index) + "]";
    }
} // namespace inventory

namespace
{
    using namespace ombrel::ids;
    using namespace inventory;

    // The speaker each cloud LED stands for, as its hotspot title says it.
    constexpr std::array<const char*, 16> cloudLedTitles { "Cloud LED: Left",
                                                           "Cloud LED: Right",
                                                           "Cloud LED: Center",
                                                           "Cloud LED: LFE",
                                                           "Cloud LED: Left Side",
                                                           "Cloud LED: Right Side",
                                                           "Cloud LED: Left Rear Surround",
                                                           "Cloud LED: Right Rear Surround",
                                                           "Cloud LED: Left Wide",
                                                           "Cloud LED: Right Wide",
                                                           "Cloud LED: Left Top Front",
                                                           "Cloud LED: Right Top Front",
                                                           "Cloud LED: Top Side Left",
                                                           "Cloud LED: Top Side Right",
                                                           "Cloud LED: Top Rear Left",
                                                           "Cloud LED: Top Rear Right" };

    // Builds the table in a fixed order: the literal rows first, then the slope buttons, then the
    // cloud LEDs last. It is called only from editorControlInventory, which holds the result.
    std::vector<InventoryEntry> buildInventory()
    {
        // Each row names its member exactly as findInventoryEntry and the highlight binding's
        // findControl look it up, so renaming a member means renaming it here as well.
        std::vector<InventoryEntry> rows {
            // Knobs and sliders.
            row ("inGainKnob", "ImageKnobSlider", { IN_GAIN_DB }, { "IN_GAIN" }, { { "INPUT_GAIN", "Input Gain" } },
                 "EditorLevels"),
            row ("outGainKnob", "ImageKnobSlider", { OUT_GAIN_DB }, { "OUT_GAIN" },
                 { { "OUTPUT_GAIN", "Output Gain" } }, "EditorLevels"),
            row ("crossfeedKnob", layer, { CROSSFEED }, { "XFEED" }, { { "CROSSFEED", "Crossfeed" } }, "EditorLevels"),
            row ("mixKnob", layer, { MIX }, { "MIX" }, { { "WET_DRY_MIX", "Wet/Dry Mix" } }, "EditorLevels"),
            row ("predelayKnob", layer, { PREDELAY_MS, PREDELAY_DIV }, { "PREDELAY" }, { { "PREDELAY", "Predelay" } },
                 "EditorTime"),
            row ("timeKnob", layer, { DELAY_MS, NOTE_DIVISION }, { "TIME" },
                 { { "DELAY_TIME", "Delay Time Intervals" } }, "EditorTime"),
            row ("decayKnob", layer, { DECAY_END_DB }, { "DECAY" }, { { "DECAY", "Decay" } }, "EditorLevels"),
            row ("feedbackKnob", layer, { FEEDBACK }, { "FEEDB" }, { { "FEEDBACK", "Feedback" } }, "EditorLevels"),
            row ("lpfKnob", layer, { LPF_HZ }, { "LPF" }, { { "LPF", "LPF" } }, "EditorFilters"),
            row ("hpfKnob", layer, { HPF_HZ }, { "HPF" }, { { "HPF", "HPF" } }, "EditorFilters"),
            row ("fx1RateKnob", layer, { MOD_RATE_HZ, CHORUS_RATE_HZ }, { "MOD_RATE", "CHORUS_RATE" },
                 { { "MOD_RATE", "Mod/Chorus Rate" } }, "EditorModulation"),
            row ("fx1DepthKnob", layer, { MOD_DEPTH_PC, CHORUS_DEPTH_PC }, { "MOD_DEPTH", "CHORUS_DEPTH" },
                 { { "MOD_DEPTH", "Mod/Chorus Depth" } }, "EditorModulation"),
            row ("fx2RateKnob", layer, { TREM_RATE_HZ, TREM_DIV, VIB_RATE_HZ, VIB_DIV }, { "TREM_RATE", "VIB_RATE" },
                 { { "TREM_RATE", "Tremolo/Vibrato Rate" } }, "EditorModulation"),
            row ("fx2DepthKnob", layer, { TREM_DEPTH_PC, VIB_DEPTH_PC }, { "TREM_DEPTH", "VIB_DEPTH" },
                 { { "TREM_DEPTH", "Tremolo/Vibrato Depth" } }, "EditorModulation"),
            row ("bpmKnob", layer, { BPM_MANUAL }, { "BPM" }, { { "BPM_KNOB", "Manual BPM" } }, "EditorTime"),
            row ("glideKnob", layer, { QVLD_GLIDE }, { "QVLD_GLIDE" }, { { "QVLD_GLIDE", "Orbelle Glide" } },
                 "EditorSequencing"),
            row ("gateCountKnob", layer, { QVLD_GATE_COUNT }, {}, { { "QVLD_GROUP_COUNT", "Orbelle Group Count" } },
                 "EditorSequencing"),
            row ("quorvexThreshKnob", layer, { QUORVEX_THRESH_DB }, { "QUORVEX_THRESH" },
                 { { "QUORVEX_THRESH", "Quorvex Threshold" } }, "EditorDynamics"),
            row ("quorvexAttackKnob", layer, { QUORVEX_ATTACK_MS }, { "QUORVEX_ATTACK" },
                 { { "QUORVEX_ATTACK", "Quorvex Attack" } }, "EditorDynamics"),
            row ("quorvexReleaseKnob", layer, { QUORVEX_RELEASE_MS }, { "QUORVEX_RELEASE" },
                 { { "QUORVEX_RELEASE", "Quorvex Release" } }, "EditorDynamics"),
            row ("quorvexMakeupKnob", layer, { QUORVEX_MAKEUP_DB }, { "QUORVEX_MAKEUP" },
                 { { "QUORVEX_MAKEUP", "Quorvex Makeup / Limiter" } }, "EditorDynamics"),
            row ("quorvexRatioKnob", layer, { QUORVEX_RATIO }, {}, { { "QUORVEX_RATIO", "Quorvex Ratio" } },
                 "EditorDynamics"),
            row ("quorvexLinkKnob", layer, { QUORVEX_LINK_MODE }, {}, { { "QUORVEX_LINK", "Quorvex Link" } },
                 "EditorDynamics"),
            row ("quorvexSidechainKnob", layer, { QUORVEX_SC_MODE }, {}, { { "QUORVEX_SC", "Quorvex Sidechain" } },
                 "EditorDynamics"),
            row ("timeSlider", "Slider", { DELAY_MS, NOTE_DIVISION }, {}, {}, "EditorTime"),

            // Buttons and selectors.
            row ("timeModeButton", imageButton, { TIME_MODE }, {}, { { "MUSIC_TIME_SELECTOR", "Music Time Selector" } },
                 "EditorTime"),
            row ("syncButton", imageButton, { SYNC_TO_HOST }, {}, { { "HOST_SYNC_SELECTOR", "Host Sync Selector" } },
                 "EditorTime"),
            row ("predelayAltClockButton", altClockButton, { PREDELAY_ALT_CLOCK }, {},
                 { { "PREDELAY_ALT_CLOCK", "Predelay Alt Time" } }, "EditorTime"),
            row ("tremAltClockButton", altClockButton, { TREM_ALT_CLOCK }, {},
                 { { "TREM_ALT_CLOCK", "Tremolo Alt Time" } }, "EditorTime"),
            row ("vibAltClockButton", altClockButton, { VIB_ALT_CLOCK }, {},
                 { { "VIB_ALT_CLOCK", "Vibrato Alt Time" } }, "EditorTime"),
            row ("helpButton", imageButton, {}, {}, {}, "EditorHelp"),
            row ("dryKillPad", imageButton, { DRYKILL }, {}, { { "DRY_KILL", "Dry Kill" } }, "EditorLevels"),
            row ("wetKillPad", imageButton, { WETKILL }, {}, { { "WET_KILL", "Wet Kill" } }, "EditorLevels"),
            row ("fx1Selector", imageButton, { FXSEL1 }, {}, { { "MOD_CHORUS_SELECTOR", "Mod/Chorus Selector" } },
                 "EditorModulation"),
            row ("fx2Selector", imageButton, { FXSEL2 }, {}, { { "TREM_VIB_SELECTOR", "Tremolo/Vibrato Selector" } },
                 "EditorModulation"),
            row ("meterResetButton", imageButton, {}, {}, { { "METER_RESET", "Meter Reset" } }, "EditorMeters"),
            row ("meterSourceButton", imageButton, { METER_SRC }, {}, { { "METER_SOURCE", "Meter Source" } },
                 "EditorDynamics"),
            row ("dynPowerButton", imageButton, { DYN_POWER }, {}, { { "DYNAMICS_POWER", "Dynamics Power" } },
                 "EditorDynamics"),
            row ("retraceButton", imageButton, { QVLD_RETRACE_CYCLE }, {},
                 { { "QVLD_RETRACE_CYCLE", "QVLD Retrace Cycle" } }, "EditorSequencing"),
            row ("qvldPresetLed", imageButton, { fb_gate_mode }, {},
                 { { "QVLD_PRESET_LED", "Orbelle Preset Select LED" } }, "EditorSequencing"),
            row ("springButton", imageButton, {}, {}, { { "SPRING_BUTTON", "Spring Button" } }, "EditorMatrixDock"),
            row ("channelStripButton", imageButton, {}, {}, { { "CHSTRIP_SHOW_HIDE", "Channelstrip Show/Hide" } },
                 "EditorChannelStrip"),
            row ("analogDevButton", imageButton, {}, {}, {}, "EditorAnalog"),

            // Displays and indicators: no parameter of their own, the refresh timer drives them.
            row ("bpmDisplay", "BpmLabel", {}, { "BPM_DISPLAY" }, { { "TEMPO_DISPLAY", "Tempo Display" } },
                 "EditorTime"),
            row ("decayLabel", "BpmLabel", {}, {}, { { "DECAY_DISPLAY", "Decay Display" } }, "EditorLevels"),
            row ("qvldGroupLabel", "Label", {}, {}, { { "QVLD_GROUP_DISPLAY", "Orbelle Group Display" } },
                 "EditorSequencing"),
            row ("timeModeLed", imageComponent, {}, {}, { { "MUSIC_TIME_LED", "Music Time LED" } }, "EditorTime"),
            row ("syncLed", imageComponent, {}, {}, { { "HOST_SYNC_LED", "Host Sync LED" } }, "EditorTime"),
            row ("predelayAltClockLed", imageComponent, {}, {}, { { "PREDELAY_ALT_LED", "Predelay Alt Time LED" } },
                 "EditorTime"),
            row ("tremAltClockLed", imageComponent, {}, {}, { { "TREM_ALT_LED", "Tremolo Alt Time LED" } },
                 "EditorTime"),
            row ("vibAltClockLed", imageComponent, {}, {}, { { "VIB_ALT_LED", "Vibrato Alt Time LED" } }, "EditorTime"),
            row ("helpLed", imageComponent, {}, {}, { { "HELP_LED", "HELP! Mode LED" } }, "EditorHelp"),
            row ("fx1ModLed", imageComponent, {}, {}, { { "MOD_LED", "Mod Assigned LED" } }, "EditorModulation"),
            row ("fx1ChorusLed", imageComponent, {}, {}, { { "CHORUS_LED", "Chorus Assigned LED" } },
                 "EditorModulation"),
            row ("fx2TremLed", imageComponent, {}, {}, { { "TREM_LED", "Tremolo Assigned LED" } }, "EditorModulation"),
            row ("fx2VibLed", imageComponent, {}, {}, { { "VIB_LED", "Vibrato Assigned LED" } }, "EditorModulation"),
            row ("dynPowerLed", imageComponent, {}, {}, { { "DYNAMICS_LED", "Dynamics Power LED" } }, "EditorDynamics"),
            row ("meterInputLed", imageComponent, {}, {}, { { "METER_INPUT_LED", "Input Meter LED" } },
                 "EditorDynamics"),
            row ("meterOutputLed", imageComponent, {}, {}, { { "METER_OUTPUT_LED", "Output Meter LED" } },
                 "EditorDynamics"),
            row ("meterCompLed", imageComponent, {}, {}, { { "METER_COMP_LED", "Compressor Meter LED" } },
                 "EditorDynamics"),
            row ("meterLimiterLed", imageComponent, {}, {}, { { "METER_LIMITER_LED", "Limiter Meter LED" } },
                 "EditorDynamics"),
            row ("quorvexAutoReleaseLed", imageComponent, {}, {},
                 { { "QUORVEX_AUTO_REL_LED", "Quorvex Auto Release LED" } }, "EditorDynamics"),
            row ("quorvexScFilterLed", imageComponent, {}, {},
                 { { "QUORVEX_SCFILTER_LED", "Quorvex Sidechain Filter LED" } }, "EditorDynamics"),
            row ("salvineLed", imageComponent, {}, {}, { { "SALVINE_LED", "Salvine Limiter LED" } }, "EditorDynamics"),
            row ("meterGlass", imageComponent, {}, {}, { { "METER_WINDOW", "Multichannel Meter Window" } },
                 "EditorMeters"),
            row ("matrixDockLed", "LedDot", {}, {}, {}, "EditorMatrixDock"),

            // Caps over the knob stacks, the hidden label and the children that are never placed.
            row ("mixCap", imageComponent, {}, {}, {}, "EditorLevels"),
            row ("timeCap", imageComponent, {}, {}, {}, "EditorTime"),
            row ("decayCap", imageComponent, {}, {}, {}, "EditorLevels"),
            row ("hpfCap", imageComponent, {}, {}, {}, "EditorFilters"),
            row ("fx1Cap", imageComponent, {}, {}, {}, "EditorModulation"),
            row ("fx2Cap", imageComponent, {}, {}, {}, "EditorModulation"),
            row ("timeSliderLabel", "Label", {}, {}, {}, "EditorTime"),
            row ("matrixDockToggle", "VarnelToggle", {}, {}, {}, "EditorMatrixDock"),
            row ("helpOverlay", "HelpModeOverlay", {}, {}, {}, "EditorHelp"),

            // Panels.
            row ("topBar", "TopBar", {}, {}, {}, "EditorTopBar"),
            row ("channelStrip", "ChStripPanel", {}, {}, {}, "EditorChannelStrip"),
            row ("matrixDock", "MatrixDock", {}, {}, {}, "EditorMatrixDock"),
            row ("cloudPalette", "QvldCloudPaletteComponent", {}, {}, {}, "EditorSequencing"),
            row ("presetPalette", "QvldPresetPaletteComponent", {}, {}, {}, "EditorSequencing"),
        };

        // There are five slope positions per filter. Each pass appends the LPF button and then the
        // HPF button, so the two sets interleave: lpfSlopeButtons[0], hpfSlopeButtons[0],
        // lpfSlopeButtons[1], and so on. All five buttons of one filter edit the same slope
        // parameter.
        for (int k = 0; k < 5; ++k)
        {
            rows.push_back (
                row (indexed ("lpfSlopeButtons", k), selectorButton, { LPF_SLOPE }, {}, {}, "EditorFilters"));
            rows.push_back (
                row (indexed ("hpfSlopeButtons", k), selectorButton, { HPF_SLOPE }, {}, {}, "EditorFilters"));
        }

        addPedalRows (rows);

        // One row is added per entry of cloudLedChannels. cloudLedTitles holds sixteen entries in
        // the same speaker order, so the same led index picks the matching title.
        for (int led = 0; led < (int) cloudLedChannels.size(); ++led)
        {
            // The channel is a const char*, so it is wrapped in juce::String to compare text
            // rather than pointers. Only index 3, "LFE", matches.
            const auto isLfe = juce::String (cloudLedChannels[(size_t) led]) == "LFE";
            // The LFE LED gets its own help ID, and the other fifteen share "LED_CLOUD", each with
            // its own title. The parameter and overlay lists start empty here.
            auto entry =
                row (indexed ("cloudLeds", led), imageButton, {}, {},
                     { { isLfe ? "LED_CLOUD_LFE" : "LED_CLOUD", cloudLedTitles[(size_t) led] } }, "EditorSequencing");
            // The group parameter and the overlay ID depend on the LED index, so they are appended
            // to the finished entry. For example, led 3 gets cloudLedOverlayId (3), which is
            // "QVLD_CLOUD_LFE".
            entry.parameters.add (channelGroup (led));
            entry.overlayIds.add (cloudLedOverlayId (led));
            rows.push_back (std::move (entry));
        }

        return rows;
    }
} // namespace

juce::String cloudLedOverlayId (int led)
{
    // The index is clamped to 0..15 before the table is read, so an out-of-range LED still gets an
    // ID. Led 20 falls to 15 and gives "QVLD_CLOUD_RTR", and led -1 gives "QVLD_CLOUD_L".
    return juce::String ("QVLD_CLOUD_") + cloudLedChannels[(size_t) juce::jlimit (0, 15, led)];
}

// All callers share one table, so the reference returned here and the pointers from
// findInventoryEntry stay valid for the rest of the program.
const std::vector<InventoryEntry>& editorControlInventory()
{
    // A function-local static: it is built on the first call, its initialisation is thread-safe by
    // the language's rules, and it is never rebuilt.
    static const std::vector<InventoryEntry> inventory = buildInventory();
    return inventory;
}

// A linear search by exact member name, brackets included, so "cloudLeds[3]" matches but
// "cloudLeds" does not. If two rows share a name, the first in table order wins.
const InventoryEntry* findInventoryEntry (const juce::String& control)
{
    for (const auto& entry : editorControlInventory())
        if (entry.control == control)
            return &entry;

    // A name that is not in the table gives null, so callers must check the result before use.
    return nullptr;
}
} // namespace kesui
