/*
 * Carries out the editor's program actions: loading, saving, initializing, sending, fetching,
 * randomizing, copying and recalling sections, and comparing. Dialogs answer later through
 * callbacks, so these hold a safe pointer to the editor and check it before touching the
 * processor. Actions that replace a program or several values open a history gesture first and
 * make their changes while it is in scope, which turns them into one step. Programs read from
 * files are decoded into a local record first, so a refused file never reaches the part.
 */
#include "PluginEditor.h"

#include "../store/BankFiles.h"
#include "../store/RecentFolders.h"
#include "ClipDialog.h"
#include "../ui/BoxLook.h"
#include "../ui/InfoBox.h"

#include "../plugin/PluginProcessor.h"
#include "../synth/ClipSections.h"
#include "../synth/ProgramFile.h"
#include "../synth/ProgramText.h"
#include "../synth/RandomHistory.h"
#include "../synth/Randomizer.h"

namespace
{
// Program dumps are 216 or 176 bytes; anything far larger is not one and is not read whole.
constexpr juce::int64 largestProgramFile = 4096;

const juce::String programSuffix { ".MM2-PGM.syx" };

/** Reads a program file into `into`; `adjusted` tells what was limited to the editor's ranges. */
bool readProgramFile (const juce::File& file, mm2::Program& into, juce::String& adjusted)
{
    if (! file.existsAsFile() || file.getSize() > largestProgramFile)
        return false;
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return false;
    const auto* data = static_cast<const unsigned char*> (bytes.getData());
    int limited = 0;
    if (! into.fromSysEx (data, (int) bytes.getSize(), limited))
        return false;
    // Cleared when nothing was limited, so the caller can take a non-empty text as the sign that
    // there is something to report.
    adjusted = limited > 0 ? mm2::adjustedNotice (data, (int) bytes.getSize()) : juce::String();
    return true;
}
} // namespace

KorvidEditor::Dialogs KorvidEditor::nativeDialogs()
{
    Dialogs d;
    d.chooseFileOfType = [this] (bool save, const juce::String& title, const juce::File& initial,
                                 const juce::String& patterns, std::function<void (const juce::File&)> handler) {
        // Held in a member because the chooser must outlive this call: `launchAsync` returns at
        // once, and destroying the chooser would take its dialog away. Opening another dialog
        // replaces the previous chooser.
        fileChooser = std::make_unique<juce::FileChooser> (title, initial, patterns);
        const auto chooserFlags = save
            ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                | juce::FileBrowserComponent::warnAboutOverwriting
            : juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
        fileChooser->launchAsync (chooserFlags, [handler = std::move (handler)] (const juce::FileChooser& chooser) {
            // After a cancel the result is an empty `File`, so handlers test for an empty path
            // before they do anything.
            handler (chooser.getResult());
        });
    };
    // Program texts are offered beside dumps: every load and save tells them apart by name.
    d.chooseFile = [chooseOfType = d.chooseFileOfType] (bool save, const juce::String& title, const juce::File& initial,
                                                        std::function<void (const juce::File&)> handler) {
        chooseOfType (save, title, initial, "*.syx;*.txt", std::move (handler));
    };
    d.inform = ui::showInfoBox;
    d.warn = [] (const juce::String& title, const juce::String& text) {
        ui::tellUser (juce::MessageBoxIconType::WarningIcon, title, text);
    };
    d.ask = ui::askQuestion;
    d.showMenu = [] (const juce::PopupMenu& menu, juce::Component& target, std::function<void (int)> handler) {
        // `showMenuAsync` is not const, so a copy of the caller's menu is shown. The handler
        // receives 0 when the menu is dismissed without a choice.
        auto shown = menu;
        shown.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target), std::move (handler));
    };
    return d;
}

void KorvidEditor::loadProgramFile()
{
    // The chooser is asynchronous and the window may be closed while it is open; the safe pointer
    // then turns null and the callback does nothing.
    juce::Component::SafePointer<KorvidEditor> editor (this);
    const auto folder = RecentFolders (processor.library()).folderFor (RecentFolders::FileKind::program);
    dialogs.chooseFile (false, "Load program", folder, [editor] (const juce::File& file) {
        if (editor == nullptr || file.getFullPathName().isEmpty())
            return;
        auto& proc = editor->processor;
        auto record = mm2::initialProgram();
        juce::String adjusted;
        if (librarian::isProgramText (file))
        {
            // A text that does not read says where, and the part is left as it is.
            std::vector<uint8_t> dump;
            const auto refusal = librarian::readProgramText (file, dump);
            int limited = 0;
            if (refusal.isNotEmpty() || ! record.fromSysEx (dump.data(), (int) dump.size(), limited))
            {
                editor->dialogs.warn (
                    "Load", "Error loading file: " + (refusal.isNotEmpty() ? refusal : "not a MicroMonsta 2 program"));
                return;
            }
            if (limited > 0)
                adjusted = mm2::adjustedNotice (dump.data(), (int) dump.size());
        }
        else if (! readProgramFile (file, record, adjusted))
        {
            // Only a file that exists but does not decode gets a warning; a path with no file
            // behind it ends quietly.
            if (file.existsAsFile())
                editor->dialogs.warn ("Load", "Error loading file: not a MicroMonsta 2 program");
            return;
        }
        // Reached only once the file has been decoded, so a refused file does not change the
        // remembered folder.
        RecentFolders (proc.library()).remember (RecentFolders::FileKind::program, file);
        // The part is asked for now, not when the dialog was opened, so the program goes into the
        // part shown at the moment the file is chosen.
        const ProgramHistory::Gesture step (proc.history(), proc.part(), "Load " + file.getFileName(),
                                            ProgramHistory::Kind::load);
        proc.loadProgram (proc.part(), record, false);
        if (adjusted.isNotEmpty())
            proc.setStatus (adjusted);
        editor->updateStatus();
    });
}

void KorvidEditor::saveProgramFile()
{
    // The program is taken and encoded before the dialog opens, so the file holds the part as it
    // was when saving was asked for, whatever is edited meanwhile. Firmware 2 has its own dump
    // layout.
    const auto p = processor.part();
    const auto prog = processor.program (p);
    std::vector<uint8_t> bytes;
    if (processor.firmware() == 2)
    {
        bytes = prog.toSysExV2 (-1);
    }
    else
    {
        const auto dump = prog.toSysEx (-1);
        bytes.assign (dump.begin(), dump.end());
    }

    // Part names are free text, so characters that a file name may not contain are removed before
    // the name is suggested.
    const auto name = juce::File::createLegalFileName (processor.getPartName (p) + programSuffix);
    const auto initial =
        RecentFolders (processor.library()).folderFor (RecentFolders::FileKind::program).getChildFile (name);
    // The readable form when the name asks for it, in the same layout as the dump would be.
    const auto text = mm2::programToText (prog, processor.firmware());
    juce::Component::SafePointer<KorvidEditor> editor (this);
    dialogs.chooseFile (true, "Save program", initial, [editor, bytes, text] (const juce::File& file) {
        if (file.getFullPathName().isEmpty())
            return;
        // Writing comes before the editor check on purpose: `bytes` and `text` are captured by
        // value, so the file is still written if the window has closed in the meantime. Only the
        // status line and the remembered folder need the editor.
        const auto failure = librarian::isProgramText (file)
            ? librarian::writeWholeFile (file, text.toRawUTF8(), text.getNumBytesAsUTF8())
            : librarian::writeWholeFile (file, bytes.data(), bytes.size());
        if (editor == nullptr)
            return;
        auto& proc = editor->processor;
        if (failure.isNotEmpty())
        {
            // The old file is left whole, and a folder that cannot be written is not offered next time.
            proc.setStatus (failure);
            editor->updateStatus();
            return;
        }
        RecentFolders (proc.library()).remember (RecentFolders::FileKind::program, file);
    });
}

void KorvidEditor::initProgram()
{
    juce::Component::SafePointer<KorvidEditor> editor (this);
    const auto load = [editor] (ui::Answer answer) {
        if (editor == nullptr || answer != ui::Answer::ok)
            return;
        auto& proc = editor->processor;
        // As with a file load, the part is the one shown when the question is answered, and the
        // gesture lets the replaced program be brought back by undo.
        const ProgramHistory::Gesture step (proc.history(), proc.part(), "Init", ProgramHistory::Kind::load);
        proc.loadProgram (proc.part(), mm2::initialProgram(), false);
    };
    dialogs.ask (juce::MessageBoxIconType::QuestionIcon, "Init",
                 "Load initialization values for all parameters. Are you sure?", load);
}

void KorvidEditor::sendProgram()
{
    processor.sendProgram (processor.part());
    updateStatus();
}

void KorvidEditor::fetchProgram()
{
    processor.fetchProgram();
    updateStatus();
}

void KorvidEditor::showRandomMenu()
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("Random patch");
    menu.addItem (randomSmall, "25%  (small variation)");
    menu.addItem (randomBigger, "50%  (bigger variation)");
    menu.addItem (randomNew, "100%  (new patch)");
    const auto& last = processor.randomHistory (processor.part());
    // Greyed out until this part's random history has something to repeat; `randomize` checks the
    // same condition again.
    menu.addItem (randomAgain, "Again", last.canRepeat());
    // Any amount from 1 to 100 %, ten to a column.
    juce::PopupMenu amounts;
    for (int percent = 1; percent <= 100; ++percent)
    {
        // Breaks fall before 11, 21 and so on up to 91, which gives ten columns of ten.
        if (percent > 1 && percent % 10 == 1)
            amounts.addColumnBreak();
        // The offset keeps these ids, 101 to 200, clear of the named items, which end at 4.
        // Choosing 37% arrives as item 137, and `randomize` subtracts the offset again.
        amounts.addItem (randomPercent + percent, juce::String (percent) + "%");
    }
    menu.addSubMenu ("Amount", amounts);
    juce::Component::SafePointer<KorvidEditor> editor (this);
    dialogs.showMenu (menu, randButton, [editor] (int item) {
        // Item 0 means the menu was dismissed.
        if (editor != nullptr && item > 0)
            editor->randomize (item);
    });
}

// Turns the menu item into an amount, has the part's random history produce the new program from
// the present one, and loads the result as a single step. An item that is no known choice, or a
// repeat with nothing to repeat, returns before anything has changed.
void KorvidEditor::randomize (int item)
{
    const auto p = processor.part();
    auto& last = processor.randomHistory (p);
    const auto again = item == randomAgain;
    if (again && ! last.canRepeat())
        return;
    // Full strength is the starting value, which `randomNew` keeps; the other accepted items
    // overwrite it.
    auto amount = 1.0f;
    if (item == randomSmall)
        amount = 0.25f;
    else if (item == randomBigger)
        amount = 0.5f;
    else if (item > randomPercent && item <= randomPercent + 100)
        amount = mm2::amountForPercent (item - randomPercent);
    else if (again)
        amount = last.amount();
    else if (item != randomNew)
        return;

    juce::Random random;
    random.setSeedRandomly();
    const auto locks = processor.locks (p);
    // Both paths go through the part's own random history, so parts A and B repeat independently.
    // A repeat passes no amount here; the one read above then serves only the step's label.
    auto result = again ? last.again (processor.program (p), locks, random)
                        : last.randomize (processor.program (p), amount, locks, random);
    // The number is padded to four digits, so 42 gives "Rnd 0042".
    result.name = "Rnd " + juce::String (random.nextInt (10000)).paddedLeft ('0', 4);
    {
        // The fraction is rounded to a whole percent, so 0.25 is labelled "Rand 25%".
        const auto label =
            again ? juce::String ("Rand again") : "Rand " + juce::String (juce::roundToInt (amount * 100.0f)) + "%";
        // The inner block closes the gesture before the status is rebuilt.
        const ProgramHistory::Gesture step (processor.history(), p, label);
        processor.loadProgram (p, result, false);
    }
    updateStatus();
}

void KorvidEditor::copySection (const juce::String& clipName, int from, int to)
{
    const auto* clip = mm2::findClipSection (clipName.toRawUTF8());
    if (clip == nullptr)
        return;
    const auto groups = (int) clip->groups.size();
    // Checked before the gesture is opened, so a group outside the section leaves the history
    // untouched as well as the values.
    if (from < 0 || to < 0 || from >= groups || to >= groups)
        return;
    const auto& source = clip->groups[(size_t) from];
    const auto& dest = clip->groups[(size_t) to];
    const auto p = processor.part();
    const ProgramHistory::Gesture step (processor.history(), p, "Copy " + juce::String (clip->title));
    // Groups are matched by position: the first key of `source` supplies the first key of `dest`,
    // and so on. The loop stops at the shorter group, and a pair with an unknown key is skipped.
    for (size_t i = 0; i < source.size() && i < dest.size(); ++i)
    {
        const auto src = mm2::indexOf (source[i]);
        const auto dst = mm2::indexOf (dest[i]);
        if (src >= 0 && dst >= 0)
            processor.setValue (p, dst, processor.getValue (p, src));
    }
}

void KorvidEditor::recallClip (const juce::String& clipName, int group, const std::vector<int>& values)
{
    const auto* clip = mm2::findClipSection (clipName.toRawUTF8());
    // An unknown section or a group outside it ends here, before a step is begun.
    if (clip == nullptr || group < 0 || group >= (int) clip->groups.size())
        return;
    const auto& keys = clip->groups[(size_t) group];
    const auto p = processor.part();
    // One gesture spans the whole loop, so a single undo takes back the recall rather than one
    // value at a time.
    const ProgramHistory::Gesture step (processor.history(), p, "Recall " + juce::String (clip->title));
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i)
        processor.setValue (p, juce::jmax (0, mm2::indexOf (keys[i])), values[i]);
}

void KorvidEditor::toggleCompare()
{
    processor.history().toggleCompare (processor.part());
    afterHistoryChange();
}

void KorvidEditor::afterHistoryChange()
{
    // Widgets are brought up to date first, then the name field, which is left alone while the
    // user is typing in it, and last the status line.
    tick();
    loadNameUnlessEditing();
    updateStatus();
}

void KorvidEditor::openClipboard (const juce::String& clipName, int group)
{
    // The dialog asks to be closed from its own callback, so closing is put off; destroying it
    // there would pull it out from under the running call.
    openOverlay (Overlay::clipboard, std::make_unique<ClipDialog> (rows, processor.library(), clipName, group, [this] {
                     closeOverlayLater (Overlay::clipboard);
                 }));
    // Called last, when `openOverlay` has already taken the dialog.
    if (onOpenClipboard != nullptr)
        onOpenClipboard (clipName, group);
}
