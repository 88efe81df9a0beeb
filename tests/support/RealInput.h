#pragma once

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
} // namespace realinput
