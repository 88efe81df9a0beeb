#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace host
{
/** The X server's own pointer and keyboard, moved and pressed as a user would, so that a plug-in window
    made by another copy of JUCE gets real events. Unavailable without a display or the XTest extension. */
class RealInput
{
public:
    RealInput();
    ~RealInput();

    bool available() const;
    /** Moves the pointer to a screen point and clicks the left button there. */
    void click (juce::Point<int> screen);
    /** Presses and releases a key given by its X keysym (e.g. XK_Down). */
    void key (unsigned long keysym);

private:
    struct Connection;
    std::unique_ptr<Connection> x;
};
} // namespace host
