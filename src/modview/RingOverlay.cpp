/*
 * Lays the modulation rings over the knobs and lets a route's amount be changed by dragging its
 * ring, double-clicking it or using its menu. Routes and targets become rings, looks turns these
 * into one picture per knob, and update compares the pictures with those last shown and repaints
 * where they differ. Edits go straight into program and are followed by update. Changes made
 * elsewhere show up through follow, which has to be called repeatedly. A ring drag is one step of
 * program, opened by mouseDown and closed by mouseUp or the destructor.
 */
#include "RingOverlay.h"

#include "Routing.h"

#include <algorithm>
#include <cmath>

namespace mmod
{
namespace
{
constexpr float hitDistance = 4.0f;

bool visibleUpTo (const juce::Component* c, const juce::Component* stop)
{
    // isVisible tells only a component's own flag, so the parents are asked too: a knob on a
    // hidden page may still be flagged visible itself. The component given as stop is not tested.
    for (; c != nullptr && c != stop; c = c->getParentComponent())
        if (! c->isVisible())
            return false;
    return true;
}

const juce::String arrow { juce::CharPointer_UTF8 (" \xe2\x86\x92 ") };
} // namespace

RingOverlay::RingOverlay (ui::PartRows& p) : program (p)
{
    setInterceptsMouseClicks (true, false);
    // The menu arrives const, so a copy takes the look and feel. The call returns at once and the
    // handler runs later, with 0 if the menu is dismissed.
    showMenu = [this] (const juce::PopupMenu& menu, std::function<void (int)> handler) {
        juce::PopupMenu m (menu);
        m.setLookAndFeel (&getLookAndFeel());
        const auto at = juce::Desktop::getMousePosition();
        m.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ at.x, at.y, 1, 1 }), std::move (handler));
    };
}

RingOverlay::~RingOverlay()
{
    // Destroyed in the middle of a drag, the overlay gets no mouseUp, and the step would stay
    // open. This needs program to outlive the overlay.
    if (dragActive)
        program.endStep (dragPart);
}

bool RingOverlay::eligible (const Target& t, int firmware) const
{
    // Any matrix destination key would do here, as toV2 looks only at the key's length, first and
    // last letters.
    if (firmware == 2 && missingOnV2 ("m1d", t.dest))
        return false;
    return visibleUpTo (t.component, getParentComponent());
}

const std::vector<Route>& RingOverlay::activeRoutes() const
{
    // Hit tests and painting ask for the routes often, so they are read again only when the
    // revision has moved. This relies on the revision changing with the selected part too, which
    // is not compared here.
    const auto now = program.revision();
    if (now != routesRead)
    {
        readRoutes = routes (program, program.part());
        routesRead = now;
    }
    return readRoutes;
}

std::vector<RingOverlay::Ring> RingOverlay::rings() const
{
    std::vector<Ring> result;
    const auto& active = activeRoutes();
    if (active.empty())
        return result;
    const auto firmware = program.firmware();
    for (size_t i = 0; i < targets.size(); ++i)
    {
        const auto& t = targets[i];
        const auto hasRoute =
            std::any_of (active.begin(), active.end(), [&t] (const Route& r) { return r.dest == t.dest; });
        if (! hasRoute || ! eligible (t, firmware))
            continue;
        const auto centre = getLocalPoint (t.component, t.centre());
        const auto radius = t.radius();
        const auto angle = t.valueAngle();
        int k = 0;
        for (const auto& r : active)
        {
            if (r.dest != t.dest)
                continue;
            // Several routes to one knob are stacked outwards: at a knob radius of 20 the rings
            // lie at 24, 28.5 and 33. The target index lets looks file each ring under its knob.
            result.push_back ({ r.slot, r.source, r.amount, centre, radius + 4.0f + 4.5f * (float) k, angle,
                                t.startAngle, t.endAngle, (int) i });
            ++k;
        }
    }
    return result;
}

const RingOverlay::Ring* RingOverlay::ringAt (const std::vector<Ring>& all, juce::Point<float> p) const
{
    // Measures the distance to the circle's line, not to its centre. Neighbouring rings of a knob
    // are 4.5 apart, so their bands overlap and the first in the list, the inner one, wins. The
    // result points into the caller's list and is valid only as long as that list.
    for (const auto& r : all)
        if (std::abs (r.centre.getDistanceFrom (p) - r.radius) <= hitDistance)
            return &r;
    return nullptr;
}

bool RingOverlay::dragAndDropActive() const
{
    const auto* container = juce::DragAndDropContainer::findParentDragContainerFor (const_cast<RingOverlay*> (this));
    return container != nullptr && container->isDragAndDropActive();
}

bool RingOverlay::modulatorDragging() const
{
    const auto* container = juce::DragAndDropContainer::findParentDragContainerFor (const_cast<RingOverlay*> (this));
    // The prefix tells a modulator tag from anything else being dragged; ModHandle puts it before
    // the source number.
    return container != nullptr && container->isDragAndDropActive()
        && container->getCurrentDragDescription().toString().startsWith (dragPrefix);
}

std::vector<TargetLook> RingOverlay::looks (const std::vector<Ring>& all) const
{
    // One look per target at the same index, blank ones included, because update compares old and
    // new by index.
    std::vector<TargetLook> result (targets.size());
    const auto firmware = program.firmware();
    if (modulatorDragging())
        for (size_t i = 0; i < targets.size(); ++i)
            if (eligible (targets[i], firmware))
            {
                auto& look = result[i];
                look.circle = true;
                look.circleCentre = getLocalPoint (targets[i].component, targets[i].centre());
                look.circleRadius = targets[i].radius() + 2.0f;
            }

    // A drag outranks hovering, so the label stays with the dragged ring when the pointer leaves
    // it. With neither, -1 matches no slot.
    const auto labelled = dragActive ? dragSlot : (hoverActive ? hoverSlot : -1);
    for (const auto& r : all)
    {
        const auto sc = sourceColour (r.source);
        const auto emphasised = (hoverActive && hoverSlot == r.slot) || (dragActive && dragSlot == r.slot);
        auto& look = result[(size_t) r.target];
        look.rings.push_back ({ r.slot, r.amount, r.centre, r.radius, r.valueAngle, r.startAngle, r.endAngle,
                                sc.withAlpha (ringAlpha (sc, highlightActive, highlight, r.source)), emphasised });
        if (r.slot == labelled)
        {
            look.label = ringLabel (r.source, r.amount);
            look.labelBox = labelBox (r.centre, r.radius, look.label);
            look.labelColour = sc;
        }
    }
    return result;
}

void RingOverlay::follow()
{
    const auto now = program.revision();
    // JUCE keeps a drag alive for a while after the release and the last update falls inside it: the first
    // tick after the drag ends takes its drop circles away.
    const auto dragging = dragAndDropActive();
    // While something is dragged every call updates, since the drop circles depend on the drag and
    // not on the revision.
    auto changed =
        now != followed || dragging || dragging != followedDragging || followedVisible.size() != targets.size();
    followedDragging = dragging;
    followedVisible.resize (targets.size());
    for (size_t i = 0; i < targets.size(); ++i)
    {
        // The loop runs to the end even after a change is found, because each flag stored here is
        // what the next call compares with.
        const bool visible = visibleUpTo (targets[i].component, getParentComponent());
        changed = changed || visible != followedVisible[i];
        followedVisible[i] = visible;
    }
    followed = now;
    if (changed)
        update();
}

void RingOverlay::update()
{
    auto fresh = looks (rings());
    // Knobs added since the last update start with a blank look, which differs from any that draws
    // something.
    shown.resize (fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i)
        if (fresh[i] != shown[i])
        {
            // The old area has to be erased and the new one painted, for instance when a label
            // goes or a ring moves.
            const auto area = shown[i].area().getUnion (fresh[i].area());
            if (! area.isEmpty())
                repaint (area);
        }
    shown = std::move (fresh);
}

int RingOverlay::highlightedSource() const
{
    return highlightActive ? highlight : -1;
}

void RingOverlay::highlightSource (int source)
{
    // A negative source turns the highlight off, which brings all rings back to full alpha.
    highlightActive = source >= 0;
    highlight = juce::jmax (0, source);
    update();
}

bool RingOverlay::hitTest (int x, int y)
{
    // During any drag and drop the knobs, tabs and sections beneath take the drag.
    if (dragAndDropActive())
        return false;
    if (dragActive)
        return true;
    // Away from the rings the overlay reports no hit, so clicks reach the knobs beneath it.
    return ringAt (rings(), { (float) x, (float) y }) != nullptr;
}

void RingOverlay::mouseMove (const juce::MouseEvent& e)
{
    // Kept in a variable because ring points into it.
    const auto all = rings();
    const auto* ring = ringAt (all, e.position);
    hoverActive = ring != nullptr;
    hoverSlot = ring != nullptr ? ring->slot : 0;
    setMouseCursor (ring != nullptr ? juce::MouseCursor::UpDownResizeCursor : juce::MouseCursor::NormalCursor);
    update();
}

void RingOverlay::mouseExit (const juce::MouseEvent&)
{
    hoverActive = false;
    update();
}

void RingOverlay::mouseDown (const juce::MouseEvent& e)
{
    const auto all = rings();
    const auto* ring = ringAt (all, e.position);
    if (ring == nullptr)
        return;
    if (e.mods.isRightButtonDown() || e.mods.isCtrlDown())
    {
        openMenu (*ring);
        return;
    }
    dragSlot = ring->slot;
    dragActive = true;
    dragStartAmount = ring->amount;
    // The whole drag, press to release, is one edit.
    dragPart = program.part();
    // The part is remembered so that the step is closed on the part it was opened for, even if
    // another is selected by then.
    program.beginStep (dragPart, "Route amount");
    update();
}

void RingOverlay::openMenu (const Ring& ring)
{
    // Copied out of the ring, which belongs to mouseDown's local list and is gone by the time the
    // menu answers.
    const auto part = program.part();
    const auto slot = ring.slot;
    const auto amount = ring.amount;
    const auto dest = program.value (part, slotParams()[(size_t) slot].dest);

    juce::PopupMenu menu;
    menu.addSectionHeader (sourceName (ring.source) + arrow + destName (dest));
    menu.addItem (1, "Invert");
    menu.addItem (2, "Set to 0");
    menu.addSeparator();
    menu.addItem (3, "Remove");

    // The overlay may be deleted while the menu is open; the pointer then turns null and the
    // choice is dropped.
    juce::Component::SafePointer<RingOverlay> self (this);
    showMenu (menu, [self, part, slot, amount] (int id) {
        if (self == nullptr)
            return;
        auto& p = self->program;
        if (id == 1)
            setAmount (p, part, slot, -amount);
        else if (id == 2)
            setAmount (p, part, slot, 0);
        else if (id == 3)
            removeRoute (p, part, slot);
        self->update();
    });
}

void RingOverlay::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragActive)
        return;
    // Counts from the amount at the press, so going back to the starting height restores it and
    // rounding does not add up over the drag.
    setAmount (program, program.part(), dragSlot,
               draggedAmount (dragStartAmount, e.position.y - e.mouseDownPosition.y, e.mods.isShiftDown()));
    update();
}

void RingOverlay::mouseUp (const juce::MouseEvent&)
{
    if (dragActive)
        program.endStep (dragPart);
    dragActive = false;
    update();
}

void RingOverlay::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto all = rings();
    if (const auto* ring = ringAt (all, e.position))
    {
        setAmount (program, program.part(), ring->slot, 0);
        update();
    }
}

void RingOverlay::paint (juce::Graphics& g)
{
    // A repaint anywhere on the page comes through here: only the knobs inside it are drawn.
    const auto clip = g.getClipBounds();
    // Worked out afresh rather than taken from shown, so a repaint asked for by the system also
    // paints the current state.
    const auto all = looks (rings());
    for (const auto& look : all)
        if (! look.empty() && look.area().intersects (clip))
            drawRings (g, look);
    for (const auto& look : all)
        if (look.label.isNotEmpty() && look.area().intersects (clip))
            drawLabel (g, look);
}
} // namespace mmod
