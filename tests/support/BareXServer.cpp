#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>

namespace
{
/** The fields of Xlib's XErrorEvent that the report uses, in Xlib's layout. */
struct XErrorReport
{
    int type;
    void* display;
    unsigned long resourceId;
    unsigned long serial;
    unsigned char errorCode;
    unsigned char requestCode;
    unsigned char minorCode;
};

/** Xlib's own handler ends the process on any error, and exiting in the middle of a test with a plug-in's
    threads running hangs in the static destructors. A host application installs a handler that goes on
    (JUCE does in a standalone app); here the error also fails the running test, with what it was. */
int reportXError (void*, XErrorReport* e)
{
    ADD_FAILURE() << "X error " << (int) e->errorCode << " from request " << (int) e->requestCode << "."
                  << (int) e->minorCode << " on resource " << e->resourceId;
    return 0;
}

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
        using ErrorHandler = int (*) (void*, XErrorReport*);
        using SetErrorHandler = ErrorHandler (*) (ErrorHandler);
        auto open = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
        auto intern = reinterpret_cast<InternAtom> (dlsym (x11, "XInternAtom"));
        if (auto setHandler = reinterpret_cast<SetErrorHandler> (dlsym (x11, "XSetErrorHandler")))
            setHandler (reportXError);
        if (open == nullptr || intern == nullptr)
            return;

        // A server that resets as its last other client leaves drops a connection still being set up:
        // try again rather than let JUCE find the server without the atoms.
        for (int attempt = 0; attempt < 20 && display == nullptr; ++attempt)
            if ((display = open (nullptr)) == nullptr)
                usleep (50 * 1000);
        if (display == nullptr)
            return;
        for (const auto* name :
             { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE" })
            intern (display, name, 0);
    }
};

const BareXServer bareXServer;
} // namespace
