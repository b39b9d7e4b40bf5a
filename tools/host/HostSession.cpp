/*
 * Loads a VST3 bundle into a JUCE plug-in instance and supplies the host commands' building
 * blocks: fitting the main buses to a track's channel count, mapping text parameter IDs to VST3
 * IDs and setting parameters from ID=value text, rendering a generated test signal offline block
 * by block and measuring its levels, writing files through a temporary file, wrapping the
 * component state in the host's XML, and opening the editor to capture its pixels from X. render
 * takes a loaded instance and runs release, layout, prepare, onPrepared, the blocks and a final
 * release, in that order.
 */
#include "HostSession.h"
#include "X11WindowCapture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ombrel::host
{
std::unique_ptr<juce::AudioPluginInstance> loadVst3 (const juce::File& bundle, double sampleRate, int blockSize,
                                                     juce::String& error)
{
    if (! bundle.exists())
    {
        error = "no such bundle: " + bundle.getFullPathName();
        return {};
    }

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    // One description is added for each plug-in class the bundle holds; only the first is
    // instantiated.
    format.findAllTypesForFile (found, bundle.getFullPathName());

    if (found.isEmpty())
    {
        error = "no VST3 plug-in found in " + bundle.getFullPathName();
        return {};
    }

    auto plugin = format.createInstanceFromDescription (*found.getFirst(), sampleRate, blockSize, error);

    // Creation can fail without setting error, so a generic reason is filled in; a null result
    // always comes with a message.
    if (plugin == nullptr && error.isEmpty())
        error = "the plug-in in " + bundle.getFullPathName() + " could not be created";

    return plugin;
}

//==================================================================================================
juce::Array<juce::AudioChannelSet> candidateTrackSets (int numChannels)
{
    // A count of zero or less yields one disabled set, which applyTrackChannels skips, so such a
    // count always fails there.
    if (numChannels <= 0)
        return { juce::AudioChannelSet::disabled() };

    // Moving index 0 to the end puts the named sets, such as stereo for two channels, ahead of the
    // discrete set this list starts with.
    auto sets = juce::AudioChannelSet::channelSetsWithNumberOfChannels (numChannels);

    // Named sets first: a VST3 host can only express a discrete set of one channel.
    if (sets.size() > 1)
        sets.move (0, sets.size() - 1);

    // A single set means no named layout exists for the count, so a set of distinct speakers is
    // built from the table and tried before the discrete one.
    if (sets.size() == 1)
    {
        // No named set: distinct speakers that a VST3 speaker arrangement can carry.
        static constexpr juce::AudioChannelSet::ChannelType speakers[] {
            juce::AudioChannelSet::left, juce::AudioChannelSet::right, juce::AudioChannelSet::centre,
            juce::AudioChannelSet::LFE, juce::AudioChannelSet::leftSurroundRear, juce::AudioChannelSet::rightSurroundRear,
            juce::AudioChannelSet::leftSurroundSide, juce::AudioChannelSet::rightSurroundSide,
            juce::AudioChannelSet::topFrontLeft, juce::AudioChannelSet::topFrontRight,
            juce::AudioChannelSet::topRearLeft, juce::AudioChannelSet::topRearRight,
            juce::AudioChannelSet::topSideLeft, juce::AudioChannelSet::topSideRight,
            juce::AudioChannelSet::wideLeft, juce::AudioChannelSet::wideRight,
            juce::AudioChannelSet::topMiddle, juce::AudioChannelSet::LFE2,
            juce::AudioChannelSet::leftCentre, juce::AudioChannelSet::rightCentre,
        };

        // The table holds 20 speakers; a larger count keeps only the discrete set, which
        // hasVst3Arrangement refuses, so applyTrackChannels fails for it.
        if (numChannels <= (int) std::size (speakers))
        {
            juce::AudioChannelSet set;
            for (int i = 0; i < numChannels; ++i)
                set.addChannel (speakers[i]);
            sets.insert (0, set);
        }
    }

    return sets;
}

juce::AudioProcessor::BusesLayout trackLayout (const juce::AudioPluginInstance& plugin,
                                               const juce::AudioChannelSet& trackSet)
{
    // Starting from the current layout leaves every bus other than the first input and the first
    // output as it is.
    auto layout = plugin.getBusesLayout();

    if (! layout.inputBuses.isEmpty())
        layout.inputBuses.getReference (0) = trackSet;

    if (! layout.outputBuses.isEmpty())
        layout.outputBuses.getReference (0) = trackSet;

    return layout;
}

juce::String describeSet (const juce::AudioChannelSet& set)
{
    if (set.isDisabled())
        return "disabled";

    // Discrete sets are reported by their count before any description is asked for.
    if (set.isDiscreteLayout())
        return "discrete " + juce::String (set.size());

    // When JUCE gives no name or calls the set "Unknown", as with a speaker set built in
    // candidateTrackSets, the speakers are listed instead.
    if (const auto description = set.getDescription(); description.isNotEmpty() && description != "Unknown")
        return description;

    return juce::String (set.size()) + " speakers (" + set.getSpeakerArrangementAsString() + ")";
}

// Every named set and a one-channel discrete set pass; a discrete set of two or more channels
// fails.
bool hasVst3Arrangement (const juce::AudioChannelSet& set)
{
    // JUCE gives only the first discrete channel a VST3 speaker (mono).
    return ! (set.isDiscreteLayout() && set.size() > 1);
}

std::optional<juce::AudioChannelSet> applyTrackChannels (juce::AudioPluginInstance& plugin, int numChannels)
{
    // Candidates are tried in order and the first that the plug-in accepts wins, so a named set is
    // preferred; the set is returned so that callers can report it and write it into WAV files.
    for (const auto& set : candidateTrackSets (numChannels))
        if (! set.isDisabled() && hasVst3Arrangement (set) && plugin.setBusesLayout (trackLayout (plugin, set)))
            return set;

    return std::nullopt;
}

//==================================================================================================
juce::uint32 vst3ParameterIdFor (const juce::String& pluginParameterId)
{
    // JUCE plug-ins hash their parameter IDs this way unless built with legacy IDs.
    return juce::VST3ClientExtensions::convertJuceParameterId (pluginParameterId, true);
}

ParameterNames nameParameterIds (const juce::StringArray& pluginParameterIds)
{
    ParameterNames names;
    // Keyed by the VST3 ID, so that listParameters can turn a hosted parameter's number back into
    // the plug-in's text ID.
    for (const auto& id : pluginParameterIds)
        names.emplace (vst3ParameterIdFor (id), id);
    return names;
}

namespace
{
    juce::uint32 vst3IdOf (const juce::AudioProcessorParameter& parameter)
    {
        // A hosted parameter's ID is the VST3 number written as decimal text; any other kind of
        // parameter gives 0.
        if (auto* hosted = dynamic_cast<const juce::HostedAudioProcessorParameter*> (&parameter))
            return (juce::uint32) hosted->getParameterID().getLargeIntValue();

        return 0;
    }
}

std::vector<ParameterRow> listParameters (juce::AudioPluginInstance& plugin, const ParameterNames& names)
{
    std::vector<ParameterRow> rows;
    const auto* bypass = plugin.getBypassParameter();

    for (auto* parameter : plugin.getParameters())
    {
        ParameterRow row;
        row.index = parameter->getParameterIndex();
        row.vst3Id = vst3IdOf (*parameter);

        const auto known = names.find (row.vst3Id);
        // An ID that is not in the names map is shown as its number, which findParameter accepts
        // back as a numeric ID.
        row.id = known != names.end() ? known->second : juce::String (row.vst3Id);

        row.name = parameter->getName (1024);
        row.defaultValue = parameter->getDefaultValue();
        row.defaultText = parameter->getText (row.defaultValue, 1024);
        row.valueText = parameter->getCurrentValueAsText();
        // Compared by pointer, so only the instance the plug-in reports as its bypass is flagged.
        row.isHostBypass = parameter == bypass;
        rows.push_back (row);
    }

    return rows;
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& id)
{
    // The ID is matched both as a plug-in ID, through the hash, and, when it is all digits, as the
    // VST3 number itself; the first parameter in the plug-in's order that matches either way is
    // returned.
    const auto wanted = vst3ParameterIdFor (id);
    const bool isNumber = id.isNotEmpty() && id.containsOnly ("0123456789");
    const auto asNumber = (juce::uint32) id.getLargeIntValue();

    for (auto* parameter : plugin.getParameters())
    {
        const auto vst3Id = vst3IdOf (*parameter);
        if (vst3Id == wanted || (isNumber && vst3Id == asNumber))
            return parameter;
    }

    return nullptr;
}

namespace
{
    /** The names of a choice or switch, one per step; empty for a parameter of any other kind. The
        plug-in's text parsing turns a text that is none of them into the first choice, so they are
        matched here instead. */
    juce::StringArray choiceNames (const juce::AudioProcessorParameter& parameter)
    {
        juce::StringArray names;
        const auto steps = parameter.getNumSteps();
        // Only discrete parameters with 2 to 1024 steps get names; step k is read at k/(steps-1),
        // so three steps are read at 0, 0.5 and 1.
        if (parameter.isDiscrete() && steps >= 2 && steps <= 1024)
            for (int step = 0; step < steps; ++step)
                names.add (parameter.getText ((float) step / (float) (steps - 1), 1024));
        return names;
    }

    struct Setting
    {
        juce::AudioProcessorParameter* parameter = nullptr;
        float value = 0.0f; // normalised, for a choice or switch
        juce::String text;  // for any other parameter, read by the plug-in
    };

    std::optional<Setting> readSetting (juce::AudioPluginInstance& plugin, const juce::String& assignment,
                                        juce::String& error)
    {
        // Splitting at the first '=' lets the value hold '=' itself; "mix = 50 %" gives the ID
        // "mix" and the text "50 %".
        const auto id = assignment.upToFirstOccurrenceOf ("=", false, false).trim();
        const auto text = assignment.fromFirstOccurrenceOf ("=", false, false).trim();

        if (! assignment.contains ("=") || id.isEmpty() || text.isEmpty())
        {
            error = "expected ID=value, got '" + assignment + "'";
            return std::nullopt;
        }

        Setting setting { findParameter (plugin, id), 0.0f, text };
        if (setting.parameter == nullptr)
        {
            error = "no parameter with ID " + id;
            return std::nullopt;
        }

        if (const auto names = choiceNames (*setting.parameter); ! names.isEmpty())
        {
            // Matched ignoring case, and the first of any repeated names is taken; index 1 of
            // three names gives the normalised value 0.5.
            const auto index = names.indexOf (text, true);
            if (index < 0)
            {
                error = id + " is one of " + names.joinIntoString (", ") + "; got '" + text + "'";
                return std::nullopt;
            }

            setting.value = (float) index / (float) (names.size() - 1);
            // An empty text marks the setting as a normalised choice value, which applySetting
            // checks.
            setting.text = {};
        }

        return setting;
    }
}

bool checkSetting (juce::AudioPluginInstance& plugin, const juce::String& assignment, juce::String& error)
{
    // Validates an assignment without touching the parameter, so a list of assignments can be
    // checked before any of them is applied.
    return readSetting (plugin, assignment, error).has_value();
}

bool applySetting (juce::AudioPluginInstance& plugin, const juce::String& assignment, juce::String& error)
{
    const auto setting = readSetting (plugin, assignment, error);
    if (! setting.has_value())
        return false;

    auto& parameter = *setting->parameter;
    // A choice is set straight to its normalised index, and any other parameter goes through the
    // plug-in's own text parsing.
    parameter.setValue (setting->text.isEmpty() ? setting->value : parameter.getValueForText (setting->text));
    return true;
}

//==================================================================================================
std::optional<TestSignal> parseTestSignal (const juce::String& name)
{
    // The inverse of toString, matching the exact names case-sensitively; an unknown name gives
    // nullopt.
    for (auto signal : { TestSignal::pulses, TestSignal::burst, TestSignal::sine, TestSignal::noise, TestSignal::silence })
        if (name == toString (signal))
            return signal;

    return std::nullopt;
}

juce::String toString (TestSignal signal)
{
    switch (signal)
    {
        case TestSignal::pulses:  return "pulses";
        case TestSignal::burst:   return "burst";
        case TestSignal::sine:    return "sine";
        case TestSignal::noise:   return "noise";
        case TestSignal::silence: return "silence";
    }

    // Reached only by a value outside the enum's five cases.
    return {};
}

void generateTestSignal (juce::AudioBuffer<float>& buffer, TestSignal signal, double sampleRate)
{
    // Clearing first leaves silence, and the gaps between pulses, at exactly zero.
    buffer.clear();
    const auto numSamples = buffer.getNumSamples();
    const auto twoPi = juce::MathConstants<double>::twoPi;

    switch (signal)
    {
        case TestSignal::pulses:
        case TestSignal::burst:
        {
            // A 10 ms Hann-windowed 1 kHz burst at -6 dBFS every half second, or once: short
            // enough to show each echo apart, long enough to be heard.
            const auto period = signal == TestSignal::burst ? numSamples
                                                            : juce::jmax (1, juce::roundToInt (sampleRate * 0.5));
            // At 48 kHz the burst lasts 480 samples; the window rises from 0 to 1 and back, so the
            // 0.5 amplitude peaks mid-burst.
            const auto length = juce::jmax (1, juce::roundToInt (sampleRate * 0.01));

            for (int start = 0; start < numSamples; start += period)
                for (int i = 0; i < length && start + i < numSamples; ++i)
                {
                    const auto window = 0.5 - 0.5 * std::cos (twoPi * i / length);
                    const auto value = (float) (0.5 * window * std::sin (twoPi * 1000.0 * i / sampleRate));
                    for (int c = 0; c < buffer.getNumChannels(); ++c)
                        buffer.setSample (c, start + i, value);
                }
            break;
        }

        case TestSignal::sine:
            for (int i = 0; i < numSamples; ++i)
            {
                const auto value = (float) (0.25 * std::sin (twoPi * 440.0 * i / sampleRate));
                for (int c = 0; c < buffer.getNumChannels(); ++c)
                    buffer.setSample (c, i, value);
            }
            break;

        case TestSignal::noise:
        {
            // The fixed seed gives the same noise on each run; channels differ because they draw
            // successive values from one generator, within ±0.25.
            juce::Random random (0x0b5e1);
            for (int c = 0; c < buffer.getNumChannels(); ++c)
                for (int i = 0; i < numSamples; ++i)
                    buffer.setSample (c, i, (random.nextFloat() * 2.0f - 1.0f) * 0.25f);
            break;
        }

        case TestSignal::silence:
            break;
    }
}

bool render (juce::AudioPluginInstance& plugin, const RenderSettings& settings, RenderResult& result,
             juce::String& error)
{
    // Zero seconds is allowed and renders zero blocks.
    if (settings.sampleRate <= 0.0 || settings.blockSize <= 0 || settings.seconds < 0.0)
    {
        error = "sample rate and block size must be positive, seconds not negative";
        return false;
    }

    // Releases any earlier preparation, so that the bus layout is set on an unprepared plug-in and
    // the prepareToPlay below sees it.
    plugin.releaseResources();

    const auto applied = applyTrackChannels (plugin, settings.numChannels);
    if (! applied.has_value())
    {
        error = "the plug-in refuses every layout of " + juce::String (settings.numChannels) + " channels";
        return false;
    }

    result.layout = *applied;

    // For example, 8 s at 48000 Hz gives 384000 samples, which is 1500 blocks of 256.
    const auto totalSamples = (int) std::llround (settings.seconds * settings.sampleRate);
    const auto numChannels = settings.numChannels;
    result.input.setSize (numChannels, totalSamples);
    result.output.setSize (numChannels, totalSamples);
    result.output.clear();
    generateTestSignal (result.input, settings.signal, settings.sampleRate);

    plugin.prepareToPlay (settings.sampleRate, settings.blockSize);

    // The hook runs after prepareToPlay and before the first block; when it returns false the
    // plug-in is released again and the hook's error is kept.
    if (settings.onPrepared != nullptr && ! settings.onPrepared (plugin, error))
    {
        plugin.releaseResources();
        return false;
    }

    const auto inputs = plugin.getTotalNumInputChannels();
    const auto outputs = plugin.getTotalNumOutputChannels();
    const auto mainInputs = plugin.getMainBusNumInputChannels();
    // processBlock works in place, so the buffer needs as many channels as the larger of the
    // plug-in's inputs and outputs; channels that get no input stay at zero from the clear.
    juce::AudioBuffer<float> block (juce::jmax (inputs, outputs), settings.blockSize);
    juce::MidiBuffer midi;
    result.numBlocks = 0;

    for (int start = 0; start < totalSamples; start += settings.blockSize)
    {
        const auto n = juce::jmin (settings.blockSize, totalSamples - start);
        // The last block may be short: 1000 samples in blocks of 256 give three full blocks and
        // one of 232. Resizing keeps the allocation, so the loop does not reallocate.
        block.setSize (block.getNumChannels(), n, false, false, true);
        block.clear();

        // Only the main input bus is fed, up to the track's count; any other input channels stay
        // silent.
        for (int c = 0; c < juce::jmin (mainInputs, numChannels); ++c)
            block.copyFrom (c, 0, result.input, c, start, n);

        midi.clear();
        plugin.processBlock (block, midi);

        // Output channels beyond the plug-in's outputs stay at the zero they were cleared to.
        for (int c = 0; c < juce::jmin (outputs, numChannels); ++c)
            result.output.copyFrom (c, start, block, c, 0, n);

        ++result.numBlocks;
    }

    plugin.releaseResources();
    return true;
}

std::vector<ChannelLevels> measureChannels (const juce::AudioBuffer<float>& buffer)
{
    std::vector<ChannelLevels> levels;

    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        ChannelLevels l;
        double sumOfSquares = 0.0;
        const auto* samples = buffer.getReadPointer (c);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            // Non-finite samples are left out of both the peak and the RMS and are counted, and
            // the index of the first is kept.
            if (! std::isfinite (samples[i]))
            {
                // The post-increment records the index only for the first non-finite sample.
                if (l.nonFinite++ == 0)
                    l.firstNonFinite = i;
                continue;
            }

            l.peak = std::max (l.peak, std::abs (samples[i]));
            sumOfSquares += (double) samples[i] * samples[i];
        }

        // When every sample is non-finite, the RMS keeps its default value.
        if (const auto finite = buffer.getNumSamples() - l.nonFinite; finite > 0)
            l.rms = (float) std::sqrt (sumOfSquares / finite);

        levels.push_back (l);
    }

    return levels;
}

//==================================================================================================
namespace
{
    /** Runs write on a stream to a temporary file beside the target, and replaces the target only
        when every write and the flush succeeded. */
    template <typename WriteFn>
    bool replaceFileWith (const juce::File& file, juce::String& error, WriteFn&& write)
    {
        if (! file.getParentDirectory().createDirectory())
        {
            error = "cannot create the folder of " + file.getFullPathName();
            return false;
        }

        // The temporary file sits beside the target; on every early return it is discarded and the
        // target is left as it was.
        juce::TemporaryFile temporary (file);
        bool written = false;

        {
            // The stream lives only in this block, so it is destroyed, closing the file, before
            // the temporary replaces the target; write takes ownership of it.
            auto stream = std::make_unique<juce::FileOutputStream> (temporary.getFile());
            if (stream->failedToOpen())
            {
                error = "cannot write " + temporary.getFile().getFullPathName();
                return false;
            }

            written = write (std::move (stream));
        }

        if (! written)
        {
            // A more specific error set by write is kept.
            if (error.isEmpty())
                error = "writing " + file.getFullPathName() + " failed";
            return false;
        }

        if (! temporary.overwriteTargetFileWithTemporary())
        {
            error = "cannot replace " + file.getFullPathName();
            return false;
        }

        return true;
    }
}

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate,
               const juce::AudioChannelSet& layout, juce::String& error)
{
    return replaceFileWith (file, error, [&] (std::unique_ptr<juce::FileOutputStream> stream)
    {
        juce::WavAudioFormat wav;
        // The given layout is used only when its channel count matches the buffer and WAV can
        // store it; otherwise the channels are written as discrete.
        const auto set = layout.size() == buffer.getNumChannels() && wav.isChannelLayoutSupported (layout)
                             ? layout
                             : juce::AudioChannelSet::discreteChannels (buffer.getNumChannels());

        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, set, 32, {}, 0));
        // On failure the stream is still held by the unique_ptr and is closed on return.
        if (writer == nullptr)
        {
            error = "cannot write a " + juce::String (buffer.getNumChannels()) + "-channel WAV file";
            return false;
        }

        auto* output = stream.release(); // now owned by the writer
        const bool ok = writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples()) && writer->flush();
        // The status is read before the writer is reset, because the output pointer is not used
        // after that.
        const bool streamOk = output->getStatus().wasOk();
        writer.reset();
        return ok && streamOk;
    });
}

bool writeFileReplacing (const juce::File& file, const juce::MemoryBlock& data, juce::String& error)
{
    return replaceFileWith (file, error, [&] (std::unique_ptr<juce::FileOutputStream> stream)
    {
        const bool ok = stream->write (data.getData(), data.getSize());
        stream->flush();
        // The flush result is not checked on its own; the stream status read after it reports any
        // failed write or flush.
        return ok && stream->getStatus().wasOk();
    });
}

bool readFileBounded (const juce::File& file, size_t maxBytes, juce::MemoryBlock& data, juce::String& error)
{
    if (! file.existsAsFile())
    {
        error = "no such file: " + file.getFullPathName();
        return false;
    }

    // The size is checked before loading, so an oversized file is never read; the second check
    // below covers a file that grew in between.
    if (file.getSize() > (juce::int64) maxBytes)
    {
        error = file.getFullPathName() + " is larger than " + juce::String ((juce::int64) maxBytes) + " bytes";
        return false;
    }

    data.reset();
    if (! file.loadFileAsData (data) || data.getSize() > maxBytes)
    {
        error = "cannot read " + file.getFullPathName();
        return false;
    }

    return true;
}

juce::MemoryBlock saveState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    return state;
}

bool restoreState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& state, juce::String& error,
                   const HostStateLimits& limits)
{
    // The VST3 host's state is an XML document in JUCE's binary wrapper; anything else would be
    // silently ignored by the host, and a malformed one could crash it, so it is checked first.
    if (const auto fault = findHostStateFault (state.getData(), state.getSize(), limits); fault.isNotEmpty())
    {
        error = fault;
        return false;
    }

    plugin.setStateInformation (state.getData(), (int) state.getSize());
    return true;
}

namespace
{
    constexpr const char* componentStateTag = "IComponent";
}

bool readComponentState (const juce::MemoryBlock& hostState, juce::MemoryBlock& componentState, juce::String& error)
{
    // The size is capped at the largest int, because the XML reader takes an int length.
    const auto xml = juce::AudioProcessor::getXmlFromBinary (
        hostState.getData(), (int) juce::jmin (hostState.getSize(), (size_t) std::numeric_limits<int>::max()));
    const auto* component = xml != nullptr ? xml->getChildByName (componentStateTag) : nullptr;

    // Fails when the state is not binary XML, has no IComponent child, or that child's text is not
    // valid base64.
    if (component == nullptr || ! componentState.fromBase64Encoding (component->getAllSubText()))
    {
        error = "the host state holds no plug-in state";
        return false;
    }

    return true;
}

juce::MemoryBlock withComponentState (const juce::MemoryBlock& hostState, const juce::MemoryBlock& componentState)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary (
        hostState.getData(), (int) juce::jmin (hostState.getSize(), (size_t) std::numeric_limits<int>::max()));

    // A state that is not binary XML is returned unchanged, without the component state.
    if (xml == nullptr)
        return hostState;

    // Every earlier IComponent child is removed, so the result holds exactly one; all other
    // children are kept.
    xml->deleteAllChildElementsWithTagName (componentStateTag);
    xml->createNewChildElement (componentStateTag)->addTextElement (componentState.toBase64Encoding());

    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}

//==================================================================================================
std::unique_ptr<juce::AudioProcessorEditor> openEditorWindow (juce::AudioPluginInstance& plugin,
                                                              juce::Justification corner, juce::String& error)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());

    if (editor == nullptr)
    {
        error = "the plug-in has no editor";
        return {};
    }

    ignoreX11ProtocolErrors();

    juce::Rectangle<int> screen;
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        screen = display->totalArea;

    // The editor is put in the chosen corner of the primary display; x is clamped to the display's
    // left edge and y is not. Without a primary display the screen rectangle stays empty.
    const auto placed = corner.appliedToRectangle (editor->getLocalBounds(), screen);
    editor->setTopLeftPosition (std::max (screen.getX(), placed.getX()), placed.getY());
    editor->addToDesktop (0);
    editor->setVisible (true);

    // A missing peer means no native window was created, so there is nothing to capture or drive.
    if (editor->getPeer() == nullptr)
    {
        error = "the editor window did not open";
        return {};
    }

    return editor;
}

unsigned long nativeWindowOf (const juce::Component& component)
{
    const auto* peer = component.getPeer();
    // A component that is not on the desktop gives 0.
    return peer != nullptr ? (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle() : 0;
}

bool captureEditor (juce::AudioPluginInstance& plugin, int settleMs, juce::Image& image, juce::String& error)
{
    const auto editor = openEditorWindow (plugin, juce::Justification::topLeft, error);

    if (editor == nullptr)
        return false;

    // The plug-in sizes and paints itself in its own time, slower on a busy machine: read the window
    // until two readings a moment apart agree and show more than one colour.
    const auto window = nativeWindowOf (*editor);
    // The deadline falls 10 s after the first settle wait ends, which is settleMs from now.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) settleMs + 10000;
    WindowPixels pixels, previous;
    std::string reason;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (settleMs);

    for (;;)
    {
        if (! captureX11Window (window, pixels, reason))
        {
            error = reason;
            return false;
        }

        // Painted means at least one pixel differs from the first one.
        const bool painted = std::any_of (pixels.argb.begin(), pixels.argb.end(),
                                          [&pixels] (std::uint32_t p) { return p != pixels.argb.front(); });
        // Settled needs two consecutive identical painted readings; on the first pass previous is
        // empty, so the loop always reads at least twice unless the deadline has passed.
        const bool settled = painted && pixels.width == previous.width && pixels.height == previous.height
            && pixels.argb == previous.argb;

        // Once the deadline passes, the last reading is used as it is, whether settled or not.
        if (settled || juce::Time::getMillisecondCounter() > deadline)
            break;

        previous = std::move (pixels);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    }

    image = juce::Image (juce::Image::ARGB, pixels.width, pixels.height, false);
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::writeOnly);

    // The pixels are row-major, so the pixel at (x, y) sits at index y * width + x.
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            bitmap.setPixelColour (x, y, juce::Colour (pixels.argb[(size_t) y * (size_t) pixels.width + (size_t) x]));

    return true;
}
}
