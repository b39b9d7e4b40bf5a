/*
 * Keeps an undo history of whole processor states, saved through getStateInformation and restored
 * through setStateInformation. A change to a watched parameter, or an explicit request, marks a
 * capture as pending with a debounce deadline, and a message-thread timer takes the snapshot once
 * that deadline has passed. Undo and redo requests add to one signed step count that the timer
 * resolves in one go, so quick presses collapse into a single net move. The timer polls fast while
 * work is pending and slowly otherwise, and a restore raises a flag so its own parameter changes
 * record nothing.
 */
#include "presets/UndoHistoryManager.h"

#include "processor/ParameterIds.h"

namespace ombrel
{
namespace
{
    // The parameters whose changes start a capture by themselves. The matrix families start
    // theirs through the processor's own listener; the rest ride along with the next capture.
    constexpr const char* watchedParameterIds[] = {
        "SYNC_TO_HOST", "BPM_MANUAL", "IN_GAIN_DB", "OUT_GAIN_DB", "MIX", "CROSSFEED",
        "TIME_MODE", "DELAY_MS", "NOTE_DIVISION", "WARP_SAFE", "PREDELAY_MS", "PREDELAY_DIV",
        "DECAY_END_DB", "REVERSE", "FEEDBACK", "fb_gate_mode", "QVLD_GLIDE", "QVLD_GATE_COUNT",
        "QVLD_RETRACE_CYCLE", "REPEATER", "NUM_TAPS", "PITCH_CONST_TIME", "PITCH_QUALITY", "CHSTRIP_BYPASS",
        "GATE_BYPASS", "GATE_RANGE", "GATE_THRESHOLD", "GATE_RELEASE", "EXPANDER", "GATE_FASTATTK",
        "EQ_BYPASS", "EQ_B1_FREQ", "EQ_B1_GAIN", "EQ_B1_Q", "EQ_B1_SHELF", "EQ_B2_FREQ",
        "EQ_B2_GAIN", "EQ_B2_Q", "EQ_B3_FREQ", "EQ_B3_GAIN", "EQ_B3_Q", "EQ_B4_FREQ",
        "EQ_B4_GAIN", "EQ_B4_Q", "EQ_B4_SHELF", "DEESS_BYPASS", "DEESS_FREQ", "DEESS_AMOUNT",
        "DEESS_Q", "DEESS_SHELF", "DYN_POWER", "QUORVEX_THRESH_DB", "QUORVEX_MAKEUP_DB", "QUORVEX_ATTACK_MS",
        "QUORVEX_RELEASE_MS", "QUORVEX_AUTO_REL", "QUORVEX_RATIO", "QUORVEX_LINK_MODE", "QUORVEX_SC_MODE", "SALVINE_ENABLE",
        "HPF_HZ", "LPF_HZ", "FXSEL1", "FXSEL2", "MOD_RATE_HZ", "MOD_DEPTH_PC",
        "TREM_RATE_HZ", "TREM_DEPTH_PC", "TREM_DIV", "CHORUS_DEPTH_PC", "CHORUS_RATE_HZ", "CHORUS_MOD_DEPTH_PC",
        "CHORUS_SPREAD_PC", "CHORUS_DELAY_MS", "VIB_DEPTH_PC", "VIB_RATE_HZ", "VIB_DIV", "ANA_PROFILE",
        "ANA_DEV_MODE", "ANA_DRIVE_DB", "ANA_BIAS", "ANA_KNEE", "ANA_XFMR_DB", "ANA_BUMP_DB",
        "ANA_BUMP_HZ", "ANA_LPF_HZ", "ANA_NOISE_DB", "ANA_FB_DRIVE", "bypass_main", "DELAY_BP",
    };

    bool onMessageThread()
    {
        return juce::MessageManager::existsAndIsCurrentThread();
    }
}

// History keeps at least 1 snapshot, the debounce is at least 50 ms, and with no clock supplied
// the millisecond counter is used.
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

    // An ID with no parameter in the tree gets no listener; the destructor uses the same test when
    // removing listeners.
    for (const auto& id : watchedIds)
        if (parameters.getParameter (id) != nullptr)
            parameters.addParameterListener (id, this);

    // The starting state is the base of the undo stack; since undo needs at least two entries, the
    // first change can be undone back to this one.
    pushSnapshot (takeSnapshot());

    // The timer is started only on the message thread; from any other thread the start is posted,
    // and the token drops it if the manager is gone by then.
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
    // The signed difference keeps deadlines right across counter wrap: with a deadline of
    // 4294967290 and a clock of 4 the difference is 10, so the deadline counts as passed.
    return (juce::int32) (clock() - deadline) >= 0;
}

void UndoHistoryManager::pollAt (int intervalMs)
{
    if (! onMessageThread())
        return;   // the polling timer picks up whatever was stored

    // Restarting only when the interval changes keeps repeated requests from pushing the next tick
    // further back.
    if (getTimerInterval() != intervalMs)
        startTimer (intervalMs);
}

void UndoHistoryManager::parameterChanged (const juce::String&, float)
{
    if (! isApplying())
        requestCapture();
}

void UndoHistoryManager::requestCapture()
{
    // Each request moves the deadline, so a run of changes yields one snapshot debounceMs after
    // the last of them.
    captureDeadlineMs = clock() + (juce::uint32) debounceMs;
    capturePending = true;
    pollAt (activePollMs);
}

void UndoHistoryManager::requestUndo()
{
    // The top entry is the current state, so undo needs one more entry below it.
    if (undoStack.size() <= 1)
        return;

    // Positive counts mean undos and negative ones redos: undo, undo, redo before the deadline
    // nets one undo.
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

    // The stepping flag blocks re-entry, and the count is read and zeroed in one exchange, so a
    // request arriving during the loop waits for a later tick.
    if (pendingSteps != 0 && ! stepping && isDue (stepDeadlineMs))
    {
        stepping = true;
        const auto steps = pendingSteps.exchange (0);

        // Each undoOnce or redoOnce returns without effect once its stack runs out, so an
        // oversized count does no harm.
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
    // An empty state is not recorded, and a push that finds another already in progress returns at
    // once.
    if (snapshot.data.isEmpty() || pushing.exchange (true))
        return;

    undoStack.push_back (std::move (snapshot));
    // Only the newest maxHistory entries stay: with 3 allowed and 4 held, the oldest one is
    // dropped.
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

    // The current state moves to the redo stack, and the entry below becomes current and is
    // applied from a copy, so the stack keeps its own.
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

    // Restores run on the message thread; from any other thread a copy of the snapshot is posted
    // instead.
    if (! onMessageThread())
    {
        juce::MessageManager::callAsync ([this, alive = aliveToken.watch(), copy = snapshot]
        {
            if (! alive.expired())
                applySnapshot (copy);
        });
        return;
    }

    // While this is set, parameterChanged ignores the changes the restore itself makes.
    applying = true;
    processor.setStateInformation (snapshot.data.getData(), (int) snapshot.data.getSize());
    applying = false;
}
} // namespace ombrel
