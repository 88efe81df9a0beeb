#include "EditedMark.h"

#include "Palette.h"

namespace ui
{
EditedMark::EditedMark()
{
    setInterceptsMouseClicks (false, false);
}

void EditedMark::show (bool e)
{
    if (e == edited)
        return;
    edited = e;
    // Only the visible dot explains itself, and only it takes the mouse for that.
    setTooltip (e ? "Edited since loaded" : "");
    setInterceptsMouseClicks (e, false);
    repaint();
}

void EditedMark::paint (juce::Graphics& g)
{
    if (! edited)
        return;
    const auto d = juce::jmin ((float) getWidth(), (float) getHeight(), 8.0f);
    g.setColour (Palette::led);
    g.fillEllipse ((float) getWidth() / 2.0f - d / 2.0f, (float) getHeight() / 2.0f - d / 2.0f, d, d);
}
} // namespace ui
