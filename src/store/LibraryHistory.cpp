#include "Library.h"

#include "BankHistory.h"

// Undo and redo of bank changes: the step is applied to the banks as they are now (other processes'
// changes taken in first) and saved like any change, so every process sees it.

namespace
{
juce::String historyStep (Library& library, BankHistory& history, bool& replaying, bool undo)
{
    // What another process changed counts before deciding; a file found damaged meanwhile is reported.
    library.takeOutsideChanges();
    const auto found = library.problem();
    const auto withFound = [&found] (const juce::String& text) {
        return found.isNotEmpty() ? text + ". " + found : text;
    };
    auto result = undo ? history.undo (library.banks) : history.redo (library.banks);
    if (result.outcome != BankHistory::Outcome::done)
        return withFound (result.text);

    bool saved = false;
    {
        const juce::ScopedValueSetter<bool> replay (replaying, true);
        saved = library.saveBanks();
    }
    // A change that removes programs is refused when its backup cannot be written: the banks are
    // as they were, and so is the history.
    if (! saved && ! history.landed (library.banks, undo))
    {
        history.revert (result.outcome, undo);
        history.settle (library.banks);
        library.sendChangeMessage();
        return library.problem();
    }
    history.settle (library.banks);
    library.sendChangeMessage();
    return withFound (library.problem().isNotEmpty() ? result.text + ". " + library.problem() : result.text);
}
} // namespace

juce::String Library::undoBankChange()
{
    return historyStep (*this, *history, replaying, true);
}

juce::String Library::redoBankChange()
{
    return historyStep (*this, *history, replaying, false);
}
