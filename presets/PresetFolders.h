#pragma once

#include <juce_core/juce_core.h>

#include <set>
#include <string>
#include <vector>

namespace ombrel
{
/** Preset files and the folder tree they live in. */
namespace presetfolders
{
    /** Folders deeper than this below the preset root are not walked. */
    inline constexpr int maxFolderDepth = 16;

    /** One walk enters at most this many folders: a link to a folder high up the disk (the
        file-system root) must not make the menu read the whole disk. */
    inline constexpr size_t maxFoldersPerWalk = 1024;

    /** A non-empty path naming an existing file (not a folder) with the extension "ombrel" in
        any case. */
    bool isPresetFile (const juce::File& file);

    /** The file name without its extension: up to the last dot when that dot is not the first
        character, else the whole name. */
    juce::String presetNameOf (const juce::File& file);

    /** A folder's direct preset files and sub-folders (links followed, hidden entries included),
        each sorted by full path without regard to case. */
    struct FolderContents
    {
        std::vector<juce::File> presets, folders;
    };

    FolderContents listFolder (const juce::File& folder);

    /** The folders one walk of the tree has entered, by their real paths: a folder reached a
        second time through a link is not entered again, so a link loop ends the walk instead of
        repeating it. */
    class FolderWalk
    {
    public:
        /** True when the folder may be entered: not deeper than maxFolderDepth, not entered
            before in this walk, and the walk has not yet entered maxFoldersPerWalk folders. */
        bool enter (const juce::File& folder, int depth);

    private:
        std::set<std::string> visited;
    };
}
}
