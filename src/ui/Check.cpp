/*
 * Shows a row as a tick box and flips it on a click. The click only sends the edit; the repaint
 * comes from `refresh`, once the row's value differs from the one last shown.
 */
#include "Check.h"

#include "Access.h"
#include "Palette.h"

namespace ui
{
Check::Check (PartRows& p, const char* key) : Bound (p, key)
{
    access::makeTabStop (*this);
}

void Check::mouseDown (const juce::MouseEvent&)
{
    // Values of 0 or less count as off and become 1, and positive ones become 0, the same split
    // that `paint` uses.
    send (current() <= 0 ? 1 : 0);
}

void Check::paint (juce::Graphics& g)
{
    const auto on = current() > 0;
    const auto y = ((float) getHeight() - 14.0f) / 2.0f;
    const juce::Rectangle<float> box (1.0f, y, 14.0f, 14.0f);

    g.setColour (on ? Palette::led : Palette::panelDeep);
    g.fillRoundedRectangle (box, 3.0f);
    g.setColour (on ? Palette::led : Palette::track);
    g.drawRoundedRectangle (box, 3.0f, 1.0f);

    if (on)
    {
        juce::Path tick;
        // The tick's heights are measured from the top of the box, so it stays inside when the
        // widget's height changes.
        tick.startNewSubPath (4.5f, y + 7.0f);
        tick.lineTo (7.0f, y + 10.5f);
        tick.lineTo (12.0f, y + 3.5f);
        g.setColour (Palette::background);
        g.strokePath (tick, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    g.setColour (Palette::text);
    g.setFont (font (15.0f, false));
    g.drawFittedText (def().label, 22, 0, getWidth() - 22, getHeight(), juce::Justification::centredLeft, 1);
}

void Check::refresh()
{
    const auto value = current();
    // Leaving here also keeps a screen reader from being told of an unchanged value on each
    // refresh.
    if (! takeChange (value))
        return;
    repaint();
    access::valueChanged (*this);
}
} // namespace ui
