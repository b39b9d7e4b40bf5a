#include "processor/PluginProcessor.h"

// Work the audio thread hands to the message thread. The audio thread only raises flags; this
// timer, owned by the processor, acts on them, so nothing is posted from the audio thread and
// nothing can run after the processor is gone.

namespace
{
constexpr int pollIntervalMs = 20;
}

KestrovaDelayAudioProcessor::EngineRequestTimer::EngineRequestTimer (KestrovaDelayAudioProcessor& processorToServe)
    : owner (processorToServe)
{
    startTimer (pollIntervalMs);
}

KestrovaDelayAudioProcessor::EngineRequestTimer::~EngineRequestTimer()
{
    stopTimer();
}

void KestrovaDelayAudioProcessor::EngineRequestTimer::timerCallback()
{
    messageThread = juce::Thread::getCurrentThreadId();
    owner.handleEngineRequests();
}

bool KestrovaDelayAudioProcessor::EngineRequestTimer::isOnMessageThread() const noexcept
{
    return messageThread.load() == juce::Thread::getCurrentThreadId();
}

void KestrovaDelayAudioProcessor::handleEngineRequests()
{
    if (padFlipRequested.exchange (false))
        runPadFlipMessage();

    if (const auto request = analogProfileRequest.exchange (0); request != 0)
        if ((std::uint32_t) (request >> 32) == storedValuesGeneration.load())
            applyAnalogProfile ((int) (request & 0xffu) - 1);

    // A host state that arrived after the countdown ran out wins over the user's default.
    if (defaultLoadRequested.exchange (false) && ! hostStateRestored)
        loadDefaultPreset();
}

void KestrovaDelayAudioProcessor::runPadFlipMessage()
{
    if (! pitchConstTimeParam.read (true))
        setActivePadsReversed();

    autoFlipPending = false;
}
