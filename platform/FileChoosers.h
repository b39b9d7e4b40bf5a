#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace ombrel
{
/** One file dialog: what it is titled, where it starts, which files it shows. */
struct FileChooserRequest
{
    enum class Mode { open, save };

    juce::String title;
    juce::File initialLocation;
    juce::String filePatterns;
    Mode mode = Mode::open;
};

/** Asks the user for a file without blocking. Tests answer the requests themselves. */
class FileChoosers
{
public:
    virtual ~FileChoosers() = default;

    /** Shows the dialog and returns at once; onResult later gets the chosen file, or the empty
        File when the user cancelled. */
    virtual void chooseFile (const FileChooserRequest& request, std::function<void (const juce::File&)> onResult) = 0;
};

/** The system's native dialog through the framework's file chooser, with no parent window. */
class SystemFileChoosers final : public FileChoosers
{
public:
    void chooseFile (const FileChooserRequest& request, std::function<void (const juce::File&)> onResult) override;
};
}
