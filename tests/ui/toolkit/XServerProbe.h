#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

// What the X server holds, asked on connections of the tests' own. The X headers stay in the .cpp:
// their macros clash with the framework's names.
namespace widgettest
{
/** A connection of its own to the X server that DISPLAY names. */
class XServerProbe
{
public:
    enum class BitGravity
    {
        noSuchWindow,
        forget,
        northWest,
        other
    };

    XServerProbe();
    ~XServerProbe();

    bool isOpen() const;

    /** An id from this connection's own range that names no window: the server refuses every
        request about it until createWindow makes a window under it. */
    std::uint32_t unusedWindowId();

    /** An unmapped window under the id, with the server's defaults (which forget pixels at a
        resize). */
    void createWindow (std::uint32_t id);

    BitGravity bitGravityOf (std::uint32_t window);

    /** True once the server knows the window. A framework sends a new window at its connection's
        next flush: runMessages runs between two looks, a bounded number of times. */
    bool waitUntilKnown (std::uint32_t window, const std::function<void()>& runMessages);

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};

/** A window id as a ComponentPeer hands it out. */
inline void* nativeHandle (std::uint32_t window)
{
    return reinterpret_cast<void*> ((std::uintptr_t) window);
}

inline std::uint32_t windowOf (void* handle)
{
    return (std::uint32_t) reinterpret_cast<std::uintptr_t> (handle);
}

/** Another thread that talks to the X server through Xlib on a display of its own, as a host's
    thread does: it makes requests that the server refuses, each one synced, so that Xlib hands each
    error to the process's error handler before the next request. The handler meanwhile is one that
    counts the errors of that display; the one it replaced comes back when this goes. */
class RefusalsOnAnotherThread
{
public:
    /** Returns once the thread has had its first error handled, or could not open a display. */
    RefusalsOnAnotherThread();
    ~RefusalsOnAnotherThread();

    /** Lets the thread finish the request it is in, and waits for it. */
    void stop();

    /** The errors the thread provoked, and those of its display that reached the handler. */
    int provoked() const { return made.load(); }
    int handled() const;

private:
    void run();

    using Handler = void (*)(); // any function pointer: Xlib's handler type needs its headers

    std::atomic<bool> started { false }, stopping { false };
    std::atomic<int> made { 0 };
    std::thread thread;
    Handler previousHandler = nullptr;
};
} // namespace widgettest
