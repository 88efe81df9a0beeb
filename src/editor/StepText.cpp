/*
 * Words an undo step for display: its own title if it has one, else the single change with old and
 * new value, else a count.
 */
#include "StepText.h"

#include "../ui/Bound.h"

namespace ui
{
juce::String stepText (const UndoHistory::Step& step)
{
    const juce::String arrow (juce::CharPointer_UTF8 (" \xe2\x86\x92 "));
    if (step.title.isNotEmpty())
        return step.title;
    if (step.rows.size() == 1 && ! step.renames)
    {
        const auto& r = step.rows.front();
        if (r.row < 0 || r.row >= mm2::numParams)
            return "Edit";
        const auto& d = mm2::params()[(size_t) r.row];
        return juce::String (d.label) + " " + valueText (d, r.before) + arrow + valueText (d, r.after);
    }
    if (step.rows.empty() && step.renames)
        return "Name " + step.nameBefore.trimEnd() + arrow + step.nameAfter.trimEnd();
    // A rename counts as one change: two rows and a rename give "3 changes".
    return juce::String ((int) step.rows.size() + (step.renames ? 1 : 0)) + " changes";
}
} // namespace ui
