// The texts of the help cards. The order is the order of the editor's areas: help mode and top bar,
// main panel, matrix panel, channel strip. All texts are plain ASCII.

#include "ui/toolkit/HelpTexts.h"

namespace kesui
{
namespace
{

// The four effect selectors of the FX pedal share one card.
constexpr HelpText pedalSelector {
    nullptr, "FX Pedal Effect Selectors",
    "Choose which effect the FX pedal shows and edits.",
    "Click Chorus, Mod, Tremolo or Vibrato to show that effect on the pedal.",
    "- The button of the shown effect stays pressed in.\n"
    "- All four effects keep running with their own settings whichever page is shown.\n"
    "- The pedal opens on the Chorus page each time the editor opens."
};

// The card texts in the order of the editor's areas, each entry holding an id, a title, a
// description, an operation text and notes, in that order. An empty string marks a section the
// card leaves out, as many LED and display entries do with their notes. The notes of an entry are
// "- " items joined by "\n"; the card layout keeps a text's own line breaks, so each item starts
// its own line. Adjacent literals join into one string with nothing added, so a piece needs its
// own "\n" to start a new item. The four PEDAL_FX entries copy every field but the id from
// pedalSelector, whose id is nullptr.
constexpr HelpText helpTexts[] = {
    // Help mode and top bar
    { "HELP_MODE", "HELP! Mode",
      "Interactive guide overlay for Ombrel Delay.",
      "Hover over an interactive control to identify it. Click a highlighted control to learn more about what it does.",
      "Click the Exit HELP! selector to leave HELP! Mode." },
    { "OMBREL_POWER", "Ombrel Delay Power Switch",
      "Automatable power/bypass switch.",
      "Click to toggle the plugin on or off.",
      "- When switched off, the plugin is fully bypassed and input routes directly to output.\n"
      "- The line symbol indicates active; the circle symbol indicates bypassed." },
    { "UNDO_BUTTON", "Undo Button",
      "Steps the whole plugin back to its previous state.",
      "Click to undo the last change. Click repeatedly to step further back.",
      "- A snapshot of the complete state is taken a quarter of a second after a change settles, so a whole knob movement undoes in one step.\n"
      "- The history keeps up to 512 snapshots while the plugin instance exists, also after the editor is closed; it is not saved with the project.\n"
      "- Quick repeated clicks are gathered and carried out together a moment after the last click." },
    { "REDO_BUTTON", "Redo Button",
      "Steps forward again through the states that Undo stepped back from, until a new change ends the redo line.",
      "Click to redo the last undone change.",
      "" },
    { "PREV_PRESET", "Previous Preset Button",
      "Loads the previous preset of the preset folder list.",
      "Click to load the previous preset.",
      "- The list wraps around from the first preset to the last.\n"
      "- Locked groups, the manual tempo and Host Sync keep their current settings." },
    { "NEXT_PRESET", "Next Preset Button",
      "Loads the next preset of the preset folder list.",
      "Click to load the next preset.",
      "- The list wraps around from the last preset to the first.\n"
      "- Locked groups, the manual tempo and Host Sync keep their current settings." },
    { "PRESET_DISPLAY", "Latest Preset Display",
      "Shows the name of the preset loaded or saved last.",
      "",
      "- Click the display to open the preset menu at the mouse position.\n"
      "- A name too long for the display scrolls while the mouse rests on it." },
    { "PRESET_MENU", "Preset Menu Button",
      "Opens the preset menu.",
      "Click to open the menu, then choose a preset or a command.",
      "- Presets lists the preset folder tree; choose a file to load it.\n"
      "- Set As Default Preset stores the current state as the starting point of every new instance.\n"
      "- Load Preset... and Save Preset As... open file dialogs for .ombrel preset files.\n"
      "- Copy keeps the current state while the editor is open; Paste applies it like a preset, respecting the locks." },
    { "SAVE_PRESET", "Save Preset Button",
      "Saves the current state as a preset file.",
      "Click, choose a folder and a name in the file dialog, then confirm.",
      "- The dialog starts in the User Presets folder.\n"
      "- A preset holds the whole sound, including the matrix and its pad offsets; the DAW channel-order settings are not part of it." },
    { "LOCKS_BUTTON", "Locks Button",
      "Protects selected parameter groups from changing while browsing presets.",
      "Click to open the Locks menu, toggle the desired groups, then click outside the menu to close it.",
      "- Locks do not disable manual controls.\n"
      "- Use them to keep dialed-in settings, such as EQ, gate, compressor, delay, or QVLD choices, while auditioning presets." },
    { "AB_BUTTON", "A/B Button",
      "Switches between two stored states, A and B, for quick comparison.",
      "Click to store the current state in the active slot and switch to the other slot.",
      "- The first switch to an empty slot keeps the current sound, so both slots start from it.\n"
      "- Locked groups, the tempo settings and the channel mapping stay as they are when switching.\n"
      "- Both slots are stored in the project when the editor closes." },
    { "AB_DISPLAY", "A/B Status Display",
      "Shows which A/B slot is active.",
      "Use the A/B button to switch slots.",
      "" },
    { "ANALOG_BUTTON", "Analog Button",
      "Opens the analog profile selector, which gives the echoes the character of tape and outboard gear.",
      "Click to open the profile list and choose a profile. Click the button again or click outside to close it.",
      "- Profiles: Off, Mastering Tape, Tape to Console, Tube Gear, FET Gear and Velmora Tape-Delay.\n"
      "- A profile sets drive, feedback drive, head bump, transformer resonance, low-pass and hiss in one step; Off removes the coloration.\n"
      "- The coloration acts on the delay path only; the dry signal stays clean." },
    { "MAIN_MENU", "Main Menu Button",
      "Opens the main menu with the channel, display and support settings.",
      "Click to open the menu and choose an item.",
      "- DAW/Format selects your host's channel order; Channel Layout selects a surround layout or Auto.\n"
      "- Themes switches between Light, Dark and Orange Denim.\n"
      "- Warp-Safe Crossfade sets the 50 ms or 20 ms crossfade used when the delay time changes.\n"
      "- GUI Size scales the editor from 50% to 250%.\n"
      "- The menu also opens the user manual, the web site and the support e-mail." },

    // Main panel
    { "INPUT_GAIN", "Input Gain Knob",
      "Sets the level of the incoming signal.",
      "Drag vertically, or double-click the knob to type the desired gain.",
      "- Range: -inf to +12 dB; the center position is 0 dB.\n"
      "- Input Gain feeds both the dry signal and the delay.\n"
      "- The Input meter source shows levels after this gain." },
    { "OUTPUT_GAIN", "Output Gain Knob",
      "Sets the final output level.",
      "Drag vertically, or double-click the knob to type the desired gain.",
      "- Range: -inf to +12 dB; the center position is 0 dB.\n"
      "- Applied after the Quorvex Bus Comp and the Salvine limiter, so a boost here can lift peaks above the limiter ceiling." },
    { "CROSSFEED", "Crossfeed Knob",
      "Blends the input channels together before they enter the delay lines.",
      "Drag the outer ring vertically, or double-click the knob to type a percentage.",
      "- At 0%, each delay channel receives only its own input channel.\n"
      "- At 100%, every delay channel receives the same blend of all inputs, so a mono or stereo source can feed every matrix channel.\n"
      "- Crossfeed changes only what enters the delay; the dry signal is not affected." },
    { "WET_DRY_MIX", "Wet/Dry Mix Knob",
      "Sets the balance between the dry input and the delayed signal.",
      "Drag the inner knob vertically, or double-click the knob to type a percentage.",
      "- 0% is dry only; 100% is wet only.\n"
      "- Dry Kill and Wet Kill mute either side while they are held." },
    { "PREDELAY", "Predelay Knob",
      "Delays the input before it enters the delay lines, so every echo starts later.",
      "Drag the outer ring vertically. When the predelay runs in milliseconds, double-click the knob to type a time.",
      "- Range: 0 to 4000 ms, or Off and 1/32T to 2 bars when it follows the tempo.\n"
      "- It follows the tempo in Music Time and runs in milliseconds otherwise; the Predelay Alt Time button swaps this.\n"
      "- The dry signal is not delayed.\n"
      "- With TAPTURN on, only reversed pads carry the predelay." },
    { "PREDELAY_ALT_CLOCK", "Predelay Alt Time Button",
      "Switches the predelay to the other time base: milliseconds in Music Time, note values in milliseconds mode.",
      "Click to toggle Alt Time for the predelay.",
      "" },
    { "PREDELAY_ALT_LED", "Predelay Alt Time LED",
      "Illuminates while the predelay uses its alternate time base.",
      "Use the Predelay Alt Time button to toggle this state.",
      "" },
    { "DELAY_TIME", "Delay Time Intervals Knob",
      "Sets the tap interval: the spacing between successive matrix taps.",
      "Drag the inner knob vertically. In milliseconds mode, double-click the knob to type a time.",
      "- Milliseconds mode: 1 to 4000 ms. Music Time: note values from 1/32T to 2 bars at the current tempo.\n"
      "- Tap 1 sounds one interval after the input, tap 2 two intervals after, and so on.\n"
      "- A new time crossfades the echoes to the new spacing and restarts the Orbelle sequence." },
    { "LPF", "LPF Knob",
      "Sets the cutoff of the low-pass filter on the plugin output.",
      "Drag the outer ring vertically, or double-click the knob to type a frequency.",
      "- Range: 50 Hz to 24 kHz; at the top of the range the filter is out of the signal at 44.1 and 48 kHz.\n"
      "- The five LPF slope buttons choose 6, 12, 24, 48 or 96 dB/oct.\n"
      "- The filter acts on the mixed output, dry signal included.\n"
      "- With Dynamics on and the Quorvex sidechain set to Int, the filter shapes the compressor's detector instead of the output." },
    { "HPF", "HPF Knob",
      "Sets the cutoff of the high-pass filter on the plugin output.",
      "Drag the inner knob vertically, or double-click the knob to type a frequency.",
      "- Range: 0 Hz, where the filter is off, to 10 kHz.\n"
      "- The five HPF slope buttons choose 6, 12, 24, 48 or 96 dB/oct.\n"
      "- The filter acts on the mixed output, dry signal included.\n"
      "- With Dynamics on and the Quorvex sidechain set to Int, the filter shapes the compressor's detector instead of the output." },
    { "MOD_RATE", "Mod/Chorus Rate Knob",
      "Sets the LFO rate of the effect assigned to the Mod/Chorus knobs.",
      "Drag the outer ring vertically, or double-click the knob to type a rate.",
      "- Mod: 0.1 Hz to 6.5 kHz; the top of the range turns Mod into an audio-rate effect.\n"
      "- Chorus: 0.05 Hz to 5 Hz.\n"
      "- The Mod/Chorus selector chooses which effect the knob edits." },
    { "MOD_DEPTH", "Mod/Chorus Mix Knob",
      "Sets the amount of the effect assigned to the Mod/Chorus knobs.",
      "Drag the inner knob vertically, or double-click the knob to type a percentage.",
      "- At 0% (OFF) the assigned effect is silent.\n"
      "- Mod sweeps the delay time of every tap; Chorus adds a short modulated delay to the echoes.\n"
      "- Each effect's LFO depth is set on the FX pedal." },
    { "MOD_CHORUS_SELECTOR", "Mod/Chorus Selector",
      "Assigns the Mod/Chorus Rate and Mix knobs to either Mod or Chorus.",
      "Click to switch the knob pair between Mod and Chorus.",
      "- The LEDs beside the selector show which effect the knobs control.\n"
      "- Both effects keep running with their own settings; switching the assignment turns neither off." },
    { "MOD_LED", "Mod Assigned LED",
      "Illuminates when the Mod/Chorus knobs control Mod.",
      "Use the Mod/Chorus selector to change the assignment.",
      "" },
    { "CHORUS_LED", "Chorus Assigned LED",
      "Illuminates when the Mod/Chorus knobs control Chorus.",
      "Use the Mod/Chorus selector to change the assignment.",
      "" },
    { "CHORUS_PEDAL", "Chorus Pedal Button",
      "Opens the FX pedal with the detail controls of the modulation effects.",
      "Click the small button beside the Chorus LED to open the FX pedal.",
      "- The pedal edits spread, delay or floor, depth and wave shape of Chorus, Mod, Tremolo or Vibrato.\n"
      "- Close the pedal with its stomp switch." },
    { "CHORUS_PEDAL_SPREAD", "Chorus Spread",
      "Spreads the LFO of the effect shown on the FX pedal across the output channels.",
      "Drag vertically, or double-click the knob to type a percentage.",
      "- At 0% all channels move together; at 100% their LFOs are spaced evenly over one cycle.\n"
      "- The pedal page (Chorus, Mod, Tremolo or Vibrato) decides which effect this knob edits." },
    { "CHORUS_PEDAL_DELAY", "Chorus Delay",
      "Sets the delay, or for Tremolo the floor, of the effect shown on the FX pedal.",
      "Drag vertically, or double-click the knob to type a value.",
      "- Chorus: base delay of 5 to 30 ms.\n"
      "- Mod and Vibrato: center offset of 0 to 30 ms, which shortens the echo time.\n"
      "- Tremolo: floor of 0 to 100%, which raises the lowest point of the tremolo swing." },
    { "CHORUS_PEDAL_DEPTH", "Chorus Depth",
      "Sets the LFO depth of the effect shown on the FX pedal.",
      "Drag vertically, or double-click the knob to type a percentage.",
      "- At 100%, Chorus swings by up to 12 ms, Mod by up to 10 ms and Vibrato by up to 8 ms; Tremolo dips by its full amount.\n"
      "- The Mix knobs on the main panel set how much of the effect is heard." },
    { "PEDAL_FX_CHORUS", pedalSelector.title, pedalSelector.description, pedalSelector.operation, pedalSelector.notes },
    { "PEDAL_FX_MOD", pedalSelector.title, pedalSelector.description, pedalSelector.operation, pedalSelector.notes },
    { "PEDAL_FX_TREMOLO", pedalSelector.title, pedalSelector.description, pedalSelector.operation, pedalSelector.notes },
    { "PEDAL_FX_VIBRATO", pedalSelector.title, pedalSelector.description, pedalSelector.operation, pedalSelector.notes },
    { "PEDAL_WAVESHAPE", "FX Pedal Wave Shape",
      "Shows and switches the LFO wave shape of the effect on the FX pedal.",
      "Click the small button below the wave display to switch between sine and triangle.",
      "" },
    { "PEDAL_CLOSE", "FX Pedal Close Button",
      "The stomp switch that closes the FX pedal.",
      "Click the stomp switch to close the pedal.",
      "" },
    { "TREM_RATE", "Tremolo/Vibrato Rate Knob",
      "Sets the rate of the effect assigned to the Tremolo/Vibrato knobs.",
      "Drag the outer ring vertically. With a free rate, double-click the knob to type it.",
      "- Free rate: 0.1 Hz to 20 Hz.\n"
      "- Following the tempo, the knob steps through note values from 1/64T to 1 Bar.\n"
      "- The rate follows the tempo in Music Time, or in milliseconds mode when its Alt Time button is on." },
    { "TREM_DEPTH", "Tremolo/Vibrato Mix Knob",
      "Sets the amount of the effect assigned to the Tremolo/Vibrato knobs.",
      "Drag the inner knob vertically, or double-click the knob to type a percentage.",
      "- At 0% (OFF) the assigned effect is silent.\n"
      "- Tremolo pulses the level of the echoes; Vibrato sweeps their pitch." },
    { "TREM_VIB_SELECTOR", "Tremolo/Vibrato Selector",
      "Assigns the Tremolo/Vibrato Rate and Mix knobs to either Tremolo or Vibrato.",
      "Click to switch the knob pair between Tremolo and Vibrato.",
      "- The LEDs beside the selector show which effect the knobs control.\n"
      "- Both effects keep running with their own settings; switching the assignment turns neither off." },
    { "TREM_LED", "Tremolo Assigned LED",
      "Illuminates when the Tremolo/Vibrato knobs control Tremolo.",
      "Use the Tremolo/Vibrato selector to change the assignment.",
      "" },
    { "VIB_LED", "Vibrato Assigned LED",
      "Illuminates when the Tremolo/Vibrato knobs control Vibrato.",
      "Use the Tremolo/Vibrato selector to change the assignment.",
      "" },
    { "TREM_ALT_CLOCK", "Tremolo Alt Time Button",
      "Switches the tremolo rate to the other clock: a free rate in Music Time, note values in milliseconds mode.",
      "Click to toggle Alt Time for the tremolo.",
      "" },
    { "TREM_ALT_LED", "Tremolo Alt Time LED",
      "Illuminates while the tremolo uses its alternate clock.",
      "Use the Tremolo Alt Time button to toggle this state.",
      "" },
    { "VIB_ALT_CLOCK", "Vibrato Alt Time Button",
      "Switches the vibrato rate to the other clock: a free rate in Music Time, note values in milliseconds mode.",
      "Click to toggle Alt Time for the vibrato.",
      "" },
    { "VIB_ALT_LED", "Vibrato Alt Time LED",
      "Illuminates while the vibrato uses its alternate clock.",
      "Use the Vibrato Alt Time button to toggle this state.",
      "" },
    { "DECAY", "Decay Knob",
      "Sets how far the echoes fade from the first tap to the last repeat.",
      "Drag vertically, or double-click the knob to type the desired decay amount.",
      "- The value is the level of the last echo of the whole pattern, all taps times all repeats, from 0 dB down to -inf.\n"
      "- The echoes in between fall in equal dB steps.\n"
      "- With SWELL DECAY on, the pattern runs the other way: the first echo starts at this level and the echoes rise to full level." },
    { "DECAY_DISPLAY", "Decay Display",
      "Shows the Decay value in dB.",
      "Double-click the display to type a decay amount.",
      "" },
    { "MUSIC_TIME_SELECTOR", "Music Time Selector",
      "Switches the delay time between milliseconds and note values.",
      "Click to toggle Music Time on or off.",
      "- In Music Time the Delay Time knob selects note values at the current tempo.\n"
      "- Predelay, Tremolo and Vibrato follow the same choice unless their Alt Time buttons are on.\n"
      "- Tap tempo and the 1/64-note snapping of pad offsets work in Music Time only." },
    { "MUSIC_TIME_LED", "Music Time LED",
      "Illuminates while Music Time is on.",
      "Use the Music Time selector to toggle this state.",
      "" },
    { "HOST_SYNC_SELECTOR", "Host Sync Selector",
      "Makes the tempo follow the host instead of the Manual BPM knob.",
      "Click to toggle Host Sync on or off.",
      "- When the host reports no tempo, the Manual BPM value is used.\n"
      "- While Host Sync is on, dragging the Manual BPM knob and tapping tempo change nothing.\n"
      "- Presets never change Host Sync or the manual tempo." },
    { "HOST_SYNC_LED", "Host Sync LED",
      "Illuminates while Host Sync is on.",
      "Use the Host Sync selector to toggle this state.",
      "" },
    { "HELP_LED", "HELP! Mode LED",
      "Illuminates while HELP! Mode is active.",
      "Use the HELP! selector to enter or leave HELP! Mode.",
      "" },
    { "DRY_KILL", "Dry Kill Pad",
      "Mutes the dry signal and stops new input from entering the delay while it is held.",
      "Press and hold the pad; release it to restore the signal.",
      "- Echoes already in the delay keep sounding, so the delay tail rings out on its own." },
    { "WET_KILL", "Wet Kill Pad",
      "Mutes the delayed signal and clears the stored echoes while it is held.",
      "Press and hold the pad; release it to bring the echoes back.",
      "- The echoes fade out within 5 ms and the delay memory is erased.\n"
      "- Input that arrives while the pad is held is still delayed, so its echoes are heard after release." },
    { "BPM_KNOB", "Manual BPM Knob",
      "Sets the manual tempo used while Host Sync is off.",
      "Drag vertically, tap the Tap-Tempo pad on the Matrix panel, or double-click the knob to type the BPM.",
      "- Range: 24 to 240 BPM.\n"
      "- While Host Sync is on, dragging the knob has no effect.\n"
      "- While you drag, the echoes keep their timing and move to the new tempo when you release." },
    { "TEMPO_DISPLAY", "Tempo Display",
      "Shows the tempo in use: the host tempo with Host Sync on, otherwise the manual BPM.",
      "Double-click the display to type a manual BPM.",
      "" },
    { "METER_RESET", "Meter Reset Button",
      "Clears the peak-hold dots and clip indicators of all channel meters.",
      "Click to reset the meters.",
      "- Clip indicators also clear when the host transport stops." },
    { "METER_WINDOW", "Multichannel Meter Window",
      "Shows one meter for each output channel, up to 16.",
      "Use the Meter Source button to choose what the meters show.",
      "- Level mode (Output or Input): the bar rises with the level, a peak dot falls slowly, and the top red LED latches when a channel reaches full scale.\n"
      "- Gain-reduction mode (Quorvex GR or Salvine GR): the bar grows down from the top; gold covers the first 6 dB and red reaches to 20 dB.\n"
      "- Only the channels of the current output layout move." },
    { "METER_SOURCE", "Meter Source Selector",
      "Chooses what the channel meters display.",
      "Click to cycle through Output, Quorvex GR, Salvine GR and Input.",
      "- Output is the final output; Input is the input after Input Gain.\n"
      "- Quorvex GR and Salvine GR show each channel's gain reduction in the compressor or the limiter.\n"
      "- The four LEDs below the meters show the current source." },
    { "METER_INPUT_LED", "Input Meter LED",
      "Illuminates while the meters show the input level.",
      "Click the Meter Source button to select this source.",
      "" },
    { "METER_OUTPUT_LED", "Output Meter LED",
      "Illuminates while the meters show the output level.",
      "Click the Meter Source button to select this source.",
      "" },
    { "METER_COMP_LED", "Compressor Meter LED",
      "Illuminates while the meters show the compressor's gain reduction.",
      "Click the Meter Source button to select this source.",
      "" },
    { "METER_LIMITER_LED", "Limiter Meter LED",
      "Illuminates while the meters show the Salvine limiter's gain reduction.",
      "Click the Meter Source button to select this source.",
      "" },
    { "QUORVEX_THRESH", "Quorvex Bus Comp Threshold Knob",
      "Sets the level above which the Quorvex Bus Comp compresses.",
      "Drag vertically, or double-click the knob to type a level.",
      "- Range: -40 to +6 dB.\n"
      "- In the linked modes the detector adds up the levels of the linked channels, so linked material compresses harder than the same level on one channel." },
    { "QUORVEX_MAKEUP", "Quorvex Bus Comp Makeup / Limiter Knob",
      "Sets the makeup gain of the Quorvex Bus Comp and switches the Salvine limiter.",
      "Drag vertically, or double-click the knob to type the makeup gain. Click the knob without dragging to toggle the Salvine limiter.",
      "- Makeup range: -6 to +24 dB.\n"
      "- The Salvine limiter holds each channel's peaks near -1 dBFS and works even while Dynamics is off.\n"
      "- The Salvine LED lights while the limiter is on." },
    { "SALVINE_LED", "Salvine Limiter LED",
      "Illuminates while the Salvine limiter is on.",
      "Click the Quorvex Bus Comp Makeup / Limiter knob without dragging to toggle the limiter.",
      "" },
    { "QUORVEX_RATIO", "Quorvex Bus Comp Ratio Knob",
      "Sets the compression ratio of the Quorvex Bus Comp.",
      "Drag vertically to step through 1.5:1, 3:1, 4:1 and 10:1.",
      "" },
    { "QUORVEX_LINK", "Quorvex Bus Comp Multi/Stereo Link Selector",
      "Chooses how the Quorvex Bus Comp links its gain reduction across channels.",
      "Drag vertically to step through Group-Link, Link All and Multi-Mono.",
      "- Group-Link: channels that share an LED Cloud group are compressed together; channels without a group are compressed on their own.\n"
      "- Link All: every channel follows the combined level of all channels.\n"
      "- Multi-Mono: each channel is compressed on its own.\n"
      "- Group-Link uses the stored LED Cloud groups even while Orbelle sequencing is off." },
    { "QUORVEX_ATTACK", "Quorvex Bus Comp Attack Knob",
      "Sets how fast the Quorvex Bus Comp reacts to rising levels.",
      "Drag vertically, or double-click the knob to type a time.",
      "- Range: 0.1 to 44 ms.\n"
      "- With Auto Release on, a longer attack also lengthens the release." },
    { "QUORVEX_RELEASE", "Quorvex Bus Comp Release Knob",
      "Sets how fast the Quorvex Bus Comp recovers when the level falls.",
      "Drag vertically, or double-click the knob to type a time. Click the knob without dragging to toggle Auto Release.",
      "- Range: 5 to 1200 ms.\n"
      "- Auto Release uses ten times the attack plus this release time, kept between 80 and 1200 ms." },
    { "QUORVEX_AUTO_REL_LED", "Quorvex Bus Comp Auto Release LED",
      "Illuminates while the Quorvex Bus Comp Auto Release is on.",
      "Click the Release knob without dragging to toggle Auto Release.",
      "" },
    { "QUORVEX_SC", "Quorvex Bus Comp Sidechain Selector",
      "Chooses the Quorvex Bus Comp sidechain source.",
      "Drag vertically to cycle available sidechain options.",
      "- EXT uses the external sidechain input. "
      "VST3 requires the external sidechain to match the main output channel width."
      "\n- Off uses the native detector path.\n- Int routes LPF/HPF to a duplicate sidechain detector stream instead of the audible filter path." },
    { "QUORVEX_SCFILTER_LED", "Quorvex Bus Comp Sidechain Filter LED",
      "Illuminates while the Quorvex Bus Comp sidechain is set to Int, the filtered internal detector.",
      "Drag the Sidechain selector to Int to light it.",
      "" },
    { "DYNAMICS_POWER", "Dynamics Power Button",
      "Switches the Quorvex Bus Comp in or out.",
      "Click to engage or bypass the Quorvex Bus Comp.",
      "- Switching crossfades smoothly over a few milliseconds.\n"
      "- The Salvine limiter has its own switch on the Makeup / Limiter knob and keeps working while Dynamics is off.\n"
      "- The Int sidechain takes the HPF and LPF out of the audio path only while Dynamics is on." },
    { "DYNAMICS_LED", "Dynamics Power LED",
      "Illuminates while the Dynamics section is engaged.",
      "Use the Dynamics Power button to toggle this state.",
      "" },
    { "FEEDBACK", "Feedback Knob",
      "Feeds each channel's delay signal back into its own delay line.",
      "Drag vertically, or double-click the knob to type a percentage.",
      "- Each pass repeats the signal one tap interval later on the same channel, where every active pad of that channel hears it.\n"
      "- Orbelle gates only new input, so feedback repeats keep sounding on the channels they entered.\n"
      "- Even at 100% the repeats slowly die away." },
    { "QVLD_GLIDE", "Orbelle Glide Knob",
      "Smooths the hand-over from one Orbelle group to the next.",
      "Drag vertically, or double-click the knob to type a percentage.",
      "- At 0% the groups switch hard at each step boundary.\n"
      "- Higher values crossfade neighboring groups around each boundary; at 100% the fades meet in the middle of every step." },
    { "QVLD_PRESET_LED", "Orbelle Preset Select LED Button",
      "Selects the Orbelle routing mode: Custom, LR, FB or DU.",
      "Click to step to the next mode. Press and hold to open a palette, drag to a mode and release to choose it.",
      "- Custom steps through the groups assigned on the LED Cloud, as many as the Group Count knob sets.\n"
      "- LR, FB and DU alternate the new input between the left and right, front and back, or lower and upper speakers of the layout, one tap interval each." },
    { "QVLD_GROUP_COUNT", "Orbelle Group Count Knob",
      "Sets how many LED Cloud groups the Custom Orbelle sequence steps through.",
      "Drag vertically to choose Off or 2 to 16 groups. Shift-click the knob to clear all LED Cloud assignments.",
      "- Each group receives new input for one tap interval, in numerical order.\n"
      "- While the sequence runs, channels without a group or with a group above the count receive no new input.\n"
      "- A group without channels gives a silent step." },
    { "QVLD_GROUP_DISPLAY", "Orbelle Group Count Display",
      "Shows the Orbelle preset mode or the Custom group count.",
      "Use the Orbelle Preset Select LED and the Group Count knob to change it.",
      "- LR, FB and DU name the preset modes.\n"
      "- A number is the Custom group count.\n"
      "- An empty display means Orbelle sequencing is off." },
    { "LED_CLOUD", "LED Cloud",
      "Assigns the output channels, laid out as a speaker plan, to Orbelle groups.",
      "Click an LED to step its group. Press and hold to open the group palette, drag to a color and release.",
      "- Each group has its own color; an unlit LED has no active group, and a dark LED has no channel in the current layout.\n"
      "- Hover an LED to see its channel name and group.\n"
      "- Assignments are kept when Orbelle is off or the group count is lowered.\n"
      "- The Quorvex Bus Comp Group-Link mode links channels by these assignments.\n"
      "- Shift-click the LFE LED to clear all assignments." },
    { "LED_CLOUD_LFE", "LFE Cloud LED",
      "Assigns the LFE channel to an Orbelle group and clears the whole LED Cloud.",
      "Click to step the LFE channel's group, or press and hold to open the group palette. Shift-click to clear all LED Cloud assignments.",
      "- In a layout without an LFE channel, a surround channel named S or CS takes this LED.\n"
      "- Shift-click clears all assignments even when this LED has no channel.\n"
      "- The Quorvex Bus Comp Group-Link mode uses these assignments too." },

    // Matrix panel
    { "SPRING_BUTTON", "Spring Button",
      "Opens and closes the Matrix panel below the main panel.",
      "Click to slide the Matrix panel open or closed.",
      "- HELP! Mode opens the Matrix panel and the channel strip, and puts them back as they were when you leave it." },
    { "MATRIX_DELAY_POWER", "Delay Power Button",
      "Switches the matrix delay on or off.",
      "Click to toggle the delay.",
      "- With the delay off, new input no longer enters the delay lines; echoes already stored ring out.\n"
      "- The input then runs through the effect path instead: channel strip, Mod, channel pitch, Vibrato, Chorus, analog coloration and Tremolo.\n"
      "- The Wet/Dry Mix knob balances this effect signal against the dry signal." },
    { "MATRIX_REPEAT", "Repeat Knob",
      "Replays the whole tap pattern up to 16 times.",
      "Drag vertically to set the number of passes.",
      "- Each pass repeats the summed taps one pattern length later.\n"
      "- The Decay law runs across all passes, so the last echo of the last pass sits at the Decay level.\n"
      "- Pad offsets do not reach into the repeats." },
    { "MATRIX_REPEAT_DISPLAY", "Repeat Count Display",
      "Shows the number of passes, from X 01 to X 16.",
      "Drag the Repeat knob to change it.",
      "" },
    { "MATRIX_TAP_TEMPO", "Tap-Tempo Pad",
      "Sets the manual tempo from your taps.",
      "Click the pad repeatedly in time with the music.",
      "- The tempo is the average of up to seven recent intervals between taps.\n"
      "- A pause of more than two seconds starts a new tap sequence.\n"
      "- Taps set the tempo only in Music Time with Host Sync off." },
    { "MATRIX_TAP_COUNT", "Tap Count Jog-Wheel",
      "Sets how many taps the matrix uses, from 1 to 24.",
      "Drag the wheel vertically; about 22 pixels of travel change the count by one.",
      "- Tap N sounds N tap intervals after the input.\n"
      "- Only the pads of the active taps are shown and heard.\n"
      "- A tap's level is shared among the channels on which its pads are active." },
    { "MATRIX_TAP_COUNT_DISPLAY", "Tap Count Display",
      "Shows the current tap count.",
      "Drag the Tap Count jog-wheel to change it.",
      "" },
    { "MATRIX_ANALOG_PITCH", "TAPTURN Selector",
      "Enables TAPTURN: interval-locked reverse playback for every active matrix tap.",
      "Click to toggle TAPTURN on or off.",
      "- TAPTURN reverses completed delay slices on the matrix timing grid, then sends them through the normal pitch and FX paths.\n"
      "- Matrix pad timing offsets are temporarily ignored while TAPTURN is active so each reversed slice remains stable and interval-locked.\n"
      "- Pitch Quality remains available." },
    { "MATRIX_ANALOG_PITCH_LED", "TAPTURN LED",
      "Illuminates while TAPTURN is active.",
      "Use the TAPTURN selector to toggle this state.",
      "" },
    { "MATRIX_SWELL", "SWELL DECAY Button",
      "Reverses the Decay law so the echoes swell instead of fading.",
      "Click to toggle SWELL DECAY on or off.",
      "- Off: the echoes start at full level and fall to the Decay level.\n"
      "- On: the first echo sits at the Decay level and the echoes rise to full level at the last tap of the last repeat." },
    { "MATRIX_SWELL_LED", "Swell LED",
      "Illuminates while SWELL DECAY is on.",
      "Use the SWELL DECAY button to switch between swelling and fading echoes.",
      "" },
    { "MATRIX_PAD", "Matrix Pad",
      "Activates or deactivates delay audio for one channel at one tap, and provides a per-pad timing offset.",
      "Click a pad to arm or mute it. Drag up/down on an active or inactive pad to set its offset in milliseconds. "
      "Hold Shift while dragging to snap to the nearest 1/64-note increment in Music Time. "
      "Double-click to type an exact offset; type 0 to clear it.",
      "- With TAPTURN off, pads cycle Off and Normal. With TAPTURN on, pads cycle Off, Reversed, and Normal; "
      "reversed pads use the TAPTURN reader while normal pads remain forward.\n"
      "- Active pads use the normal active colour. An active pad with a valid non-zero offset uses the alternate colour. "
      "Red means the stored offset is outside the currently available pre-repeater matrix timeframe.\n"
      "- Positive red-zone offsets are silent until configuration makes them valid again; "
      "negative red-zone offsets trigger at the earliest available point.\n"
      "- Offsets are retained when a pad is toggled off and back on, save with presets, and are not independently automatable.\n"
      "- The allowable range runs from the start of the delay window through the end of the matrix before Repeat; "
      "the Repeat knob does not extend it.\n"
      "- Matrix Pad Reset clears every pad and every stored offset. TAPTURN temporarily ignores offsets." },
    { "MATRIX_GAIN_KNOB", "Matrix Gain Knob",
      "Sets the level of one tap (knobs above the grid) or one channel (knobs left of the grid).",
      "Drag vertically, or double-click the knob to type the desired gain. Hold Ctrl while dragging for finer steps.",
      "- Range: -inf to +12 dB; the center position is 0 dB.\n"
      "- A pad sounds at its tap gain times its channel gain.\n"
      "- Shift-click a tap gain knob to switch all pads of that tap; Shift-click a channel gain knob to switch all pads of that channel.\n"
      "- Shift-dragging a tap gain knob gives very fine steps." },
    { "MATRIX_PITCH_KNOB", "Matrix Pitch Knob",
      "Sets the pitch shift of one tap (knobs below the grid) or one channel (knobs right of the grid).",
      "Drag vertically to shift in whole semitones, or double-click the knob to type a value. Hold Shift while dragging for 0.01-semitone steps.",
      "- Range: -24 to +24 semitones.\n"
      "- A pad's shift is its tap pitch plus its channel pitch.\n"
      "- Channel pitch also applies to the effect path while the delay is switched off.\n"
      "- The Pitch Quality fader chooses the shifting algorithm." },
    { "MATRIX_KNOB_LED", "Matrix Knob LED",
      "Illuminates while its matrix knob is set away from 0.",
      "Shift-click the LED to reset its knob to 0.",
      "" },
    { "MATRIX_TAP_DISPLAY", "Tap Number Display",
      "Shows the number of the tap in the column below it.",
      "Use the Tap Count jog-wheel to add or remove taps.",
      "" },
    { "MATRIX_CHANNEL_DISPLAY", "Channel Nametag Display",
      "Shows the name of the output channel in its row.",
      "Double-click to type a new name of up to three characters, then press Enter.",
      "- Names come from the host's channel layout and the DAW/Format setting in the main menu.\n"
      "- Your names are stored per layout and saved with presets and the project.\n"
      "- Clear a name to return to the layout's own name." },
    { "MATRIX_PITCH_QUALITY", "Pitch Quality Fader",
      "Chooses the pitch-shifting algorithm of the matrix.",
      "Click or drag the fader to LoQ, MidQ or HiQ.",
      "- LoQ: a light two-grain shifter.\n"
      "- MidQ: a phase vocoder.\n"
      "- HiQ: a phase vocoder with transient detection and phase locking.\n"
      "- Reversed TAPTURN pads always use a phase vocoder: HiQ when selected, MidQ otherwise." },
    { "MATRIX_RESET_PITCH", "Matrix Pitch Reset Button",
      "Resets every tap and channel pitch knob to 0 semitones.",
      "Click to reset all matrix pitch knobs.",
      "" },
    { "MATRIX_RESET_GAIN", "Matrix Gain Reset Button",
      "Resets every tap and channel gain knob to 0 dB.",
      "Click to reset all matrix gain knobs.",
      "" },
    { "MATRIX_RESET_PAD", "Matrix Pad Reset Button",
      "Switches every matrix pad off and clears all pad offsets.",
      "Click to clear the whole matrix.",
      "- Use Undo to bring the previous pattern back." },

    // Channel strip
    { "CHSTRIP_SHOW_HIDE", "Channelstrip Show/Hide Button",
      "Shows or hides the channel strip panel.",
      "Click to open or close the channel strip below the main panel.",
      "- Hiding the panel does not bypass the channel strip; use its master power button for that." },
    { "CHSTRIP_MASTER_POWER", "Channelstrip Master Power Button",
      "Switches the whole channel strip, gate, EQ and de-esser, on or off.",
      "Click to toggle the channel strip.",
      "- The channel strip treats the signal entering the delay, not the dry signal.\n"
      "- Switching on any section also switches the channel strip on.\n"
      "- While the strip is off, its LEDs and meters stay dark." },
    { "CH_GATE_POWER", "Gate Power Button",
      "Switches the gate/expander on or off.",
      "Click to toggle the gate.",
      "- One detector follows the loudest channel, so all channels open and close together.\n"
      "- The gate listens to the signal entering the delay." },
    { "CH_GATE_POWER_LED", "Gate Power LED",
      "Illuminates while the gate is on and the channel strip is powered.",
      "Use the Gate Power button to toggle this state.",
      "" },
    { "CH_GATE_RANGE", "Gate Range Knob",
      "Sets how far, from 0 to 80 dB, the gate or expander turns the signal down.",
      "Drag vertically, or double-click the knob to type a value in dB.",
      "" },
    { "CH_GATE_THRESHOLD", "Gate Threshold Knob",
      "Sets the level below which the gate closes or the expander starts working.",
      "Drag vertically, or double-click the knob to type a level in dB.",
      "- Range: -50 to +25 dB.\n"
      "- The gate opens at the threshold and closes 2 dB below it, so it does not chatter." },
    { "CH_GATE_RELEASE", "Gate Release Knob",
      "Sets how long, from 1 ms to 5 s, the gate takes to close after the signal falls.",
      "Drag vertically, or double-click the knob to type a time.",
      "" },
    { "CH_GATE_EXPANDER", "Expander/Gate Button",
      "Switches the gate section between gate and expander behavior.",
      "Click to toggle between Expander and Gate.",
      "- Gate: below the threshold the signal drops by the full Range.\n"
      "- Expander: below the threshold the signal is turned down by 1 dB for every 2 dB, never more than the Range." },
    { "CH_GATE_EXPANDER_LED", "Expander/Gate LED",
      "Illuminates while the gate section works as an expander.",
      "Use the Expander/Gate button to toggle this state.",
      "" },
    { "CH_GATE_FAST_ATTACK", "Fast Attack Button",
      "Makes the gate open in 0.25 ms instead of 2 ms.",
      "Click to toggle Fast Attack.",
      "" },
    { "CH_GATE_FAST_ATTACK_LED", "Fast Attack LED",
      "Illuminates while Fast Attack is on.",
      "Use the Fast Attack button to toggle this state.",
      "" },
    { "CH_GATE_METER", "Gate Meter",
      "Shows the gain reduction of the gate.",
      "Watch the LEDs while audio plays; they fill from the bottom.",
      "- The six LEDs span 0 to 80 dB of reduction.\n"
      "- The meter stays dark while the gate or the channel strip is off." },
    { "CH_EQ_POWER", "EQ Power Button",
      "Switches the four-band EQ on or off.",
      "Click to toggle the EQ.",
      "- The EQ shapes the signal entering the delay on each channel, so the echoes change while the dry signal stays untouched." },
    { "CH_EQ_POWER_LED", "EQ Power LED",
      "Illuminates while the EQ is on and the channel strip is powered.",
      "Use the EQ Power button to toggle this state.",
      "" },
    { "CH_EQ_B1_FREQ", "EQ Band 1 Frequency Knob",
      "Sets the frequency of EQ band 1.",
      "Drag the outer ring vertically, or double-click the knob to type a frequency.",
      "- Range: 25 to 500 Hz.\n"
      "- Band 1 is a low shelf, or a bell while its Bell button is on." },
    { "CH_EQ_B1_GAIN", "EQ Band 1 Gain Knob",
      "Sets the boost or cut of EQ band 1, up to 20 dB either way.",
      "Drag the inner knob vertically, or double-click the knob to type a gain.",
      "" },
    { "CH_EQ_B1_Q", "EQ Band 1 Q Knob",
      "Sets the width of EQ band 1.",
      "Drag vertically, or double-click the knob to type a value.",
      "- Range: 0.1 to 20; higher values give a narrower bell or a steeper shelf." },
    { "CH_EQ_B1_BELL", "EQ Band 1 Bell Button",
      "Switches EQ band 1 between low shelf and bell.",
      "Click to toggle the bell shape.",
      "" },
    { "CH_EQ_B1_BELL_LED", "EQ Band 1 Bell LED",
      "Illuminates while EQ band 1 is a bell.",
      "Use the EQ Band 1 Bell button to toggle this state.",
      "" },
    { "CH_EQ_B2_FREQ", "EQ Band 2 Frequency Knob",
      "Sets the center frequency of EQ band 2.",
      "Drag the outer ring vertically, or double-click the knob to type a frequency.",
      "- Range: 80 to 2500 Hz; band 2 is always a bell." },
    { "CH_EQ_B2_GAIN", "EQ Band 2 Gain Knob",
      "Sets the boost or cut of EQ band 2, up to 20 dB either way.",
      "Drag the inner knob vertically, or double-click the knob to type a gain.",
      "" },
    { "CH_EQ_B2_Q", "EQ Band 2 Q Knob",
      "Sets the width of EQ band 2, from 0.1 to 20; higher values give a narrower bell.",
      "Drag vertically, or double-click the knob to type a value.",
      "" },
    { "CH_EQ_B3_FREQ", "EQ Band 3 Frequency Knob",
      "Sets the center frequency of EQ band 3.",
      "Drag the outer ring vertically, or double-click the knob to type a frequency.",
      "- Range: 450 to 9000 Hz; band 3 is always a bell." },
    { "CH_EQ_B3_GAIN", "EQ Band 3 Gain Knob",
      "Sets the boost or cut of EQ band 3, up to 20 dB either way.",
      "Drag the inner knob vertically, or double-click the knob to type a gain.",
      "" },
    { "CH_EQ_B3_Q", "EQ Band 3 Q Knob",
      "Sets the width of EQ band 3, from 0.1 to 20; higher values give a narrower bell.",
      "Drag vertically, or double-click the knob to type a value.",
      "" },
    { "CH_EQ_B4_FREQ", "EQ Band 4 Frequency Knob",
      "Sets the frequency of EQ band 4.",
      "Drag the outer ring vertically, or double-click the knob to type a frequency.",
      "- Range: 1 kHz to 30 kHz, limited to just under half the sample rate.\n"
      "- Band 4 is a high shelf, or a bell while its Bell button is on." },
    { "CH_EQ_B4_GAIN", "EQ Band 4 Gain Knob",
      "Sets the boost or cut of EQ band 4, up to 20 dB either way.",
      "Drag the inner knob vertically, or double-click the knob to type a gain.",
      "" },
    { "CH_EQ_B4_Q", "EQ Band 4 Q Knob",
      "Sets the width of EQ band 4.",
      "Drag vertically, or double-click the knob to type a value.",
      "- Range: 0.1 to 20; higher values give a narrower bell or a steeper shelf." },
    { "CH_EQ_B4_BELL", "EQ Band 4 Bell Button",
      "Switches EQ band 4 between high shelf and bell.",
      "Click to toggle the bell shape.",
      "" },
    { "CH_EQ_B4_BELL_LED", "EQ Band 4 Bell LED",
      "Illuminates while EQ band 4 is a bell.",
      "Use the EQ Band 4 Bell button to toggle this state.",
      "" },
    { "CH_DEESS_POWER", "De-Esser Power Button",
      "Switches the de-esser on or off.",
      "Click to toggle the de-esser.",
      "- The de-esser treats the signal entering the delay, so harsh sibilance is kept out of the echoes." },
    { "CH_DEESS_POWER_LED", "De-Esser Power LED",
      "Illuminates while the de-esser is on and the channel strip is powered.",
      "Use the De-Esser Power button to toggle this state.",
      "" },
    { "CH_DEESS_FREQ", "De-Esser Frequency Knob",
      "Sets the frequency where the de-esser listens and acts.",
      "Drag the outer ring vertically, or double-click the knob to type a frequency.",
      "- Range: 20 Hz to 20 kHz.\n"
      "- In split mode it is the crossover frequency; otherwise it is the center of the band." },
    { "CH_DEESS_AMOUNT", "De-Esser Amount Knob",
      "Sets how strongly the de-esser reduces sibilance.",
      "Drag the inner knob vertically, or double-click the knob to type a value in dB.",
      "- Range: -50 to 0 dB; lower values reduce more.\n"
      "- The threshold follows the signal's own overall level, so the de-esser reacts to sibilance that stands out from the rest.\n"
      "- The reduction never exceeds 24 dB." },
    { "CH_DEESS_Q", "De-Esser Q Knob",
      "Sets the width of the de-esser band.",
      "Drag vertically, or double-click the knob to type a value.",
      "- Range: 0.1 to 20; higher values give a narrower band.\n"
      "- Not used in split mode." },
    { "CH_DEESS_SHELF", "De-Esser Split/Shelf Button",
      "Switches the de-esser between split mode and band mode.",
      "Click to toggle split mode.",
      "- Split: everything above the frequency is turned down when sibilance is detected.\n"
      "- Band: only the band around the frequency is turned down." },
    { "CH_DEESS_SHELF_LED", "De-Esser Split/Shelf LED",
      "Illuminates while the de-esser works in split mode.",
      "Use the De-Esser Split/Shelf button to toggle this state.",
      "" },
    { "CH_DEESS_METER", "De-Esser Gain Reduction Meter",
      "Shows the gain reduction of the de-esser.",
      "Watch the LEDs while audio plays; they fill from the top.",
      "- The LEDs light at 1, 3, 6, 9, 12 and 18 dB of reduction.\n"
      "- The meter stays dark while the de-esser or the channel strip is off." },

    // The retrace button's hotspot opens this card too.
    { "QVLD_RETRACE_CYCLE", "QVLD Retrace Cycle",
      "Makes the Custom Orbelle sequence run back and forth: groups 1 to N, then back down to 2, instead of looping from N to 1.",
      "Click to toggle the Retrace Cycle.",
      "" },
};
} // namespace

// Gives read-only access to the card texts, which the anonymous namespace hides from other files.
// The span views the array itself, so it stays valid for the whole run of the program, and its
// size is the number of entries in helpTexts. Adding an entry to the array makes it part of the
// returned view with no other change here.
std::span<const HelpText> writtenHelpTexts()
{
    // The array converts directly to a dynamic-extent span of const entries. Because helpTexts is
    // a namespace-scope constexpr array with static storage, the span cannot outlive the data it
    // points to.
    return helpTexts;
}
} // namespace kesui
