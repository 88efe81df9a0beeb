/*
 * Draws a row's value list as equal cells side by side and sends the index of the cell that is
 * pressed. entries() sizes both the hit test and the drawing, so cell i stands for value i in
 * each. The picture follows the row through refresh(), which repaints when the bound value has
 * changed.
 */
#include "Radio.h"

#include "Access.h"
#include "Palette.h"

namespace ui
{
Radio::Radio (PartRows& p, const char* key) : Bound (p, key)
{
    access::makeTabStop (*this);
}

int Radio::entries() const
{
    return def().values != nullptr ? (int) def().values->size() : 0;
}

void Radio::mouseDown (const juce::MouseEvent& e)
{
    const auto n = entries();
    if (n < 1 || getWidth() < 1)
        return;
    // With four entries and a width of 200, a press at x = 130 gives 4 * 130 / 200 = 2.6, cut to
    // entry 2; x = 200 would give 4 and is clamped to 3.
    send (juce::jlimit (0, n - 1, (int) ((float) n * e.position.x / (float) getWidth())));
}

void Radio::paint (juce::Graphics& g)
{
    const auto n = entries();
    if (n < 1)
        return;
    const auto cw = (float) getWidth() / (float) n;
    const auto h = (float) getHeight();
    const auto value = current();
    g.setFont (font (14.0f, false));
    for (int i = 0; i < n; ++i)
    {
        const juce::Rectangle<float> cell ((float) i * cw + 1.0f, 0.5f, juce::jmax (cw - 2.0f, 0.0f),
                                           juce::jmax (h - 1.0f, 0.0f));
        const auto selected = i == value;
        if (selected)
        {
            g.setColour (Palette::led);
            g.fillRoundedRectangle (cell, 3.0f);
            g.setColour (Palette::background);
        }
        else
        {
            g.setColour (Palette::panelDeep);
            g.fillRoundedRectangle (cell, 3.0f);
            g.setColour (Palette::track);
            g.drawRoundedRectangle (cell, 3.0f, 1.0f);
            g.setColour (Palette::text);
        }
        g.setFont (font (14.0f, selected));
        g.drawFittedText (valueText (i), cell.toNearestInt().withY (0), juce::Justification::centred, 1, 0.7f);
    }
}

void Radio::refresh()
{
    const auto value = current();
    if (! takeChange (value))
        return;
    repaint();
    access::valueChanged (*this);
}
} // namespace ui
