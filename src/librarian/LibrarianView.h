#pragma once

#include "BankColumn.h"
#include "CompareOverlay.h"
#include "FindBar.h"
#include "SendProgress.h"

#include <array>
#include <memory>

/** The librarian page: the three banks of the shared Library side by side. It shows every change of
    the Library, whichever editor or instance made it. */
class LibrarianView final : public juce::Component,
                            private juce::ChangeListener
{
public:
    LibrarianView (LibrarianHost& host, ui::Dialogs& dialogs);
    ~LibrarianView() override;

    void resized() override;
    /** Delete and Backspace remove the selected programs of every bank; Ctrl+Z takes back the last
        change of the banks, Ctrl+Shift+Z and Ctrl+Y do it again (Cmd on macOS). */
    bool keyPressed (const juce::KeyPress&) override;

    /** Height of the find bar above the columns. */
    static constexpr int findHeight = 26;

    BankColumn& column (int bank) const { return *columns[(size_t) bank]; }
    /** The search above the columns; it lives as long as the editor, so the editor's page switches keep it. */
    FindBar findBar;
    /** Every program's twins, worked out again on each change while a duplicates filter is on. */
    librarian::Twins twins;

    /** Opens the comparison of the two selected programs (in any banks), or of the one selected and the
        part shown; with any other selection the status line says what to select. */
    void compareSelected();
    /** The comparison shown over the page, if any. */
    CompareOverlay* comparison() const { return compareOverlay.get(); }
    void closeComparison();

    /** The bank on its way to the synthesizer, over its column. */
    SendProgress sendProgress;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void findTwinsIfShown();
    void selectDuplicates();

    LibrarianHost& host;
    std::array<std::unique_ptr<BankColumn>, Library::numBanks> columns;
    std::unique_ptr<CompareOverlay> compareOverlay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibrarianView)
};
