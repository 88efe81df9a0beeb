#include "LibrarianFixture.h"

#include "librarian/BankFilter.h"
#include "store/BankEdits.h"

namespace
{
const auto ctrl = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier);
const auto shift = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);

std::vector<Library::BankProgram> recordedBank()
{
    juce::MemoryBlock bytes;
    std::vector<Library::BankProgram> programs;
    if (juce::File (KORVID_FIXTURES_DIR).getChildFile ("bank-151-fw2.syx").loadFileAsData (bytes))
        Library::readPrograms ((const unsigned char*) bytes.getData(), (unsigned long) bytes.getSize(), programs);
    return programs;
}

std::vector<int> run (int first, int last)
{
    std::vector<int> out;
    for (int i = first; i <= last; ++i)
        out.push_back (i);
    return out;
}

juce::DragAndDropTarget::SourceDetails dragFrom (BankColumn& source, juce::Point<int> at)
{
    return { juce::var ("prog:" + juce::String (source.bankIndex)),
             source.rows.empty() ? nullptr : source.rows.front().get(), at };
}
} // namespace

/** The page with the recorded bank of 151 programs in bank 1 (one renamed to hold a space) and a few
    programs in the others. */
class LibrarianFind : public LibrarianPage
{
protected:
    LibrarianFind()
    {
        auto programs = recordedBank();
        if (programs.size() == 151)
            programs[6].setName ("Big Pad"); // was "Anfer"
        bank (0).programs = programs;
        bank (1).programs = programsNamed ({ "BassX", "yy", "BassZ" }, 1);
        bank (2).programs = programsNamed ({ "Waxwork" }, 11);
        library().sendChangeMessage();
        deliver();
    }

    FindBar& findBar() { return viewOf (*editor).findBar; }

    /** Types a search and chooses a category (-1 for any) the way the find bar's widgets report them. */
    void find (const juce::String& text, int category = -1)
    {
        findBar().searchField.setText (text, juce::sendNotification);
        findBar().categoryBox.setSelectedId (category < 0 ? 1 : category + 2, juce::sendNotification);
        gui::pump (20);
        deliver();
    }

    /** Which programs of a bank the column lists, checked against the rows in sight. */
    std::vector<int> shownIn (int b)
    {
        const auto& c = column (b);
        for (size_t i = 0; i < c.rows.size() && i < c.shown.size(); ++i)
            EXPECT_EQ (c.rows[i]->programIndex, c.shown[i]) << "row " << i << " of bank " << b;
        return c.shown;
    }
};

TEST_F (LibrarianFind, QueriesOnTheRecordedBankShowTheMatchingRowsInBankOrder)
{
    ASSERT_EQ (bank (0).programs.size(), 151u);
    const struct
    {
        const char* what;
        juce::String text;
        int category;
        std::vector<int> bank1, bank2, bank3;
    } cases[] = {
        { "any part, any case", "wax", -1, { 4, 149 }, {}, { 0 } },
        { "upper case finds lower", "WAXX", -1, { 4 }, {}, {} },
        { "inside and at the end", "bass", -1, { 7, 8, 9, 16, 18, 24 }, { 0, 2 }, {} },
        { "a digit", "2", -1, { 8, 48, 57, 59, 74, 79, 86, 106, 126, 138, 148 }, {}, {} },
        { "a name with a space", "g p", -1, { 6 }, {}, {} },
        { "one word finds the spaced name too", "big", -1, { 6, 57, 58 }, {}, {} },
        { "category alone", "", 11, { 0, 1, 2, 3, 4 }, {}, { 0 } },
        { "text and category", "a", 5, { 148, 149 }, {}, {} },
        // The recorded bank keeps its 80 category-1 programs together, 56th to 135th.
        { "category of another bank", "", 1, run (55, 134), { 0, 1, 2 }, {} },
        { "nothing matches", "zzzz", -1, {}, {}, {} },
        { "longer than any name", juce::String::repeatedString ("Waxxy", 400), -1, {}, {}, {} },
        { "emoji", juce::String (juce::CharPointer_UTF8 ("\xf0\x9f\x8e\xb9")), -1, {}, {}, {} },
        { "control characters", juce::String::charToString (1) + "\t\r", -1, {}, {}, {} },
    };
    for (const auto& c : cases)
    {
        find (c.text, c.category);
        EXPECT_EQ (shownIn (0), c.bank1) << c.what;
        EXPECT_EQ (shownIn (1), c.bank2) << c.what;
        EXPECT_EQ (shownIn (2), c.bank3) << c.what;
        EXPECT_EQ (column (0).countText(), juce::String ((int) c.bank1.size()) + " of 151") << c.what;
        EXPECT_EQ (column (1).countText(), juce::String ((int) c.bank2.size()) + " of 3") << c.what;
        EXPECT_TRUE (findBar().clearButton.isEnabled()) << c.what;
    }

    // The clear button shows everything again.
    find ("wax");
    press (findBar().clearButton);
    gui::pump (20);
    EXPECT_EQ (shownIn (0).size(), 151u);
    EXPECT_EQ (column (0).countText(), "151");
    EXPECT_TRUE (findBar().searchField.isEmpty());

    // So does Escape in the search field.
    find ("bass", 1);
    findBar().searchField.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    gui::pump (20);
    deliver();
    EXPECT_EQ (shownIn (0).size(), 151u);
    EXPECT_EQ (shownIn (1), (std::vector<int> { 0, 1, 2 }));
    EXPECT_EQ (findBar().categoryBox.getSelectedId(), 1);
}

TEST_F (LibrarianFind, ADropBetweenShownRowsLandsRightAfterTheUpperOne)
{
    find ("bass");
    // Within the bank: OctaBass (24) dropped between BasseGC2 (8) and Bassman (9).
    click (0, 24);
    auto& own = column (0);
    const auto y = own.viewport.getY() + librarian::rowHeight * 2;
    own.itemDragMove (dragFrom (own, { 40, y }));
    ASSERT_EQ (own.dropIndex, 2);
    own.itemDropped (dragFrom (own, { 40, y }));
    deliver();
    auto names = namesOf (bank (0));
    ASSERT_EQ (names.size(), 151u);
    EXPECT_EQ (names[7], "BassPad");
    EXPECT_EQ (names[8], "BasseGC2");
    EXPECT_EQ (names[9], "OctaBass");
    EXPECT_EQ (names[10], "Bassman");
    EXPECT_EQ (names[24], "NylOid"); // the programs between moved down by one
    EXPECT_EQ (names[25], "OddKeys");

    // To another bank: HipBass dropped between BassX and BassZ goes before the hidden "yy".
    click (0, 19);
    ASSERT_EQ (namesOf (bank (0))[19], "HipBass");
    auto& other = column (1);
    const auto y1 = other.viewport.getY() + librarian::rowHeight * 1;
    other.itemDragMove (dragFrom (own, { 40, y1 }));
    other.itemDropped (dragFrom (own, { 40, y1 }));
    deliver();
    EXPECT_EQ (namesOf (bank (1)), (std::vector<juce::String> { "BassX", "HipBass", "yy", "BassZ" }));
    EXPECT_EQ (bank (0).programs.size(), 150u);
    EXPECT_EQ (column (1).countText(), "3 of 4");
}

TEST_F (LibrarianFind, DeleteTakesOnlyTheSelectedRowsShown)
{
    auto before = namesOf (bank (0));
    // A program selected before the search is hidden by it and leaves the selection.
    click (0, 10);
    find ("wax");
    EXPECT_TRUE (selectedOf (0).empty());
    // A shift range in bank order takes only the rows shown.
    click (0, 4);
    click (0, 149, shift);
    EXPECT_EQ (selectedOf (0), (std::vector<int> { 4, 149 }));
    EXPECT_EQ (selectedOf (2), std::vector<int> {});

    ASSERT_TRUE (editor->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    deliver();
    before.erase (before.begin() + 149);
    before.erase (before.begin() + 4);
    EXPECT_EQ (namesOf (bank (0)), before);
    EXPECT_TRUE (column (0).shown.empty());
    EXPECT_EQ (column (0).countText(), "0 of 149");
    EXPECT_EQ (namesOf (bank (2)), (std::vector<juce::String> { "Waxwork" }));

    // Backspace with nothing selected removes nothing.
    EXPECT_FALSE (editor->keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey)));
    // Ctrl-clicks on shown rows, then Backspace.
    find ("bass");
    click (1, 0, ctrl);
    click (1, 2, ctrl);
    ASSERT_TRUE (editor->keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey)));
    deliver();
    EXPECT_EQ (namesOf (bank (1)), (std::vector<juce::String> { "yy" }));
}

TEST_F (LibrarianFind, TheSearchStaysWhileTheEditorIsOpenAndEndsWithIt)
{
    find ("bass");
    editor->showLibrarian (false);
    editor->showLibrarian (true);
    EXPECT_EQ (shownIn (0).size(), 6u);
    EXPECT_EQ (findBar().searchField.getText(), "bass");

    editor.reset();
    editor = makeEditor (*proc);
    EXPECT_TRUE (findBar().searchField.isEmpty());
    EXPECT_EQ (shownIn (0).size(), 151u);
}

TEST (BankFilter, DropPositionsBetweenShownRows)
{
    const std::vector<int> shown { 2, 5, 9 };
    EXPECT_EQ (librarian::bankIndexForDrop (shown, 0, 12), 2);
    EXPECT_EQ (librarian::bankIndexForDrop (shown, 1, 12), 3);
    EXPECT_EQ (librarian::bankIndexForDrop (shown, 3, 12), 10);
    EXPECT_EQ (librarian::bankIndexForDrop (shown, 7, 12), 10);
    EXPECT_EQ (librarian::bankIndexForDrop ({}, 0, 12), 12);
}

/** The recorded bank has no two programs of one sound: the twins here are made on purpose. */
TEST_F (LibrarianFind, DuplicatesShowMarkAndSelectTwinsAcrossBanksAndLayouts)
{
    auto& recorded = bank (0).programs;
    ASSERT_EQ (recorded.size(), 151u);
    const auto original = namesOf (bank (0));
    // An exact copy of Bordeaux (10) under another name at the end of the same bank.
    auto copy = recorded[10];
    copy.setName ("Bordx");
    recorded.push_back (copy);
    // Waxxy (4) as the firmware-3 dump it converts to, renamed and re-categorised, in bank 2.
    const auto v3 = recorded[4].dumpFor (3);
    ASSERT_EQ (v3.size(), 216u);
    auto twin = Library::BankProgram::fromDump (v3.data(), (int) v3.size());
    twin.setName ("Wax fw3");
    twin.setCategory (3);
    bank (1).programs.push_back (twin);
    // Same name as the recorded Haarp (0), a different sound: the one the other rows of banks 2 and 3 hold.
    bank (1).programs.push_back (programsNamed ({ "Haarp" }, 1).front());
    library().sendChangeMessage();
    deliver();

    press (findBar().duplicatesButton);
    ASSERT_TRUE (findBar().duplicatesButton.getToggleState());
    EXPECT_EQ (shownIn (0), (std::vector<int> { 4, 10, 151 }));
    EXPECT_EQ (shownIn (1), (std::vector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ (shownIn (2), (std::vector<int> { 0 }));
    EXPECT_EQ (column (0).countText(), "3 of 152");
    EXPECT_TRUE (column (0).markedTwin (4));
    EXPECT_FALSE (column (0).markedTwin (5));

    // With a search on too, both must hold.
    find ("wax");
    EXPECT_EQ (shownIn (0), (std::vector<int> { 4 }));
    EXPECT_EQ (shownIn (1), (std::vector<int> { 3 }));
    EXPECT_EQ (shownIn (2), (std::vector<int> { 0 }));
    find ("");

    // Every copy but the first of each sound in each bank; one Delete cleans the banks.
    press (findBar().selectDuplicatesButton);
    EXPECT_EQ (selectedOf (0), (std::vector<int> { 151 }));
    EXPECT_EQ (selectedOf (1), (std::vector<int> { 1, 2, 4 }));
    EXPECT_EQ (selectedOf (2), std::vector<int> {});
    ASSERT_TRUE (editor->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    deliver();
    EXPECT_EQ (namesOf (bank (0)), original);
    EXPECT_EQ (namesOf (bank (1)), (std::vector<juce::String> { "BassX", "Wax fw3" }));
    EXPECT_EQ (namesOf (bank (2)), (std::vector<juce::String> { "Waxwork" }));

    // Same name, different sound: the two Haarps; it turns the duplicates filter off.
    bank (1).programs.push_back (programsNamed ({ "Haarp" }, 1).front());
    library().sendChangeMessage();
    deliver();
    press (findBar().sameNameButton);
    EXPECT_FALSE (findBar().duplicatesButton.getToggleState());
    EXPECT_EQ (shownIn (0), (std::vector<int> { 0 }));
    EXPECT_EQ (shownIn (1), (std::vector<int> { 2 }));
    EXPECT_EQ (shownIn (2), std::vector<int> {});

    press (findBar().clearButton);
    EXPECT_FALSE (findBar().sameNameButton.getToggleState());
    EXPECT_EQ (shownIn (0).size(), 151u);
}
