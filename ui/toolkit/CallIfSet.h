#pragma once

#include <functional>
#include <utility>

namespace kesui
{
/** Widgets leave their callbacks empty until the owner connects them. */
template <typename... Args, typename... Values>
void callIfSet (const std::function<void (Args...)>& callback, Values&&... values)
{
    if (callback != nullptr)
        callback (std::forward<Values> (values)...);
}
} // namespace kesui
