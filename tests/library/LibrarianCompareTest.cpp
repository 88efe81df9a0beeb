#include "LibrarianFixture.h"

// Compare on the librarian page of a real editor: two recorded programs in different banks, or one and
// the part shown, listed parameter by parameter; the overlay's buttons load either into a part.

namespace
{
std::vector<Library::BankProgram> recordedBank()
{
    juce::MemoryBlock bytes;
    std::vector<Library::BankProgram> programs;
    if (juce::File (KORVID_FIXTURES_DIR).getChildFile ("bank-151-fw2.syx").loadFileAsData (bytes))
        Library::readPrograms ((const unsigned char*) bytes.getData(), (unsigned long) bytes.getSize(), programs);
    return programs;
}

juce::String linesOf (const CompareOverlay& o)
{
    juce::StringArray lines;
    for (const auto& d : o.differences())
        lines.add (juce::String (d.section) + "|" + d.name + "|" + d.a + "|" + d.b);
    return lines.joinIntoString ("\n");
}

// Checked by hand against the dumps (byte 16 category, 59 attack 1, 62 release 1, 70 release 3, 91/92 slot 3
// source and destination, 94 slot 3 amount; 135 delay level, 138 reverb level).
const char* const rashBee = "Program|Name|RashBee3|RashBee4\n"
                            "Envelope 1|Envelope 1 attack|0|3\n"
                            "Envelope 1|Envelope 1 release|35|56\n"
                            "Envelope 3|Envelope 3 release|32|33\n"
                            "Modulation Matrix|Modulation slot 3 source|Off|LFO1\n"
                            "Modulation Matrix|Modulation slot 3 destination|Off|Shape 1\n"
                            "Modulation Matrix|Modulation slot 3 amount|0|16";
} // namespace

class LibrarianCompare : public LibrarianPage
{
protected:
    LibrarianCompare()
    {
        recorded = recordedBank();
        if (recorded.size() != 151)
            return;
        bank (0).programs = { recorded[30], recorded[107] }; // Shush, RashBee3
        bank (2).programs = { recorded[5], recorded[108], recorded[142] }; // ..., RashBee4, Sushhhhi
        library().sendChangeMessage();
        deliver();
    }

    LibrarianView& page() { return viewOf (*editor); }

    std::vector<Library::BankProgram> recorded;
};

TEST_F (LibrarianCompare, TwoRowsInDifferentBanksListEveryDifference)
{
    ASSERT_EQ (recorded.size(), 151u);
    click (0, 1);
    click (2, 1);
    press (page().findBar.compareButton);
    auto* overlay = page().comparison();
    ASSERT_NE (overlay, nullptr);
    EXPECT_TRUE (overlay->isVisible());
    EXPECT_EQ (overlay->title(), "6 parameters differ");
    EXPECT_EQ (linesOf (*overlay), juce::String (rashBee));
    EXPECT_EQ (overlay->side (0).label, "BANK 1 002 RashBee3");
    EXPECT_EQ (overlay->side (1).label, "BANK 3 002 RashBee4");

    // RashBee4 into part B, RashBee3 into part A, from the overlay.
    press (overlay->sendButtons[1][1]);
    EXPECT_EQ (proc->program (1).name.trimEnd(), "RashBee4");
    EXPECT_EQ (proc->status(), "RashBee4 sent to part B");
    press (overlay->sendButtons[0][0]);
    EXPECT_EQ (proc->program (0).name.trimEnd(), "RashBee3");

    // Escape closes it.
    ASSERT_TRUE (overlay->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    gui::pump (20);
    EXPECT_EQ (page().comparison(), nullptr);
}

TEST_F (LibrarianCompare, ARowAndThePartShown)
{
    ASSERT_EQ (recorded.size(), 151u);
    // Part A holds "Shush" as loaded from the bank; the row holds "Sushhhhi".
    column (0).toPart (0, 0);
    ASSERT_EQ (proc->part(), 0);
    click (2, 2);
    page().compareSelected();
    auto* overlay = page().comparison();
    ASSERT_NE (overlay, nullptr);
    EXPECT_EQ (overlay->side (1).label, "PART A Shush");
    EXPECT_EQ (overlay->title(), "3 parameters differ");
    // The row is the first side here: its values come first.
    const juce::String swapped = "Program|Name|Sushhhhi|Shush\n"
                                 "Program|Layer category|SFX|Bass\n"
                                 "Delay|Delay level|66|24\n"
                                 "Reverb|Reverb level|112|44";
    EXPECT_EQ (linesOf (*overlay), swapped);
}

TEST_F (LibrarianCompare, WithoutTwoProgramsItSaysWhatToSelect)
{
    ASSERT_EQ (recorded.size(), 151u);
    click (0, 0);
    click (0, 1, juce::ModifierKeys (juce::ModifierKeys::ctrlModifier));
    click (2, 0, juce::ModifierKeys (juce::ModifierKeys::ctrlModifier));
    page().compareSelected();
    EXPECT_EQ (page().comparison(), nullptr);
    EXPECT_EQ (proc->status(), "Compare: select two programs, or one to compare with the part shown");
}

TEST_F (LibrarianCompare, TheSameSoundListsNothing)
{
    ASSERT_EQ (recorded.size(), 151u);
    bank (1).programs = { recorded[107] };
    library().sendChangeMessage();
    deliver();
    click (0, 1);
    click (1, 0);
    page().compareSelected();
    ASSERT_NE (page().comparison(), nullptr);
    EXPECT_EQ (page().comparison()->title(), "No parameter differs");
    EXPECT_TRUE (page().comparison()->differences().empty());
}
