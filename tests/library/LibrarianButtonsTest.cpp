/*
 * Drives the librarian page's bank columns as a user would and checks what reaches the library,
 * the files on disk and the synthesizer. A button press or a direct call such as load() leaves its
 * dialog in shown; choose() or answer() then plays the user's reply, and the test reads bank(),
 * proc->status() and the written file. Programs put straight into a bank need sendChangeMessage()
 * and deliver() before the page is used. Building a second Library on the settings file shows that
 * a change is already on disk. Tests that send run on a subclass whose virtual MIDI output feeds a
 * simulated synthesizer, and they wait on the processor's timer with a bounded loop.
 */
#include "LibrarianFixture.h"

#include "editor/RealInput.h"
#include "store/BankFiles.h"
#include "synth/ProgramText.h"

#include <filesystem>
#include <unistd.h>

namespace
{
// The result of the load is not checked: a file that does not exist gives an empty vector, so
// callers compare the size or the contents. The braces pick vector's range constructor, because
// pointers do not convert to uint8_t elements.
std::vector<uint8_t> bytesOf (const juce::File& f)
{
    juce::MemoryBlock m;
    f.loadFileAsData (m);
    const auto* d = static_cast<const uint8_t*> (m.getData());
    return { d, d + m.getSize() };
}

// Returns the file it was given, so a case table can create its input in the initializer.
juce::File write (const juce::File& f, const std::vector<uint8_t>& bytes)
{
    if (bytes.empty())
        f.create(); // replaceWithData would delete it
    else
        f.replaceWithData (bytes.data(), bytes.size());
    return f;
}

// Joins one dump per name, all in one layout and of category 0, which is the form of a bank file.
// Firmware 3 takes 216 bytes a dump and firmware 2 takes 176, so two names make 432 or 352 bytes.
std::vector<uint8_t> dumps (std::initializer_list<const char*> names, int firmware = 3)
{
    std::vector<uint8_t> out;
    for (const auto* n : names)
        append (out, dumpOf (n, 0, firmware));
    return out;
}

} // namespace

TEST_F (LibrarianPage, LoadRenamesAnEmptyBankAndAppendsToAFullOne)
{
    // Both parts of the ending go: "My Bank.MM2-BANK.syx" must name the empty bank "My Bank".
    const auto file = write (folder.getChildFile ("My Bank.MM2-BANK.syx"), dumps ({ "One", "Two" }));

    press (column (1).loadButton);
    ASSERT_EQ (shown.kind, "chooser");
    EXPECT_EQ (shown.title, "Load bank or program");
    EXPECT_FALSE (shown.save);
    choose (file);
    EXPECT_EQ (bank (1).name, "My Bank");
    EXPECT_EQ (namesOf (bank (1)), (std::vector<juce::String> { "One", "Two" }));
    EXPECT_EQ (column (1).rowFor (1)->nameEditor.getText(), "Two");

    // The bank now holds two programs, so this file's name must not replace "My Bank" and its
    // program goes to the end.
    const auto other = write (folder.getChildFile ("Other.MM2-BANK.syx"), dumps ({ "Three" }));
    column (1).load();
    choose (other);
    EXPECT_EQ (bank (1).name, "My Bank");
    EXPECT_EQ (namesOf (bank (1)), (std::vector<juce::String> { "One", "Two", "Three" }));

    // What was loaded is in the settings file at once.
    Library reread (Library::settingsFile());
    EXPECT_EQ (namesOf (reread.banks[1]), namesOf (bank (1)));
    EXPECT_EQ (reread.banks[1].name, "My Bank");

    // An empty File is the chooser's answer for a cancel; the three programs must still be there.
    column (1).load();
    choose ({});
    EXPECT_EQ (bank (1).programs.size(), 3u) << "cancelled";
}

TEST_F (LibrarianPage, LoadKeepsAFirmware2ProgramAsItCame)
{
    const auto bytes = dumpOf ("Vintage", 5, 2);
    const auto file = write (folder.getChildFile ("Old.MM2-PGM.syx"), bytes);
    ASSERT_EQ (file.getSize(), 176);
    column (0).load();
    choose (file);
    ASSERT_EQ (bank (0).programs.size(), 1u);
    const auto& stored = bank (0).programs[0];
    // Asserted, not expected, because the checks below index up to byte 175.
    ASSERT_EQ (stored.size(), 176);
    // 0xF7 ends a MIDI SysEx message. Finding it at index 175 shows that the program was neither
    // padded nor converted to 216 bytes.
    EXPECT_EQ (stored.bytes()[175], 0xF7);
    EXPECT_EQ (stored.name(), "Vintage");
    EXPECT_EQ (stored.category(), 5);
    for (int i = 0; i < 176; ++i)
    {
        if (i != 6) // the part byte says where a dump is addressed
        {
            EXPECT_EQ (stored.bytes()[i], bytes[(size_t) i]) << "byte " << i;
        }
    }
    // Byte equality alone would not show that the stored form is still usable, so it is also
    // decoded as a program.
    auto decoded = mm2::scratchProgram();
    EXPECT_TRUE (decoded.fromSysEx (stored.bytes(), stored.size()));
}

TEST_F (LibrarianPage, LoadRefusesWhatIsNotABank)
{
    // Two dumps of 216 bytes make 432. Cutting 20 leaves 412: the first dump whole and 196 bytes
    // of the second, so just "Keep1" can be loaded.
    const auto whole = dumps ({ "Keep1", "Keep2" });
    auto truncated = whole;
    truncated.resize (whole.size() - 20);
    // The pattern is the same on every run. As 7919 is odd, each stretch of 256 bytes holds every
    // byte value once, the SysEx start and end bytes among them; index 1, for example, gives 239.
    std::vector<uint8_t> garbage (5000);
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = (uint8_t) ((i * 7919) & 0xFF);
    const auto huge = folder.getChildFile ("huge.syx");
    write (huge, whole);
    // Growing the file keeps its first 432 bytes, which are two good dumps. The refusal therefore
    // has to come from the size and not from the contents.
    std::filesystem::resize_file (huge.getFullPathName().toStdString(), 50u * 1024u * 1024u);

    // An empty added list stands for a refusal, after which the bank must keep its default name;
    // otherwise the bank takes the file's name.
    const struct
    {
        const char* what;
        juce::File file;
        juce::String status;
        std::vector<juce::String> added;
    } cases[] = {
        { "garbage", write (folder.getChildFile ("garbage.syx"), garbage), "Not a MicroMonsta 2 SysEx file", {} },
        { "empty file", write (folder.getChildFile ("empty.syx"), {}), "Not a MicroMonsta 2 SysEx file", {} },
        { "folder", folder, "Not a MicroMonsta 2 SysEx file", {} },
        { "missing file", folder.getChildFile ("gone.syx"), "Not a MicroMonsta 2 SysEx file", {} },
        { "50 MB file", huge, "File too large for a bank (over 8 MB)", {} },
        { "truncated last dump",
          write (folder.getChildFile ("cut.syx"), truncated),
          "Loaded 1 program into cut",
          { "Keep1" } },
    };
    for (const auto& c : cases)
    {
        fill (2, {});
        // Several cases expect the same message, so one left over from the previous case would
        // pass for a new one.
        proc->setStatus ({});
        column (2).load();
        choose (c.file);
        EXPECT_EQ (proc->status(), c.status) << c.what;
        EXPECT_EQ (namesOf (bank (2)), c.added) << c.what;
        EXPECT_EQ (bank (2).name, c.added.empty() ? "Bank 3" : "cut") << c.what;
    }
}

TEST_F (LibrarianPage, ARowSavesAsTextAndLoadReadsTextIntoABank)
{
    fill (0, { "Alpha", "Beta" });
    juce::StringArray items;
    std::function<void (int)> menuAnswer;
    // Stands in for the popup: it lists the items as "id:text" and keeps the handler, so the test
    // can pick an item later by calling menuAnswer with its id. It refers to locals of this test,
    // so no menu may open once the body has returned.
    editor->dialogs.showMenu = [&] (const juce::PopupMenu& menu, juce::Component&, std::function<void (int)> handler) {
        items.clear();
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            items.add (juce::String (it.getItem().itemID) + ":" + it.getItem().text);
        menuAnswer = std::move (handler);
    };
    column (0).showRowMenu (1);
    ASSERT_TRUE (items.contains ("3:Save as text")) << items.joinIntoString (", ");
    menuAnswer (3);
    ASSERT_EQ (shown.kind, "chooser");
    EXPECT_TRUE (shown.save);
    EXPECT_EQ (shown.initial.getFileName(), "Beta.mm2.txt");
    const auto file = folder.getChildFile ("Beta.mm2.txt");
    choose (file);
    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.contains ("Beta"));
    mm2::ReadText read;
    mm2::TextError error;
    ASSERT_TRUE (mm2::textToDump (text.toRawUTF8(), text.getNumBytesAsUTF8(), read, error)) << error.message;
    // The text form loses nothing: read back, it gives the same bytes as the program's own
    // firmware-3 file.
    EXPECT_EQ (read.dump, bank (0).programs[1].fileBytes (3));

    // The text loads into a bank as the program it was, named after the file when the bank is empty.
    column (2).load();
    choose (file);
    ASSERT_EQ (bank (2).programs.size(), 1u);
    EXPECT_EQ (bank (2).programs[0].fileBytes (3), read.dump);
    EXPECT_EQ (bank (2).name, "Beta");
    EXPECT_EQ (proc->status(), "Loaded 1 program into Beta");

    // A faulty text says where and loads nothing.
    const auto bad = folder.getChildFile ("Bad.mm2.txt");
    // The extra quote marks break the quoting around the name, while the rest of the text stays as
    // it was saved.
    ASSERT_TRUE (bad.replaceWithText (text.replace ("Beta", "Beta\"\"\"")));
    column (2).load();
    choose (bad);
    EXPECT_TRUE (proc->status().startsWith ("Bad.mm2.txt: line ")) << proc->status();
    // The one program is the one loaded above; the faulty text added none and removed none.
    EXPECT_EQ (bank (2).programs.size(), 1u);
}

TEST_F (LibrarianPage, SaveWritesTheBankInTheFirmwaresForm)
{
    column (0).save();
    EXPECT_EQ (shown.kind, "") << "an empty bank has nothing to save";

    fill (0, { "A1", "A2", "A3" });
    std::function<void (int)> menuAnswer;
    // The order matters. The first pass must find the Documents folder as the starting place, and
    // the second must find the folder in which the first one saved.
    for (const int firmware : { 3, 2 })
    {
        proc->setFirmware (firmware);
        // The slash and the colon cannot stay in a file name, so the suggestion has to go through
        // createLegalFileName while the bank keeps its name as typed.
        bank (0).name = "Pads/Live: 2";
        editor->dialogs.showMenu = [this, &menuAnswer] (const juce::PopupMenu&, juce::Component&,
                                                        std::function<void (int)> handler) {
            shown = { "menu", {}, {}, {}, false };
            menuAnswer = std::move (handler);
        };
        press (column (0).saveButton);
        // fill() makes firmware-3 programs. They match SETUP in the first pass, so the chooser
        // opens directly; in the second they differ, and the menu comes first.
        if (firmware == 2)
        {
            ASSERT_EQ (shown.kind, "menu") << "firmware-3 programs: which layout is asked first";
            menuAnswer (2);
        }
        ASSERT_EQ (shown.kind, "chooser");
        EXPECT_EQ (shown.title, "Save bank");
        EXPECT_TRUE (shown.save);
        EXPECT_EQ (shown.initial.getFileName(), juce::File::createLegalFileName ("Pads/Live: 2") + ".MM2-BANK.syx");
        // Documents at first, then where the last bank was saved.
        const auto docs = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
        const auto first = docs.isDirectory() ? docs : juce::File::getSpecialLocation (juce::File::userHomeDirectory);
        EXPECT_EQ (shown.initial.getParentDirectory(), firmware == 3 ? first : folder);
        const auto target = folder.getChildFile ("out" + juce::String (firmware) + ".syx");
        choose (target);
        EXPECT_EQ (proc->status(),
                   "Saved 3 programs for firmware " + juce::String (firmware) + " to " + target.getFullPathName())
            << "a save is confirmed";
        // The file must equal what the library itself produces for this firmware: 3 * 216 = 648
        // bytes, then 3 * 176 = 528.
        const auto expected = library().bankData (0, firmware);
        EXPECT_EQ (target.getSize(), (juce::int64) (3 * (firmware == 2 ? 176 : 216)));
        EXPECT_EQ (bytesOf (target),
                   std::vector<uint8_t> (static_cast<const uint8_t*> (expected.getData()),
                                         static_cast<const uint8_t*> (expected.getData()) + expected.getSize()));
    }
    // Without a name the suggestion falls back to the bank's number counted from 1, so index 0
    // gives "bank-1". Firmware is set back to 3 so that no layout question comes between.
    bank (0).name = {};
    proc->setFirmware (3);
    column (0).save();
    EXPECT_EQ (shown.initial.getFileName(), "bank-1.MM2-BANK.syx");
}

TEST_F (LibrarianPage, SavingTheRecordedFirmware2BankAsksWhichLayoutAndSaysWhatWasWritten)
{
    std::vector<Library::BankProgram> recorded;
    ASSERT_EQ (librarian::readBankFile (juce::File (KORVID_FIXTURES_DIR).getChildFile ("bank-151-fw2.syx"), recorded),
               "");
    ASSERT_EQ (recorded.size(), 151u);
    // Assigning the programs directly tells nobody, so the change message is sent by hand and
    // delivered before the page is used.
    bank (1).programs = recorded;
    library().sendChangeMessage();
    deliver();
    ASSERT_EQ (proc->firmware(), 3) << "SETUP starts at firmware 3";

    juce::StringArray menuTexts;
    std::function<void (int)> menuAnswer;
    editor->dialogs.showMenu = [&] (const juce::PopupMenu& menu, juce::Component&, std::function<void (int)> handler) {
        // Marking shown as "menu" lets the test tell that the question came before the file
        // chooser, and that no chooser followed a dismissed one.
        shown = { "menu", {}, {}, {}, false };
        menuTexts.clear();
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            menuTexts.add (juce::String (it.getItem().itemID) + " " + it.getItem().text);
        menuAnswer = std::move (handler);
    };
    struct Case
    {
        int chosen, size;
        const char* status;
    };
    // A popup menu answers 0 when it is dismissed. The other ids are the firmware numbers
    // themselves, and the sizes follow from them: 151 * 216 = 32616 and 151 * 176 = 26576 bytes.
    const Case cases[] = {
        { 0, 0, "" }, // dismissed: nothing is written
        { 3, 151 * 216, "Saved 151 programs for firmware 3 to " },
        { 2, 151 * 176, "Saved 151 programs for firmware 2 to " },
    };
    for (const auto& c : cases)
    {
        proc->setStatus ({});
        shown = {};
        press (column (1).saveButton);
        ASSERT_EQ (shown.kind, "menu") << "asked before anything is written";
        // The question is the menu's heading, which the iterator also yields, with id 0. The bank
        // at index 1 is called "Bank 2".
        EXPECT_EQ (menuTexts,
                   juce::StringArray ({ "0 Bank 2 holds 151 firmware-2 programs. Save them for firmware 3, "
                                        "as SETUP says, or keep firmware 2?",
                                        "3 Save for firmware 3", "2 Keep firmware 2" }));
        menuAnswer (c.chosen);
        if (c.chosen == 0)
        {
            EXPECT_EQ (shown.kind, "menu") << "no chooser after a dismissed question";
            continue;
        }
        ASSERT_EQ (shown.kind, "chooser");
        const auto target = folder.getChildFile ("saved" + juce::String (c.chosen) + ".MM2-BANK.syx");
        choose (target);
        EXPECT_EQ (target.getSize(), (juce::int64) c.size);
        EXPECT_EQ (proc->status(), c.status + target.getFullPathName());
    }

    // A bank all of one layout with SETUP is saved without a question.
    proc->setFirmware (2);
    // The last case left shown at "chooser", which would satisfy the check below even if this
    // press opened nothing.
    shown = {};
    press (column (1).saveButton);
    EXPECT_EQ (shown.kind, "chooser");
}

TEST_F (LibrarianPage, AFailedWriteSaysSoAndKeepsTheOldFile)
{
    fill (1, { "New" });
    const auto locked = folder.getChildFile ("locked");
    locked.createDirectory();
    const auto old = write (locked.getChildFile ("bank.MM2-BANK.syx"), dumps ({ "Old1", "Old2" }));
    const auto before = bytesOf (old);
    // The second argument keeps the change from reaching the folder's contents, so the old file
    // itself is not marked read-only. The write has to fail because nothing can be created or
    // replaced in the folder.
    ASSERT_TRUE (locked.setReadOnly (true, false));

    for (const bool program : { false, true })
    {
        // Both passes expect the same message, so the first one's must not be left for the second.
        proc->setStatus ({});
        if (program)
            column (1).saveProgram (0);
        else
            column (1).save();
        {
            // Root is not stopped by a read-only folder, so the guard is in force for the write;
            // its scope ends before the results are read.
            WithoutRoot guard;
            choose (old);
        }
        EXPECT_EQ (proc->status(), "Could not write bank.MM2-BANK.syx") << program;
        EXPECT_EQ (bytesOf (old), before) << program;
    }
    // Made writable again so that the same save can now succeed and the folder can be cleaned up.
    locked.setReadOnly (false, false);
    column (1).save();
    choose (old);
    EXPECT_EQ (namesOf (bank (1)), (std::vector<juce::String> { "New" }));
    // Saving replaces the file whole: one program is left, not one added to the two old ones.
    std::vector<Library::BankProgram> written;
    Library::readPrograms (bytesOf (old).data(), (unsigned long) old.getSize(), written);
    ASSERT_EQ (written.size(), 1u);
    EXPECT_EQ (written[0].name(), "New");
}

TEST_F (LibrarianPage, ClearAsksFirst)
{
    press (column (1).clearButton);
    EXPECT_EQ (shown.kind, "") << "an empty bank is not asked about";

    fill (1, { "A", "B" });
    bank (1).name = "Mine";
    column (1).clear();
    ASSERT_EQ (shown.kind, "ask");
    EXPECT_EQ (shown.title, "Clear bank");
    EXPECT_EQ (shown.text, "Delete all programs of this bank?");
    EXPECT_EQ (shown.icon, juce::MessageBoxIconType::WarningIcon) << "the programs are gone for good";
    answer (ui::Answer::cancel);
    deliver();
    EXPECT_EQ (bank (1).programs.size(), 2u) << "cancelled";

    column (1).clear();
    answer (ui::Answer::ok);
    deliver();
    // Clearing takes the name along with the programs: "Mine" goes back to the default for index
    // 1, "Bank 2", and the column drops its rows.
    EXPECT_TRUE (bank (1).programs.empty());
    EXPECT_EQ (bank (1).name, "Bank 2");
    EXPECT_EQ (column (1).nameEditor.getText(), "Bank 2");
    EXPECT_TRUE (column (1).rows.empty());
}

TEST_F (LibrarianPage, SendNeedsProgramsAndTheUsbPort)
{
    // Here the bank is empty and no USB port is open either. The message about the empty bank must
    // win; the missing port is reported once there is something to send.
    press (column (0).sendButton);
    EXPECT_EQ (shown.kind, "inform");
    EXPECT_EQ (shown.title, "Send bank");
    EXPECT_EQ (shown.text, "Bank is empty, no presets to send.");

    fill (0, { "A" });
    column (0).askToSend();
    EXPECT_EQ (shown.kind, "warn");
    EXPECT_EQ (shown.title, "Send bank");
    EXPECT_EQ (shown.text, "Sending a bank needs the MicroMonsta 2 USB port (Setup).");
    EXPECT_EQ (proc->status(), "Bank not sent. No USB port open: choose one in SETUP")
        << "once the box is closed the header still says nothing went";
}

namespace
{
// Runs the page with a synthesizer on the virtual MIDI output, so tests can check the dumps that
// arrive and not just the ones queued.
class LibrarianWithSynth : public LibrarianPage
{
protected:
    LibrarianWithSynth() : LibrarianPage (VirtualDevices::withSynth())
    {
        // The base constructor has to open the output first, since the sink is hung on lastOutput.
        // The lambda holds this and writes to synth, so the output must not deliver after synth is
        // gone.
        devices->lastOutput->sink = [this] (const juce::MidiMessage& m) { synth.receive (m); };
    }
    // The processor's timer threads feed the synthesizer: they stop before it goes.
    ~LibrarianWithSynth() override
    {
        // C++ destroys synth, a member of this class, before the members of the base. Without
        // these resets the processor would still be running then. The editor goes first because it
        // works on the processor.
        editor.reset();
        proc.reset();
    }
    SimulatedSynth synth;
};
} // namespace

TEST_F (LibrarianWithSynth, SendQueuesOneDumpPerTickUntilTheSynthHoldsTheBank)
{
    ASSERT_TRUE (proc->hasUsbOutput());
    fill (0, { "S1", "S2", "S3" });
    press (column (0).sendButton);
    ASSERT_EQ (shown.kind, "ask");
    EXPECT_EQ (shown.text,
               "On MM2, open \"U03 Store Pgms\", select the first preset to overwrite and briefly hold \"Yes\".\n"
               "Send all 3 presets of this bank?");
    EXPECT_EQ (shown.icon, juce::MessageBoxIconType::QuestionIcon);
    answer (ui::Answer::cancel);
    gui::pump (50);
    EXPECT_TRUE (synth.stored().empty()) << "cancelled";

    press (column (0).sendButton);
    answer (ui::Answer::ok);
    // Nothing is pumped between the answer and this check, so the first dump must leave within the
    // answer itself.
    EXPECT_EQ (synth.stored().size(), 1u) << "the first dump goes at once";
    // The processor's own 500 ms timer sends the rest.
    for (int i = 0; i < 100 && synth.stored().size() < 3; ++i)
        gui::pump (50);
    // The wait is capped at 100 * 50 ms = 5 s, while two more ticks take about one second. A
    // stalled queue thus fails the next line instead of hanging.
    const auto stored = synth.stored();
    ASSERT_EQ (stored.size(), 3u);
    for (size_t i = 0; i < stored.size(); ++i)
    {
        auto p = mm2::scratchProgram();
        ASSERT_TRUE (p.fromSysEx (stored[i].data(), (int) stored[i].size()));
        // Decoded names are padded with spaces to eight characters, so they are trimmed before the
        // comparison. The index also checks that the dumps arrived in bank order.
        EXPECT_EQ (p.name.trimEnd(), namesOf (bank (0))[i]);
        EXPECT_EQ (stored[i].size(), 216u);
    }
    EXPECT_EQ (proc->status(), "Bank sent: 3 programs");
}

TEST_F (LibrarianWithSynth, SendUnderFirmware2SendsFirmware2Dumps)
{
    synth.setFirmware (2); // a firmware-2 synthesizer takes only 176-byte dumps
    proc->setFirmware (2);
    fill (2, { "Old1", "Old2" });
    // These are firmware-3 programs, so dumps of 176 bytes show that sending converts to the
    // firmware in SETUP. Unlike saving, it asks no layout question.
    column (2).askToSend();
    answer (ui::Answer::ok);
    // At most 60 * 50 ms = 3 s; the second dump needs a single 500 ms tick.
    for (int i = 0; i < 60 && synth.stored().size() < 2; ++i)
        gui::pump (50);
    const auto stored = synth.stored();
    ASSERT_EQ (stored.size(), 2u);
    for (const auto& d : stored)
        EXPECT_EQ (d.size(), 176u);
}

TEST_F (LibrarianWithSynth, ADumpThatCannotBeConvertedIsSkippedAndCounted)
{
    // Dumps kept byte for byte in the other firmware's layout whose frame is damaged (a settings file
    // written by hand or by a faulty tool): they cannot be converted, and must not leave as they are.
    struct Case
    {
        // firmware is set on both the processor and the synthesizer, damaged is a dump in the
        // other layout, and wanted is the size of one good dump in that firmware's layout.
        int firmware;
        std::vector<uint8_t> damaged;
        size_t wanted;
    };
    auto v2 = dumpOf ("Bad2", 0, 2);
    v2[6] = 0; // no part byte
    auto v3 = dumpOf ("Bad3", 0, 3);
    v3.back() = 0x7E; // no end byte
    // Each firmware is paired with a damaged dump of the other layout, because the dump has to
    // need converting for the conversion to fail.
    const Case cases[] = { { 3, v2, 216u }, { 2, v3, 176u } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.firmware);
        synth.setFirmware (c.firmware);
        proc->setFirmware (c.firmware);
        const auto notice =
            "1 program skipped: not convertible to the firmware " + juce::String (c.firmware) + " layout";
        // The damaged dump goes between the good ones, at index 1, so saving and sending must
        // carry on past it and not just stop there.
        auto programs = programsNamed ({ "Good1", "Good2" });
        programs.insert (programs.begin() + 1,
                         Library::BankProgram::fromDump (c.damaged.data(), (int) c.damaged.size()));
        bank (0).programs = programs;
        library().sendChangeMessage();
        deliver();

        // Save: the file holds the two good programs, each in the firmware's layout.
        proc->setStatus ({});
        // The question is answered within this pass; the seam outlives it, so it holds the answer itself.
        auto menuAnswer = std::make_shared<std::function<void (int)>>();
        editor->dialogs.showMenu = [this, menuAnswer] (const juce::PopupMenu&, juce::Component&,
                                                       std::function<void (int)> handler) {
            shown = { "menu", {}, {}, {}, false };
            *menuAnswer = std::move (handler);
        };
        press (column (0).saveButton);
        if (shown.kind == "menu")
            (*menuAnswer) (c.firmware); // firmware-3 programs saved for firmware 2, as SETUP says
        ASSERT_EQ (shown.kind, "chooser");
        const auto target = folder.getChildFile ("skip" + juce::String (c.firmware) + ".MM2-BANK.syx");
        choose (target);
        std::vector<Library::BankProgram> back;
        const auto bytes = bytesOf (target);
        // Two good dumps make 432 or 352 bytes. Any byte of the damaged one in the file would
        // break this sum.
        ASSERT_EQ (bytes.size(), 2 * c.wanted);
        ASSERT_EQ (Library::readPrograms (bytes.data(), (unsigned long) bytes.size(), back), 2);
        EXPECT_EQ (back[0].name(), "Good1");
        EXPECT_EQ (back[1].name(), "Good2");
        EXPECT_EQ (proc->status(),
                   "Saved 2 programs for firmware " + juce::String (c.firmware) + " to " + target.getFullPathName()
                       + "; " + notice);

        // SYX of the damaged program: nothing to choose a file for.
        shown = {};
        proc->setStatus ({});
        column (0).saveProgram (1);
        EXPECT_EQ (shown.kind, "") << "no chooser";
        EXPECT_EQ (proc->status(), notice);

        // Send: the synthesizer gets the two good ones in its own layout.
        const auto before = synth.stored().size();
        column (0).askToSend();
        answer (ui::Answer::ok);
        // Two dumps may have arrived before the closing status is set, so the loop also waits for
        // "Sending" to go, for 3 s at most.
        for (int i = 0; i < 60 && (synth.stored().size() < before + 2 || proc->status().startsWith ("Sending")); ++i)
            gui::pump (50);
        const auto stored = synth.stored();
        ASSERT_EQ (stored.size(), before + 2);
        for (auto i = before; i < stored.size(); ++i)
            EXPECT_EQ (stored[i].size(), c.wanted);
        EXPECT_EQ (proc->status(), "2 of 3 programs sent; 1 skipped: not convertible");
    }

    // A bank of nothing but such dumps: nothing to save or send, and the status says why.
    bank (0).programs = { Library::BankProgram::fromDump (v3.data(), (int) v3.size()) };
    // SETUP is still at firmware 2 from the last pass, so the lone firmware-3 dump would have to
    // be converted.
    library().sendChangeMessage();
    deliver();
    shown = {};
    press (column (0).saveButton);
    EXPECT_EQ (shown.kind, "") << "no chooser";
    EXPECT_EQ (proc->status(), "1 program skipped: not convertible to the firmware 2 layout");
    const auto before = synth.stored().size();
    column (0).askToSend();
    answer (ui::Answer::ok);
    gui::pump (50);
    EXPECT_EQ (synth.stored().size(), before);
    EXPECT_EQ (proc->status(), "Nothing sent; 1 program skipped: not convertible to the firmware 2 layout");
}

TEST_F (LibrarianPage, ReceiveIsOneBankOrNone)
{
    // receiveBank holds a single index, so choosing another bank replaces the first, and pressing
    // the active one again sets -1 for none. The buttons are checked after deliver(), once the
    // page has followed the library.
    press (column (1).receiveButton);
    deliver();
    EXPECT_EQ (library().receiveBank, 1);
    EXPECT_TRUE (column (1).receiveButton.getToggleState());
    press (column (2).receiveButton);
    deliver();
    EXPECT_EQ (library().receiveBank, 2);
    EXPECT_FALSE (column (1).receiveButton.getToggleState());
    EXPECT_TRUE (column (2).receiveButton.getToggleState());
    press (column (2).receiveButton);
    deliver();
    EXPECT_EQ (library().receiveBank, -1);
    EXPECT_FALSE (column (2).receiveButton.getToggleState());
}

TEST_F (LibrarianPage, BankNameAndSortBoxChangeTheBank)
{
    fill (0, { "Pad 10", "bass", "Pad 2" });
    auto& c = column (0);
    // Setting the text without a notification changes just the field; calling onReturnKey is what
    // commits the name.
    c.nameEditor.setText ("Live Set", juce::dontSendNotification);
    c.nameEditor.onReturnKey();
    deliver();
    EXPECT_EQ (bank (0).name, "Live Set");
    EXPECT_EQ (Library (Library::settingsFile()).banks[0].name, "Live Set");

    // Id 2 sorts by name, ignoring case and taking digits as numbers: "bass" comes before "Pad 2",
    // and 2 before 10. The box then returns to id 1, since a combo box reports nothing when the id
    // it already shows is picked again.
    c.sortBox.setSelectedId (2, juce::sendNotificationSync);
    deliver();
    EXPECT_EQ (namesOf (bank (0)), (std::vector<juce::String> { "bass", "Pad 2", "Pad 10" }));
    EXPECT_EQ (c.sortBox.getSelectedId(), 1);
    EXPECT_EQ (c.rowFor (0)->nameEditor.getText(), "bass");

    // After the name sort, index 2 is "Pad 10" and index 0 is "bass". Id 3 sorts by category, so
    // "bass" with 3 goes last, and the two programs with 0 stay in name order.
    bank (0).programs[2].setCategory (0);
    bank (0).programs[0].setCategory (3);
    c.sortBox.setSelectedId (3, juce::sendNotificationSync);
    deliver();
    EXPECT_EQ (namesOf (bank (0)), (std::vector<juce::String> { "Pad 2", "Pad 10", "bass" }));
    EXPECT_EQ (c.sortBox.getSelectedId(), 1);
}

TEST_F (LibrarianPage, RowRenamesKeepTheLowSevenBitsOfEachCharacter)
{
    // A character is cut to its low seven bits: U+00E9 gives 0x69 and U+20AC gives 0x2C. The last
    // name has nine characters, so its "h" is dropped. Its literal is split because the "a" after
    // \xac would otherwise be read as another hex digit.
    const struct
    {
        const char* typed;
        std::vector<uint8_t> bytes;
    } cases[] = {
        { "Bass", { 'B', 'a', 's', 's', ' ', ' ', ' ', ' ' } },
        { "{Lead}~", { '{', 'L', 'e', 'a', 'd', '}', '~', ' ' } },
        { "\xc3\xa9t\xc3\xa9", { 0x69, 't', 0x69, ' ', ' ', ' ', ' ', ' ' } },
        { "\xe2\x82\xac"
          "abcdefgh",
          { 0x2C, 'a', 'b', 'c', 'd', 'e', 'f', 'g' } },
    };
    fill (0, { "Before" });
    for (const auto& c : cases)
    {
        auto* row = column (0).rowFor (0);
        ASSERT_NE (row, nullptr);
        // Typed text: the editor itself stops at 8 characters.
        row->nameEditor.setText ({}, false);
        row->nameEditor.insertTextAtCaret (juce::String::fromUTF8 (c.typed));
        row->nameEditor.onReturnKey();
        deliver();
        const auto& data = bank (0).programs[0].data;
        // The name fills bytes 8 to 15 of a dump, with spaces after a short one.
        EXPECT_EQ (std::vector<uint8_t> (data.begin() + 8, data.begin() + 16), c.bytes) << c.typed;
    }
}

TEST_F (LibrarianPage, RowControlsReachTheProgram)
{
    fill (1, { "First", "Second" });
    bank (1).programs[1].setCategory (2);
    library().sendChangeMessage();
    deliver();
    auto* row = column (1).rowFor (1);
    ASSERT_NE (row, nullptr);
    EXPECT_EQ (row->categoryBox.getText(), "Pad");
    EXPECT_EQ (column (1).rowFor (0)->categoryBox.getText(), "Bass");

    // The box's ids are the categories plus one, as a combo box uses 0 for no selection: id 8
    // stores category 7.
    row->categoryBox.setSelectedId (8, juce::sendNotificationSync);
    deliver();
    EXPECT_EQ (bank (1).programs[1].category(), 7);
    EXPECT_EQ (Library (Library::settingsFile()).banks[1].programs[1].category(), 7);

    press (row->partBButton);
    EXPECT_EQ (proc->getPartName (1).trimEnd(), "Second");
    // Part 1 gets the category chosen just above, so the button loads the program as edited.
    EXPECT_EQ (proc->getValue (1, mm2::indexOf ("cat")), 7);
    press (column (1).rowFor (0)->partAButton);
    EXPECT_EQ (proc->getPartName (0).trimEnd(), "First");

    // Saving one program asks no layout question: under firmware 2 the chooser opens at once and
    // the firmware-3 program is written as 176 bytes.
    for (const int firmware : { 3, 2 })
    {
        proc->setFirmware (firmware);
        press (row->syxButton);
        ASSERT_EQ (shown.kind, "chooser");
        EXPECT_EQ (shown.title, "Save program");
        EXPECT_EQ (shown.initial.getFileName(), "Second.MM2-PGM.syx");
        const auto target = folder.getChildFile ("p" + juce::String (firmware) + ".syx");
        choose (target);
        const auto bytes = bytesOf (target);
        EXPECT_EQ (bytes.size(), firmware == 2 ? 176u : 216u);
        auto p = mm2::scratchProgram();
        ASSERT_TRUE (p.fromSysEx (bytes.data(), (int) bytes.size()));
        EXPECT_EQ (p.name.trimEnd(), "Second");
    }
}

TEST_F (LibrarianPage, BackupsShowTheFolderOrElseSayWhereItIs)
{
    juce::File opened;
    bool opens = true;
    // Replaces the call to the system's file manager. opens is captured by reference, so changing
    // it later makes the same function report a failure.
    column (0).openFolder = [&] (const juce::File& f) {
        opened = f;
        return opens;
    };
    proc->setStatus ("Before");
    press (column (0).backupsButton);
    EXPECT_EQ (opened, library().backupsFolder());
    EXPECT_TRUE (opened.isDirectory()) << "the folder is made before it is shown";
    EXPECT_EQ (proc->status(), "Before") << "a file manager opened: nothing to add";

    // No file manager, or it failed: the path is in the header and on the clipboard.
    opens = false;
    press (column (0).backupsButton);
    const auto path = library().backupsFolder().getFullPathName();
    EXPECT_EQ (proc->status(), "Backups are in " + path + " (path copied)");
    // The system clipboard needs a display, so without one the status text alone is checked.
    if (gui::haveDisplay())
    {
        EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), path);
    }
}

TEST_F (LibrarianPage, ARowNameTypedInAWindowStopsAtEightCharacters)
{
    if (! gui::haveDisplay())
        GTEST_SKIP() << "needs a display";
    fill (0, { "Init" });
    gui::parkPointer();
    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (0);
    editor->setVisible (true);
    editor->toFront (true);
    if (auto* peer = editor->getPeer())
        peer->grabFocus();
    gui::pump (100);
    ASSERT_NE (editor->getPeer(), nullptr);

    auto* row = column (0).rowFor (0);
    ASSERT_NE (row, nullptr);
    gui::RealInput input (*editor);
    // The click is given in the editor's coordinates, so the field's bounds are converted from its
    // own space first.
    input.click (editor->getLocalArea (&row->nameEditor, row->nameEditor.getLocalBounds()).toFloat().getCentre());
    // Keyboard focus arrives through the window system some time after the click. Keys sent before
    // that would miss the field.
    ASSERT_TRUE (gui::pumpUntil ([row] { return row->nameEditor.hasKeyboardFocus (true); }, 3000))
        << "the row's name field did not take the keyboard";
    // Ctrl+A selects "Init", so the typed text replaces it and all eight places are free.
    editor->getPeer()->handleKeyPress (juce::KeyPress ('a', juce::ModifierKeys::ctrlModifier, 'a'));
    input.type ("Longer than eight");
    EXPECT_EQ (row->nameEditor.getText(), "Longer t") << "no ninth character is taken";
    // The field answers Return through the message loop.
    editor->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    gui::pump (20);
    deliver();
    EXPECT_EQ (bank (0).programs[0].name(), "Longer t");
    editor->removeFromDesktop();
}
