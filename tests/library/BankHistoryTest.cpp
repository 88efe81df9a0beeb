/*
 * Checks undo and redo of bank edits by comparing snapshots of all banks before a change, after
 * it, and after each step back or forward. Tests edit the banks in memory and then call saveBanks,
 * which records the step; undoBankChange and redoBankChange return a text that tells success from
 * refusal. A second Library on the same settings file plays the other process, and a fresh one
 * shows what the file really holds. One test uses BankHistory by itself to measure how much a step
 * keeps.
 */
#include "LibraryTestSupport.h"

#include "librarian/BankFilter.h"
#include "store/BankEdits.h"
#include "store/BankHistory.h"
#include "store/SettingsFile.h"

#include <functional>

// The librarian's history of bank changes, on a Library with its own settings file: every kind of change
// is one step, taken back and done again through the store, and another process's change stops an undo
// that would otherwise land in the wrong place.

namespace
{
/** Names and programs of all banks, byte for byte: what must come back after an undo. */
struct Picture
{
    std::array<juce::String, Library::numBanks> names;
    std::array<std::vector<std::vector<uint8_t>>, Library::numBanks> programs;

    // Selection marks and the anchor are not copied, so a difference in them neither counts as a
    // change nor makes a comparison fail.
    explicit Picture (const Library& lib)
    {
        for (size_t b = 0; b < (size_t) Library::numBanks; ++b)
        {
            names[b] = lib.banks[b].name;
            // Copies by size(), because a stored dump is 176 bytes in the firmware-2 layout and
            // 216 in the firmware-3 layout.
            for (const auto& p : lib.banks[b].programs)
                programs[b].emplace_back (p.bytes(), p.bytes() + p.size());
        }
    }
    bool operator== (const Picture& o) const { return names == o.names && programs == o.programs; }
};

// Lets a failed comparison print names and program counts instead of raw bytes. Two pictures that
// print alike can still differ in their programs.
std::ostream& operator<< (std::ostream& out, const Picture& p)
{
    for (size_t b = 0; b < p.names.size(); ++b)
        out << "[" << p.names[b] << ": " << p.programs[b].size() << " programs] ";
    return out;
}

// Adds marks and clears none. The indices are not checked, so each must be below the number of
// programs in the bank.
void select (Library::Bank& bank, std::initializer_list<int> indices)
{
    for (auto i : indices)
        bank.programs[(size_t) i].selected = 1;
}

class BankHistoryTest : public LibraryFolder
{
protected:
    /** Three banks with programs, saved: the ground every case starts from (one step itself). */
    void fillBanks (Library& lib) const
    {
        lib.banks[0].programs = programsNamed ({ "Alpha", "Bravo", "Charlie", "Delta" }, 2);
        lib.banks[1].programs = programsNamed ({ "Echo", "Foxtrot" }, 5);
        // Able has the lowest category and the first name but stands last, so sorting by name and
        // sorting by category both move it. In a bank already in order the sort cases would change
        // nothing.
        lib.banks[1].programs.push_back (programsNamed ({ "Able" }, 1)[0]);
        lib.banks[2].name = "Leads";
        ASSERT_TRUE (lib.saveBanks());
    }
};
} // namespace

TEST_F (BankHistoryTest, EveryKindOfBankChangeIsOneStepUndoneAndRedoneThroughTheFile)
{
    struct Case
    {
        const char* what;
        // Changes memory only; the loop below saves afterwards, so an edit that touches several
        // programs or a name as well still makes a single step.
        std::function<void (Library&)> change;
    };
    const std::vector<Case> cases {
        { "drop (move to another bank)",
          [] (Library& l) {
              // Marks Bravo and Charlie. The last argument of dropSelected is false for a move,
              // and true in the copy case below.
              select (l.banks[0], { 1, 2 });
              librarian::dropSelected (l, 0, 1, 1, false);
          } },
        { "drop within a bank",
          [] (Library& l) {
              select (l.banks[0], { 0 });
              librarian::dropSelected (l, 0, 0, 3, false);
          } },
        { "copy",
          [] (Library& l) {
              select (l.banks[1], { 0 });
              librarian::dropSelected (l, 1, 2, -1, true);
          } },
        { "delete",
          [] (Library& l) {
              // The list names all four rows of the bank, but only the marked ones, Alpha and
              // Delta, are removed.
              select (l.banks[0], { 0, 3 });
              librarian::removeSelected (l.banks[0], { 0, 1, 2, 3 });
          } },
        { "rename a program", [] (Library& l) { l.banks[0].programs[2].setName ("Renamed"); } },
        { "re-categorise", [] (Library& l) { l.banks[1].programs[1].setCategory (9); } },
        { "rename a bank", [] (Library& l) { l.banks[1].name = "Pads"; } },
        { "sort by name", [] (Library& l) { l.sortByName (1); } },
        { "sort by category", [] (Library& l) { l.sortByCategory (1); } },
        { "clear",
          [] (Library& l) {
              l.banks[0].programs.clear();
              l.banks[0].name = "Bank 1";
          } },
        { "load",
          [] (Library& l) {
              // Programs and name change together here, so a single undo has to bring back both
              // the empty list and the name Leads.
              auto more = programsNamed ({ "Loaded1", "Loaded2" });
              l.banks[2].programs.insert (l.banks[2].programs.end(), more.begin(), more.end());
              l.banks[2].name = "My Bank";
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Without the file, the Library starts with default banks, and nothing from the previous
        // case can slip into the pictures.
        settings().deleteFile();
        Library lib (settings());
        fillBanks (lib);
        const Picture before (lib);
        // Counted after the fill, which is a step itself, so that the comparison below sees the
        // case's own step alone.
        const auto steps = lib.bankHistory().size();

        c.change (lib);
        ASSERT_TRUE (lib.saveBanks());
        const Picture after (lib);
        // If a case changed nothing, the comparisons after undo and redo would pass without
        // proving anything.
        ASSERT_FALSE (after == before) << "the case changes nothing";
        EXPECT_EQ (lib.bankHistory().size(), steps + 1) << "one change, one step";

        EXPECT_TRUE (lib.undoBankChange().startsWith ("Undone in ")) << "undo says what it did";
        EXPECT_EQ (Picture (lib), before);
        EXPECT_EQ (Picture (Library (settings())), before) << "the undo is in the settings file";

        EXPECT_TRUE (lib.redoBankChange().startsWith ("Redone in "));
        EXPECT_EQ (Picture (lib), after);
        EXPECT_EQ (Picture (Library (settings())), after) << "the redo is in the settings file";
        EXPECT_EQ (lib.bankHistory().size(), steps + 1) << "undo and redo are no new steps";
    }
}

TEST_F (BankHistoryTest, AReceivedProgramIsOneStep)
{
    Library lib (settings());
    fillBanks (lib);
    const Picture before (lib);
    // A bank has to be chosen first: with none receiving, storeReceived stores nothing and returns
    // an empty text.
    lib.receiveBank = 2;
    const auto dump = dumpOf ("Received");
    // storeReceived saves by itself, so the step exists without a call to saveBanks here.
    ASSERT_TRUE (lib.storeReceived (dump.data(), (int) dump.size()).isNotEmpty());
    ASSERT_EQ (namesOf (lib.banks[2]), std::vector<juce::String> { "Received" });
    lib.undoBankChange();
    EXPECT_EQ (Picture (lib), before);
}

TEST_F (BankHistoryTest, AOneRowStepKeepsTheDifferenceOnly)
{
    Library lib (settings());
    for (auto& bank : lib.banks)
        for (int i = 0; i < 2000; ++i)
            bank.programs.push_back (programsNamed ({ "Prog" })[0]);
    ASSERT_TRUE (lib.saveBanks());

    lib.banks[1].programs[1000].setName ("Changed");
    BankHistory history;
    // Measured against the banks before the rename, as the Library does.
    auto unchanged = lib.banks;
    unchanged[1].programs[1000].setName ("Prog");
    // Sets the state that stepSince measures against, so it has to come first.
    history.settle (unchanged);
    const auto step = history.stepSince (lib.banks);
    ASSERT_EQ (step.changes.size(), 1u);
    EXPECT_EQ (step.changes[0].bank, 1);
    // Only row 1000 differs, so the step holds that one program as it was and as it is. A whole
    // bank would take 2000 times 216, or 432000 bytes, far above the limit checked below.
    EXPECT_EQ (step.changes[0].from, 1000u);
    EXPECT_EQ (step.changes[0].before.size(), 1u);
    EXPECT_EQ (step.changes[0].after.size(), 1u);
    EXPECT_LT (step.bytes(), 2048u) << "a bank of 2000 programs is not copied";
}

TEST_F (BankHistoryTest, KeepsAHundredStepsSharedByEveryUserOfTheStore)
{
    Library lib (settings());
    fillBanks (lib);
    // With the fill this makes 106 steps. At a limit of 100 the oldest six go: the fill and the
    // renames to Name 0 up to Name 4. Undoing the oldest rename left, to Name 5, therefore ends at
    // Name 4.
    for (int i = 0; i < 105; ++i)
    {
        lib.banks[2].name = "Name " + juce::String (i);
        ASSERT_TRUE (lib.saveBanks());
    }
    EXPECT_EQ (lib.bankHistory().size(), BankHistory::maxSteps);
    for (int i = 0; i < BankHistory::maxSteps; ++i)
        ASSERT_TRUE (lib.undoBankChange().startsWith ("Undone")) << i;
    EXPECT_EQ (lib.banks[2].name, "Name 4") << "the oldest steps went";
    EXPECT_EQ (lib.undoBankChange(), "Nothing to undo in the banks");

    // A new change drops what could have been redone.
    lib.redoBankChange();
    // One of the hundred undone steps has just been redone, so there are still steps ahead that
    // this save must discard.
    lib.banks[0].name = "Fresh";
    ASSERT_TRUE (lib.saveBanks());
    EXPECT_EQ (lib.redoBankChange(), "Nothing to redo in the banks");
}

TEST_F (BankHistoryTest, AnotherProcessChangingThePlaceStopsTheUndoAndSaysSo)
{
    Library mine (settings());
    fillBanks (mine);
    select (mine.banks[0], { 1 });
    librarian::removeSelected (mine.banks[0], { 0, 1, 2, 3 });
    ASSERT_TRUE (mine.saveBanks());
    ASSERT_EQ (namesOf (mine.banks[0]), (std::vector<juce::String> { "Alpha", "Charlie", "Delta" }));

    {
        // Another process puts a program where the deleted one stood.
        Library theirs (settings());
        // This Library read the file after the deletion, so its row 1 is Charlie, and the new
        // program goes in exactly where Bravo would have to return.
        auto& programs = theirs.banks[0].programs;
        programs.insert (programs.begin() + 1, programsNamed ({ "Theirs" })[0]);
        ASSERT_TRUE (theirs.saveBanks());
    }

    // The undo takes in the file's present banks before it judges the step, which is why Theirs
    // shows up in this Library even though the undo is refused.
    const auto text = mine.undoBankChange();
    EXPECT_EQ (text, "Cannot undo: Bank 1 changed in another program since; nothing was undone");
    const std::vector<juce::String> both { "Alpha", "Theirs", "Charlie", "Delta" };
    EXPECT_EQ (namesOf (mine.banks[0]), both) << "nothing guessed, the other process's program kept";
    EXPECT_EQ (namesOf (Library (settings()).banks[0]), both);
    EXPECT_EQ (mine.bankHistory().size(), 1) << "the impossible step is gone, the fill before it stays";
}

TEST_F (BankHistoryTest, AnotherProcessChangingOtherProgramsLeavesTheUndoPossible)
{
    Library mine (settings());
    fillBanks (mine);
    mine.banks[0].programs[1].setName ("Mine");
    ASSERT_TRUE (mine.saveBanks());
    {
        Library theirs (settings());
        theirs.banks[0].programs.push_back (programsNamed ({ "Appended" })[0]); // far from row 1
        theirs.banks[2].programs = programsNamed ({ "Other" });
        ASSERT_TRUE (theirs.saveBanks());
    }
    // The step covers row 1 alone, and that row still holds Mine in the file. Bravo can go back
    // there while the appended program and the other bank stay as the other process left them.
    EXPECT_TRUE (mine.undoBankChange().startsWith ("Undone in Bank 1"));
    const std::vector<juce::String> expected { "Alpha", "Bravo", "Charlie", "Delta", "Appended" };
    EXPECT_EQ (namesOf (mine.banks[0]), expected);
    EXPECT_EQ (namesOf (Library (settings()).banks[0]), expected);
    EXPECT_EQ (namesOf (mine.banks[2]), std::vector<juce::String> { "Other" });
}

TEST_F (BankHistoryTest, UndoAfterTheSettingsFileWasDamagedLosesNothing)
{
    Library mine (settings());
    fillBanks (mine);
    select (mine.banks[1], { 0 });
    librarian::removeSelected (mine.banks[1], { 0, 1, 2 });
    ASSERT_TRUE (mine.saveBanks());
    const Picture deleted (mine);

    // Breaks off inside an attribute value, so the file does not parse as XML.
    const char garbage[] = "<?xml version=\"1.0\"?>\n<PROPERTIES><VALUE name=\"bank0v3\" val=\"12";
    // One less than the array's size, to leave out the terminating zero.
    ASSERT_TRUE (settings().replaceWithData (garbage, sizeof (garbage) - 1));

    const auto text = mine.undoBankChange();
    EXPECT_TRUE (text.contains ("damaged")) << text;
    EXPECT_EQ (namesOf (mine.banks[0]), (std::vector<juce::String> { "Alpha", "Bravo", "Charlie", "Delta" }))
        << "the banks this process holds are not replaced by what a damaged file held";
    // Echo is back at the front: the undo was carried out on the banks in memory, although the
    // file could not supply them.
    EXPECT_EQ (namesOf (mine.banks[1]), (std::vector<juce::String> { "Echo", "Foxtrot", "Able" }));
    EXPECT_EQ (Picture (Library (settings())), Picture (mine)) << "the file holds the banks again";
    EXPECT_TRUE (prefs::damagedCopyOf (settings()).existsAsFile()) << "the damaged file is kept aside";
    (void) deleted;
}

TEST_F (BankHistoryTest, UndoAfterTheSettingsFileWasReplacedSaysSoAndKeepsTheNewFile)
{
    Library mine (settings());
    fillBanks (mine);
    mine.banks[0].programs[0].setName ("Mine");
    ASSERT_TRUE (mine.saveBanks());

    // Another program puts a whole other settings file in place.
    const auto elsewhere = folder.getChildFile ("other.settings");
    {
        Library other (elsewhere);
        other.banks[0].programs = programsNamed ({ "New1", "New2" });
        other.banks[0].name = "Replaced";
        ASSERT_TRUE (other.saveBanks());
    }
    // Moving onto an existing file replaces it, so the path stays the same while the whole content
    // is another.
    ASSERT_TRUE (elsewhere.moveFileTo (settings()));

    // Row 0 now holds New1 instead of Mine, so the step no longer fits.
    const auto text = mine.undoBankChange();
    EXPECT_TRUE (text.startsWith ("Cannot undo")) << text;
    // After the refusal this Library holds the new file's banks and has not written its own over
    // them.
    EXPECT_EQ (mine.banks[0].name, "Replaced");
    EXPECT_EQ (namesOf (mine.banks[0]), (std::vector<juce::String> { "New1", "New2" }));
    EXPECT_EQ (Picture (Library (settings())), Picture (mine));
}
