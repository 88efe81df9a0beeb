#include <dlfcn.h>

#include <cstdlib>
#include <initializer_list>

namespace
{
/** A bare X server (xvfb-run, no window manager) lacks the window-manager atoms that JUCE looks up without
    creating them, and refuses the windows JUCE then makes. Creating the atoms before JUCE connects
    lets the tests that need a real window run there. */
struct BareXServer
{
    // Stays open: the server forgets its atoms when its last client leaves.
    void* display = nullptr;

    BareXServer()
    {
        if (std::getenv ("DISPLAY") == nullptr)
            return;
        auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (x11 == nullptr)
            return;
        using OpenDisplay = void* (*) (const char*);
        using InternAtom = unsigned long (*) (void*, const char*, int);
        auto open = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
        auto intern = reinterpret_cast<InternAtom> (dlsym (x11, "XInternAtom"));
        if (open != nullptr && intern != nullptr)
            if ((display = open (nullptr)) != nullptr)
                for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                          "WM_CHANGE_STATE", "WM_STATE" })
                    intern (display, name, 0);
    }
};

const BareXServer bareXServer;
} // namespace
