#include "ModHandle.h"

#include "../ui/Access.h"
#include "../ui/DragSnapshot.h"
#include "../ui/Palette.h"
#include "Routing.h"
#include "TabModulation.h"

#include <cmath>

namespace mmod
{
ModHandle::ModHandle (int s, const juce::String& text) : source (s), label (text)
{
    setTooltip ("Drag onto a knob to modulate it with " + sourceName (source));
    // JUCE builds its dragging-hand cursor from a GIF whose decoder reads out of bounds on Linux: the
    // pointing hand says "drag me" as well.
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    ui::access::makeTabStop (*this);
}

void ModHandle::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
    if (overlay != nullptr && overlay->highlightedSource() != source)
        overlay->highlightSource (source);
}

void ModHandle::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
    if (overlay != nullptr && overlay->highlightedSource() >= 0)
        overlay->highlightSource (-1);
}

juce::Image ModHandle::dragImage() const
{
    return sourceTag (source);
}

void ModHandle::mouseDrag (const juce::MouseEvent& e)
{
    if (e.getDistanceFromDragStart() <= 3)
        return;
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    if (container == nullptr || container->isDragAndDropActive())
        return;
    // The image stays a child of the editor: a tag only lands on this editor's knobs, and an image in a
    // window of its own fades out in a window that can outlive the editor and JUCE's display connection.
    // Beside the pointer: a small knob under it stays in sight with its highlight.
    const auto tag = ui::besidePointer (dragImage());
    container->startDragging (dragPrefix + juce::String (source), this, tag.image, false, &tag.offset);
}

void ModHandle::paint (juce::Graphics& g)
{
    const auto sc = sourceColour (source);
    const juce::Rectangle<float> r (1.0f, 1.0f, juce::jmax (0.0f, (float) getWidth() - 2.0f),
                                    juce::jmax (0.0f, (float) getHeight() - 2.0f));
    g.setColour (sc.withAlpha ((juce::uint8) (hover ? 0x66 : 0x2E)));
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (sc.withAlpha ((juce::uint8) 0xB2));
    g.drawRoundedRectangle (r, 4.0f, 1.0f);
    g.setColour (ui::Palette::text);
    g.setFont (ui::font (13.0f, true));
    g.drawFittedText (label, getLocalBounds(), juce::Justification::centred, 1, 0.7f);
}
} // namespace mmod
