#pragma once

#include "AccessHandler.h"
#include "Bound.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** A drop-down list of a row's values with an optional label at its left. */
class Select final : public juce::Component,
                     public Bound
{
public:
    /** `labelShare` is the percentage of the width given to the label; 0 for none. */
    Select (PartRows& partRows, const char* key, int labelShare);

    void paint (juce::Graphics&) override;
    void resized() override;
    void refresh() override;

    juce::String label;
    /** Named "Part A, Filter, Type" for screen readers; the title follows the part shown. */
    access::NamedCombo combo;

private:
    void enableItemsFor (int firmware);

    int labelShare = 0;
    int itemsFirmware = 0;
    int titledPart = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Select)
};
} // namespace ui
