/*
 * Places, paints and describes the padlock of a section title. The button's toggle state is the
 * lock itself: a click flips it, and picture, tooltip and screen reader role follow from it.
 */
#include "LockToggle.h"

#include "Section.h"
#include "ToggleTextButton.h"

namespace ui
{
namespace
{
const juce::String lockedTip { "Locked: Rand leaves this section alone. Click to unlock" };
const juce::String unlockedTip { "Lock this section against Rand" };
constexpr int side = 18;
} // namespace

LockToggle::LockToggle (juce::Colour c) : juce::Button ("Lock"), accent (c)
{
    setClickingTogglesState (true);
    // The tooltip for the starting state is set here, as `buttonStateChanged` runs only once
    // something changes.
    setTooltip (unlockedTip);
}

juce::Rectangle<int> LockToggle::boundsIn (const Section& section)
{
    const auto bar = section.titleHeight();
    const auto text = section.title.toUpperCase();
    // The title starts at 24 and its clipboard mark (8 wide) follows 8 after it.
    const auto titleEnd = 24 + (int) std::ceil (sectionTitleFont (section.largeTitle).getStringWidthFloat (text));
    // With a title 50 wide the padlock starts at 96 behind a clipboard mark (8 gap, 8 mark, 6 gap)
    // and at 82 without one.
    const auto x = titleEnd + (section.clipName.isNotEmpty() ? 8 + 8 + 6 : 8);
    return { x, (bar - side) / 2, side, side };
}

void LockToggle::buttonStateChanged()
{
    // JUCE also calls this for hover and press, where the same text is simply set again.
    setTooltip (getToggleState() ? lockedTip : unlockedTip);
}

void LockToggle::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const auto on = getToggleState();
    const auto b = getLocalBounds().toFloat().reduced (3.0f, 2.0f);
    // The body fills the lower 55% and the shackle stands on its top edge.
    const auto bodyTop = b.getY() + b.getHeight() * 0.45f;
    const juce::Rectangle<float> body { b.getX(), bodyTop, b.getWidth(), b.getBottom() - bodyTop };
    // Hovering brightens only an open padlock, since a locked one already has the full accent.
    const auto colour = on ? accent : accent.withAlpha (highlighted ? 0.8f : 0.45f);

    // The shackle: closed over the body when locked, lifted and open on the right when not.
    const auto shackleW = b.getWidth() * 0.62f;
    const auto lift = on ? 0.0f : b.getHeight() * 0.12f;
    juce::Path shackle;
    const auto sx = b.getCentreX() - shackleW / 2.0f;
    const auto top = b.getY() - lift;
    shackle.startNewSubPath (sx, bodyTop);
    shackle.lineTo (sx, top + shackleW / 2.0f);
    // Angles run clockwise from 12 o'clock, so this half circle goes from the left leg over the
    // top to the right one, and the path stays one line.
    shackle.addCentredArc (b.getCentreX(), top + shackleW / 2.0f, shackleW / 2.0f, shackleW / 2.0f, 0.0f,
                           -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi);
    if (on)
        shackle.lineTo (sx + shackleW, bodyTop);
    else
        shackle.lineTo (sx + shackleW, top + shackleW / 2.0f + b.getHeight() * 0.08f);
    g.setColour (colour);
    g.strokePath (shackle, juce::PathStrokeType (1.6f));

    // The open body is drawn in by 0.6, half its line width, so the outline stays inside the area
    // the filled one covers.
    if (on)
        g.fillRoundedRectangle (body, 1.5f);
    else
        g.drawRoundedRectangle (body.reduced (0.6f), 1.5f, 1.2f);
}
std::unique_ptr<juce::AccessibilityHandler> LockToggle::createAccessibilityHandler()
{
    return toggleAccessHandler (*this);
}
} // namespace ui
