#include "platform/SafeFileWriter.h"

namespace ombrel
{
namespace
{
    /** Hidden, and without the target's extension, so a half-written file is never mistaken
        for one of the target's kind by anything that lists the folder meanwhile. */
    juce::File temporarySiblingOf (const juce::File& target)
    {
        const auto suffix = juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());
        return target.getSiblingFile ("." + target.getFileName() + "." + suffix + ".tmp");
    }

    bool writeWholeFile (const juce::File& file, const void* data, size_t numBytes)
    {
        {
            juce::FileOutputStream out (file);
            if (! out.openedOk() || ! out.setPosition (0) || out.truncate().failed())
                return false;

            const bool written = numBytes == 0 || out.write (data, numBytes);
            out.flush();

            if (! written || out.getStatus().failed())
                return false;
        }

        // The stream takes a short write (a full disk, a file-size limit) for success, so the
        // bytes that arrived are counted once it is closed.
        return file.getSize() == (juce::int64) numBytes;
    }
}

bool replaceFileContents (const juce::File& target, const void* data, size_t numBytes)
{
    if (target.getFullPathName().isEmpty() || target.isDirectory() || (data == nullptr && numBytes > 0))
        return false;

    if (! target.getParentDirectory().isDirectory())
        return false;

    const auto temporary = temporarySiblingOf (target);

    if (writeWholeFile (temporary, data, numBytes) && temporary.replaceFileIn (target))
        return true;

    temporary.deleteFile();
    return false;
}
}
