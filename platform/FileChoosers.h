#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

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

/** An open file dialog, held by whoever asked for it. Destroying it closes the dialog, and the
    answer's callback never runs after that: a dialog cannot outlive the window it belongs to, so
    no choice the user confirms can arrive where nobody is left to act on it. */
class PendingFileChoice
{
public:
    virtual ~PendingFileChoice() = default;
};

/** Asks the user for a file without blocking. Tests answer the requests themselves. */
class FileChoosers
{
public:
    virtual ~FileChoosers() = default;

    /** Shows the dialog and returns at once with the handle that keeps it open. onResult later
        gets the chosen file, or the empty File when the user cancelled: at most once, on the
        message thread, and only while the handle lives. The callback may drop the handle. An
        owner keeps one dialog at a time by dropping the handle it holds before asking again. */
    [[nodiscard]] virtual std::unique_ptr<PendingFileChoice>
    chooseFile (const FileChooserRequest& request, std::function<void (const juce::File&)> onResult) = 0;
};

/** The system's native dialog through the framework's file chooser, with no parent window; the
    framework's own dialog window where the desktop offers none. */
class SystemFileChoosers final : public FileChoosers
{
public:
    std::unique_ptr<PendingFileChoice> chooseFile (const FileChooserRequest& request,
                                                   std::function<void (const juce::File&)> onResult) override;
};
}
