/*
 * Draws one tab and sorts its mouse input into hover, click and drag. A press clears dragStarted,
 * a movement past the threshold may start a modulator drag, and the release selects the page only
 * if no drag began. Independently, the tab is a drop target for groups dragged from the same kind
 * of section, which it hands to onCopy. The modulation dot is worked out from the program's routes
 * at each paint, and paintedDot remembers the outcome so that refreshDot can tell when a repaint
 * is due.
 */
#include "TabButton.h"

#include "../ui/Access.h"
#include "../ui/DragSnapshot.h"

#include "Routing.h"
#include "../ui/Palette.h"
#include "../ui/Section.h"

namespace ui
{
namespace
{
constexpr int dragThreshold = 5;
}

TabButton::TabButton (ui::PartRows& p, const juce::String& text, juce::Colour colour, int position, int source,
                      std::vector<const char*> dotKeys)
    : program (p), label (text), accent (colour), index (position), modSource (source), keys (std::move (dotKeys))
{
    access::makeTabStop (*this);
}

bool TabButton::showsModulationDot() const
{
    if (selected || keys.empty())
        return false;
    // The routes are read once for the part shown, then compared with each key's destination. Keys
    // without a destination are skipped, since -1 stands for no match.
    const auto active = mmod::routes (program, program.part());
    for (const auto* key : keys)
    {
        const auto dest = mmod::destForKey (key);
        if (dest < 0)
            continue;
        for (const auto& r : active)
            if (r.dest == dest)
                return true;
    }
    return false;
}

void TabButton::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // Inset by half a pixel so that the one-pixel outline falls on whole pixels; the limits keep a
    // tab of zero size from getting a negative width or height.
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

    // Kept for refreshDot, which compares against what is on screen rather than against its own
    // last call.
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
    // Clears whichever source is highlighted, even if another view set it.
    if (overlay != nullptr && overlay->highlightedSource() >= 0)
        overlay->highlightSource (-1);
}

void TabButton::mouseDown (const juce::MouseEvent&)
{
    dragStarted = false;
}

juce::Image TabButton::dragImage() const
{
    const auto text = mmod::sourceName (modSource);
    const auto f = font (14.0f, true);
    // Ten pixels of margin on each side of the text; rounding up keeps the last letter from being
    // cut.
    const auto width = (int) std::ceil (f.getStringWidthFloat (text)) + 20;
    juce::Image image (juce::Image::ARGB, width, 24, true);
    juce::Graphics g (image);
    g.setColour (mmod::sourceColour (modSource).withAlpha ((juce::uint8) 0xEB));
    g.fillRoundedRectangle (image.getBounds().toFloat(), 6.0f);
    g.setColour (juce::Colours::black);
    g.setFont (f);
    g.drawText (text, image.getBounds(), juce::Justification::centred, false);
    return image;
}

void TabButton::mouseDrag (const juce::MouseEvent& e)
{
    // A tab with a negative modSource is never dragged. Movement under 5 pixels still counts as a
    // click, and dragStarted keeps later movements of the same press from starting a second drag.
    if (modSource < 0 || dragStarted || e.getDistanceFromDragStart() < dragThreshold)
        return;
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    if (container == nullptr || container->isDragAndDropActive())
        return;
    // Set only once a container is free to take the drag; if there is none, the release can still
    // select the tab.
    dragStarted = true;
    // Inside the editor's window, as the modulator tags do: the knobs it can land on are all here.
    const auto tag = ui::besidePointer (dragImage());
    container->startDragging (mmod::dragPrefix + juce::String (modSource), this, tag.image, false, &tag.offset);
}

void TabButton::mouseUp (const juce::MouseEvent& e)
{
    if (! dragStarted && getLocalBounds().contains (e.getPosition()) && onSelect != nullptr)
        onSelect (index);
}

bool TabButton::isInterestedInDragSource (const SourceDetails& details)
{
    // A negative group means the drag is not one for this clipName. The tab's own group is refused
    // too, as copying it onto itself would change nothing.
    const auto g = draggedGroup (details.description, clipName);
    return g >= 0 && g != index;
}

void TabButton::itemDragEnter (const SourceDetails&)
{
    dropHover = true;
    repaint();
}

void TabButton::itemDragExit (const SourceDetails&)
{
    dropHover = false;
    repaint();
}

void TabButton::itemDropped (const SourceDetails& details)
{
    // JUCE may not call itemDragExit after a drop, so the hover tint has to be cleared here as
    // well.
    dropHover = false;
    repaint();
    if (onCopy != nullptr)
        onCopy (clipName, draggedGroup (details.description, clipName), index);
}
} // namespace ui
