/*
 * Draws the knob and turns mouse, wheel and drop input into changes of its row. A drag runs from
 * `mouseDown`, which opens an undo step and notes the start, through `mouseDrag`, which gathers
 * movement in `dragValue`, to `mouseUp`, which closes the step. Values leave through `send` or
 * `sendStep`, and `refresh` brings the row's value back to the tooltip, the picture and screen
 * readers. The geometry and the pointer arithmetic come from `KnobMath`.
 */
#include "Knob.h"

#include "Access.h"
#include "KnobMath.h"
#include "Palette.h"

namespace ui
{
namespace
{
constexpr float captionHeight = 21.0f;
// The dial leaves more room than the caption needs, 26 against 21, which keeps a gap of at least 5
// pixels between them.
constexpr float belowDial = 26.0f;

bool wantsDefault (const juce::MouseEvent& e)
{
    return e.mods.isRightButtonDown() || e.mods.isCtrlDown();
}
} // namespace

Knob::Knob (PartRows& p, const char* key) : Bound (p, key)
{
    access::makeTabStop (*this);
}

void Knob::setToDefault()
{
    send (mm2::clampTo (def(), def().defaultValue));
}

void Knob::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void Knob::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void Knob::mouseDown (const juce::MouseEvent& e)
{
    // A reset is a single click, so it returns before a drag begins and leaves `dragging` as it
    // was.
    if (wantsDefault (e))
    {
        setToDefault();
        return;
    }
    beginStep();
    dragValue = current();
    lastMouse = e.position;
    dragging = true;
    repaint();
}

void Knob::mouseDrag (const juce::MouseEvent& e)
{
    if (wantsDefault (e))
        return;
    // The sum stays unrounded so that slow moves add up. With a span of 127, one pixel adds 0.889,
    // and with Shift 0.0889, so from a whole value it takes six fine pixels to reach the next one.
    dragValue += dragDelta (def(), e.position.x - lastMouse.x, e.position.y - lastMouse.y,
                            e.mods.isShiftDown() || e.mods.isCtrlDown());
    // Without this limit a drag past an end would pile up hidden travel, and the pointer would
    // have to come all the way back before the value moved again.
    dragValue = juce::jlimit ((double) low(), (double) high(), dragValue);
    lastMouse = e.position;
    const auto rounded = juce::roundToInt (dragValue);
    // Moves that round to the value already held send nothing.
    if (rounded != current())
        send (rounded);
}

void Knob::mouseUp (const juce::MouseEvent&)
{
    endStep();
    dragging = false;
    repaint();
}

void Knob::mouseDoubleClick (const juce::MouseEvent&)
{
    setToDefault();
}

void Knob::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Wheel events on one knob that follow each other closely undo together.
    sendStep (juce::jlimit (low(), high(), current() + wheelStep (def(), wheel.deltaX, wheel.deltaY)));
}

float Knob::dialDiameter() const
{
    // A knob 60 wide and 80 high has 54 pixels above the caption zone, so its dial is 49.68
    // across. Below a height of 26 the result is negative, which `paint` checks for.
    return 0.92f * juce::jmin ((float) getWidth(), (float) getHeight() - belowDial);
}

juce::Point<float> Knob::dialCentre() const
{
    const auto d = dialDiameter();
    return { (float) getWidth() / 2.0f, ((float) getHeight() - belowDial - d) / 2.0f + d / 2.0f };
}

void Knob::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto d = dialDiameter();
    const auto centre = dialCentre();
    // The stroke is 11% of the dial's radius but at least 2.5 pixels. The arc's radius is drawn in
    // by half of it, so the outer edge meets the diameter instead of passing it.
    const auto thickness = juce::jmax (0.11f * d / 2.0f, 2.5f);
    const auto radius = d / 2.0f - thickness / 2.0f;
    const juce::PathStrokeType stroke (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    const auto value = current();
    // In focus the caption shows the value, as under the pointer: keyboard users see what the keys change.
    const auto active = hover || dragging || hasKeyboardFocus (false);

    if (d > 0.0f)
    {
        juce::Path trackArc;
        trackArc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, dialStart, dialStart + dialSweep, true);
        g.setColour (Palette::track);
        g.strokePath (trackArc, stroke);

        const auto arc = valueArc (def(), value);
        // A value at the arc's origin gives equal angles, and then only the track shows.
        if (arc.to > arc.from)
        {
            juce::Path valuePath;
            valuePath.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, arc.from, arc.to, true);
            g.setColour (active ? Palette::led.brighter (0.25f) : Palette::led);
            g.strokePath (valuePath, stroke);
        }
    }

    const auto caption = active ? valueText (value) : juce::String (def().label).toUpperCase();
    g.setColour (active ? Palette::text : Palette::textDim);
    // The caption grows with the width up to about 54 pixels, where 0.27 of it reaches 14.5.
    g.setFont (font (juce::jmin (0.27f * w, 14.5f), active));
    g.drawFittedText (caption,
                      juce::Rectangle<int> (0, getHeight() - (int) captionHeight, getWidth(), (int) captionHeight),
                      juce::Justification::centred, 1, 0.8f);
}

void Knob::paintOverChildren (juce::Graphics& g)
{
    if (! dropHover)
        return;
    const auto centre = dialCentre();
    const auto r = dialDiameter() / 2.0f + 2.0f;
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xE6));
    g.drawEllipse (centre.x - r, centre.y - r, 2.0f * r, 2.0f * r, 2.0f);
}

void Knob::refresh()
{
    const auto value = current();
    // Tooltip, repaint and screen reader notice all wait on `takeChange`, so a refresh it turns
    // down costs little.
    if (! takeChange (value))
        return;
    setTooltip (juce::String (def().name) + ": " + valueText (value));
    repaint();
    access::valueChanged (*this);
}

bool Knob::isInterestedInDragSource (const SourceDetails& details)
{
    // Every knob takes a modulator's drop, so one that cannot be modulated can say why.
    return partRows.takesModulator (index, details.description.toString());
}

void Knob::itemDragEnter (const SourceDetails&)
{
    // The ring lights only where a route can be made, though the drop itself is accepted more
    // widely.
    dropHover = partRows.canBeModulated (index);
    repaint();
}

void Knob::itemDragExit (const SourceDetails&)
{
    dropHover = false;
    repaint();
}

void Knob::itemDropped (const SourceDetails& details)
{
    dropHover = false;
    repaint();
    partRows.dropModulator (index, details.description.toString());
}
} // namespace ui
