#pragma once

#include "../ui/FramePoll.h"
#include "../ui/PartRows.h"
#include "Routing.h"
#include "../ui/TabButton.h"
#include "RingLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <vector>

namespace mmod
{
/** A transparent layer over the EDITOR page that draws one ring per modulation route around its destination
    knob and lets the rings be dragged, reset and edited from a menu. Everywhere off the rings the mouse
    passes through to the controls beneath.

    It repaints only what changed: each tick it compares what every knob's rings would show with what they
    showed and invalidates just those areas, so an open editor at rest costs no painting at all. */
class RingOverlay final : public juce::Component,
                          public ui::SourceHighlighter
{
public:
    /** One knob that is a modulation destination. */
    struct Target
    {
        juce::Component* component = nullptr;
        int dest = 0;
        std::function<float()> valueAngle;
        std::function<float()> radius;
        std::function<juce::Point<float>()> centre; // in the knob's coordinates
        float startAngle = -2.4434612f;
        float endAngle = 2.4434612f;
    };

    /** One ring as drawn, in the overlay's coordinates. */
    struct Ring
    {
        int slot = 0;
        int source = 0;
        int amount = 0;
        juce::Point<float> centre;
        float radius = 0.0f;
        float valueAngle = 0.0f;
        float startAngle = 0.0f;
        float endAngle = 0.0f;
        int target = 0; // index into `targets`
    };

    explicit RingOverlay (ui::PartRows& program);
    ~RingOverlay() override;

    /** The rings of the current part's routes, per visible target in order, slot order within a target. */
    std::vector<Ring> rings() const;
    /** The first ring within 4 pixels of its radius at a point, or null. */
    const Ring* ringAt (const std::vector<Ring>& all, juce::Point<float> p) const;

    /** Compares what the rings show now with what they showed and repaints the areas that differ. */
    void update();
    /** The 40 ms poll: updates when a value, the part, the firmware or the knobs showing have changed, or
        while something is dragged; at rest it reads nothing else. */
    void follow();

    int highlightedSource() const override;
    void highlightSource (int source) override;

    bool hitTest (int x, int y) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    /** Screen readers pass it by: each knob tells its own routes, and the routes list edits them. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override
    {
        return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::ignored);
    }

    /** Shows the ring menu at the mouse and later calls the handler with the chosen id (0: dismissed);
        replaceable by tests. */
    std::function<void (const juce::PopupMenu&, std::function<void (int)>)> showMenu;

    ui::PartRows& program;
    std::vector<Target> targets;

    int highlight = 0;
    bool highlightActive = false;
    int hoverSlot = 0;
    bool hoverActive = false;
    int dragSlot = 0;
    int dragPart = 0;
    bool dragActive = false;
    int dragStartAmount = 0;

private:
    /** Whether a target can show a ring: a knob shown whose destination the firmware has. */
    bool eligible (const Target& t, int firmware) const;
    /** The routes of the part shown, read again only when the program's revision moved on: rings are
        worked out on every mouse move over the page. */
    const std::vector<Route>& activeRoutes() const;
    bool modulatorDragging() const;
    bool dragAndDropActive() const;
    /** What each target shows now, one entry per target. */
    std::vector<TargetLook> looks (const std::vector<Ring>& all) const;
    void openMenu (const Ring& ring);

    std::vector<TargetLook> shown;
    ui::PartRows::Revision followed { 0, ~0u, 0 };
    mutable ui::PartRows::Revision routesRead { 0, ~0u, 0 };
    mutable std::vector<Route> readRoutes;
    std::vector<bool> followedVisible;
    bool followedDragging = false;
    ui::FramePoll poll { *this, 40, [this] { follow(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RingOverlay)
};
} // namespace mmod
