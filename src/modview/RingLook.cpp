/*
 * Holds the geometry, comparison and painting of the rings around a knob, with no state of its
 * own. The small functions work out amounts, angles, label boxes and alphas from which a
 * TargetLook is filled. Its operator== and area then tell whether and where to repaint, and
 * drawRings and drawLabel paint it. The area has to cover all that these two draw, or stale pixels
 * would stay behind.
 */
#include "RingLook.h"

#include "../ui/Palette.h"
#include "Routing.h"

#include <cmath>

namespace mmod
{
namespace
{
// Half the widest stroke (4) plus a pixel of anti-aliasing on either side.
constexpr float ringMargin = 3.0f;
constexpr float circleThickness = 1.5f;
const juce::Colour labelBackground { 0xEE111317 };
} // namespace

bool RingShape::operator== (const RingShape& o) const
{
    // Floats are compared exactly: a ring that moved by a fraction of a pixel counts as changed
    // and is painted again.
    return slot == o.slot && amount == o.amount && centre == o.centre && radius == o.radius
        && valueAngle == o.valueAngle && startAngle == o.startAngle && endAngle == o.endAngle && colour == o.colour
        && emphasised == o.emphasised;
}

bool TargetLook::operator== (const TargetLook& o) const
{
    // The circle's geometry counts only while the circle is drawn; without one, leftover values
    // make no difference.
    return circle == o.circle && (! circle || (circleCentre == o.circleCentre && circleRadius == o.circleRadius))
        && rings == o.rings && label == o.label && labelBox == o.labelBox && labelColour == o.labelColour;
}

juce::Rectangle<int> TargetLook::area() const
{
    juce::Rectangle<float> a;
    const auto add = [&a] (juce::Rectangle<float> r) { a = a.isEmpty() ? r : a.getUnion (r); };
    if (circle)
        add (juce::Rectangle<float> (2.0f * circleRadius, 2.0f * circleRadius)
                 .withCentre (circleCentre)
                 .expanded (circleThickness));
    // Takes the full circle of each ring rather than its arc, so the area holds for any amount or
    // angle.
    for (const auto& r : rings)
        add (juce::Rectangle<float> (2.0f * r.radius, 2.0f * r.radius).withCentre (r.centre).expanded (ringMargin));
    if (label.isNotEmpty())
        add (labelBox.expanded (1.0f));
    return a.getSmallestIntegerContainer();
}

int draggedAmount (int startAmount, float dy, bool fine)
{
    const auto pixels = (double) juce::roundToInt (dy);
    // Upwards is a negative dy, hence the subtraction: from 10, a move of -40 gives 50, or 20 with
    // fine.
    return juce::jlimit (-99, 99, startAmount - juce::roundToInt (pixels / (fine ? 4.0 : 1.0)));
}

float amountAngle (float valueAngle, int amount, float startAngle, float endAngle)
{
    // On a dial from -2.4 to 2.4 with the value at 0, an amount of 33 ends at 1.6; 66 would reach
    // 3.2 and stops at 2.4.
    return juce::jlimit (startAngle, endAngle, valueAngle + (float) amount * (endAngle - startAngle) / 99.0f);
}

juce::String ringLabel (int source, int amount)
{
    return sourceName (source) + "  " + (amount > 0 ? "+" : "") + juce::String (amount);
}

juce::Font labelFont()
{
    return ui::font (14.0f, true);
}

juce::Rectangle<float> labelBox (juce::Point<float> centre, float radius, const juce::String& text)
{
    const auto w = std::ceil (labelFont().getStringWidthFloat (text)) + 12.0f;
    // With a height of 20 the box ends 6 pixels above the ring's radius.
    return { centre.x - w / 2.0f, centre.y - radius - 26.0f, w, 20.0f };
}

juce::uint8 ringAlpha (juce::Colour sourceColour, bool highlightActive, int highlight, int source)
{
    const auto m = highlightActive && source != highlight ? 0.35f : 1.0f;
    // Scales the colour's own alpha, so an opaque source at 255 drops to 89 while another is
    // highlighted.
    return (juce::uint8) juce::jmin (juce::roundToInt (m * (float) sourceColour.getAlpha()), 255);
}

void drawRings (juce::Graphics& g, const TargetLook& look)
{
    if (look.circle)
    {
        const auto c = look.circleCentre;
        const auto r = look.circleRadius;
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x61));
        g.drawEllipse (c.x - r, c.y - r, 2.0f * r, 2.0f * r, circleThickness);
    }

    for (const auto& ring : look.rings)
    {
        const auto c = ring.centre;
        const auto r = ring.radius;
        const auto a = (float) ring.colour.getAlpha();

        juce::Path track;
        track.addCentredArc (c.x, c.y, r, r, 0.0f, ring.startAngle, ring.endAngle, true);
        const auto f = ring.emphasised ? 0.35f : 0.15f;
        // The track takes its share of the ring's alpha, which may already be dimmed, so it fades
        // along with its ring.
        g.setColour (ring.colour.withAlpha ((juce::uint8) juce::jmin (juce::roundToInt (a * f), 255)));
        g.strokePath (track, juce::PathStrokeType (1.8f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

        // The two angles can also be equal for an amount other than 0: a value already at the end
        // of the dial cannot be pushed further.
        const auto to = amountAngle (ring.valueAngle, ring.amount, ring.startAngle, ring.endAngle);
        if (to == ring.valueAngle)
            continue; // a rounded cap alone would draw a dot where there is no modulation
        juce::Path arc;
        arc.addCentredArc (c.x, c.y, r, r, 0.0f, ring.valueAngle, to, true);
        g.setColour (ring.colour);
        g.strokePath (arc,
                      juce::PathStrokeType (ring.emphasised ? 4.0f : 3.0f, juce::PathStrokeType::curved,
                                            juce::PathStrokeType::rounded));
    }
}

void drawLabel (juce::Graphics& g, const TargetLook& look)
{
    if (look.label.isNotEmpty())
    {
        g.setColour (labelBackground);
        g.fillRoundedRectangle (look.labelBox, 4.0f);
        g.setColour (look.labelColour);
        g.setFont (labelFont());
        g.drawText (look.label, look.labelBox, juce::Justification::centred, false);
    }
}
} // namespace mmod
