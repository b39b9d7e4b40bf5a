#include "processor/StateApplication.h"

namespace ombrel
{
namespace
{
    thread_local const void* applyingOwner = nullptr;
}

ScopedStateApplication::ScopedStateApplication (const void* owner) noexcept : previous (applyingOwner)
{
    applyingOwner = owner;
}

ScopedStateApplication::~ScopedStateApplication() noexcept
{
    applyingOwner = previous;
}

bool ScopedStateApplication::isActiveFor (const void* owner) noexcept
{
    return owner != nullptr && applyingOwner == owner;
}
}
