/*
 * Converts between window width and height in the logical aspect ratio.
 */
#include "WindowSize.h"

#include <algorithm>
#include <cmath>

namespace ui
{
int logicalHeight (bool advancedShown, int firmware)
{
    if (! advancedShown)
        return 794;
    return firmware == 2 ? 1220 : 1356;
}

// With d 1356 and 1000 usable, a width of 1280 becomes 940 * 1280 / 1356 = 887.
int fittedWidth (int width, int d, int usableHeight)
{
    // Leaves room for the host's own window frame.
    if (usableHeight > 0 && width * d / logicalWidth > usableHeight - 60)
        return std::max ((usableHeight - 60) * logicalWidth / d, minWidth);
    return width;
}

int heightFor (int width, int d)
{
    return (int) std::lround ((double) d * width / logicalWidth);
}
} // namespace ui
