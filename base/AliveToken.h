#pragma once

#include <memory>

namespace ombrel
{
/** Lets work posted to the message thread find out whether the object it was posted for still
    exists. The object holds the token as a member; a posted call keeps a watch() and does nothing
    once it has expired. The object is destroyed on the message thread, where posted calls run,
    so the check cannot race with the destruction. Taking a watch does not allocate. */
class AliveToken
{
public:
    AliveToken() = default;
    AliveToken (const AliveToken&) = delete;
    AliveToken& operator= (const AliveToken&) = delete;

    std::weak_ptr<const void> watch() const noexcept { return anchor; }

private:
    std::shared_ptr<const void> anchor = std::make_shared<int> (0);
};
}
