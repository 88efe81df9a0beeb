/*
 * Draws a tab and turns mouse input into either a selection or a drag. A press clears
 * `dragStarted`, moving far enough sets it and hands the tab to the drag container, and the
 * release selects only if it is still clear. Painting records in `paintedDot` whether the dot was
 * drawn, and refreshDot compares against that.
 */
#include "TabButton.h"

#include "Access.h"
#include "DragSnapshot.h"
#include "Palette.h"

namespace ui
{
namespace
{
constexpr int dragThreshold = 5;
}

TabButton::TabButton (const juce::String& text, juce::Colour colour, int position, int source)
    : label (text), accent (colour), index (position), modSource (source)
{
    access::makeTabStop (*this);
}

bool TabButton::showsModulationDot() const
{
    return ! selected && modulated != nullptr && modulated();
}

void TabButton::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // Inset by half a pixel so that the one pixel outline falls on whole pixels; jmax keeps an
    // unsized tab from giving a negative width.
    const juce::Rectangle<float> r (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f));

    if (selected)
        g.setColour (accent);
    else
        g.setColour (dropHover ? accent.withAlpha ((juce::uint8) 0x59) : juce::Colours::transparentBlack);
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (accent);
    g.drawRoundedRectangle (r, 4.0f, 1.0f);

    g.setColour (selected ? Palette::background : accent);
    g.setFont (font (13.5f, true));
    g.drawFittedText (label, getLocalBounds(), juce::Justification::centred, 1, 0.8f);

    paintedDot = showsModulationDot();
    if (paintedDot)
    {
        g.setColour (Palette::text);
        g.fillEllipse (w - 7.0f, 2.0f, 5.0f, 5.0f);
    }
}

void TabButton::refreshDot()
{
    if (showsModulationDot() != paintedDot)
        repaint();
}

void TabButton::mouseEnter (const juce::MouseEvent&)
{
    if (overlay != nullptr && modSource >= 0 && overlay->highlightedSource() != modSource)
        overlay->highlightSource (modSource);
}

void TabButton::mouseExit (const juce::MouseEvent&)
{
    if (overlay != nullptr && overlay->highlightedSource() >= 0)
        overlay->highlightSource (-1);
}

void TabButton::mouseDown (const juce::MouseEvent&)
{
    dragStarted = false;
}

void TabButton::mouseDrag (const juce::MouseEvent& e)
{
    // Moving 4 pixels still leaves a click, 5 starts a drag; with no description the tab can only
    // be clicked.
    if (dragDescription.isEmpty() || dragStarted || e.getDistanceFromDragStart() < dragThreshold)
        return;
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    if (container == nullptr || container->isDragAndDropActive())
        return;
    // Set before the drag begins, so later movements return early and the release does not select.
    dragStarted = true;
    // Inside the editor's window, as the modulator tags do: the knobs it can land on are all here.
    const auto tag = ui::besidePointer (dragImage());
    container->startDragging (dragDescription, this, tag.image, false, &tag.offset);
}

void TabButton::mouseUp (const juce::MouseEvent& e)
{
    if (! dragStarted && getLocalBounds().contains (e.getPosition()) && onSelect != nullptr)
        onSelect (index);
}
} // namespace ui
