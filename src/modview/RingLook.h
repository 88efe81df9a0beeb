#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace mmod
{
/** One ring as it will be drawn: geometry, final colour and whether it is the hovered or dragged one. */
struct RingShape
{
    int slot = 0;
    int amount = 0;
    juce::Point<float> centre;
    float radius = 0.0f;
    float valueAngle = 0.0f;
    float startAngle = 0.0f;
    float endAngle = 0.0f;
    juce::Colour colour; // source colour at the ring's alpha
    bool emphasised = false;

    bool operator== (const RingShape&) const;
};

/** Everything drawn around one knob: its drop circle, its rings and the label of the active ring. Two equal
    looks paint the same pixels, which is what lets the overlay skip repainting a knob. */
struct TargetLook
{
    bool circle = false;
    juce::Point<float> circleCentre;
    float circleRadius = 0.0f;
    std::vector<RingShape> rings;
    juce::String label;
    juce::Rectangle<float> labelBox;
    juce::Colour labelColour;

    bool operator== (const TargetLook&) const;
    bool operator!= (const TargetLook& other) const { return ! (*this == other); }
    bool empty() const { return ! circle && rings.empty(); }
    /** The pixels this look touches (empty when it draws nothing). */
    juce::Rectangle<int> area() const;
};

/** A ring drag: the amount follows the distance from the press (up raises it, one per pixel, one per four
    with `fine`), limited to -99..+99. */
int draggedAmount (int startAmount, float dy, bool fine);

/** Where the amount arc ends: the value angle moved by the amount's share of the sweep, kept on the dial. */
float amountAngle (float valueAngle, int amount, float startAngle, float endAngle);

/** "Env1  +50": the source name, two blanks and the signed amount (0 unsigned). */
juce::String ringLabel (int source, int amount);

/** The label box over a ring: the text's width plus 12, 20 high, 26 above the ring's top. */
juce::Rectangle<float> labelBox (juce::Point<float> centre, float radius, const juce::String& text);

/** Alpha of a ring: full, or 35 % while another source is highlighted. */
juce::uint8 ringAlpha (juce::Colour sourceColour, bool highlightActive, int highlight, int source);

/** The font of ring labels. */
juce::Font labelFont();

/** Draws one knob's drop circle and rings. */
void drawRings (juce::Graphics& g, const TargetLook& look);
/** Draws one knob's label, if it has one; labels go over every ring. */
void drawLabel (juce::Graphics& g, const TargetLook& look);
} // namespace mmod
