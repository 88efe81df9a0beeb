#include "TabOrder.h"

#include "Access.h"

#include <algorithm>

namespace ui
{
namespace
{
const juce::Identifier skipProperty ("korvidTabSkip");
const juce::Identifier insideProperty ("korvidTabInside");

bool leftOut (const juce::Component& c)
{
    return (bool) c.getProperties().getWithDefault (skipProperty, false);
}

/** Children in reading order: lines top to bottom, each left to right. */
std::vector<juce::Component*> readingOrder (juce::Component& parent)
{
    std::vector<juce::Component*> children;
    // Leaves that take no keys (captions, the focus ring itself) neither stop nor shape the lines.
    for (auto* c : parent.getChildren())
        if (c->isVisible() && c->isEnabled() && ! leftOut (*c)
            && (c->getWantsKeyboardFocus() || c->getNumChildComponents() > 0))
            children.push_back (c);
    // The last overlay opened holds the keys alone.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->getProperties().contains (insideProperty))
            return { *it };
    std::stable_sort (children.begin(), children.end(), [] (auto* a, auto* b) { return a->getY() < b->getY(); });

    std::vector<juce::Component*> ordered;
    ordered.reserve (children.size());
    for (size_t start = 0; start < children.size();)
    {
        const auto middle = children[start]->getY() + children[start]->getHeight() / 2;
        auto end = start + 1;
        while (end < children.size() && children[end]->getY() < middle)
            ++end;
        std::stable_sort (children.begin() + (long) start, children.begin() + (long) end,
                          [] (auto* a, auto* b) { return a->getX() < b->getX(); });
        ordered.insert (ordered.end(), children.begin() + (long) start, children.begin() + (long) end);
        start = end;
    }
    return ordered;
}

bool isStop (const juce::Component& c)
{
    // A scrolling area is no control: its rows are.
    return c.getWantsKeyboardFocus() && dynamic_cast<const juce::Viewport*> (&c) == nullptr;
}

void collect (juce::Component& parent, std::vector<juce::Component*>& stops)
{
    for (auto* c : readingOrder (parent))
    {
        if (isStop (*c))
        {
            // Whatever the keyboard reaches shows the ring while it is there.
            c->setHasFocusOutline (true);
            stops.push_back (c);
        }
        if (! c->isKeyboardFocusContainer())
            collect (*c, stops);
    }
}

juce::Component* containerOf (juce::Component* c)
{
    if (c->isKeyboardFocusContainer())
        return c;
    auto* container = c->findKeyboardFocusContainer();
    return container != nullptr ? container : c->getTopLevelComponent();
}
} // namespace

std::vector<juce::Component*> TabOrder::getAllComponents (juce::Component* parent)
{
    std::vector<juce::Component*> stops;
    if (parent != nullptr)
        collect (*parent, stops);
    return stops;
}

juce::Component* TabOrder::getDefaultComponent (juce::Component* parent)
{
    const auto stops = getAllComponents (parent);
    return stops.empty() ? nullptr : stops.front();
}

juce::Component* TabOrder::step (juce::Component* current, int direction)
{
    if (current == nullptr)
        return nullptr;
    access::setKeyboardNavigation (true);
    auto* container = containerOf (current);
    std::vector<juce::Component*> stops;
    collect (*container, stops);
    if (stops.empty())
        return nullptr;
    const auto it = std::find (stops.begin(), stops.end(), current);
    // From the container itself, or from a component out of the order, the first (or last) stop comes next.
    if (it == stops.end())
        return direction > 0 ? stops.front() : stops.back();
    const auto at = (long) (it - stops.begin()) + direction;
    if (at < 0 || at >= (long) stops.size())
        return nullptr; // the caller wraps around
    return stops[(size_t) at];
}

juce::Component* TabOrder::getNextComponent (juce::Component* current)
{
    return step (current, 1);
}

juce::Component* TabOrder::getPreviousComponent (juce::Component* current)
{
    return step (current, -1);
}

void TabOrder::keepInside (juce::Component& c)
{
    c.getProperties().set (insideProperty, true);
}

void TabOrder::skip (juce::Component& c, bool leaveOut)
{
    if (leftOut (c) != leaveOut)
        c.getProperties().set (skipProperty, leaveOut);
}
} // namespace ui
