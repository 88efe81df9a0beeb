/*
 * Edits one signed amount with the mouse and paints it as a bar growing from the centre. Drag,
 * double-click and wheel all end in change, which limits the value, repaints and reports it
 * through onChange. A press stores the starting amount and opens the gesture that the release
 * closes, so the changes of a drag fall between those two callbacks.
 */
#include "AmountBar.h"

#include "../ui/Access.h"
#include "../ui/Palette.h"

#include <cmath>

namespace mmod
{
AmountBar::AmountBar()
{
    setTooltip ("Amount -99 to +99: drag left / right (Shift: fine), double-click for 0");
    ui::access::makeTabStop (*this);
    setTitle ("Amount");
}

void AmountBar::change (int a)
{
    // Limited before it is compared, so dragging on past an end yields 99 again and stops at the
    // test below, with no further repaint or callback.
    a = juce::jlimit (-99, 99, a);
    if (a == amount)
        return;
    amount = a;
    repaint();
    ui::access::valueChanged (*this);
    if (onChange != nullptr)
        onChange (a);
}

void AmountBar::mouseDown (const juce::MouseEvent&)
{
    dragStart = amount;
    if (onGestureStart)
        onGestureStart();
}

void AmountBar::mouseUp (const juce::MouseEvent&)
{
    if (onGestureEnd)
        onGestureEnd();
}

void AmountBar::mouseDrag (const juce::MouseEvent& e)
{
    // Follows the distance from the press, so a drag back to the start restores the amount.
    const auto pixels = (double) juce::roundToInt (e.position.x - e.mouseDownPosition.x);
    // Added to the amount at the press, not to the current one: from 20, a drag of 40 pixels right
    // gives 60, or 30 with Shift.
    change (dragStart + juce::roundToInt (pixels / (e.mods.isShiftDown() ? 4.0 : 1.0)));
}

void AmountBar::mouseDoubleClick (const juce::MouseEvent&)
{
    change (0);
}

void AmountBar::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    change (amount + (wheel.deltaY > 0.0f ? 1 : -1));
}

void AmountBar::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    g.setColour (ui::Palette::track);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 4.0f);

    const auto cx = w / 2.0f;
    // At a width of 200 the centre is 100, and +99 ends at 200, -99 at 0.
    const auto ex = cx + (float) amount * (w / 2.0f) / 99.0f;
    g.setColour (colour.withAlpha ((juce::uint8) 0xD9));
    g.fillRoundedRectangle (juce::jmin (cx, ex), 0.0f, std::abs (ex - cx), h, 4.0f);

    if (h - 2.0f > 2.0f)
    {
        g.setColour (ui::Palette::text.withAlpha ((juce::uint8) 0x59));
        g.fillRect ((float) juce::roundToInt (cx), 2.0f, 1.0f, h - 4.0f);
    }

    // The number sits on the side away from the bar.
    g.setColour (ui::Palette::text);
    g.setFont (ui::font (14.0f, true));
    const auto text = (amount > 0 ? "+" : "") + juce::String (amount);
    g.drawText (text, juce::Rectangle<int> (8, 0, juce::jmax (getWidth() - 16, 0), getHeight()),
                amount >= 0 ? juce::Justification::centredLeft : juce::Justification::centredRight, false);
}
} // namespace mmod
