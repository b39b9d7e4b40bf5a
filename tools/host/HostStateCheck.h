#pragma once

#include <juce_core/juce_core.h>

/** A host state read from outside (a project file, a fuzzed file) is checked here before any of
    it is parsed or decoded: JUCE's XML reader recurses once per nesting level and its base64
    decoder allocates whatever size the text claims, so either would let a small file crash the
    host or claim gigabytes. */
namespace ombrel::host
{
struct HostStateLimits
{
    /** The largest component state to decode: the plug-in's own state limit plus what the format
        wrapper appends. The default is the largest that JUCE's VST3 wrapper itself reads. */
    size_t maxComponentBytes = 100 * 1024 * 1024 - 1;
    size_t maxControllerBytes = 1024 * 1024;
    /** A saved state nests two elements deep. */
    int maxDepth = 16;
};

/** The largest file that can hold a state within the limits, with room for the XML around it. */
size_t maxHostStateFileBytes (const HostStateLimits& limits);

/** What is wrong with the bytes as a host state (JUCE's XML in its binary wrapper, the component's
    and the controller's states as base64 with their sizes), in a few words; empty when nothing is.
    Nothing is decoded and nothing larger than the bytes is allocated. */
juce::String findHostStateFault (const void* data, size_t numBytes, const HostStateLimits& limits);
}
