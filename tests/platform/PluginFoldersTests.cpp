/*
 * Checks where PluginFolders places its folders: the system default puts the shared and user
 * folders under a maker folder and then a product folder, with the user one in the user
 * application-data directory and documents in the user documents folder, while under() keeps all
 * three below a given root.
 */
#include <gtest/gtest.h>

#include "platform/PluginFolders.h"

namespace ombrel
{
TEST (PluginFolders, SystemDefaultUsesTheMakersAndProductsFolders)
{
    const auto folders = ombrel::PluginFolders::systemDefault();

    for (const auto& folder : { folders.sharedPluginFolder, folders.userPluginFolder })
    {
        EXPECT_EQ (folder.getFileName(), "Ombrel Delay");
        EXPECT_EQ (folder.getParentDirectory().getFileName(), "KestrovaStudios");
    }

    EXPECT_EQ (folders.userPluginFolder.getParentDirectory().getParentDirectory(),
               juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory));
    EXPECT_EQ (folders.documentsFolder, juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
}

TEST (PluginFolders, TestRootsKeepEverythingBelowTheRoot)
{
    const auto root = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("ombrel-root");
    const auto folders = ombrel::PluginFolders::under (root);

    for (const auto& folder : { folders.sharedPluginFolder, folders.userPluginFolder, folders.documentsFolder })
        EXPECT_TRUE (folder.isAChildOf (root)) << folder.getFullPathName();

    // Below a root the shared and user folders must still be two different folders.
    EXPECT_NE (folders.sharedPluginFolder, folders.userPluginFolder);
    EXPECT_EQ (ombrel::PluginFolders::under (juce::File()).userPluginFolder, juce::File())
        << "an unknown base never becomes a folder at the file-system root";
}
} // namespace ombrel
