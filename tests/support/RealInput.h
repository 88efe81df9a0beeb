#pragma once

#include <functional>
#include <initializer_list>

/** Key presses and mouse moves as real X events (the XTest extension): they reach whichever window the X
    server gives them to, the way a user's keyboard and mouse do. Every call returns false when there is no
    X display or no XTest. */
namespace realinput
{
bool available();
/** Presses the modifier keys (X keysym names such as "Control_L"), taps the key, releases all. */
bool tap (const char* key, std::initializer_list<const char*> modifiers = {});
/** Presses (down) or releases a key by its X keysym name, for example "Shift_L" held through a click. */
bool hold (const char* key, bool down);
/** Moves the pointer to a screen position. */
bool moveTo (int x, int y);
/** Presses or releases the left button. */
bool button (bool down);
/** A hand's vertical drag: presses the left button at a screen position, moves down `step` pixels `steps`
    times and releases, giving the window `pump` (milliseconds of its message loop) after each event. */
bool dragDown (int x, int y, int steps, int step, const std::function<void (int)>& pump);
} // namespace realinput
