/*
 * Checks which folder each of the editor's file choosers opens in. The fixture records what a
 * chooser was asked for in shown and keeps its handler, so a test can answer with choose as a user
 * would. One table describes the choosers, and one loop takes each row through first use, a
 * refused file, a file that works and a cancelled chooser. The remembered folders are kept per
 * kind through the Library and outlast a row, so each round has to forget them before it starts.
 */
#include "LibrarianFixture.h"

#include "editor/SetupDialog.h"
#include "store/RecentFolders.h"

namespace
{
using Kind = RecentFolders::FileKind;

/** The librarian page with the setup dialog's chooser recorded too: every file chooser of the editor. */
class Choosers : public LibrarianPage
{
protected:
    Choosers()
    {
        // Takes the place of the real chooser: no window opens, and the handler is kept until the
        // test answers. The order of the values in shown is kind, title, an unused entry, starting
        // file and the save flag.
        editor->dialogs.chooseFileOfType = [this] (bool save, const juce::String& title, const juce::File& initial,
                                                   const juce::String&,
                                                   std::function<void (const juce::File&)> handler) {
            shown = { "chooser", title, {}, initial, save };
            fileHandler = std::move (handler);
        };
    }

    // The folder a chooser should fall back to when nothing is remembered: Documents, or the home
    // folder on a machine without one.
    static juce::File documents()
    {
        const auto docs = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
        return docs.isDirectory() ? docs : juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    }

    /** The folder the open chooser starts in: a save chooser names a file in it. */
    juce::File startFolder() const { return shown.save ? shown.initial.getParentDirectory() : shown.initial; }

    // The dialog is looked up after openSetup, since that call puts it up as an overlay.
    SetupDialog& setup()
    {
        editor->openSetup();
        auto* dialog = dynamic_cast<SetupDialog*> (editor->overlay (KorvidEditor::Overlay::setup));
        EXPECT_NE (dialog, nullptr);
        return *dialog;
    }

    juce::File programFile (const juce::File& dir) const
    {
        const auto dump = mm2::initialProgram().toSysEx (-1);
        auto f = dir.getChildFile ("Chosen.MM2-PGM.syx");
        f.replaceWithData (dump.data(), dump.size());
        return f;
    }
    static juce::File textFile (const juce::File& dir, const char* name, const char* text)
    {
        auto f = dir.getChildFile (name);
        f.replaceWithText (text);
        return f;
    }
    /** A name taken by a folder with something in it: writing a file there fails for root too. */
    static juce::File blocked (const juce::File& dir, const char* name)
    {
        auto f = dir.getChildFile (name);
        // createDirectory makes the missing parents too, so the name itself becomes a folder that
        // is not empty.
        f.getChildFile ("inside").createDirectory();
        return f;
    }
};

// One row of the table. The functions run inside the loop, not when the table is built, because
// they need the round's own folders. For a load chooser, taken and refused write the file first;
// for a save chooser they name the target, and refused puts a folder in its way.
struct Chooser
{
    const char* what;
    Kind kind;
    bool save;
    const char* title;
    std::function<void()> open;
    /** A file the action takes, and one it refuses or cannot write (none: see the row). */
    std::function<juce::File (const juce::File&dir)> taken, refused;
};
} // namespace

TEST_F (Choosers, EachOpensInTheLastFolderOfItsKindAndRemembersOnlyWhatSucceeded)
{
    // Column 1 needs a program, since the SYX row presses the button of that program's own row.
    fill (1, { "Pad" });
    const Chooser choosers[] = {
        { "EDITOR Load", Kind::program, false, "Load program", [this] { press (editor->loadButton); },
          [this] (const juce::File& d) { return programFile (d); },
          [] (const juce::File& d) { return textFile (d, "notes.syx", "not a dump"); } },
        // Its failed write is shown by the EDITOR page's own test of a read-only folder.
        { "EDITOR Save", Kind::program, true, "Save program", [this] { press (editor->saveButton); },
          [] (const juce::File& d) { return d.getChildFile ("Out.MM2-PGM.syx"); }, nullptr },
        { "bank Load", Kind::bank, false, "Load bank or program", [this] { press (column (1).loadButton); },
          [this] (const juce::File& d) { return programFile (d); },
          [] (const juce::File& d) { return textFile (d, "notes.syx", "not a dump"); } },
        { "bank Save", Kind::bank, true, "Save bank", [this] { press (column (1).saveButton); },
          [] (const juce::File& d) { return d.getChildFile ("Out.MM2-BANK.syx"); },
          [] (const juce::File& d) { return blocked (d, "Out.MM2-BANK.syx"); } },
        { "program SYX", Kind::program, true, "Save program",
          [this] {
              auto* row = column (1).rowFor (0);
              ASSERT_NE (row, nullptr);
              press (row->syxButton);
          },
          [] (const juce::File& d) { return d.getChildFile ("Pad.MM2-PGM.syx"); },
          [] (const juce::File& d) { return blocked (d, "Pad.MM2-PGM.syx"); } },
        { "clipboard Export", Kind::clipboards, true, "Export clipboards", [this] { press (setup().exportButton); },
          [] (const juce::File& d) { return d.getChildFile ("clips.json"); },
          [] (const juce::File& d) { return blocked (d, "clips.json"); } },
        { "clipboard Import", Kind::clipboards, false, "Import clipboards", [this] { press (setup().importButton); },
          [] (const juce::File& d) {
              return textFile (d, "clips.json", "{\"osc\": [{\"name\": \"Bright\", \"values\": [3, 4, 5]}]}");
          },
          [] (const juce::File& d) { return textFile (d, "words.json", "not json at all"); } },
    };
    const auto kinds = { Kind::program, Kind::bank, Kind::clipboards };
    int round = 0;
    for (const auto& c : choosers)
    {
        SCOPED_TRACE (c.what);
        // Forget every kind's folder: a remembered folder that is gone counts as none.
        const auto gone = folder.getChildFile ("gone");
        // The folder exists while it is being remembered and is deleted only afterwards, so all
        // kinds point at a place that is gone.
        gone.createDirectory();
        // All kinds are reset, not just the row's own, because the check at the end of the round
        // looks at the others as well.
        for (const auto kind : kinds)
            RecentFolders (library()).remember (kind, gone);
        gone.deleteRecursively();

        c.open();
        ASSERT_EQ (shown.kind, "chooser");
        EXPECT_EQ (shown.title, c.title);
        EXPECT_EQ (shown.save, c.save);
        EXPECT_EQ (startFolder(), documents()) << "first use: Documents (else home), never the working folder";
        EXPECT_TRUE (startFolder().isDirectory());
        // An empty file stands for a cancelled chooser.
        choose ({});

        // A new folder for each round, so that a folder remembered in an earlier round cannot make
        // this one pass.
        const auto roundFolder = folder.getChildFile ("round" + juce::String (++round));
        const auto taken = roundFolder.getChildFile ("taken"), refused = roundFolder.getChildFile ("refused");
        taken.createDirectory();
        refused.createDirectory();
        // A row without a refusing function goes straight on to the file that works.
        if (c.refused != nullptr)
        {
            c.open();
            // The refused file lies in a different folder from the one used below, so remembering
            // it by mistake would show when the chooser opens again.
            choose (c.refused (refused));
            c.open();
            EXPECT_EQ (startFolder(), documents()) << "a refused file or failed write remembers nothing";
            choose ({});
        }

        c.open();
        // The action succeeds with this file, and only now may its folder be remembered.
        choose (c.taken (taken));
        c.open();
        EXPECT_EQ (startFolder(), taken) << "opens where the last file of its kind was";
        choose ({}); // cancelled: remembers nothing
        // Opened once more after cancelling: the folder must be neither lost nor replaced by the
        // empty answer.
        c.open();
        EXPECT_EQ (startFolder(), taken);
        choose ({});
        for (const auto kind : kinds)
        {
            // Program, bank and clipboard files have separate folders. The other two kinds still
            // point at the deleted folder and so give Documents; if they shared one entry, they
            // would give the folder just used.
            if (kind != c.kind)
            {
                EXPECT_EQ (RecentFolders (library()).folderFor (kind), documents())
                    << "other kinds stay where they were";
            }
        }
    }
}
