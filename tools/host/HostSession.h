#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "HostStateCheck.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

/** The reusable half of ombrel-host: a VST3 bundle loaded through JUCE's own VST3 hosting, the way
    a DAW built on JUCE loads it, and the operations the command line and the host-level tests run
    on it. Everything here runs on the message thread. */
namespace ombrel::host
{
/** Loads the first plug-in class of a .vst3 bundle. Returns null and fills error on failure. */
std::unique_ptr<juce::AudioPluginInstance> loadVst3 (const juce::File& bundle, double sampleRate, int blockSize,
                                                     juce::String& error);

//==================================================================================================
// Bus layouts.

/** The channel sets a host may offer a track of this many channels: the disabled set for 0, the
    discrete set and every named set JUCE knows with that count, and for counts with no named set
    one built from distinct speakers, so that the plug-in itself (not the VST3 speaker model) has to
    answer. */
juce::Array<juce::AudioChannelSet> candidateTrackSets (int numChannels);

/** The layout a host asks for on a track: main input and main output set to trackSet, every
    other bus (the sidechain) as the host currently has it. */
juce::AudioProcessor::BusesLayout trackLayout (const juce::AudioPluginInstance& plugin,
                                               const juce::AudioChannelSet& trackSet);

/** Asks the plug-in whether it takes this track set, without applying it. The plug-in must not be
    prepared (a running VST3 plug-in cannot be asked). A disabled output is answered by the plug-in
    through an empty speaker arrangement, which JUCE's own bus model cannot express. */
bool acceptsTrackSet (juce::AudioPluginInstance& plugin, const juce::AudioChannelSet& trackSet);

/** Applies the first accepted set of candidateTrackSets (numChannels), named sets before discrete
    ones. Returns the applied set, or nothing when the plug-in takes none. */
std::optional<juce::AudioChannelSet> applyTrackChannels (juce::AudioPluginInstance& plugin, int numChannels);

juce::String describeSet (const juce::AudioChannelSet& set);

/** False for the sets a VST3 host cannot propose at all: discrete sets of more than one channel. */
bool hasVst3Arrangement (const juce::AudioChannelSet& set);

//==================================================================================================
// Programs.

struct ProgramList
{
    juce::String name;
    juce::StringArray programNames; // an empty name where the plug-in gives none
};

/** The program lists as a VST3 host reads them, through the component's IUnitInfo. */
std::vector<ProgramList> readProgramLists (juce::AudioPluginInstance& plugin);

//==================================================================================================
// Parameters.

/** VST3 parameter IDs of a JUCE plug-in are hashes of its own parameter IDs; this names them. */
using ParameterNames = std::map<juce::uint32, juce::String>;
ParameterNames nameParameterIds (const juce::StringArray& pluginParameterIds);

juce::uint32 vst3ParameterIdFor (const juce::String& pluginParameterId);

struct ParameterRow
{
    int index = 0;
    juce::uint32 vst3Id = 0;
    juce::String id;            // the plug-in's own ID where known, else the VST3 ID
    juce::String name;
    float defaultValue = 0.0f;  // normalised
    juce::String defaultText;
    juce::String valueText;
    bool isHostBypass = false;
};

std::vector<ParameterRow> listParameters (juce::AudioPluginInstance& plugin, const ParameterNames& names = {});

/** Finds a parameter by the plug-in's own ID or by its VST3 ID in decimal. */
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& id);

/** Applies "ID=value". A choice or switch takes one of its names, in any case ("Normal", "on"); any
    other value is read by the plug-in's own text parsing ("250"). */
bool applySetting (juce::AudioPluginInstance& plugin, const juce::String& assignment, juce::String& error);

/** Whether applySetting would take the assignment, without applying it. */
bool checkSetting (juce::AudioPluginInstance& plugin, const juce::String& assignment, juce::String& error);

//==================================================================================================
// Rendering.

/** pulses: a short burst every half second; burst: one such burst at the start, so that whatever
    follows it is its echoes. */
enum class TestSignal { pulses, burst, sine, noise, silence };

std::optional<TestSignal> parseTestSignal (const juce::String& name);
juce::String toString (TestSignal signal);

/** Fills the buffer with the signal; deterministic for a given sample rate. */
void generateTestSignal (juce::AudioBuffer<float>& buffer, TestSignal signal, double sampleRate);

struct RenderSettings
{
    double sampleRate = 48000.0;
    int blockSize = 512;
    int numChannels = 2;
    double seconds = 3.0;
    TestSignal signal = TestSignal::pulses;

    /** Called once the plug-in is prepared, before the first block, where a host's automation and
        the user's settings arrive: the plug-in only now knows its channels and matrix rows. False
        stops the render with the error it set. */
    std::function<bool (juce::AudioPluginInstance&, juce::String& error)> onPrepared;
};

struct RenderResult
{
    juce::AudioChannelSet layout;
    int numBlocks = 0;
    juce::AudioBuffer<float> input, output;
};

/** Sets the track layout, prepares the plug-in and runs the test signal through it in blocks.
    The plug-in is left unprepared again afterwards. */
bool render (juce::AudioPluginInstance& plugin, const RenderSettings& settings, RenderResult& result,
             juce::String& error);

/** Levels of the finite samples; samples that are not finite numbers are counted apart. */
struct ChannelLevels
{
    float peak = 0.0f;
    float rms = 0.0f;
    int nonFinite = 0;
    int firstNonFinite = -1;
};

std::vector<ChannelLevels> measureChannels (const juce::AudioBuffer<float>& buffer);

//==================================================================================================
// Files and state.

/** Writes 32-bit float WAV, through a temporary file beside the target. */
bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate,
               const juce::AudioChannelSet& layout, juce::String& error);

/** Replaces the file with data, through a temporary file beside it. */
bool writeFileReplacing (const juce::File& file, const juce::MemoryBlock& data, juce::String& error);

/** Reads a whole file of at most maxBytes. */
bool readFileBounded (const juce::File& file, size_t maxBytes, juce::MemoryBlock& data, juce::String& error);

/** The plug-in state as the host stores it in a project. */
juce::MemoryBlock saveState (juce::AudioPluginInstance& plugin);

/** Restores a state that saveState produced; refuses anything else, and a state beyond the limits,
    before any of it is decoded. */
bool restoreState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& state, juce::String& error,
                   const HostStateLimits& limits = {});

/** The plug-in's own state inside a host state: what its component wrote, byte for byte. */
bool readComponentState (const juce::MemoryBlock& hostState, juce::MemoryBlock& componentState, juce::String& error);

/** The host state with the plug-in's own state replaced. */
juce::MemoryBlock withComponentState (const juce::MemoryBlock& hostState, const juce::MemoryBlock& componentState);

//==================================================================================================
// The editor.

/** Opens the plug-in's editor in a window of its own, as a DAW opens it, in a corner of the primary
    screen (Justification::topLeft or topRight; a window wider than the screen starts at its left
    edge). Returns null and fills error when the plug-in has no editor or the window did not open. */
std::unique_ptr<juce::AudioProcessorEditor> openEditorWindow (juce::AudioPluginInstance& plugin,
                                                              juce::Justification corner, juce::String& error);

/** The X window of a component on the desktop, for the X11 probes; 0 when it has none. */
unsigned long nativeWindowOf (const juce::Component& component);

/** Opens the plug-in's editor in a window of its own at the top-left of the screen, runs the
    message loop for settleMs and then until the window stops changing (at most ten seconds more),
    so that the editor can size and paint itself, and reads the window back from the X server,
    child windows included (the plug-in draws into a window of its own). Needs an X display large
    enough for the editor. */
bool captureEditor (juce::AudioPluginInstance& plugin, int settleMs, juce::Image& image, juce::String& error);
}
