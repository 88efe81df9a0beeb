#pragma once

namespace ui
{
/** Width of the logical space everything in the editor window is laid out in. */
constexpr int logicalWidth = 1280;
constexpr int minWidth = 640;
constexpr int maxWidth = 1920;

/** Logical height of the visible window: down to the ADVANCED button, everything, or everything above the
    Keyboard section that firmware 2 lacks. */
int logicalHeight (bool advancedShown, int firmware);

/** A window width limited so the window fits a display of the given usable height (0: no display known),
    never below the minimum width. */
int fittedWidth (int width, int logicalHeight, int usableHeight);

/** Window height for a width, keeping the logical aspect ratio. */
int heightFor (int width, int logicalHeight);
} // namespace ui
