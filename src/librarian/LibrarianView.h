#pragma once

#include "BankColumn.h"
#include "FindBar.h"

#include <array>
#include <memory>

/** The librarian page: the three banks of the shared Library side by side. It shows every change of
    the Library, whichever editor or instance made it. */
class LibrarianView final : public juce::Component,
                            private juce::ChangeListener
{
public:
    LibrarianView (KorvidProcessor& processor, ui::Dialogs& dialogs);
    ~LibrarianView() override;

    void resized() override;
    /** Delete and Backspace remove the selected programs of every bank. */
    bool keyPressed (const juce::KeyPress&) override;

    /** Height of the find bar above the columns. */
    static constexpr int findHeight = 26;

    BankColumn& column (int bank) const { return *columns[(size_t) bank]; }
    /** The search above the columns; it lives as long as the editor, so the editor's page switches keep it. */
    FindBar findBar;
    /** Every program's twins, worked out again on each change while a duplicates filter is on. */
    librarian::Twins twins;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void findTwinsIfShown();
    void selectDuplicates();

    KorvidProcessor& processor;
    std::array<std::unique_ptr<BankColumn>, Library::numBanks> columns;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibrarianView)
};
