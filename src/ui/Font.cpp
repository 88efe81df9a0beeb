/*
 * Builds a font from a height and a bold flag.
 */
#include "Palette.h"

namespace ui
{
juce::Font font (float height, bool bold)
{
    return juce::Font (height, bold ? juce::Font::bold : juce::Font::plain);
}
} // namespace ui
