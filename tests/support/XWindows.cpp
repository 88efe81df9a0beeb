/*
 * Gets single, immediate answers from the X server about a window's visibility and the screen's
 * pixels, and can request an exposure; waiting and retrying are left to the caller. The functions
 * share one connection, opened on first use with Xlib loaded at run time. If that fails, display
 * stays null and they return false or an empty vector.
 */
#include "XWindows.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dlfcn.h>

#include <cstdlib>

namespace xwindows
{
namespace
{
struct X
{
    using OpenDisplay = Display* (*) (const char*);
    using GetAttributes = Status (*) (Display*, Window, XWindowAttributes*);
    using ClearArea = int (*) (Display*, Window, int, int, unsigned int, unsigned int, Bool);
    using Sync = int (*) (Display*, Bool);
    using GetImage = XImage* (*) (Display*, Drawable, int, int, unsigned int, unsigned int, unsigned long, int);
    using DestroyImage = int (*) (XImage*);

    Display* display = nullptr;
    GetAttributes attributes = nullptr;
    ClearArea clear = nullptr;
    Sync sync = nullptr;
    GetImage getImage = nullptr;
    DestroyImage destroyImage = nullptr;

    X()
    {
        if (std::getenv ("DISPLAY") == nullptr)
            return;
        auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (x11 == nullptr)
            return;
        auto open = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
        attributes = reinterpret_cast<GetAttributes> (dlsym (x11, "XGetWindowAttributes"));
        clear = reinterpret_cast<ClearArea> (dlsym (x11, "XClearArea"));
        sync = reinterpret_cast<Sync> (dlsym (x11, "XSync"));
        getImage = reinterpret_cast<GetImage> (dlsym (x11, "XGetImage"));
        destroyImage = reinterpret_cast<DestroyImage> (dlsym (x11, "XDestroyImage"));
        // The connection is opened only when every function was found, so a non-null display also
        // vouches for the pointers.
        if (open != nullptr && attributes != nullptr && clear != nullptr && sync != nullptr && getImage != nullptr
            && destroyImage != nullptr)
            display = open (nullptr);
    }
};

X& x()
{
    // Created on the first call and kept; a failure then is final for the process, even if DISPLAY
    // is set later.
    static X instance;
    return instance;
}
} // namespace

bool shown (unsigned long window)
{
    auto& server = x();
    XWindowAttributes a {};
    // The order matters: attributes are requested only with a display and a window, and map_state
    // is read only after that request succeeded.
    return server.display != nullptr && window != 0 && server.attributes (server.display, (Window) window, &a) != 0
        && a.map_state == IsViewable;
}

bool exposeAll (unsigned long window)
{
    auto& server = x();
    if (server.display == nullptr || window == 0)
        return false;
    // Clearing the whole window with exposures on sends its owner one Expose for all of it.
    server.clear (server.display, (Window) window, 0, 0, 0, 0, True);
    server.sync (server.display, False);
    return true;
}

std::vector<unsigned long> screenPixels (int left, int top, int width, int height)
{
    auto& server = x();
    std::vector<unsigned long> pixels;
    if (server.display == nullptr || width <= 0 || height <= 0)
        return pixels;
    server.sync (server.display, False);
    auto* image = server.getImage (server.display, DefaultRootWindow (server.display), left, top, (unsigned int) width,
                                   (unsigned int) height, AllPlanes, ZPixmap);
    if (image == nullptr)
        return pixels;
    // Stored row by row: in an area 4 wide, column 3 of row 2 is element 2 * 4 + 3 = 11. The casts
    // keep the product from overflowing int.
    pixels.reserve ((size_t) width * (size_t) height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels.push_back (XGetPixel (image, column, row));
    // Frees the image together with its pixel data, so it must follow the copy.
    server.destroyImage (image);
    return pixels;
}
} // namespace xwindows
