/*
 * Finds preset files and walks the preset folder tree. listFolder reads one folder's direct
 * entries, splits sub-folders from preset files and sorts each list by case-folded full path.
 * FolderWalk::enter bounds a recursive walk by depth, by the number of folders entered and by the
 * canonical paths already entered. A caller asks enter before listing each folder and lists that
 * folder only when it returns true.
 */
#include "presets/PresetFolders.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace ombrel::presetfolders
{
namespace
{
    // The upper-cased key is built once per file rather than in every comparison. "b", "A", "a"
    // sort as "A", "a", "b", because the exact-spelling tie-break puts "A" before "a".
    void sortWithoutRegardToCase (std::vector<juce::File>& files)
    {
        std::vector<std::pair<juce::String, juce::File>> keyed;
        keyed.reserve (files.size());
        for (auto& file : files)
            keyed.emplace_back (file.getFullPathName().toUpperCase(), file);

        // Names that differ only in case fall back to their exact spelling, so the order never
        // depends on the order the system listed them in.
        std::sort (keyed.begin(), keyed.end(), [] (const auto& a, const auto& b)
        {
            if (const auto c = a.first.compare (b.first); c != 0)
                return c < 0;
            return a.second.getFullPathName().compare (b.second.getFullPathName()) < 0;
        });

        for (size_t i = 0; i < files.size(); ++i)
            files[i] = keyed[i].second;
    }

    // std::filesystem::canonical resolves links and "." or ".." parts, so two routes to one folder
    // give one key. When it fails, the path as written becomes the key. The UTF-8 bytes go in as a
    // u8string_view so that non-ASCII names are not read in the system's narrow encoding.
    std::string realPathOf (const juce::File& folder)
    {
        const auto utf8 = folder.getFullPathName().toStdString();
        const std::filesystem::path path (std::u8string_view (reinterpret_cast<const char8_t*> (utf8.data()), utf8.size()));

        std::error_code error;
        const auto canonical = std::filesystem::canonical (path, error);
        return error ? utf8 : canonical.string();
    }
}

bool isPresetFile (const juce::File& file)
{
    return file.getFullPathName().isNotEmpty() && file.existsAsFile() && file.hasFileExtension ("ombrel");
}

juce::String presetNameOf (const juce::File& file)
{
    const auto name = file.getFileName();
    const auto dot = name.lastIndexOfChar ('.');
    // "Warm.v2.ombrel" gives "Warm.v2", while ".ombrel" keeps its whole name because its dot is
    // the first character.
    return dot > 0 ? name.substring (0, dot) : name;
}

FolderContents listFolder (const juce::File& folder)
{
    FolderContents contents;

    if (folder.getFullPathName().isEmpty() || ! folder.isDirectory())
        return contents;

    // Entries are checked with isDirectory, so a link to a folder is listed as a folder and the
    // walk follows it.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
    {
        const auto file = entry.getFile();

        if (file.isDirectory())
            contents.folders.push_back (file);
        else if (isPresetFile (file))
            contents.presets.push_back (file);
    }

    sortWithoutRegardToCase (contents.presets);
    sortWithoutRegardToCase (contents.folders);
    return contents;
}

bool FolderWalk::enter (const juce::File& folder, int depth)
{
    // The insert runs last, so a folder refused for depth or count is never recorded. Its second
    // member is false for a path already entered, which refuses the folder.
    return depth <= maxFolderDepth && visited.size() < maxFoldersPerWalk && visited.insert (realPathOf (folder)).second;
}
}
