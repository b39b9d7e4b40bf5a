#include "platform/FileChoosers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ombrel
{
void SystemFileChoosers::chooseFile (const FileChooserRequest& request, std::function<void (const juce::File&)> onResult)
{
    auto chooser = std::make_shared<juce::FileChooser> (request.title, request.initialLocation, request.filePatterns, true);

    const auto modeFlag = request.mode == FileChooserRequest::Mode::save ? juce::FileBrowserComponent::saveMode
                                                                          : juce::FileBrowserComponent::openMode;

    // The callback shares ownership of the chooser, so the dialog outlives this call; the
    // framework drops the callback once it has run, which releases the chooser.
    chooser->launchAsync (modeFlag | juce::FileBrowserComponent::canSelectFiles,
                          [chooser, onResult = std::move (onResult)] (const juce::FileChooser& finished)
                          {
                              if (onResult != nullptr)
                                  onResult (finished.getResult());
                          });
}
}
