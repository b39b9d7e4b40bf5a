#pragma once

#include <juce_core/juce_core.h>

namespace ombrel
{
/** Replaces a file's whole contents: the bytes go to a temporary file beside the target, every
    write and the flush are checked, and only then does the temporary file take the target's
    place. False on any failure, with the old file left whole and the temporary file removed.
    The target's folder must exist; a folder in the target's place is never replaced. */
bool replaceFileContents (const juce::File& target, const void* data, size_t numBytes);
}
