#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ombrel
{
/** Marks, on the calling thread, that an object is putting a whole stored state back (host
    restore, default preset, undo step). Parameter changes that this causes synchronously are
    stored values arriving, not edits, so follow-up actions that would overwrite other stored
    values (applying an analog profile) can tell them apart. Other threads are not affected, so
    a user's edit or host automation running meanwhile still counts as an edit. */
class ScopedStateApplication
{
public:
    explicit ScopedStateApplication (const void* owner) noexcept;
    ~ScopedStateApplication() noexcept;

    ScopedStateApplication (const ScopedStateApplication&) = delete;
    ScopedStateApplication& operator= (const ScopedStateApplication&) = delete;

    static bool isActiveFor (const void* owner) noexcept;

private:
    const void* previous;
};

/** After stored values were put back: every parameter shows the normalised value that its plain
    value stands for. A host may have left a switch at an in-between value (0.18 for Off); a stored
    Off does not move it, since only values that differ are written, and the host would go on
    showing and recording a value that is not the plug-in's. */
void settleParameterValues (juce::AudioProcessor& processor);
}
