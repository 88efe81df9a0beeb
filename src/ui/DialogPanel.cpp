/*
 * Darkens everything behind first, then draws the panel on top so that it keeps its full
 * brightness.
 */
#include "DialogPanel.h"

#include "Palette.h"

namespace ui
{
void paintDialogPanel (juce::Graphics& g, juce::Rectangle<int> panel)
{
    // The alpha 0x8C is 140 of 255, about 55 percent black.
    g.fillAll (juce::Colours::black.withAlpha ((juce::uint8) 0x8C));
    g.setColour (Palette::panel);
    g.fillRoundedRectangle (panel.toFloat(), 6.0f);
    g.setColour (Palette::track);
    g.drawRoundedRectangle (panel.toFloat(), 6.0f, 1.0f);
}
} // namespace ui
