/*
 * Builds, lays out and paints one row of the route list, and turns its bar and button into edits
 * of the program. The slot ties the row to its route: an amount change writes to that slot of the
 * current part, and a click on the button hands the slot to the owner, which removes the route
 * later. A gesture on the bar opens an edit step when it starts and closes it when it ends.
 */
#include "../ui/Palette.h"
#include "RoutesView.h"

#include <utility>

#include <cmath>

namespace mmod
{
namespace
{
const juce::String times { juce::CharPointer_UTF8 ("\xc3\x97") };
const juce::String rightArrow { juce::CharPointer_UTF8 ("\xe2\x86\x92") };

/** Each channel moved 23 % of the way to white. */
juce::Colour brightened (juce::Colour c)
{
    const auto up = [] (juce::uint8 v) {
        // A channel of 0 becomes 255 - 255 / 1.3 = 58.85, rounded to 59, while 255 stays 255, so
        // the result always fits a byte.
        return (juce::uint8) juce::roundToInt (255.0f - (255.0f - (float) v) / 1.3f);
    };
    return juce::Colour (up (c.getRed()), up (c.getGreen()), up (c.getBlue()), c.getAlpha());
}
} // namespace

RoutesView::Row::Row (RoutesView& owner, const Route& r) : view (owner), route (r), removeButton (times)
{
    amountBar.amount = route.amount;
    amountBar.colour = sourceColour (route.source);
    const auto slot = route.slot;
    amountBar.onChange = [&owner, slot] (int a) { setAmount (owner.program, owner.program.part(), slot, a); };
    amountBar.onGestureStart = [&owner, this] {
        // Remembered so that the step is closed on the part it was opened on, even if another part
        // is selected meanwhile.
        gesturePart = owner.program.part();
        owner.program.beginStep (gesturePart, "Route amount");
    };
    amountBar.onGestureEnd = [&owner, this] {
        if (gesturePart >= 0)
            owner.program.endStep (std::exchange (gesturePart, -1));
    };
    removeButton.setTooltip ("Remove this modulation");
    removeButton.setTitle ("Remove");
    setTitle (accessibleTitle());
    removeButton.onClick = [&owner, slot] { owner.removeLater (slot); };
    addAndMakeVisible (amountBar);
    addAndMakeVisible (removeButton);
}

RoutesView::Row::~Row()
{
    // A row rebuilt or closed under a held drag still ends its edit.
    if (gesturePart >= 0)
        view.program.endStep (gesturePart);
}

void RoutesView::Row::resized()
{
    const auto iw = juce::jmax (getWidth() - 20, 0);
    const auto ih = juce::jmax (getHeight() - 6, 0);
    const auto sh = juce::jmin (ih, 19);
    const auto top = ih - sh + 3;
    const auto bw = juce::jmin (iw, 24);
    removeButton.setBounds (10 + iw - bw, top, bw, sh);
    // In a row 200 wide iw is 180: the button covers 166 to 190 and the bar 14 to 160, leaving a
    // gap of 6.
    amountBar.setBounds (14, top, juce::jmax (iw - bw - juce::jmin (iw - bw, 6) - 4, 0), sh);
}

void RoutesView::Row::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = juce::jmax (0.0f, (float) getHeight() - 4.0f);
    g.setColour (ui::Palette::panelRaised);
    g.fillRoundedRectangle (0.0f, 2.0f, w, h, 6.0f);

    const auto sc = sourceColour (route.source);
    g.setColour (sc);
    g.fillRoundedRectangle (0.0f, 2.0f, 4.0f, h, 2.0f);

    const auto f = ui::font (15.5f, true);
    const auto name = sourceName (route.source);
    const auto tw = (int) std::ceil (f.getStringWidthFloat (name));
    g.setFont (f);
    g.setColour (brightened (sc));
    g.drawText (name, 14, 5, tw + 2, 18, juce::Justification::centredLeft, false);
    g.setColour (ui::Palette::textDim);
    g.drawText (rightArrow, tw + 16, 5, 20, 18, juce::Justification::centred, false);
    g.setColour (ui::Palette::text);
    g.drawText (destName (route.dest), tw + 38, 5, getWidth() - tw - 42, 18, juce::Justification::centredLeft, true);
}
} // namespace mmod
