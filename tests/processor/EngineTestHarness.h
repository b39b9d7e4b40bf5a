#pragma once

#include "processor/PluginProcessor.h"

#include <optional>
#include <vector>

namespace ombrel::test
{
/** A host stand-in: reports whatever the test sets, or nothing at all. */
class FakePlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! reportsPosition)
            return {};
        return info;
    }

    bool reportsPosition = true;
    PositionInfo info;
};

using Signal = std::vector<float>;
using Signals = std::vector<Signal>;

/** Drives one processor without a host: a main bus layout, prepared at a chosen rate, with
    parameters set by plain value and the matrix written the way the control API writes it. */
class EngineHarness
{
public:
    explicit EngineHarness (const juce::AudioChannelSet& channels = juce::AudioChannelSet::mono(), double rate = 8000.0,
                            int blockSize = 256)
        : sampleRate (rate), samplesPerBlock (blockSize)
    {
        // The start-up default preset would otherwise be looked for in the user's real folder.
        pluginRoot.createDirectory();
        processor.setPluginFolders (ombrel::PluginFolders::under (pluginRoot));
        setLayout (channels);
        // A quiet starting point: plain milliseconds time, no crossfeed, one tap, no repeats, no decay,
        // the bus compressor out of the way, and no pad on (a fresh instance has T1 Ch1 and T2 Ch2).
        setPad (0, 0, ombrel::padOff);
        setPad (1, 1, ombrel::padOff);
        set (ids::DYN_POWER, 0.0f);
        set (ids::TIME_MODE, 0.0f);
        set (ids::CROSSFEED, 0.0f);
        set (ids::NUM_TAPS, 1.0f);
        set (ids::REPEATER, 1.0f);
        set (ids::DECAY_END_DB, 0.0f);
        processor.prepareToPlay (sampleRate, samplesPerBlock);
    }

    void setLayout (const juce::AudioChannelSet& channels)
    {
        auto layout = processor.getBusesLayout();
        layout.inputBuses.getReference (0) = channels;
        layout.outputBuses.getReference (0) = channels;
        const auto applied = processor.setBusesLayout (layout);
        jassert (applied);
        juce::ignoreUnused (applied);
        numChannels = channels.size();
    }

    void set (const juce::String& id, float plainValue)
    {
        auto* parameter = processor.parameterTree.getParameter (id);
        jassert (parameter != nullptr);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    void useManualTempo (float bpm)
    {
        set (ids::SYNC_TO_HOST, 0.0f);
        set (ids::BPM_MANUAL, bpm);
    }

    /** 0 Off, 1 Reversed, 2 Normal, through the pad's parameter. */
    void setPad (int tap, int channel, int state = ombrel::padNormal)
    {
        set (ombrel::ids::pad (tap, channel), (float) state);
    }

    /** Runs the inputs through in blocks of samplesPerBlock and returns the outputs. */
    Signals run (const Signals& inputs)
    {
        const auto length = (int) inputs.front().size();
        Signals outputs ((size_t) numChannels, Signal ((size_t) length, 0.0f));
        juce::AudioBuffer<float> buffer (numChannels, samplesPerBlock);
        juce::MidiBuffer midi;

        for (int start = 0; start < length; start += samplesPerBlock)
        {
            const auto count = juce::jmin (samplesPerBlock, length - start);
            buffer.setSize (numChannels, count, false, false, true);
            for (int c = 0; c < numChannels; ++c)
                for (int i = 0; i < count; ++i)
                    buffer.setSample (c, i, inputs[(size_t) c][(size_t) (start + i)]);

            if (playHead != nullptr)
                playHead->info.setTimeInSamples (hostPosition);

            processor.processBlock (buffer, midi);
            hostPosition += count;

            for (int c = 0; c < numChannels; ++c)
                for (int i = 0; i < count; ++i)
                    outputs[(size_t) c][(size_t) (start + i)] = buffer.getSample (c, i);
        }
        return outputs;
    }

    /** The same signal on every input channel. */
    Signals runAll (const Signal& input)
    {
        return run (Signals ((size_t) numChannels, input));
    }

    Signal runMono (const Signal& input)
    {
        return runAll (input).front();
    }

    Signals silence (int length) const
    {
        return Signals ((size_t) numChannels, Signal ((size_t) length, 0.0f));
    }

    static Signal impulse (int length, int at = 0, float value = 1.0f)
    {
        Signal s ((size_t) length, 0.0f);
        s[(size_t) at] = value;
        return s;
    }

    /** Samples per millisecond-denominated interval at the harness rate. */
    int samples (double ms) const
    {
        return (int) std::llround (ms * 0.001 * sampleRate);
    }

    /** Runs the message loop until the processor's timer has taken the audio thread's requests
        (or, should it never, for a few seconds). */
    void runMessageThread()
    {
        for (int i = 0; i < 200 && (processor.padFlipRequested || processor.defaultLoadRequested); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }

    /** Makes the processor see a host transport; each block reports the position after the
        previous one, starting at `start`. */
    void attachPlayHead (FakePlayHead& head, juce::int64 start)
    {
        playHead = &head;
        hostPosition = start;
        processor.setPlayHead (&head);
    }

    ~EngineHarness()
    {
        pluginRoot.deleteRecursively();
    }

    const juce::File pluginRoot = juce::File::createTempFile ("ombrel-engine");
    KestrovaDelayAudioProcessor processor;
    FakePlayHead* playHead = nullptr;
    juce::int64 hostPosition = 0;
    double sampleRate;
    int samplesPerBlock;
    int numChannels = 1;
};

/** Positions of samples whose magnitude exceeds a threshold. */
inline std::vector<int> peaksAbove (const Signal& s, float threshold = 0.001f)
{
    std::vector<int> positions;
    for (size_t i = 0; i < s.size(); ++i)
        if (std::abs (s[i]) > threshold)
            positions.push_back ((int) i);
    return positions;
}

inline float toDb (float gain)
{
    return 20.0f * std::log10 (std::abs (gain));
}
}
