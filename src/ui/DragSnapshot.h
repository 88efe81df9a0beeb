#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** The image and pointer offset to start a drag of `source` with, so that the image shows at the size the
    source has on screen even where a transform scales it inside the drag container (the container's own
    snapshot would be drawn at the source's unscaled size). */
struct DragSnapshot
{
    juce::ScaledImage image;
    /** For DragAndDropContainer::startDragging: minus the pointer's position in the source. */
    juce::Point<int> offset;
};

/** `pointer` is in the source's own coordinates. */
DragSnapshot dragSnapshot (juce::Component& source, const juce::Component& container, juce::Point<int> pointer);
/** An image drawn below and right of the pointer, so the target under the pointer stays in sight; its
    offset puts the pointer at the top left corner of a transparent margin. */
DragSnapshot besidePointer (const juce::Image& image);

/** A small label ("3 programs") drawn beside the pointer, as `besidePointer` places it. */
DragSnapshot dragLabel (const juce::String& text);
} // namespace ui
