/*
 * Ties a widget to one catalogue row and passes its reads and edits to the part shown at the time
 * of each call. An undo step is the exception: it stays with the part it began on, even if another
 * part is shown before it ends.
 */
#include "Bound.h"

#include "../synth/DisplayText.h"

namespace ui
{
Bound::Bound (PartRows& r, const char* key) : partRows (r), index (juce::jmax (0, mm2::indexOf (key)))
{}

Bound::~Bound()
{
    // This may call into `partRows`, which must therefore outlive the widget.
    endStep();
}

void Bound::beginStep()
{
    endStep();
    stepPart = partRows.part();
    partRows.beginStep (stepPart, {});
}

void Bound::endStep()
{
    if (stepPart < 0)
        return;
    partRows.endStep (stepPart);
    // -1 means no open step, so a second call does nothing.
    stepPart = -1;
}

const mm2::Def& Bound::def() const
{
    return mm2::params()[(size_t) index];
}

bool Bound::inverted() const
{
    // A row with a value list never counts as inverted, whatever its limits.
    return def().values == nullptr && def().max < def().min;
}

int Bound::current() const
{
    return valueOf (index);
}

bool Bound::takeChange (int value)
{
    // The shown value starts at the lowest int, so the first real value counts as a change.
    if (value == shownValue)
        return false;
    shownValue = value;
    return true;
}

int Bound::valueOf (int row) const
{
    return partRows.value (partRows.part(), row);
}

void Bound::send (int value)
{
    sendRow (index, value);
}

void Bound::sendStep (int value)
{
    sendRowStep (index, value);
}

void Bound::sendRow (int row, int value)
{
    partRows.setValue (partRows.part(), row, value);
}

void Bound::sendRowStep (int row, int value)
{
    partRows.setValueInBurst (partRows.part(), row, value);
}

juce::String Bound::valueText (int value) const
{
    return ui::valueText (def(), value);
}

juce::String valueText (const mm2::Def& d, int value)
{
    return mm2::displayText (d, value);
}
} // namespace ui
