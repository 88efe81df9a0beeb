/*
 * Plays real key, pointer and button events through the X server's XTest extension, so that a
 * window gets them as it would from a user. The libraries are loaded at run time and a single
 * shared connection is opened on first use. Without a display or the libraries, every call returns
 * false and available() lets a test find out beforehand. Events are only queued at the server, so
 * the caller must run its message loop to see their effect.
 */
#include "RealInput.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>

#include <cstdlib>
#include <string>

namespace realinput
{
namespace
{
// The display is opened only once every function has been found, so a non-null display means that
// all the pointers can be called.
struct X
{
    using OpenDisplay = void* (*) (const char*);
    using StringToKeysym = unsigned long (*) (const char*);
    using KeysymToKeycode = unsigned char (*) (void*, unsigned long);
    using Flush = int (*) (void*);
    using FakeKey = int (*) (void*, unsigned int, int, unsigned long);
    using FakeMotion = int (*) (void*, int, int, int, unsigned long);
    using FakeButton = int (*) (void*, unsigned int, int, unsigned long);

    void* display = nullptr;
    StringToKeysym toKeysym = nullptr;
    KeysymToKeycode toKeycode = nullptr;
    Flush flush = nullptr;
    FakeKey key = nullptr;
    FakeMotion motion = nullptr;
    FakeButton press = nullptr;

    X()
    {
        if (std::getenv ("DISPLAY") == nullptr)
            return;
        auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        auto* xtst = dlopen ("libXtst.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (x11 == nullptr || xtst == nullptr)
            return;
        auto open = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
        toKeysym = reinterpret_cast<StringToKeysym> (dlsym (x11, "XStringToKeysym"));
        toKeycode = reinterpret_cast<KeysymToKeycode> (dlsym (x11, "XKeysymToKeycode"));
        flush = reinterpret_cast<Flush> (dlsym (x11, "XFlush"));
        key = reinterpret_cast<FakeKey> (dlsym (xtst, "XTestFakeKeyEvent"));
        motion = reinterpret_cast<FakeMotion> (dlsym (xtst, "XTestFakeMotionEvent"));
        press = reinterpret_cast<FakeButton> (dlsym (xtst, "XTestFakeButtonEvent"));
        if (open != nullptr && toKeysym != nullptr && toKeycode != nullptr && flush != nullptr && key != nullptr
            && motion != nullptr && press != nullptr)
            display = open (nullptr);
        if (display != nullptr)
            ownThePointer();
    }

    /** There is one pointer and one keyboard per X server: test processes sharing a display take turns,
        each holding them until it ends. */
    static void ownThePointer()
    {
        std::string name = "/tmp/korvid-realinput-";
        // Turns the display name into a file name: ":99.0" gives
        // "/tmp/korvid-realinput-_99_0.lock".
        for (const char* c = std::getenv ("DISPLAY"); *c != 0; ++c)
            name += (*c >= '0' && *c <= '9') ? *c : '_';
        // The descriptor stays open on purpose: closing it would give up the lock, which the
        // system releases when the process ends.
        const int fd = ::open ((name + ".lock").c_str(), O_CREAT | O_RDWR, 0666);
        if (fd >= 0)
            ::flock (fd, LOCK_EX);
    }

    /** The server plays each key event `delay` ms after the one before, as a hand presses keys: with every
        event of a Ctrl+Z in the same millisecond, a JUCE window now and then did not see the shortcut. */
    bool sendKey (const char* name, bool down, unsigned long delay = 15)
    {
        // An unknown name or a key missing from the keyboard map gives code 0, and then nothing is
        // sent.
        const auto code = toKeycode (display, toKeysym (name));
        return code != 0 && key (display, code, down ? 1 : 0, delay) != 0;
    }
};

// The first call connects and may block until another test process on the same display has ended.
X& x()
{
    static X instance;
    return instance;
}
} // namespace

bool available()
{
    return x().display != nullptr;
}

bool tap (const char* key, std::initializer_list<const char*> modifiers)
{
    if (! available())
        return false;
    // Each send comes before "&& ok", so one failure does not skip the rest and pressed modifiers
    // are still released. Ctrl+Z makes four events: Ctrl down, Z down, Z up, Ctrl up.
    auto ok = true;
    for (const auto* m : modifiers)
        ok = x().sendKey (m, true) && ok;
    ok = x().sendKey (key, true) && ok;
    ok = x().sendKey (key, false) && ok;
    for (const auto* m : modifiers)
        ok = x().sendKey (m, false) && ok;
    // Xlib buffers requests; without the flush the events could stay in this process.
    x().flush (x().display);
    return ok;
}

bool hold (const char* key, bool down)
{
    if (! available())
        return false;
    const auto ok = x().sendKey (key, down);
    x().flush (x().display);
    return ok;
}

bool moveTo (int px, int py)
{
    if (! available())
        return false;
    // Screen -1 means the one the pointer is on.
    const auto ok = x().motion (x().display, -1, px, py, 0) != 0;
    x().flush (x().display);
    return ok;
}

bool button (bool down)
{
    if (! available())
        return false;
    const auto ok = x().press (x().display, 1, down ? 1 : 0, 0) != 0;
    x().flush (x().display);
    return ok;
}

// Moves in small steps with the message loop run between them, so the window sees a drag and not
// one jump: from y = 100, 3 steps of 10 pass 110, 120 and 130.
bool dragDown (int x, int y, int steps, int step, const std::function<void (int)>& pump)
{
    if (! moveTo (x, y))
        return false;
    pump (50);
    auto ok = button (true);
    pump (30);
    for (int i = 1; i <= steps; ++i)
    {
        ok = moveTo (x, y + step * i) && ok;
        pump (5);
    }
    // The release comes first in the expression, so the button does not stay down for later tests
    // when a move has failed.
    return button (false) && ok;
}
} // namespace realinput
