/*
 * Paints the pattern as a grid and lets the mouse draw into it. The constructor resolves one
 * catalogue row per step, and painting, hit testing and refresh() all read the steps through that
 * table. Mouse positions go through apply(), which must use the same geometry as paint(): labels
 * at the left, step numbers on top, value 0 in the bottom row.
 */
#include "StepGrid.h"

#include "Access.h"
#include "Palette.h"

namespace ui
{
StepGrid::StepGrid (PartRows& p, const char* prefix, juce::StringArray rowNames, juce::Colour c)
    : Bound (p, "ale"), rows (std::move (rowNames)), colour (c)
{
    for (int s = 0; s < numSteps; ++s)
    {
        // Step numbers in keys start at 1 and have two digits: s = 8 gives the prefix followed by
        // "09".
        const auto key = juce::String (prefix) + juce::String (s + 1).paddedLeft ('0', 2);
        // A negative index becomes 0, so steps[] can be used as an index without a further test.
        steps[s] = juce::jmax (0, mm2::indexOf (key.toRawUTF8()));
    }
    setTooltip ("Click or drag to set the steps");
    access::makeTabStop (*this);
}

float StepGrid::stepWidth() const
{
    return (float) (getWidth() - labelWidth) / (float) numSteps;
}

float StepGrid::rowHeight() const
{
    return rows.isEmpty() ? 0.0f : (float) (getHeight() - headerHeight) / (float) rows.size();
}

void StepGrid::paint (juce::Graphics& g)
{
    const auto n = rows.size();
    const auto sw = stepWidth();
    const auto h = rowHeight();
    // The bound value is the index of the last step played, not a count: 7 leaves steps 1 to 8
    // active, hence s <= length below.
    const auto length = current();
    g.setFont (font (11.0f, false));

    for (int s = 0; s < numSteps; ++s)
    {
        g.setColour (s <= length ? Palette::textDim : Palette::track);
        g.drawText (juce::String (s + 1),
                    juce::Rectangle<float> ((float) labelWidth + (float) s * sw, 0.0f, sw, (float) headerHeight),
                    juce::Justification::centred, false);
    }

    g.setColour (Palette::textDim);
    for (int r = 0; r < n; ++r)
        g.drawText (rows[r], juce::Rectangle<float> (0.0f, (float) headerHeight + (float) (n - 1 - r) * h, 58.0f, h),
                    juce::Justification::centredRight, false);

    for (int s = 0; s < numSteps; ++s)
    {
        const auto value = valueOf (steps[s]);
        const auto active = s <= length;
        for (int r = 0; r < n; ++r)
        {
            const juce::Rectangle<float> cell ((float) labelWidth + (float) s * sw + 1.0f,
                                               (float) headerHeight + (float) (n - 1 - r) * h + 1.5f,
                                               juce::jmax (sw - 2.0f, 0.0f), juce::jmax (h - 3.0f, 0.0f));
            if (r == value)
                g.setColour (active ? colour : colour.withAlpha ((juce::uint8) 0x59));
            else
                g.setColour (s % 4 == 0 ? Palette::panelRaised : Palette::panelDeep);
            g.fillRoundedRectangle (cell, 2.0f);
        }
    }

    // The step the keys change, framed while the grid has the keyboard.
    if (hasKeyboardFocus (false))
    {
        g.setColour (Palette::led);
        g.drawRoundedRectangle ((float) labelWidth + (float) cursor * sw, (float) headerHeight, sw,
                                (float) (getHeight() - headerHeight), 2.0f, 1.5f);
    }
}

void StepGrid::apply (juce::Point<float> position)
{
    const auto n = rows.size();
    // Presses on the labels or the header are ignored, whereas positions past the right or bottom
    // edge are clamped to the last column or row, so a drag may overshoot there.
    if (n < 1 || position.x < (float) labelWidth || position.y < (float) headerHeight)
        return;
    const auto sw = stepWidth();
    const auto h = rowHeight();
    if (sw <= 0.0f || h <= 0.0f)
        return;
    const auto s = juce::jlimit (0, numSteps - 1, (int) ((position.x - (float) labelWidth) / sw));
    // Counted from the bottom as in paint(). With four rows of 20 px, y = 64 lies 50 px below the
    // header: (int) 2.5 = 2, and 4 - 1 - 2 = row 1.
    const auto r = juce::jlimit (0, n - 1, n - 1 - (int) ((position.y - (float) headerHeight) / h));
    // Moves within a cell that is already set send nothing.
    if (r != valueOf (steps[s]))
    {
        sendRow (steps[s], r);
        refresh();
    }
}

void StepGrid::mouseDown (const juce::MouseEvent& e)
{
    // Left open until mouseUp(), so everything drawn in one stroke is a single undo step; each
    // begin needs its end.
    beginStep();
    apply (e.position);
}

void StepGrid::mouseUp (const juce::MouseEvent&)
{
    endStep();
}

void StepGrid::mouseDrag (const juce::MouseEvent& e)
{
    apply (e.position);
}

void StepGrid::refresh()
{
    // Length first, then the sixteen values, such as "7,0,2,...". A change in any of them alters
    // the text; the cursor is not part of it, so code that moves the cursor has to repaint by
    // itself.
    auto text = juce::String (current());
    for (int s = 0; s < numSteps; ++s)
        text << "," << valueOf (steps[s]);
    if (text == signature)
        return;
    signature = text;
    repaint();
    access::valueChanged (*this);
}
} // namespace ui
