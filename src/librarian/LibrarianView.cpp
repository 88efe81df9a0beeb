#include "LibrarianView.h"

#include "../plugin/PluginProcessor.h"

LibrarianView::LibrarianView (KorvidProcessor& p, ui::Dialogs& dialogs) : processor (p)
{
    for (int b = 0; b < Library::numBanks; ++b)
    {
        columns[(size_t) b] = std::make_unique<BankColumn> (processor, b, dialogs);
        columns[(size_t) b]->filter = &findBar.filter();
        columns[(size_t) b]->twins = &twins;
        addAndMakeVisible (*columns[(size_t) b]);
    }
    findBar.onSelectDuplicates = [this] { selectDuplicates(); };
    findBar.onChange = [this] {
        findTwinsIfShown();
        for (auto& c : columns)
            c->filterChanged();
    };
    addAndMakeVisible (findBar);
    processor.library().addChangeListener (this);
}

LibrarianView::~LibrarianView()
{
    processor.library().removeChangeListener (this);
}

void LibrarianView::resized()
{
    const auto width = (getWidth() - 16) / 3;
    findBar.setBounds (0, 0, getWidth(), findHeight);
    const auto top = findHeight + 6;
    for (int b = 0; b < Library::numBanks; ++b)
        columns[(size_t) b]->setBounds (b * (width + 8), top, width, getHeight() - top);
}

void LibrarianView::changeListenerCallback (juce::ChangeBroadcaster*)
{
    findTwinsIfShown();
    for (auto& c : columns)
        c->rebuild();
}

bool LibrarianView::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::deleteKey && key != juce::KeyPress::backspaceKey)
        return false;
    auto any = false;
    for (auto& c : columns)
        any = c->deleteSelected() || any;
    return any;
}

void LibrarianView::findTwinsIfShown()
{
    if (findBar.filter().only != librarian::Filter::Only::all)
        twins = librarian::findTwins (processor.library());
}

void LibrarianView::selectDuplicates()
{
    twins = librarian::findTwins (processor.library());
    for (auto& c : columns)
        c->selectDuplicates();
    processor.library().sendChangeMessage();
}
