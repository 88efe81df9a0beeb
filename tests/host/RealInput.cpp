/*
 * Sends pointer and key events through XTest on its own X connection, so that windows of other
 * clients receive them like device input; without a display or the extension the connection stays
 * null, and click and key do nothing.
 */
#include "RealInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace host
{
struct RealInput::Connection
{
    ::Display* display = nullptr;
};

RealInput::RealInput() : x (std::make_unique<Connection>())
{
    x->display = XOpenDisplay (nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (x->display != nullptr && ! XTestQueryExtension (x->display, &event, &error, &major, &minor))
    {
        XCloseDisplay (x->display);
        x->display = nullptr;
    }
}

RealInput::~RealInput()
{
    if (x->display != nullptr)
        XCloseDisplay (x->display);
}

bool RealInput::available() const
{
    return x->display != nullptr;
}

void RealInput::click (juce::Point<int> p)
{
    if (x->display == nullptr)
        return;
    // Screen -1 means the one the pointer is on. Each XSync waits until the server has handled the
    // step, keeping move, press and release in order.
    XTestFakeMotionEvent (x->display, -1, p.x, p.y, CurrentTime);
    XSync (x->display, False);
    XTestFakeButtonEvent (x->display, 1, True, CurrentTime);
    XSync (x->display, False);
    XTestFakeButtonEvent (x->display, 1, False, CurrentTime);
    XSync (x->display, False);
}

void RealInput::key (unsigned long keysym)
{
    if (x->display == nullptr)
        return;
    const auto code = XKeysymToKeycode (x->display, (KeySym) keysym);
    XTestFakeKeyEvent (x->display, code, True, CurrentTime);
    XSync (x->display, False);
    XTestFakeKeyEvent (x->display, code, False, CurrentTime);
    XSync (x->display, False);
}
} // namespace host
