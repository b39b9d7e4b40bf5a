#pragma once

#include <juce_core/juce_core.h>

namespace ombrel
{
/** Where the plug-in keeps its files. The processor holds one; the preset manager and the default
    preset load read it, so tests can point everything at temporary folders. A folder whose system
    lookup failed is the empty File, never a path at the file-system root. */
struct PluginFolders
{
    juce::File sharedPluginFolder;   // presets and documentation shared by every user
    juce::File userPluginFolder;     // the default preset and the settings file of one user
    juce::File documentsFolder;      // the user's documents, where exports start

    /** The machine's folders: shared and per-user application data with the maker's and the
        product's folder below them, and the user's documents. */
    static PluginFolders systemDefault();

    /** The same layout below one root folder: root/shared/..., root/user/..., root/documents. */
    static PluginFolders under (const juce::File& root);
};

inline constexpr const char* makerFolderName = "KestrovaStudios";
inline constexpr const char* productFolderName = "Ombrel Delay";
}
