#pragma once

#include "BankColumn.h"

#include <array>
#include <memory>

/** The librarian page: the three banks of the shared Library side by side. It shows every change of
    the Library, whichever editor or instance made it. */
class LibrarianView final : public juce::Component, private juce::ChangeListener
{
public:
    LibrarianView (KorvidProcessor& processor, ui::Dialogs& dialogs);
    ~LibrarianView() override;

    void resized() override;

    BankColumn& column (int bank) const { return *columns[(size_t) bank]; }

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    KorvidProcessor& processor;
    std::array<std::unique_ptr<BankColumn>, Library::numBanks> columns;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibrarianView)
};
