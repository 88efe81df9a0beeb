#pragma once

#include "../synth/Catalogue.h"
#include "PartRows.h"

#include <juce_core/juce_core.h>

#include <limits>

namespace ui
{
/** The base of every widget bound to one catalogue row of the part shown. */
class Bound
{
public:
    /** Binds the row of `key`; a key missing from the catalogue binds row 0. */
    Bound (PartRows& partRows, const char* key);
    virtual ~Bound();

    /** Re-reads the shown value and repaints only when it changed. */
    virtual void refresh() = 0;

    PartRows& partRows;
    const int index;

protected:
    const mm2::Def& def() const;
    int low() const { return mm2::lowOf (def()); }
    int high() const { return mm2::highOf (def()); }
    bool inverted() const;

    /** The row's raw value in the part shown. */
    int current() const;
    /** True once for each new value the row shows: refreshes repaint only then. */
    bool takeChange (int value);
    /** Sends an edit of the row to the current part. */
    void send (int value);
    /** Sends an edit made from the keyboard or a screen reader: presses that follow each other closely on
        one widget undo together, as a burst of wheel turns does. */
    void sendStep (int value);
    /** Sends an edit of another row to the current part. */
    void sendRow (int row, int value);
    /** The same, joining that row's edits just before it into one undo step. */
    void sendRowStep (int row, int value);
    int valueOf (int row) const;

    /** Everything sent between a press and its release is one undo step of the part shown at the press;
        a widget that goes away mid-gesture closes it. */
    void beginStep();
    void endStep();

    /** What the user sees for a raw value of the row. */
    juce::String valueText (int value) const;

private:
    int stepPart = -1;
    int shownValue = std::numeric_limits<int>::min();
};

/** What the user sees for a raw value of a row: the list entry, "Off" for drive at 0, or the signed number. */
juce::String valueText (const mm2::Def& def, int value);
} // namespace ui
