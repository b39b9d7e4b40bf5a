/*
 * Builds the plug-in's three folders, either from the system's special locations or below one
 * given root. The maker's and product's folders go below the shared and per-user data folders,
 * while the documents folder is used as found. Any empty lookup stays empty.
 */
#include "platform/PluginFolders.h"

namespace ombrel
{
namespace
{
    juce::File productFolderBelow (const juce::File& base)
    {
        // getChildFile on an empty File would resolve against the file-system root.
        if (base.getFullPathName().isEmpty())
            return {};

        return base.getChildFile (makerFolderName).getChildFile (productFolderName);
    }

    juce::File special (juce::File::SpecialLocationType type)
    {
        return juce::File::getSpecialLocation (type);
    }
}

PluginFolders PluginFolders::systemDefault()
{
    return { productFolderBelow (special (juce::File::commonApplicationDataDirectory)),
             productFolderBelow (special (juce::File::userApplicationDataDirectory)),
             special (juce::File::userDocumentsDirectory) };
}

PluginFolders PluginFolders::under (const juce::File& root)
{
    // An empty root gives all three folders empty, not paths at the file-system root.
    if (root.getFullPathName().isEmpty())
        return {};

    return { productFolderBelow (root.getChildFile ("shared")),
             productFolderBelow (root.getChildFile ("user")),
             root.getChildFile ("documents") };
}
}
