/*
 * Runs the editor's program commands, from loading and saving files through init, send, fetch and
 * Rand to naming, copying sections and locking them, with no real dialog opening. The fixture
 * swaps the dialog hooks for ones that record their arguments and keep the callback. A test starts
 * a command, checks the record, then calls the callback as the user's answer and reads the effect
 * from the processor. A later dialog of the same kind replaces the kept callback, so each answer
 * has to follow its own command.
 */
#include "GuiHelpers.h"

#include "editor/PluginEditor.h"
#include "ui/LockToggle.h"
#include "ui/Section.h"
#include "synth/SectionLocks.h"
#include "ui/TabButton.h"
#include "plugin/PluginProcessor.h"
#include "support/VirtualMidi.h"
#include "synth/ProgramText.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace
{
/** An editor whose dialogs record what they would show and keep their handlers for the test to answer. */
class ProgramActions : public ::testing::Test
{
protected:
    // Declared before the editor, so it is destroyed after it; the editor is built on this
    // processor.
    KorvidProcessor proc { VirtualDevices::empty() };
    std::unique_ptr<KorvidEditor> editor;
    // Supplies an unused path. SetUp makes a folder there and TearDown removes it with whatever
    // the test wrote.
    juce::TemporaryFile folder;

    // What the dialogs showed last. The hooks share the title and text, so a check has to come
    // before the next dialog. The menu lists are added to and not cleared, so comparing a whole
    // list works after a test's first menu.
    struct Shown
    {
        bool save = false;
        juce::String title, text;
        juce::File initial;
        juce::StringArray items, subItems;
        juce::MessageBoxIconType icon = juce::MessageBoxIconType::NoIcon;
    } shown;
    std::function<void (const juce::File&)> fileHandler;
    std::function<void (int)> resultHandler;
    std::function<void (ui::Answer)> answerHandler;
    // Counts warnings, so a test can tell a refusal that was announced from a cancelled chooser
    // that stays quiet.
    int warnings = 0;

    void SetUp() override
    {
        editor = std::make_unique<KorvidEditor> (proc);
        editor->usableDisplayHeight = [] { return 0; };
        auto& d = editor->dialogs;
        d.chooseFile = [this] (bool save, const juce::String& title, const juce::File& initial,
                               std::function<void (const juce::File&)> handler) {
            shown.save = save;
            shown.title = title;
            shown.initial = initial;
            fileHandler = std::move (handler);
        };
        d.warn = [this] (const juce::String& title, const juce::String& text) {
            shown.title = title;
            shown.text = text;
            ++warnings;
        };
        d.ask = [this] (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text,
                        std::function<void (ui::Answer)> handler) {
            shown.icon = icon;
            shown.title = title;
            shown.text = text;
            answerHandler = std::move (handler);
        };
        d.showMenu = [this] (const juce::PopupMenu& menu, juce::Component&, std::function<void (int)> handler) {
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            {
                shown.items.add (juce::String (it.getItem().itemID) + ":" + it.getItem().text);
                // Entries of a submenu go into a list of their own, which keeps the hundred
                // amounts out of the comparison of the main menu.
                if (const auto* sub = it.getItem().subMenu.get())
                    for (juce::PopupMenu::MenuItemIterator inner (*sub); inner.next();)
                        shown.subItems.add (juce::String (inner.getItem().itemID) + ":" + inner.getItem().text);
            }
            resultHandler = std::move (handler);
        };
        folder.getFile().createDirectory();
    }
    void TearDown() override { folder.getFile().deleteRecursively(); }

    juce::File write (const char* name, const void* data, size_t size)
    {
        auto f = folder.getFile().getChildFile (name);
        f.replaceWithData (data, size);
        return f;
    }

    int value (int part, const char* key) const { return proc.getValue (part, mm2::indexOf (key)); }
};
} // namespace

TEST_F (ProgramActions, LoadTakesBothDumpLayoutsIntoTheShownPart)
{
    auto source = mm2::initialProgram();
    source.values[(size_t) mm2::indexOf ("cut")] = 33;
    source.name = "Filed";
    const auto v3 = source.toSysEx (-1);
    const auto v2 = source.toSysExV2 (-1);

    proc.setPart (1);
    editor->loadProgramFile();
    EXPECT_FALSE (shown.save);
    EXPECT_EQ (shown.title, "Load program");
    fileHandler (write ("a.syx", v3.data(), v3.size()));
    EXPECT_EQ (value (1, "cut"), 33);
    EXPECT_EQ (proc.getPartName (1), "Filed");
    EXPECT_NE (value (0, "cut"), 33) << "only the shown part";

    // Moved away from 33 first; otherwise a second load that did nothing would still find the
    // value of the first one.
    proc.setValue (1, mm2::indexOf ("cut"), 90);
    editor->loadProgramFile();
    fileHandler (write ("b.syx", v2.data(), v2.size()));
    EXPECT_EQ (value (1, "cut"), 33) << "firmware-2 file converted";
    EXPECT_EQ (warnings, 0);
}

TEST_F (ProgramActions, LoadSaysWhichValuesThePartHadToLimitAndHow)
{
    const auto clean = mm2::initialProgram().toSysEx (-1);
    auto beyond = clean;
    const auto& fkb = *mm2::find ("fkb"); // 0..100 in one byte
    const auto& l1s = *mm2::find ("l1s"); // a list of 158 speeds in two bytes
    // 0x7F is 127, the largest value a SysEx data byte can carry and 27 above this parameter's
    // limit.
    beyond[(size_t) fkb.pos] = 0x7F;
    // SysEx data bytes hold seven bits, so 198 is split: 198 >> 7 is 1, 198 & 0x7F is 70, and 1 *
    // 128 + 70 gives 198 again. The last of 158 list entries has index 157, which is what the
    // value is limited to.
    beyond[(size_t) l1s.pos] = 198 >> 7;
    beyond[(size_t) l1s.pos + 1] = 198 & 0x7F;
    struct Case
    {
        std::array<uint8_t, 216> dump;
        const char* status;
        int fkb;
    };
    // JUCE expects plain char literals to be ASCII, so the arrow is written as UTF-8 bytes and
    // wrapped to say so.
    const auto arrow = juce::String (juce::CharPointer_UTF8 (" \xe2\x86\x92 "));
    const auto named = "Program adjusted: 2 values outside the editor's range: Filter tracking 127" + arrow
        + "100; LFO 1 speed 198" + arrow + "157";
    // The unmodified dump runs second, after the status has been cleared, and must leave it empty:
    // a load without limits reports no adjustment. The cases borrow the characters of named, which
    // therefore has to live as long as the loop.
    for (const auto& c :
         { Case { beyond, named.toRawUTF8(), 100 }, Case { clean, "", mm2::initialProgram().get ("fkb") } })
    {
        proc.setStatus ({});
        editor->loadProgramFile();
        fileHandler (write ("p.syx", c.dump.data(), c.dump.size()));
        EXPECT_EQ (proc.status(), c.status);
        EXPECT_EQ (value (0, "fkb"), c.fkb);
    }
}

TEST_F (ProgramActions, ATextNameSavesAndLoadsTheReadableForm)
{
    proc.setValue (0, mm2::indexOf ("cut"), 33);
    proc.setPartName (0, "Texty");
    for (const int firmware : { 3, 2 })
    {
        SCOPED_TRACE (firmware);
        proc.setFirmware (firmware);
        // The chosen name decides the format: this ending gives text, where the .syx names in the
        // other tests give a binary dump.
        const auto file = folder.getFile().getChildFile ("Texty" + juce::String (firmware) + ".mm2.txt");
        editor->saveProgramFile();
        fileHandler (file);
        const auto text = file.loadFileAsString();
        EXPECT_EQ (text, mm2::programToText (proc.program (0), firmware));
        mm2::ReadText read;
        mm2::TextError error;
        // Parses the saved text without the editor, so the file is shown to be complete by itself
        // before it is loaded again.
        ASSERT_TRUE (mm2::textToDump (text.toRawUTF8(), text.getNumBytesAsUTF8(), read, error)) << error.message;
        EXPECT_EQ (read.dump.size(), firmware == 2 ? 176u : 216u) << "the layout SETUP asks for";

        // Overwrites cut, so the 33 found afterwards can only come from the file.
        proc.setValue (0, mm2::indexOf ("cut"), 90);
        editor->loadProgramFile();
        fileHandler (file);
        EXPECT_EQ (value (0, "cut"), 33);
        EXPECT_EQ (proc.getPartName (0), "Texty");
        EXPECT_EQ (warnings, 0);
    }

    // A text with a fault names the file and the line, and the part stays as it is.
    const auto bad = folder.getFile().getChildFile ("Bad.mm2.txt");
    const auto good = mm2::programToText (proc.program (0), 3);
    // The faulty line is appended after the last good one, so the number expected in the warning
    // is this count plus one. Trimming the end both here and in the written file keeps the two in
    // step.
    const auto lines = juce::StringArray::fromLines (good.trimEnd()).size();
    ASSERT_TRUE (bad.replaceWithText (good.trimEnd() + "\nnosuchkey = 1\n"));
    proc.setValue (0, mm2::indexOf ("cut"), 50);
    editor->loadProgramFile();
    fileHandler (bad);
    EXPECT_EQ (warnings, 1);
    EXPECT_TRUE (shown.text.startsWith ("Error loading file: Bad.mm2.txt: line " + juce::String (lines + 1) + ": "))
        << shown.text;
    // The good lines above the fault hold cut 33, so a value still at 50 shows that a faulty text
    // is not applied in part.
    EXPECT_EQ (value (0, "cut"), 50);
}

TEST_F (ProgramActions, LoadRefusesOtherFilesWithAWarning)
{
    const auto before = proc.program (0);
    const auto dump = before.toSysEx (-1);
    // Two complete programs back to back. Each half would be accepted alone, so the file has to be
    // judged as a whole and not by its beginning.
    std::vector<uint8_t> bank (dump.begin(), dump.end());
    bank.insert (bank.end(), dump.begin(), dump.end());
    const char text[] = "not a dump";

    for (auto f : { write ("bank.syx", bank.data(), bank.size()), write ("t.syx", text, sizeof (text)) })
    {
        editor->loadProgramFile();
        fileHandler (f);
    }
    EXPECT_EQ (warnings, 2);
    EXPECT_EQ (shown.title, "Load");
    EXPECT_EQ (shown.text, "Error loading file: not a MicroMonsta 2 program");
    EXPECT_EQ (proc.program (0).values, before.values);

    editor->loadProgramFile();
    // An empty File is how JUCE reports that nothing was chosen.
    fileHandler ({});
    editor->loadProgramFile();
    fileHandler (folder.getFile());
    EXPECT_EQ (warnings, 2) << "cancelled, or a folder: nothing";
}

TEST_F (ProgramActions, SaveWritesTheFirmwaresLayoutUnderALegalName)
{
    proc.setPartName (0, "A/B:C");
    proc.setValue (0, mm2::indexOf ("res"), 77);
    // Holds res at 77. The change to 10 further down happens while the chooser is open and must
    // not reach the file.
    const auto expected = proc.program (0).toSysEx (-1);

    editor->saveProgramFile();
    EXPECT_TRUE (shown.save);
    EXPECT_EQ (shown.title, "Save program");
    EXPECT_EQ (shown.initial.getFileName(), juce::File::createLegalFileName ("A/B:C.MM2-PGM.syx"));
    EXPECT_FALSE (shown.initial.getFileName().containsAnyOf ("/:"));
    proc.setValue (0, mm2::indexOf ("res"), 10); // the bytes are taken at the click
    const auto target = folder.getFile().getChildFile ("out.syx");
    fileHandler (target);
    juce::MemoryBlock written;
    ASSERT_TRUE (target.loadFileAsData (written));
    ASSERT_EQ (written.getSize(), 216u);
    EXPECT_EQ (std::memcmp (written.getData(), expected.data(), 216), 0);

    proc.setFirmware (2);
    editor->saveProgramFile();
    // Writes to the same target again. A size of 176 where 216 bytes stood shows that the old file
    // is replaced and leaves no tail behind.
    fileHandler (target);
    written.reset();
    ASSERT_TRUE (target.loadFileAsData (written));
    EXPECT_EQ (written.getSize(), 176u);
    mm2::Program back = mm2::initialProgram();
    // Reading the bytes back shows a valid program in the shorter layout, not a longer one cut
    // off.
    EXPECT_TRUE (back.fromSysEx (static_cast<const unsigned char*> (written.getData()), 176));

    editor->saveProgramFile();
    fileHandler ({});
    written.reset();
    ASSERT_TRUE (target.loadFileAsData (written));
    EXPECT_EQ (written.getSize(), 176u) << "cancelled: unchanged";
}

TEST_F (ProgramActions, AFailedSaveSaysSoKeepsTheOldFileAndIsNotRemembered)
{
    // Both fail for root too (the tests run as root in CI): a folder that cannot exist because a file
    // stands where its parent should be, and an old file whose hidden temporary sibling, written first
    // and renamed over it, would have a name longer than the file system takes.
    const auto good = folder.getFile().getChildFile ("good");
    good.createDirectory();
    const auto blocker = folder.getFile().getChildFile ("blocker");
    ASSERT_TRUE (blocker.replaceWithText ("a file, not a folder"));
    // 240 characters and the 12 of the ending make 252. That fits the usual limit of 255 for a
    // file name but leaves too little room for what a temporary name adds.
    const auto longName = juce::String::repeatedString ("x", 240) + ".MM2-PGM.syx";
    const auto oldFile = folder.getFile().getChildFile ("tight").getChildFile (longName);
    ASSERT_TRUE (oldFile.getParentDirectory().createDirectory());
    ASSERT_TRUE (oldFile.appendText ("old contents")); // written in place: no temporary file would fit

    struct Case
    {
        const char* what;
        juce::File target;
        const char* oldContents; // nullptr: there is no old file
    };
    const Case cases[] = {
        { "no folder can be made there", blocker.getChildFile ("sub").getChildFile ("P.MM2-PGM.syx"), nullptr },
        { "the old file cannot be replaced", oldFile, "old contents" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A save that works first: its folder is the one remembered.
        editor->saveProgramFile();
        fileHandler (good.getChildFile ("Ok.MM2-PGM.syx"));
        ASSERT_TRUE (good.getChildFile ("Ok.MM2-PGM.syx").existsAsFile());
        const auto remembered = proc.library().sharedValue ("folderPrograms");
        ASSERT_EQ (remembered, good.getFullPathName());
        // Clears the status, so the message checked below has to come from the failed save.
        proc.setStatus ({});

        editor->saveProgramFile();
        fileHandler (c.target);
        EXPECT_EQ (proc.status(), "Could not write " + c.target.getFileName());
        // Only the end is compared, so text that the label puts ahead of the message does not
        // matter.
        EXPECT_TRUE (editor->statusLabel.getText().endsWith ("Could not write " + c.target.getFileName()))
            << editor->statusLabel.getText();
        if (c.oldContents != nullptr)
            EXPECT_EQ (c.target.loadFileAsString(), c.oldContents) << "the old file is whole";
        else
            EXPECT_FALSE (c.target.exists());
        EXPECT_EQ (proc.library().sharedValue ("folderPrograms"), remembered) << "the failed folder is not remembered";
        editor->saveProgramFile();
        EXPECT_EQ (shown.initial.getParentDirectory(), good) << "the next chooser opens where the last save went";
        // Cancels the chooser that was opened just to see its folder, so nothing is written before
        // the next case.
        fileHandler ({});
    }
}

TEST_F (ProgramActions, ChoosersOpenWhereTheLastProgramFileWas)
{
    const auto docs = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    // A system may have no Documents folder; the home folder is then the expected starting point.
    const auto home = docs.isDirectory() ? docs : juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    editor->loadProgramFile();
    EXPECT_EQ (shown.initial, home) << "first use: Documents, not the working folder";
    EXPECT_NE (shown.initial, juce::File::getCurrentWorkingDirectory());

    // Loading from one folder, saving into another: each choice moves the next chooser there.
    const auto loadFrom = folder.getFile().getChildFile ("loads");
    const auto saveTo = folder.getFile().getChildFile ("saves");
    loadFrom.createDirectory();
    saveTo.createDirectory();
    const auto dump = mm2::initialProgram().toSysEx (-1);
    const auto file = loadFrom.getChildFile ("In.MM2-PGM.syx");
    file.replaceWithData (dump.data(), dump.size());

    editor->loadProgramFile();
    fileHandler (file);
    editor->saveProgramFile();
    // The save chooser is handed the folder with a suggested file name, so the parent is compared.
    // The load chooser gets the folder itself, as the checks further down show.
    EXPECT_EQ (shown.initial.getParentDirectory(), loadFrom);
    fileHandler (saveTo.getChildFile ("Out.MM2-PGM.syx"));
    editor->loadProgramFile();
    EXPECT_EQ (shown.initial, saveTo);
    fileHandler ({}); // cancelled: remembers nothing
    editor->loadProgramFile();
    EXPECT_EQ (shown.initial, saveTo);

    // A new editor (and a reopened host, through the settings file) starts there too.
    editor = std::make_unique<KorvidEditor> (proc);
    // A new editor has dialogs of its own, so the hook has to be set again. This one drops the
    // handler, because the test ends with the chooser opening.
    editor->dialogs.chooseFile = [this] (bool, const juce::String&, const juce::File& initial,
                                         std::function<void (const juce::File&)>) { shown.initial = initial; };
    editor->loadProgramFile();
    EXPECT_EQ (shown.initial, saveTo);
}

TEST_F (ProgramActions, InitOnlyAfterOk)
{
    proc.setValue (0, mm2::indexOf ("cut"), 5);
    // The call just raises the question. The part changes inside the answer's callback, so nothing
    // has happened yet when the test checks the text.
    editor->initProgram();
    EXPECT_EQ (shown.title, "Init");
    EXPECT_EQ (shown.text, "Load initialization values for all parameters. Are you sure?");
    EXPECT_EQ (shown.icon, juce::MessageBoxIconType::QuestionIcon);
    answerHandler (ui::Answer::cancel);
    EXPECT_EQ (value (0, "cut"), 5) << "Cancel";
    editor->initProgram();
    answerHandler (ui::Answer::ok);
    EXPECT_EQ (proc.program (0).values, mm2::initialProgram().values);
}

TEST_F (ProgramActions, SendAndFetchReportTheirStatus)
{
    // No USB port here: the host route carries SysEx, the USB route has no way to send it.
    struct Case
    {
        int route;
        const char* fetched;
        const char* sent;
        /** A request that could not go out waits for no answer. */
        int pending;
    };
    const Case cases[] = {
        { 0, "Fetch request sent via the host", "Program sent to part B via the host", 0 },
        { 1, "No USB port open: choose one in SETUP", "No USB port open: choose one in SETUP", -1 },
    };
    for (const auto& c : cases)
    {
        proc.setRoute (c.route);
        proc.setPart (0);
        // Ends a wait left over from the previous case, so pendingPart() reports this fetch alone:
        // 0, the shown part, after a request that went out, and -1 when nothing is awaited.
        proc.link().endFetch();
        editor->fetchButton.onClick();
        EXPECT_EQ (proc.pendingPart(), c.pending) << c.route;
        EXPECT_EQ (proc.status(), c.fetched) << c.route;
        EXPECT_TRUE (editor->statusLabel.getText().endsWith (c.fetched)) << editor->statusLabel.getText();

        // Fetch ran with part 0 shown. Switching before the send shows that it follows the shown
        // part, which the message calls B.
        proc.setPart (1);
        editor->sendButton.onClick();
        EXPECT_EQ (proc.status(), c.sent) << c.route;
        EXPECT_TRUE (editor->statusLabel.getText().endsWith (c.sent)) << editor->statusLabel.getText();
    }
}

TEST_F (ProgramActions, RandomMenuItemsAndResult)
{
    const auto before = proc.program (0);
    editor->randButton.onClick();
    // Entries that are not choices themselves have the id 0: the heading at the top and the entry
    // that opens the submenu of amounts.
    EXPECT_EQ (shown.items,
               juce::StringArray ({ "0:Random patch", "1:25%  (small variation)", "2:50%  (bigger variation)",
                                    "3:100%  (new patch)", "4:Again", "0:Amount" }));
    resultHandler (0);
    EXPECT_EQ (proc.program (0).values, before.values) << "dismissed";
    EXPECT_EQ (proc.getPartName (0), before.name);

    // Each fixed amount gives the part a new name: "Rnd " and four digits make 8 characters, the
    // most the name field accepts.
    for (int item = 1; item <= 3; ++item)
    {
        editor->randButton.onClick();
        resultHandler (item);
        const auto name = proc.getPartName (0);
        EXPECT_TRUE (name.startsWith ("Rnd ")) << name;
        EXPECT_EQ (name.length(), 8) << name;
        EXPECT_TRUE (name.substring (4).containsOnly ("0123456789")) << name;
    }
    EXPECT_NE (proc.program (0).values, before.values);
}

TEST_F (ProgramActions, NameCommitRules)
{
    // On the host route every pending edit and name leaves with the next audio block.
    proc.setRoute (0);
    proc.setRateAndBufferSizeDetails (48000.0, 512);
    proc.prepareToPlay (48000.0, 512);
    // Runs one short block and counts the MIDI events in it. The buffer goes in empty, so whatever
    // is counted was added by the processor.
    const auto messagesOfNextBlock = [this] {
        juce::AudioBuffer<float> audio (2, 64);
        audio.clear();
        juce::MidiBuffer midi;
        proc.processBlock (audio, midi);
        return midi.getNumEvents();
    };
    // Lets out what is already waiting, so the counts further down belong to the name alone.
    messagesOfNextBlock();

    auto& field = editor->nameEditor;
    field.setText ("ABCDEFGH", juce::dontSendNotification);
    field.moveCaretToEnd();
    // Inserted at the caret as typing would be, so the field's length limit gets to act on it.
    field.insertTextAtCaret ("I");
    EXPECT_EQ (field.getText(), "ABCDEFGH") << "9th character refused";
    field.onReturnKey();
    EXPECT_EQ (proc.getPartName (0), "ABCDEFGH");
    EXPECT_GT (messagesOfNextBlock(), 0) << "the new name goes out";

    // A name is committed by Return as well as by losing the focus, and the second often follows
    // the first. Neither may send the same name again.
    field.onFocusLost();
    field.onReturnKey();
    EXPECT_EQ (messagesOfNextBlock(), 0) << "unchanged name: nothing sent";
}

TEST_F (ProgramActions, CopySectionCopiesGroupsOfTheShownPart)
{
    // The five values differ from one another, so rows that were mixed up in the copy would be
    // noticed.
    const std::vector<std::pair<const char*, int>> env1 {
        { "e1a", 11 }, { "e1d", 22 }, { "e1s", 33 }, { "e1r", 44 }, { "e1x", 1 }
    };
    proc.setPart (1);
    for (const auto& [key, v] : env1)
        proc.setValue (1, mm2::indexOf (key), v);

    // Drag Envelope 1 (the title) and drop it on tab 2.
    ui::Section* env = nullptr;
    for (auto* s : editor->sections)
        if (s->title == "Envelope")
            env = s;
    ASSERT_NE (env, nullptr);
    auto* tab2 = editor->tabButtons[4];
    // Stands in for a mouse drag: it carries the description that the section itself supplies, and
    // the target's drop methods are then called directly.
    const juce::DragAndDropTarget::SourceDetails drag { env->dragDescription(), env, {} };
    ASSERT_TRUE (tab2->isInterestedInDragSource (drag));
    tab2->itemDropped (drag);
    for (const auto& [key, v] : env1)
    {
        // The keys of the two envelopes differ just in the digit, so e1a becomes e2a.
        auto dest = juce::String (key).replaceCharacter ('1', '2');
        EXPECT_EQ (value (1, dest.toRawUTF8()), v) << dest;
        EXPECT_NE (value (0, dest.toRawUTF8()), v) << "part A untouched: " << dest;
    }
    EXPECT_EQ (env->groupIndex, 0) << "the shown page does not change";

    proc.setValue (1, mm2::indexOf ("l3w"), 3);
    proc.setValue (1, mm2::indexOf ("l3s"), 55);
    proc.setValue (1, mm2::indexOf ("l3m"), 1);
    // Groups count from 0, so this copies the third LFO, with keys starting l3, onto the first,
    // with keys starting l1.
    editor->copySection ("lfo", 2, 0);
    EXPECT_EQ (value (1, "l1w"), 3);
    EXPECT_EQ (value (1, "l1s"), 55);
    EXPECT_EQ (value (1, "l1m"), 1);

    const auto before = proc.program (1).values;
    // Requests that must change nothing: a source group past the last LFO, targets below and above
    // the range, an unknown section, and a group copied onto itself.
    editor->copySection ("lfo", 3, 0);
    editor->copySection ("lfo", 0, -1);
    editor->copySection ("env", 0, 3);
    editor->copySection ("nope", 0, 1);
    editor->copySection ("ops", 0, 0);
    EXPECT_EQ (proc.program (1).values, before);
}

namespace
{
// Gives nullptr when no toggle belongs to the id. The padlock test relies on that for sections
// that cannot be locked.
ui::LockToggle* lockOf (KorvidEditor& e, const char* id)
{
    for (auto& [toggle, section] : e.lockToggles)
        if (section == mm2::lockSectionIndex (id))
            return toggle;
    return nullptr;
}

// Matches the clipboard name. For lockable sections it is the same text as the lock's id, so one
// id finds both the section and its padlock.
ui::Section* sectionOf (KorvidEditor& e, const char* clipName)
{
    for (auto* s : e.sections)
        if (s->clipName == clipName)
            return s;
    return nullptr;
}

// Collects the values of the rows that one lock covers, in table order, so two programs can be
// compared for that section alone. The id has to be a lockable section, because its index goes
// into the table unchecked.
std::vector<int> rowsOf (const mm2::Program& p, const char* id)
{
    std::vector<int> values;
    for (const auto row : mm2::lockSections()[(size_t) mm2::lockSectionIndex (id)].rows)
        values.push_back (p.values[(size_t) row]);
    return values;
}
} // namespace

TEST_F (ProgramActions, EveryLockableSectionHasAPadlockInItsTitleThatTakesThePress)
{
    // Together with the lookups below, which find a toggle for each section, an equal count means
    // that there are no extra ones.
    ASSERT_EQ ((int) editor->lockToggles.size(), mm2::numLockSections);
    for (const auto& section : mm2::lockSections())
    {
        auto* s = sectionOf (*editor, section.id);
        auto* lock = lockOf (*editor, section.id);
        ASSERT_NE (s, nullptr) << section.id;
        ASSERT_NE (lock, nullptr) << section.id;
        EXPECT_EQ (lock->getParentComponent(), s) << section.id;
        EXPECT_LT (lock->getBottom(), s->titleHeight() + 2) << section.id;
        EXPECT_FALSE (lock->getTooltip().isEmpty());
        // A press there reaches the padlock, never the title, so it starts no clipboard drag.
        EXPECT_EQ (s->getComponentAt (lock->getBounds().getCentre()), lock) << section.id;
    }
    // These sections take no part in locking, so they must have no padlock that would suggest it.
    for (const auto* clip : { "arp", "knobs", "keyboard" })
        EXPECT_EQ (lockOf (*editor, clip), nullptr) << clip;
}

TEST_F (ProgramActions, RandFromTheMenuLeavesTheLockedSectionsOfTheShownPartAlone)
{
    auto* osc = lockOf (*editor, "osc");
    auto* filter = lockOf (*editor, "filter");
    ASSERT_NE (osc, nullptr);
    ASSERT_NE (filter, nullptr);
    // The synchronous notification runs the toggle's callback within this call, so the processor
    // has the lock before the next lines read it.
    osc->setToggleState (true, juce::sendNotificationSync);
    filter->setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (proc.locks (0).isLocked ("osc"));
    EXPECT_TRUE (proc.locks (0).isLocked ("filter"));
    EXPECT_TRUE (proc.locks (1).none()) << "locks are per part";
    const auto lockedTip = osc->getTooltip();
    EXPECT_NE (lockedTip, lockOf (*editor, "env")->getTooltip());

    const auto before = proc.program (0);
    bool envMoved = false;
    // A single draw could leave a locked row unchanged by luck, so twenty are made and each is
    // compared with the program from before the first.
    for (int i = 0; i < 20; ++i)
    {
        editor->randButton.onClick();
        resultHandler (KorvidEditor::randomNew);
        const auto now = proc.program (0);
        EXPECT_EQ (rowsOf (now, "osc"), rowsOf (before, "osc"));
        EXPECT_EQ (rowsOf (now, "filter"), rowsOf (before, "filter"));
        // Collected over the rounds, because a single draw is not bound to move the envelope.
        envMoved = envMoved || rowsOf (now, "env") != rowsOf (before, "env");
    }
    EXPECT_TRUE (envMoved) << "unlocked sections still change";

    // The padlocks follow the shown part.
    editor->setPart (1);
    editor->tick();
    EXPECT_FALSE (osc->getToggleState());
    editor->setPart (0);
    editor->tick();
    // Still on after part B was shown with its padlock open, so updating the display does not
    // write back into part A's locks.
    EXPECT_TRUE (osc->getToggleState());
    osc->setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (proc.locks (0).isLocked ("osc"));
}

TEST_F (ProgramActions, AgainDrawsSiblingsOfTheLastRandsBaseAndAFreeAmountIsOneStep)
{
    editor->randButton.onClick();
    EXPECT_TRUE (shown.items.contains ("4:Again"));
    // The menu offers the entry even with nothing to repeat; choosing it then has no effect.
    resultHandler (KorvidEditor::randomAgain);
    EXPECT_EQ (proc.history().steps (0).size(), 0) << "nothing to repeat before a Rand";

    const auto decay = mm2::indexOf ("e2d"); // 0..127, moved by the step rule alone
    // At the bottom of its range the row can move only upwards, so its later value is also its
    // distance from the base.
    proc.setValue (0, decay, 0);
    const auto base = proc.program (0);
    editor->randButton.onClick();
    // An id above randomPercent carries the amount in what is added to it: 10 stands for 10 %,
    // stored as 0.1.
    resultHandler (KorvidEditor::randomPercent + 10);
    ASSERT_NE (proc.history().steps (0).nextUndo(), nullptr);
    EXPECT_EQ (proc.history().steps (0).nextUndo()->title, "Rand 10%");
    EXPECT_FLOAT_EQ (proc.randomHistory (0).amount(), 0.1f);

    // Each Again starts from the base, not from the previous result: siblings, not a drift.
    std::vector<std::vector<int>> results;
    for (int i = 0; i < 10; ++i)
    {
        proc.setValue (0, decay, 127); // an edit in between does not move the base
        editor->randButton.onClick();
        resultHandler (KorvidEditor::randomAgain);
        const auto now = proc.program (0);
        EXPECT_EQ (proc.history().steps (0).nextUndo()->title, "Rand again");
        EXPECT_EQ (proc.randomHistory (0).base().values, base.values);
        EXPECT_NE (now.values, base.values);
        // 10 % of 127 is 12.7, so a step of 13 is possible and 14 leaves one for rounding.
        // Starting from the edited 127 instead, the result would stay above 110.
        EXPECT_LE (now.values[(size_t) decay], 14) << "at most 10 % of the range away from the base";
        // Checked against all earlier results: a generator restarted for each Again would keep
        // returning the same sibling.
        for (const auto& earlier : results)
            EXPECT_NE (earlier, now.values);
        results.push_back (now.values);
    }
    EXPECT_FALSE (proc.randomHistory (1).canRepeat()) << "each part remembers its own Rand";
    // Takes back just the last Again and returns to the 127 set before it, not to the base, so
    // each draw is a single step.
    EXPECT_TRUE (proc.history().undo (0));
    EXPECT_EQ (proc.getValue (0, decay), 127);
}

TEST_F (ProgramActions, TheAmountMenuOffersEveryPercentFromOneToAHundred)
{
    editor->randButton.onClick();
    ASSERT_EQ (shown.subItems.size(), 100);
    // The amounts stand in order, so 1 % is at position 0 and 100 % at position 99, and each id is
    // randomPercent plus the number shown.
    for (int percent = 1; percent <= 100; ++percent)
        EXPECT_EQ (shown.subItems[percent - 1],
                   juce::String (KorvidEditor::randomPercent + percent) + ":" + juce::String (percent) + "%");

    // One percent moves a row by at most a percent of its range; an id past the menu's is refused.
    const auto decay = mm2::indexOf ("e2d"); // 0..127, moved by the step rule alone
    const auto before = proc.getValue (0, decay);
    resultHandler (KorvidEditor::randomPercent + 1);
    EXPECT_EQ (proc.history().steps (0).nextUndo()->title, "Rand 1%");
    // 1 % of 127 is 1.27, so a move is 1, or 2 when rounded up.
    EXPECT_LE (std::abs (proc.getValue (0, decay) - before), 2);
    const auto steps = proc.history().steps (0).size();
    // The highest id in the menu is randomPercent + 100. The next one goes straight to
    // randomize(), and the unchanged step count shows that no Rand was recorded for it.
    editor->randomize (KorvidEditor::randomPercent + 101);
    EXPECT_EQ (proc.history().steps (0).size(), steps);
}
