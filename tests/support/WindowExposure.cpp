/*
 * Polls the X server over a connection of its own until a window is viewable, then requests one
 * exposure of it. Xlib is loaded at run time on first use, and a failure at any stage leaves
 * display null, which is what the caller tests.
 */
#include "WindowExposure.h"

#include <X11/Xlib.h>

#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace exposure
{
namespace
{
struct X
{
    using OpenDisplay = Display* (*) (const char*);
    using GetAttributes = Status (*) (Display*, Window, XWindowAttributes*);
    using ClearArea = int (*) (Display*, Window, int, int, unsigned int, unsigned int, Bool);
    using Sync = int (*) (Display*, Bool);

    Display* display = nullptr;
    GetAttributes attributes = nullptr;
    ClearArea clear = nullptr;
    Sync sync = nullptr;

    X()
    {
        if (std::getenv ("DISPLAY") == nullptr)
            return;
        // The handle is never closed, since the function pointers taken from it stay in use.
        auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (x11 == nullptr)
            return;
        auto open = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
        attributes = reinterpret_cast<GetAttributes> (dlsym (x11, "XGetWindowAttributes"));
        clear = reinterpret_cast<ClearArea> (dlsym (x11, "XClearArea"));
        sync = reinterpret_cast<Sync> (dlsym (x11, "XSync"));
        if (open != nullptr && attributes != nullptr && clear != nullptr && sync != nullptr)
            display = open (nullptr);
    }
};

X& x()
{
    // Built once: a failed connection is not retried, so DISPLAY must be set before the first
    // call.
    static X instance;
    return instance;
}
} // namespace

bool exposeWhenShown (unsigned long window, int timeoutMs)
{
    auto& server = x();
    if (server.display == nullptr || window == 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
    for (;;)
    {
        XWindowAttributes a {};
        // IsViewable also requires the window's ancestors to be mapped. This test precedes the
        // deadline, so even a timeout of 0 gets one look.
        if (server.attributes (server.display, (Window) window, &a) != 0 && a.map_state == IsViewable)
            break;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    // Clearing the whole window with exposures on sends its owner one Expose for all of it.
    server.clear (server.display, (Window) window, 0, 0, 0, 0, True);
    // Flushes the request and waits until the server has processed it; False keeps queued events.
    server.sync (server.display, False);
    return true;
}
} // namespace exposure
