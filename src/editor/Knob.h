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
    Knob (KorvidProcessor& processor, const char* key);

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
