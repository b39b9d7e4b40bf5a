#include "platform/ChildReaper.h"

#include <algorithm>

namespace ombrel
{
namespace
{
    class ModuleChildReaper final : public ChildReaper, private juce::DeletedAtShutdown
    {
    public:
        ~ModuleChildReaper() override { clearSingletonInstance(); }

        // Made again on demand: a host may shut the framework down and start it again without
        // unloading the module.
        JUCE_DECLARE_SINGLETON_SINGLETHREADED_INLINE (ModuleChildReaper, false)
    };
}

ChildReaper::~ChildReaper()
{
    // A last look collects whatever has ended since the previous poll.
    if (! children.empty())
        reapFinished();
}

ChildReaper& ChildReaper::forModule()
{
    JUCE_ASSERT_MESSAGE_THREAD
    return *ModuleChildReaper::getInstance();
}

void ChildReaper::adopt (std::unique_ptr<juce::ChildProcess> child)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (child == nullptr)
        return;

    children.push_back (std::move (child));

    if (! isTimerRunning())
        startTimer (interval);
}

void ChildReaper::reapFinished()
{
    // isRunning collects the exit status of a child that has ended.
    std::erase_if (children, [] (const auto& child) { return ! child->isRunning(); });

    if (children.empty())
        stopTimer();
}
}
