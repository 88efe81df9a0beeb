#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace ui
{
/** What a widget bound to a catalogue row needs of the program it edits: the values of the part shown,
    edits grouped into undo steps, and the modulation routes that end at a row. The editor hands the
    widgets one of these over the processor; a test can hand them a small fake. */
class PartRows
{
public:
    virtual ~PartRows() = default;

    /** The part the page shows (0 or 1) and the firmware generation its rows follow (2 or 3). */
    virtual int part() const = 0;
    virtual int firmware() const = 0;

    virtual int value (int part, int row) const = 0;
    virtual void setValue (int part, int row, int value) = 0;

    /** Moves on whenever a value of either part, the part shown or the firmware changes: a view at rest
        compares it instead of reading every row. */
    using Revision = std::array<juce::uint32, 3>;
    virtual Revision revision() const = 0;

    /** Every edit between the two is one undo step of the part, titled `title` (empty for a plain edit).
        Steps nest; the outermost one decides. */
    virtual void beginStep (int part, const juce::String& title) = 0;
    virtual void endStep (int part) = 0;

    /** One step from its construction to its end of scope. */
    class Step
    {
    public:
        Step (PartRows& r, int p, const juce::String& title) : rows (r), stepPart (p) { rows.beginStep (p, title); }
        ~Step() { rows.endStep (stepPart); }

    private:
        PartRows& rows;
        int stepPart;
        JUCE_DECLARE_NON_COPYABLE (Step)
    };
    /** An edit of one row that joins the row's edits just before it into one undo step: wheel turns and
        key presses that follow each other closely. */
    virtual void setValueInBurst (int part, int row, int value) = 0;

    /** "Random 1, +97" for each route of the part that ends at the row. */
    virtual juce::StringArray routesTo (int part, int row) const = 0;
    /** Whether the row is a destination of the modulation matrix. */
    virtual bool canBeModulated (int row) const = 0;
    /** Whether a drag with this description is a modulator. A knob takes every modulator's drop, so
        that one that cannot be modulated can say why. */
    virtual bool takesModulator (int row, const juce::String& dragDescription) const = 0;
    /** Routes a dropped modulator to the row of the part shown, or says why it cannot. */
    virtual void dropModulator (int row, const juce::String& dragDescription) = 0;
};
} // namespace ui
