/*
 * Lets a section or tab accept a dragged group of the same clipboard name, light up meanwhile and
 * pass the copy to `onCopy`.
 */
#include "GroupDropTarget.h"

namespace ui
{
int draggedGroup (const juce::var& description, const juce::String& clipName)
{
    if (clipName.isEmpty())
        return -1;
    const auto text = description.toString();
    if (! text.startsWith ("clip:" + clipName + ":"))
        return -1;
    // With `clipName` "Env", "clip:Env:2" gives 2.
    return text.fromLastOccurrenceOf (":", false, false).getIntValue();
}

bool GroupDropTarget::isInterestedInDragSource (const SourceDetails& details)
{
    const auto g = draggedGroup (details.description, dropClipName());
    // A group dropped on itself would copy nothing new, so it is refused.
    return g >= 0 && g != dropGroup();
}

void GroupDropTarget::itemDragEnter (const SourceDetails&)
{
    setDropHover (true);
}

void GroupDropTarget::itemDragExit (const SourceDetails&)
{
    setDropHover (false);
}

void GroupDropTarget::itemDropped (const SourceDetails& details)
{
    // JUCE may send no drag exit after a drop, so the light goes out here.
    setDropHover (false);
    if (onCopy != nullptr)
        onCopy (dropClipName(), draggedGroup (details.description, dropClipName()), dropGroup());
}

void GroupDropTarget::setDropHover (bool lit)
{
    dropHover = lit;
    dropHoverChanged();
}
} // namespace ui
