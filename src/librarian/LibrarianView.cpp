#include "LibrarianView.h"

#include "../plugin/PluginProcessor.h"

LibrarianView::LibrarianView (KorvidProcessor& p, ui::Dialogs& dialogs) : processor (p)
{
    for (int b = 0; b < Library::numBanks; ++b)
    {
        columns[(size_t) b] = std::make_unique<BankColumn> (processor, b, dialogs);
        addAndMakeVisible (*columns[(size_t) b]);
    }
    processor.library().addChangeListener (this);
}

LibrarianView::~LibrarianView()
{
    processor.library().removeChangeListener (this);
}

void LibrarianView::resized()
{
    const auto width = (getWidth() - 16) / 3;
    for (int b = 0; b < Library::numBanks; ++b)
        columns[(size_t) b]->setBounds (b * (width + 8), 0, width, getHeight());
}

void LibrarianView::changeListenerCallback (juce::ChangeBroadcaster*)
{
    for (auto& c : columns)
        c->rebuild();
}
