#pragma once

#include "../ui/AccessHandler.h"
#include "../ui/Dialogs.h"
#include "../store/Library.h"
#include "BankFilter.h"
#include "LibrarianHost.h"
#include "BankTwins.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** One bank of the shared Library: its name, its buttons and a scrolling list of its programs. Every
    action changes the Library and announces it; the column shows the change when the LibrarianView
    rebuilds it. Only the rows in sight exist: they are re-bound to other programs as the list scrolls,
    so a bank of thousands of programs costs a screenful of components. */
class BankColumn final : public juce::Component,
                         public juce::DragAndDropTarget
{
public:
    /** One program of the bank; which one changes as the list scrolls. */
    class Row final : public juce::Component
    {
    public:
        explicit Row (BankColumn& column);

        /** Shows program `index`; a name being typed into stays as typed. */
        void bind (int index);

        void paint (juce::Graphics&) override;
        void resized() override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;

        /** Up and Down (Home, End) select the program above or below, with Shift they extend the
            selection; Space adds the program to the selection or takes it out. */
        bool keyPressed (const juce::KeyPress&) override;
        /** A row named "Program 3, BASS 1" that says whether it is selected. */
        std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

        BankColumn& column;
        int programIndex = -1;
        bool dragStarted = false;
        /** A plain press on a selected row keeps the selection for a drag; the release selects this row alone. */
        bool soloOnRelease = false;
        /** What the last drag image said ("3 programs"). */
        juce::String dragLabel;
        juce::TextEditor nameEditor;
        ui::access::NamedCombo categoryBox;
        juce::TextButton syxButton { "SYX" }, partAButton { "A" }, partBButton { "B" };

    private:
        void commitName();
        bool selected() const;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Row)
    };

    /** `dialogs` are the editor's; they outlive the column. */
    BankColumn (LibrarianHost& host, int bankIndex, ui::Dialogs& dialogs);
    ~BankColumn() override;

    /** Shows the bank as it is now in the Library. */
    void rebuild();

    /** Opens a folder in the file manager; false when none opened it. */
    std::function<bool (const juce::File&)> openFolder = [] (const juce::File& f) { return f.startAsProcess(); };
    /** The Backups button: the folder in the file manager, or else its path in the status, copied. */
    void showBackups();

    /** The find bar's filter (owned by the page; none shows every program). */
    const librarian::Filter* filter = nullptr;
    /** The page's twins of every program (kept current while a duplicates filter is on). */
    const librarian::Twins* twins = nullptr;
    /** True when the duplicates filter is on and program `index` has a twin. */
    bool markedTwin (int index) const;
    /** The indices of the programs shown, in bank order; row `i` of the list shows `shown[i]`. */
    std::vector<int> shown;
    /** The filter changed: programs no longer shown leave the selection, the list starts at the top. */
    void filterChanged();
    /** The header's count: "151", or "12 of 151" while a filter is on. */
    juce::String countText() const;
    /** Works out `shown` from the bank, the filter and the twins. */
    void updateShown();
    /** Selects every copy of a sound but the first in this bank (among those shown); true when any. */
    bool selectDuplicates();
    /** Removes the selected programs that are shown; true when any went. Without `save` the caller
        saves (one Delete across banks is one change). */
    bool deleteSelected (bool save = true);
    /** The row's context menu (right click). */
    void showRowMenu (int index);

    /** Puts program `index` into a part of the editor and the synthesizer. */
    void toPart (int index, int part);
    /** Sends the programs shown to the synthesizer, one dump every 500 ms. */
    void send();
    void save();
    void load();
    void saveProgram (int index);
    /** The program at `index` as readable text, in the layout SETUP's firmware asks for. */
    void saveProgramText (int index);
    /** The Clear and Send buttons, with their questions. */
    void clear();
    void askToSend();

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    /** The row showing program `index`, if it is in sight. */
    Row* rowFor (int index) const;
    /** Scrolls program `index` into sight and gives its row the keyboard. */
    void focusProgram (int index);
    /** The program whose row Tab stops on: the anchor of the selection, else the first in sight. The
        other rows are out of the Tab order, so that the list is one stop and the arrows move in it. */
    int keyProgram() const;
    void markKeyRow();

    LibrarianHost& host;
    const int bankIndex;
    juce::TextButton loadButton { "Load" }, saveButton { "Save" }, clearButton { "Clear" }, sendButton { "Send" },
        receiveButton { "Receive" };
    /** Opens the folder of automatic bank backups; each backup loads back with Load. */
    juce::TextButton backupsButton { "Backups" };
    juce::TextEditor nameEditor;
    ui::access::NamedCombo sortBox;

    /** A viewport that tells the column when the part in sight moves. */
    class RowViewport final : public juce::Viewport
    {
    public:
        std::function<void()> onMoved;
        void visibleAreaChanged (const juce::Rectangle<int>&) override
        {
            if (onMoved != nullptr)
                onMoved();
        }
    };
    RowViewport viewport;
    /** The rows, a list for screen readers. */
    class RowList final : public juce::Component
    {
    public:
        std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    };
    RowList rowHolder;
    std::vector<std::unique_ptr<Row>> rows;
    int dropIndex = -1;

private:
    Library& library() const;
    Library::Bank& bank() const;
    /** Saves the banks (unless only the selection changed) and announces the change. */
    void changed (bool save);
    /** Binds rows to the programs in sight, making or dropping rows as the height asks. */
    void layoutRows();
    void commitBankName();
    void sortChosen();
    void setStatus (const juce::String& text);

    bool layingOut = false;

    ui::Dialogs& dialogs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BankColumn)
};
