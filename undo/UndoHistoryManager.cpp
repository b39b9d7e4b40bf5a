/*
 * Keeps an undo history of whole processor states, each captured a debounce after the last
 * parameter change. Parameter listeners and requestCapture only store atomic flags and deadlines.
 * A message-thread timer calls processPendingWork, polling every 50 ms while idle and every 10 ms
 * while work is pending. That function takes due captures through takeSnapshot and pushSnapshot
 * and carries out batched undo or redo steps. Each step moves one snapshot between the two stacks
 * and hands the new top entry to applySnapshot, which flags itself so the parameter changes it
 * causes start no capture.
 */
#include "undo/UndoHistoryManager.h"

#include "base/ParameterIds.h"

namespace ombrel
{
namespace
{
    // The parameters whose changes start a capture by themselves. The matrix families start
    // theirs through the processor's own listener; the rest ride along with the next capture.
    constexpr const char* watchedParameterIds[] = {
        ids::SYNC_TO_HOST, ids::BPM_MANUAL, ids::IN_GAIN_DB, ids::OUT_GAIN_DB, ids::MIX, ids::CROSSFEED, ids::TIME_MODE,
        ids::DELAY_MS, ids::NOTE_DIVISION, ids::WARP_SAFE, ids::PREDELAY_MS, ids::PREDELAY_DIV, ids::DECAY_END_DB,
        ids::REVERSE, ids::FEEDBACK, ids::fb_gate_mode, ids::QVLD_GLIDE, ids::QVLD_GATE_COUNT, ids::QVLD_RETRACE_CYCLE,
        ids::REPEATER, ids::NUM_TAPS, ids::PITCH_CONST_TIME, ids::PITCH_QUALITY, ids::CHSTRIP_BYPASS, ids::GATE_BYPASS,
        ids::GATE_RANGE, ids::GATE_THRESHOLD, ids::GATE_RELEASE, ids::EXPANDER, ids::GATE_FASTATTK, ids::EQ_BYPASS,
        ids::EQ_B1_FREQ, ids::EQ_B1_GAIN, ids::EQ_B1_Q, ids::EQ_B1_SHELF, ids::EQ_B2_FREQ, ids::EQ_B2_GAIN,
        ids::EQ_B2_Q, ids::EQ_B3_FREQ, ids::EQ_B3_GAIN, ids::EQ_B3_Q, ids::EQ_B4_FREQ, ids::EQ_B4_GAIN, ids::EQ_B4_Q,
        ids::EQ_B4_SHELF, ids::DEESS_BYPASS, ids::DEESS_FREQ, ids::DEESS_AMOUNT, ids::DEESS_Q, ids::DEESS_SHELF,
        ids::DYN_POWER, ids::QUORVEX_THRESH_DB, ids::QUORVEX_MAKEUP_DB, ids::QUORVEX_ATTACK_MS, ids::QUORVEX_RELEASE_MS,
        ids::QUORVEX_AUTO_REL, ids::QUORVEX_RATIO, ids::QUORVEX_LINK_MODE, ids::QUORVEX_SC_MODE, ids::SALVINE_ENABLE,
        ids::HPF_HZ, ids::LPF_HZ, ids::FXSEL1, ids::FXSEL2, ids::MOD_RATE_HZ, ids::MOD_DEPTH_PC, ids::TREM_RATE_HZ,
        ids::TREM_DEPTH_PC, ids::TREM_DIV, ids::CHORUS_DEPTH_PC, ids::CHORUS_RATE_HZ, ids::CHORUS_MOD_DEPTH_PC,
        ids::CHORUS_SPREAD_PC, ids::CHORUS_DELAY_MS, ids::VIB_DEPTH_PC, ids::VIB_RATE_HZ, ids::VIB_DIV,
        ids::ANA_PROFILE, ids::ANA_DEV_MODE, ids::ANA_DRIVE_DB, ids::ANA_BIAS, ids::ANA_KNEE, ids::ANA_XFMR_DB,
        ids::ANA_BUMP_DB, ids::ANA_BUMP_HZ, ids::ANA_LPF_HZ, ids::ANA_NOISE_DB, ids::ANA_FB_DRIVE, ids::bypass_main,
        ids::DELAY_BP,
    };

    bool onMessageThread()
    {
        return juce::MessageManager::existsAndIsCurrentThread();
    }
}

// maxHistory is kept at least 1 and the debounce at least 50 ms. Without a clock, the JUCE
// millisecond counter is used.
UndoHistoryManager::UndoHistoryManager (juce::AudioProcessor& p, juce::AudioProcessorValueTreeState& tree,
                                        int maxHistoryToKeep, int debounce, Clock clockToUse)
    : processor (p),
      parameters (tree),
      maxHistory (juce::jmax (maxHistoryToKeep, 1)),
      debounceMs (juce::jmax (debounce, 50)),
      clock (clockToUse != nullptr ? std::move (clockToUse) : Clock { [] { return juce::Time::getMillisecondCounter(); } })
{
    for (auto* id : watchedParameterIds)
        watchedIds.add (id);
    for (int channel = 0; channel < numChannels; ++channel)
        watchedIds.add (ids::channelGroup (channel));

    // Ids missing from this tree get no listener; the destructor applies the same check when
    // removing them.
    for (const auto& id : watchedIds)
        if (parameters.getParameter (id) != nullptr)
            parameters.addParameterListener (id, this);

    // The starting state becomes the bottom entry. Undo never removes it, since undo needs at
    // least two entries.
    pushSnapshot (takeSnapshot());

    // Timers must be started on the message thread. From any other thread, polling starts later
    // through callAsync, and the alive token drops that call if this object is already gone.
    if (onMessageThread())
        pollAt (idlePollMs);
    else
        juce::MessageManager::callAsync ([this, alive = aliveToken.watch()]
        {
            if (! alive.expired())
                pollAt (idlePollMs);
        });
}

UndoHistoryManager::~UndoHistoryManager()
{
    stopTimer();

    for (const auto& id : watchedIds)
        if (parameters.getParameter (id) != nullptr)
            parameters.removeParameterListener (id, this);
}

bool UndoHistoryManager::isDue (juce::uint32 deadline) const
{
    // The signed difference keeps the test right across the counter's wrap. With a deadline of
    // 0xFFFFFFF0 and a clock of 0x00000010, the difference is 0x20, read as +32, so the deadline
    // is due.
    return (juce::int32) (clock() - deadline) >= 0;
}

void UndoHistoryManager::pollAt (int intervalMs)
{
    if (! onMessageThread())
        return;   // the polling timer picks up whatever was stored

    // startTimer restarts the countdown, so it is called only when the interval actually changes.
    if (getTimerInterval() != intervalMs)
        startTimer (intervalMs);
}

void UndoHistoryManager::parameterChanged (const juce::String&, float)
{
    // Changes caused by putting a snapshot back are not recorded as new history.
    if (! isApplying())
        requestCapture();
}

void UndoHistoryManager::requestCapture()
{
    // Any thread, the audio thread included (automation): only the two stores. The polling timer
    // always runs and speeds up once it sees the request, well inside the debounce; asking which
    // thread this is would take a lock the message thread also takes.
    captureDeadlineMs = clock() + (juce::uint32) debounceMs;
    capturePending = true;
}

void UndoHistoryManager::requestUndo()
{
    if (undoStack.size() <= 1)
        return;

    // Undo counts up and redo counts down, so only the net count is carried out: two undos and one
    // redo make one undo step. Each request pushes the deadline 180 ms further out.
    ++pendingSteps;
    stepDeadlineMs = clock() + (juce::uint32) stepDelayMs;
    pollAt (activePollMs);
}

void UndoHistoryManager::requestRedo()
{
    if (redoStack.empty())
        return;

    --pendingSteps;
    stepDeadlineMs = clock() + (juce::uint32) stepDelayMs;
    pollAt (activePollMs);
}

void UndoHistoryManager::timerCallback()
{
    processPendingWork();
}

void UndoHistoryManager::processPendingWork()
{
    // Clearing the flag before the state is read means a request that arrives meanwhile is either
    // in this snapshot or leaves the flag set for the next one: none is lost.
    if (capturePending && isDue (captureDeadlineMs) && capturePending.exchange (false))
        pushSnapshot (takeSnapshot());

    // stepping keeps a nested call from starting a second batch while this one runs.
    if (pendingSteps != 0 && ! stepping && isDue (stepDeadlineMs))
    {
        stepping = true;
        const auto steps = pendingSteps.exchange (0);

        // A positive count undoes and a negative one redoes; a step with nothing left on its stack
        // does nothing.
        for (int i = 0; i < steps; ++i)
            undoOnce();
        for (int i = 0; i < -steps; ++i)
            redoOnce();

        stepping = false;
    }

    pollAt (capturePending || pendingSteps != 0 ? activePollMs : idlePollMs);
}

UndoHistoryManager::Snapshot UndoHistoryManager::takeSnapshot() const
{
    Snapshot snapshot;
    processor.getStateInformation (snapshot.data);
    return snapshot;
}

void UndoHistoryManager::pushSnapshot (Snapshot snapshot)
{
    // An empty state is never stored, and pushing keeps a nested push out while one is in
    // progress.
    if (snapshot.data.isEmpty() || pushing.exchange (true))
        return;

    undoStack.push_back (std::move (snapshot));
    // Trims from the front. With maxHistory 3 and four entries, only the oldest is erased.
    if (undoStack.size() > (size_t) maxHistory)
        undoStack.erase (undoStack.begin(), undoStack.end() - maxHistory);

    // A new state ends the redo line.
    std::vector<Snapshot>().swap (redoStack);
    pushing = false;
}

void UndoHistoryManager::undoOnce()
{
    if (undoStack.size() <= 1)
        return;

    // The live state moves to redo and the entry below it becomes live. A copy is applied, so the
    // stack keeps its own entry.
    redoStack.push_back (std::move (undoStack.back()));
    undoStack.pop_back();
    applySnapshot (Snapshot { undoStack.back() });
}

void UndoHistoryManager::redoOnce()
{
    if (redoStack.empty())
        return;

    undoStack.push_back (std::move (redoStack.back()));
    redoStack.pop_back();
    applySnapshot (Snapshot { undoStack.back() });
}

void UndoHistoryManager::applySnapshot (const Snapshot& snapshot)
{
    if (snapshot.data.isEmpty())
        return;

    // setStateInformation is called only on the message thread; from any other thread, a copy of
    // the snapshot is posted there instead.
    if (! onMessageThread())
    {
        juce::MessageManager::callAsync ([this, alive = aliveToken.watch(), copy = snapshot]
        {
            if (! alive.expired())
                applySnapshot (copy);
        });
        return;
    }

    applying = true;
    processor.setStateInformation (snapshot.data.getData(), (int) snapshot.data.getSize());
    applying = false;
}
} // namespace ombrel
