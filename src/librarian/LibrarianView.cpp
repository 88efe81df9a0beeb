/*
 * Lays out the find bar and one column per bank and keeps the columns in step with the filter and
 * the shared Library. A filter change arrives through onChange and a Library change through the
 * change broadcaster; both first refresh the twins, if a duplicates filter is on, and then the
 * columns. Edits made here end in a change message, so this page refreshes by the same route as
 * any other listener.
 */
#include "LibrarianView.h"

LibrarianView::LibrarianView (LibrarianHost& h, ui::Dialogs& dialogs) : sendProgress (h), host (h)
{
    for (int b = 0; b < Library::numBanks; ++b)
    {
        columns[(size_t) b] = std::make_unique<BankColumn> (host, b, dialogs);
        // The columns point at the page's own filter and twins, so these must be assigned in place
        // and never moved elsewhere.
        columns[(size_t) b]->filter = &findBar.filter();
        columns[(size_t) b]->twins = &twins;
        addAndMakeVisible (*columns[(size_t) b]);
    }
    findBar.onSelectDuplicates = [this] { selectDuplicates(); };
    findBar.onCompare = [this] { compareSelected(); };
    findBar.onChange = [this] {
        findTwinsIfShown();
        for (auto& c : columns)
            c->filterChanged();
    };
    addAndMakeVisible (findBar);
    // Over the column's "PRESETS" line, right of the count.
    sendProgress.areaFor = [this] (int bank) {
        const auto& c = *columns[(size_t) bank];
        return juce::Rectangle<int> (c.getX() + 150, c.getY() + 121, juce::jmax (0, c.getWidth() - 162), 22);
    };
    addChildComponent (sendProgress);
    // Has to follow the setting of areaFor, without which update() keeps the bar hidden.
    sendProgress.update();
    host.library().addChangeListener (this);
}

LibrarianView::~LibrarianView()
{
    compareOverlay.reset();
    // The Library is shared and can outlive this page, so it must not keep a pointer to it.
    host.library().removeChangeListener (this);
}

void LibrarianView::resized()
{
    // The 16 is two gaps of 8: a page 1216 wide gives columns of 400 at 0, 408 and 816.
    const auto width = (getWidth() - 16) / 3;
    findBar.setBounds (0, 0, getWidth(), findHeight);
    const auto top = findHeight + 6;
    for (int b = 0; b < Library::numBanks; ++b)
        columns[(size_t) b]->setBounds (b * (width + 8), top, width, getHeight() - top);
    // update() places the bar only when the bank changes, so it has to be moved here when its
    // column moves.
    if (sendProgress.bank() >= 0)
        sendProgress.setBounds (sendProgress.areaFor (sendProgress.bank()));
    if (compareOverlay != nullptr)
        compareOverlay->setBounds (getLocalBounds());
}

void LibrarianView::changeListenerCallback (juce::ChangeBroadcaster*)
{
    findTwinsIfShown();
    for (auto& c : columns)
        c->rebuild();
}

bool LibrarianView::keyPressed (const juce::KeyPress& key)
{
    const auto command = juce::ModifierKeys::commandModifier;
    const auto shift = juce::ModifierKeys::shiftModifier;
    const bool undo = key == juce::KeyPress ('z', command, 0);
    if (undo || key == juce::KeyPress ('z', command | shift, 0) || key == juce::KeyPress ('y', command, 0))
    {
        auto& lib = host.library();
        host.showStatus (undo ? lib.undoBankChange() : lib.redoBankChange());
        return true;
    }
    if (key != juce::KeyPress::deleteKey && key != juce::KeyPress::backspaceKey)
        return false;
    auto any = false;
    // The call stands before the || so that it runs for every column, even after an earlier one
    // has deleted something.
    for (auto& c : columns)
        any = c->deleteSelected (false) || any;
    if (! any)
        return false;
    auto& lib = host.library();
    // A delete is refused when the backup of what it removes cannot be written: say why.
    if (! lib.saveBanks() && lib.problem().isNotEmpty())
    {
        host.showStatus (lib.problem());
    }
    // One message covers all columns; it is delivered later from the message loop.
    lib.sendChangeMessage();
    return true;
}

void LibrarianView::findTwinsIfShown()
{
    if (findBar.filter().only != librarian::Filter::Only::all)
        twins = librarian::findTwins (host.library());
}

void LibrarianView::selectDuplicates()
{
    // Worked out whatever the filter is, because findTwinsIfShown() leaves the twins stale while
    // no duplicates filter is on.
    twins = librarian::findTwins (host.library());
    for (auto& c : columns)
        c->selectDuplicates();
    host.library().sendChangeMessage();
}
