/*
 * Drives the audio engine block by block: prepareToPlay sizes 30-second delay, tap-sum and
 * pre-delay lines for each output channel and resets every fade and stage. Each block then copies
 * the sanitised input as the dry signal, reads the parameters, sets up the stages, renders the
 * delay, and applies output filters, dynamics, output gain, the main-bypass crossfade and the
 * meters, in that order. Timing is published once per block for other threads to read. Helpers
 * here also run the startup default-load countdown, react to reverse-slice mode switches and
 * resize per-channel state when the channel count changes.
 */
#include "processor/PluginProcessor.h"

#include "processor/dsp/EngineMath.h"

#include <cmath>

namespace
{
constexpr double delayMemorySeconds = 30.0;
constexpr float fadeSilence = 0.0001f;

int delayLineLength (double sampleRate)
{
    // At 48000 Hz this gives 1,440,000 samples per channel.
    return (int) std::ceil (sampleRate * delayMemorySeconds);
}

void sizeLines (std::vector<juce::AudioBuffer<float>>& lines, int channels, int length)
{
    lines.resize ((size_t) channels);
    for (auto& line : lines)
    {
        // One channel per line; existing memory is kept when it is large enough, and the line is
        // then zeroed.
        line.setSize (1, length, false, false, true);
        line.clear();
    }
}

/** Copies a channel and replaces what the host sent that is not a number, so nothing non-finite
    reaches the delay memory or the bypass mix. */
void copySanitised (float* destination, const float* source, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
        destination[i] = std::isfinite (source[i]) ? source[i] : 0.0f;
}

float meterPeak (float peak)
{
    // A non-finite peak shows as full scale, which publishMeters then latches as a clip.
    return std::isfinite (peak) ? juce::jlimit (0.0f, 1.0f, peak) : 1.0f;
}
}

//==================================================================================================
void KestrovaDelayAudioProcessor::prepareToPlay (double newSampleRate, int samplesPerBlock)
{
    // A host rate of zero or less falls back to 44100 Hz.
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;
    const auto lineLength = delayLineLength (sampleRate);
    // At least one channel, even when the layout reports none.
    const auto channels = juce::jmax (1, getMainOutputChannelCount());

    for (auto* lines : { &delayLines, &tapSumLines, &preDelayLines })
    {
        lines->clear();
        sizeLines (*lines, channels, lineLength);
    }
    delayWritePositions.assign ((size_t) channels, 0);
    preDelayWritePositions.assign ((size_t) channels, 0);

    resizeOutputFilters (channels);
    prepareDynamics (samplesPerBlock);

    internalSampleClock = 0;
    blockTiming.sampleRate = sampleRate;
    publishedTiming.publish (blockTiming);

    // Adopt the current reverse-slice mode, so that a new sample rate or block size never reads
    // as the user switching it on (which would flip the pads). A pending "don't flip" belonged to
    // a switch-on that has now been absorbed.
    tapturnWasActive = ! pitchConstTimeParam.read (true);
    if (tapturnWasActive)
        skipNextAutoFlip = false;

    preparePitchStage (channels);

    delayBypassLast = false;
    delayBypassKnown = true;

    // Armed once per instance and only when the host has restored no state; runStartupCountdown
    // then raises the load request after two blocks.
    if (! defaultLoadArmed && ! hostStateRestored)
    {
        defaultLoadArmed = true;
        defaultLoadPending = true;
        defaultLoadCountdown = 2;
    }

    ensureMatrixRows (channels);
    updateChannelMapping();

    std::fill (std::begin (groupGains), std::end (groupGains), 1.0f);
    orbelle.prepare();

    prepareChannelStrip();

    activeIntervalSamples = -1;
    previousIntervalSamples = -1;
    intervalFadeRemaining = 0;
    intervalFadeLength = 0;
    activePreDelaySamples = -1;
    previousPreDelaySamples = -1;
    preDelayFadeRemaining = 0;
    preDelayFadeLength = 0;

    const auto wetKillOn = engineParams.wetKill.read (false);
    // With wet-kill on, the wet path starts silent, otherwise at full level, with no fade in
    // progress.
    wetFadeGain = wetFadeStart = wetFadeTarget = wetKillOn ? 0.0f : 1.0f;
    wetFadeRemaining = 0;
    wetFadeLength = 0;
    wetKillClearing = false;
    wetKillLast = wetKillOn;
    dryKillLast = engineParams.dryKill.read (false);
    wetFadeCarried = false;

    prepareAnalogStage (channels);
    prepareModulationStage();
    ensureModulationLines (channels);

    bypassFade = 0.0f;
    dynamicsFade = restingDynamicsFade();

    if (! initApplied)
        initApplied = true;

    // Sized to the expected block so the first block normally allocates nothing; renderBlock grows
    // it if a host sends more.
    dryCopy.setSize (juce::jmax (getTotalNumOutputChannels(), 1), juce::jmax (samplesPerBlock, 1), false, false, true);
}

//==================================================================================================
void KestrovaDelayAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    runStartupCountdown();
    updateReverseSliceMode();

    juce::ScopedNoDenormals noDenormals;
    updateHostTempo();
    renderBlock (buffer);

    // Once per block, whatever the block did: the transport (and, when the engine ran, its tempo
    // and tap interval) as one unit.
    publishedTiming.publish (blockTiming);
}

void KestrovaDelayAudioProcessor::renderBlock (juce::AudioBuffer<float>& buffer)
{
    const auto numSamples = buffer.getNumSamples();
    // maxChannels caps the number of outputs the engine handles.
    const auto numOutputs = juce::jmin (getMainBusNumOutputChannels(), buffer.getNumChannels(), maxChannels);
    const auto numInputs = juce::jmin (getMainBusNumInputChannels(), buffer.getNumChannels());

    juce::AudioBuffer<float> sidechain;
    // An enabled second input bus is wrapped without copying as the dynamics side-chain, its
    // channel count limited to what the buffer holds.
    if (getBusCount (true) > 1)
        if (auto* bus = getBus (true, 1); bus != nullptr && bus->isEnabled())
        {
            const auto first = getChannelIndexInProcessBlockBuffer (true, 1, 0);
            const auto count = juce::jmin (bus->getNumberOfChannels(), buffer.getNumChannels() - first);
            if (count > 0)
                sidechain.setDataToReferTo (buffer.getArrayOfWritePointers() + first, count, numSamples);
        }

    if (numOutputs <= 0 || numSamples <= 0)
        return;

    // With no input channels the whole buffer is cleared and nothing else runs.
    if (numInputs <= 0)
    {
        buffer.clear();
        return;
    }

    // The first rendered block clears delay memory and resets the bypass and dynamics fades.
    if (! engineStarted)
    {
        clearDelayState();
        bypassFade = 0.0f;
        dynamicsFade = restingDynamicsFade();
        engineStarted = true;
    }

    ensureChannelCount (numOutputs);

    // A changed channel mapping resets the group gains and restarts the orbelle sequence.
    if (refreshChannelMapping())
    {
        std::fill (std::begin (groupGains), std::end (groupGains), 1.0f);
        resetOrbelleSequence();
    }

    beginDynamicsBlock (numSamples);

    // dryCopy only ever grows, so a smaller block reuses the larger buffer.
    if (dryCopy.getNumChannels() < numOutputs || dryCopy.getNumSamples() < numSamples)
        dryCopy.setSize (juce::jmax (dryCopy.getNumChannels(), numOutputs), juce::jmax (dryCopy.getNumSamples(), numSamples),
                         false, false, true);
    // Inputs repeat across outputs: with a mono input and two outputs, both dry channels are
    // filled from input 0.
    for (int c = 0; c < numOutputs; ++c)
        copySanitised (dryCopy.getWritePointer (c), buffer.getReadPointer (c % numInputs), numSamples);

    readBlockParameters (numOutputs, numInputs, numSamples);
    // Input peaks are measured on the sanitised copy and scaled by the input gain.
    for (int c = 0; c < numOutputs; ++c)
        block.inputPeak[(size_t) c] =
            ombrel::dsp::peakMagnitude (dryCopy.getReadPointer (c), numSamples) * block.inputGain;

    beginChannelStripBlock();
    beginOrbelleBlock();
    beginModulationBlock();
    beginAnalogBlock();
    setUpMatrixBlock();
    prepareOrbelleSteps();
    beginPitchBlock();
    setUpTiming();
    updateOutputFilterDesign();
    startIntervalCrossfadeOnChange();
    alignOrbelleToHost();

    // A change of delay bypass, or a previous state not yet known, resets the per-channel pitch
    // state.
    if (block.delayBypass != delayBypassLast || ! delayBypassKnown)
    {
        resetChannelState (numOutputs);
        delayBypassLast = block.delayBypass;
        delayBypassKnown = true;
    }

    planChannelReads();
    renderDelay (buffer);

    // The internal clock advances only on blocks whose start was taken from it.
    if (block.blockStartFromInternalClock)
        internalSampleClock += numSamples;

    wetKillLast = block.wetKill;
    dryKillLast = block.dryKill;
    endChannelStripBlock();

    applyOutputFilters (buffer, numOutputs, numSamples);
    applyDynamics (buffer, numOutputs, numSamples, sidechain, sidechain.getNumChannels());

    // The gain pass is skipped when the output gain is exactly 1.
    if (! juce::exactlyEqual (block.outputGain, 1.0f))
        for (int c = 0; c < numOutputs; ++c)
            buffer.applyGain (c, 0, numSamples, block.outputGain);

    publishDynamicsReductions (numOutputs);
    // The bypass crossfade comes after dynamics and output gain, so it blends the fully processed
    // signal with the clean dry copy, and the meters then see what actually leaves.
    applyMainBypass (buffer, numOutputs, numSamples);
    publishMeters (buffer, numOutputs, numSamples);

    // Channels beyond the main output (side-chain inputs, or more than the layout declares)
    // must not pass their input through.
    for (int c = numOutputs; c < buffer.getNumChannels(); ++c)
        buffer.clear (c, 0, numSamples);
}

//==================================================================================================
void KestrovaDelayAudioProcessor::runStartupCountdown()
{
    if (! defaultLoadPending)
        return;

    // Trace: armed at 2, the first block leaves 1 and the second reaches 0 and raises the request.
    defaultLoadCountdown = defaultLoadCountdown - 1;
    if (defaultLoadCountdown <= 0)
    {
        // The load reads a file and swaps the parameter state: the message thread does it.
        defaultLoadPending = false;
        defaultLoadRequested = true;
    }
}

void KestrovaDelayAudioProcessor::updateReverseSliceMode()
{
    // Whoever keeps the pads (a preset, a restore, the editor) raises skipNextAutoFlip before it
    // switches the mode on: a block that sees the switch must see the flag too.
    const auto on = ! pitchConstTimeParam.read (true, std::memory_order_acquire);

    // A flip starts only on the block that sees the switch-on without a raised skip flag; the
    // exchange consumes the flag, so it covers just one switch-on.
    if (on && ! tapturnWasActive && ! skipNextAutoFlip.exchange (false))
    {
        // Until the message thread has flipped the pad parameters, every active pad plays
        // reversed, so the sound changes within this block.
        autoFlipPending = true;
        padFlipRequested = true;
    }

    if (! on)
        autoFlipPending = false;

    // A switch in either direction resets the pad pitch state.
    if (on != tapturnWasActive)
    {
        resetPadPitchState();
        tapturnWasActive = on;
    }

    block.tapturn = on;
    // Pitch quality is clamped to 0..2.
    block.pitchQuality = juce::jlimit (0, 2, pitchQualityParam.read (0));
}

void KestrovaDelayAudioProcessor::suppressNextPadFlip()
{
    skipNextAutoFlip = true;
}

//==================================================================================================
void KestrovaDelayAudioProcessor::applyMainBypass (juce::AudioBuffer<float>& buffer, int numOutputs, int numSamples)
{
    const auto target = bypassMainParam.read (false) ? 1.0f : 0.0f;
    // Nothing to do while bypass is off and the fade has settled at zero.
    if (target <= 0.0f && bypassFade <= 0.0f)
        return;

    // Per-sample step of a one-pole glide: each sample closes the fraction k of the gap between
    // bypassFade and the target.
    const auto k = 1.0f - ombrel::dsp::onePoleCoefficient (0.01, sampleRate);
    std::array<float, ombrel::sliceLength> weights;

    // Work goes in slices of sliceLength so the weights fit a fixed array on the stack.
    for (int start = 0; start < numSamples; start += (int) weights.size())
    {
        const auto count = juce::jmin ((int) weights.size(), numSamples - start);
        auto anyDry = false;

        for (int i = 0; i < count; ++i)
        {
            // The fade advances through every sample even in slices that are skipped, so its
            // timing never depends on the mix.
            bypassFade += (target - bypassFade) * k;
            weights[(size_t) i] = juce::jlimit (0.0f, 1.0f, bypassFade);
            anyDry = anyDry || weights[(size_t) i] > fadeSilence;
        }

        // A slice whose weights all sit at or below fadeSilence is left as processed.
        if (! anyDry)
            continue;

        for (int c = 0; c < numOutputs; ++c)
        {
            auto* out = buffer.getWritePointer (c, start);
            const auto* dry = dryCopy.getReadPointer (c, start);
            for (int i = 0; i < count; ++i)
            {
                const auto w = weights[(size_t) i];
                // out = w * dry + (1 - w) * out: at w = 0.25 a quarter of the result is dry.
                if (w > fadeSilence)
                    out[i] = w * dry[i] + (1.0f - w) * out[i];
            }
        }
    }
}

void KestrovaDelayAudioProcessor::publishMeters (const juce::AudioBuffer<float>& buffer, int numOutputs, int numSamples)
{
    const auto source = getMeterSource();

    for (int c = 0; c < numOutputs; ++c)
    {
        const auto index = (size_t) c;
        // Source 1 shows compressor gain reduction and 2 limiter gain reduction, both clamped to
        // 0..20 dB; 3 shows the input peak and any other value the output peak.
        switch (source)
        {
            case 1:
                channelMeters[index] = { juce::jlimit (0.0f, 20.0f, compressorGainReductionDb[index].load()), source };
                break;
            case 2:
                channelMeters[index] = { juce::jlimit (0.0f, 20.0f, limiterGainReductionDb[index].load()), source };
                break;
            default:
            {
                const auto level =
                    meterPeak (source == 3 ? block.inputPeak[index]
                                           : ombrel::dsp::peakMagnitude (buffer.getReadPointer (c), numSamples));
                channelMeters[index] = { level, source };
                // Clip flags stay set until clearClipFlags runs.
                if (level >= 1.0f)
                    clipFlags[index] = true;
                break;
            }
        }
    }
}

void KestrovaDelayAudioProcessor::clearClipFlags()
{
    for (auto& flag : clipFlags)
        flag = false;
}

//==================================================================================================
void KestrovaDelayAudioProcessor::ensureChannelCount (int numChannels)
{
    const auto channels = juce::jmax (numChannels, 1);

    // Lines are resized only on a count change, and sizeLines zeroes every line, so such a change
    // wipes the delay memory of all channels.
    if ((int) delayLines.size() != channels || (int) preDelayLines.size() != channels)
    {
        // The current line length is kept; only when there are no lines yet is it taken from the
        // sample rate.
        const auto length = delayLines.empty() ? delayLineLength (sampleRate) : delayLines.front().getNumSamples();
        for (auto* lines : { &delayLines, &tapSumLines, &preDelayLines })
            sizeLines (*lines, channels, length);
        // Surviving channels keep their write positions, while new channels start at 0.
        delayWritePositions.resize ((size_t) channels, 0);
        preDelayWritePositions.resize ((size_t) channels, 0);

        resizeOutputFilters (channels);
    }

    // Modulation lines are checked on every call, whether or not the lines above were resized.
    ensureModulationLines (channels);
}

void KestrovaDelayAudioProcessor::resetChannelState (int numChannels)
{
    resetChannelPitchState (numChannels);
}

void KestrovaDelayAudioProcessor::clearDelayState()
{
    // A buffer nothing has written to since its last clear skips the zeroing (the engine only
    // writes through getWritePointer, which marks it), so the first block costs nothing here.
    for (auto* lines : { &delayLines, &tapSumLines, &preDelayLines })
        for (auto& line : *lines)
            line.clear();

    // Write positions and the pre-delay crossfade are reset together with the memory, so reads
    // start from a zeroed line.
    std::fill (delayWritePositions.begin(), delayWritePositions.end(), 0);
    std::fill (preDelayWritePositions.begin(), preDelayWritePositions.end(), 0);
    previousPreDelaySamples = -1;
    preDelayFadeRemaining = 0;
    preDelayFadeLength = 0;

    clearModulationLines();
}
