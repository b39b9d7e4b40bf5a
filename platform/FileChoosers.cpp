#include "platform/FileChoosers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

namespace ombrel
{
namespace
{
    /** The framework's chooser, alive exactly as long as its handle. Destroying a chooser closes
        its dialog (a native one's helper program is killed, the framework's own window leaves
        the screen) and drops the callback without calling it. */
    class SystemPendingChoice final : public PendingFileChoice
    {
    public:
        SystemPendingChoice (const FileChooserRequest& request, std::function<void (const juce::File&)> callback)
            : chooser (request.title, request.initialLocation, request.filePatterns, true),
              onResult (std::move (callback))
        {
            const auto modeFlag = request.mode == FileChooserRequest::Mode::save ? juce::FileBrowserComponent::saveMode
                                                                                 : juce::FileBrowserComponent::openMode;

            chooser.launchAsync (modeFlag | juce::FileBrowserComponent::canSelectFiles,
                                 [this] (const juce::FileChooser& finished)
                                 {
                                     // Taken out first: the owner may drop this handle from inside its
                                     // callback, which destroys the chooser calling us. The framework
                                     // touches nothing of the chooser after the call.
                                     if (auto call = std::exchange (onResult, nullptr))
                                         call (finished.getResult());
                                 });
        }

    private:
        juce::FileChooser chooser;
        std::function<void (const juce::File&)> onResult;

        JUCE_DECLARE_NON_COPYABLE (SystemPendingChoice)
    };
}

std::unique_ptr<PendingFileChoice> SystemFileChoosers::chooseFile (const FileChooserRequest& request,
                                                                   std::function<void (const juce::File&)> onResult)
{
    return std::make_unique<SystemPendingChoice> (request, std::move (onResult));
}
}
