#pragma once

#include "Bound.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** A rotary control drawn as an arc; also the drop target that turns a dropped modulator into a route. */
class Knob final : public juce::Component,
                   public Bound,
                   public juce::SettableTooltipClient,
                   public juce::DragAndDropTarget
{
public:
    Knob (PartRows& partRows, const char* key);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;

    void refresh() override;

    /** Arrows step the value, Page Up and Page Down a tenth of the range, Home and End the ends. */
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;
    /** A slider named for its part, section and label, valued as shown, described by its routes. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    /** "Cutoff: modulated by Random 1, +97; Env1, -20", or empty when no route ends here. */
    juce::String routesText() const;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    /** Geometry of the dial, shared by painting and the ring overlay. */
    juce::Point<float> dialCentre() const;
    float dialDiameter() const;

    bool isHovered() const { return hover; }
    bool isDragging() const { return dragging; }
    bool isDropHovered() const { return dropHover; }
    /** The raw values at the dial's left and right ends. */
    int leftEnd() const;
    int rightEnd() const;

private:
    void setToDefault();

    bool hover = false;
    bool dragging = false;
    bool dropHover = false;
    double dragValue = 0.0;
    juce::Point<float> lastMouse;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob)
};
} // namespace ui
