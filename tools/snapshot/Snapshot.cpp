#include "Snapshot.h"
#include "LoopbackSynth.h"

#include "ui/Access.h"
#include "editor/BlendControl.h"
#include "ui/Knob.h"
#include "ui/Select.h"
#include "editor/PluginEditor.h"
#include "ui/LockToggle.h"
#include "synth/SectionLocks.h"
#include "editor/SetupDialog.h"
#include "modview/RingOverlay.h"
#include "modview/RoutesView.h"
#include "editor/ProcessorRows.h"
#include "modview/Routing.h"
#include "librarian/LibrarianView.h"
#include "plugin/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <dlfcn.h>

#include <tuple>

namespace juce
{
// JUCE's own message pump step.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
bool writePng (const juce::Image& image, const juce::File& file, juce::String& error)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    if (! out.openedOk() || ! png.writeImageToStream (image, out))
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }
    return true;
}

/** The n-th SysEx message of a file (a program file holds one, a bank file many). */
juce::MemoryBlock nthMessage (const juce::MemoryBlock& bytes, int n)
{
    const auto* data = static_cast<const unsigned char*> (bytes.getData());
    const auto size = (int) bytes.getSize();
    for (int i = 0, found = 0; i < size; ++i)
    {
        if (data[i] != 0xF0)
            continue;
        auto end = i + 1;
        while (end < size && data[end] != 0xF7)
            ++end;
        if (found++ == n)
            return juce::MemoryBlock (data + i, (size_t) (juce::jmin (end + 1, size) - i));
        i = end;
    }
    return {};
}

bool loadProgram (KorvidProcessor& processor, int part, const juce::File& file, int index, juce::String& error)
{
    juce::MemoryBlock bytes;
    auto program = mm2::scratchProgram();
    const auto ok = file.loadFileAsData (bytes);
    const auto dump = nthMessage (bytes, index);
    if (! ok || ! program.fromSysEx (static_cast<const unsigned char*> (dump.getData()), (int) dump.getSize()))
    {
        error = "not a program file: " + file.getFullPathName();
        return false;
    }
    processor.loadProgram (part, program, true);
    return true;
}

/** Moves the mouse onto the first ring of a knob, as a user hovering it would. */
bool hoverRing (KorvidEditor& editor, const juce::String& key, juce::String& error)
{
    auto& rings = *editor.rings;
    for (const auto& ring : rings.rings())
    {
        const auto& target = rings.targets[(size_t) ring.target];
        if (juce::String (mm2::params()[(size_t) static_cast<ui::Knob*> (target.component)->index].key) != key)
            continue;
        const auto at = ring.centre.getPointOnCircumference (ring.radius, 0.0f);
        const auto now = juce::Time::getCurrentTime();
        rings.mouseMove (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, {},
                                           juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &rings,
                                           &rings, now, at, now, 0, false));
        return true;
    }
    error = "no ring on " + key;
    return false;
}

/** The librarian in use: two banks filled from a bank file, one receiving, two programs selected and a
    drag hovering over the second bank. Nothing is saved. */
bool showBankInUse (KorvidEditor& editor, const juce::File& file, juce::String& error)
{
    juce::MemoryBlock bytes;
    std::vector<Library::BankProgram> programs;
    if (! file.loadFileAsData (bytes)
        || Library::readPrograms (static_cast<const unsigned char*> (bytes.getData()), (unsigned long) bytes.getSize(),
                                  programs)
            == 0)
    {
        error = "not a bank file: " + file.getFullPathName();
        return false;
    }
    auto& library = editor.processor.library();
    auto& first = library.banks[0];
    first.programs.assign (programs.begin(),
                           programs.begin() + juce::jmin ((ptrdiff_t) 20, (ptrdiff_t) programs.size()));
    first.name = "Favourites";
    library.banks[1].programs = programs;
    library.banks[1].name = file.getFileName().upToFirstOccurrenceOf (".", false, false);
    library.banks[2].programs.clear();
    library.banks[2].name = "Bank 3";
    library.receiveBank = 1;
    for (auto i : { 2, 3 })
        if ((size_t) i < first.programs.size())
            first.programs[(size_t) i].selected = 1;
    first.anchor = 3;
    library.dispatchPendingMessages();

    auto& view = dynamic_cast<LibrarianView&> (*editor.librarian);
    for (int b = 0; b < Library::numBanks; ++b)
        view.column (b).rebuild();
    view.column (1).dropIndex = 5;
    return true;
}
/** A bare X server (xvfb-run, no window manager) lacks the window-manager atoms that JUCE looks up
    without creating them, and refuses its windows then: they are made first, on a connection kept open
    (the server forgets atoms when their last client leaves). */
} // namespace

void makeWindowManagerAtoms()
{
    static void* display = nullptr;
    if (display != nullptr)
        return;
    auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (x11 == nullptr)
        return;
    using OpenDisplay = void* (*) (const char*);
    using InternAtom = unsigned long (*) (void*, const char*, int);
    auto open = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
    auto intern = reinterpret_cast<InternAtom> (dlsym (x11, "XInternAtom"));
    if (open == nullptr || intern == nullptr || (display = open (nullptr)) == nullptr)
        return;
    for (const auto* name :
         { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE" })
        intern (display, name, 0);
}

namespace
{
/** Puts the editor on screen and gives the widget of `key` the keyboard as the Tab key does, so that its
    focus ring is drawn; JUCE adds the ring from the message loop. */
bool focusWidget (KorvidEditor& editor, const juce::String& key, juce::String& error)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        error = "--focus needs a display";
        return false;
    }
    juce::Component* target = nullptr;
    for (auto* w : editor.boundWidgets)
        if (juce::String (mm2::params()[(size_t) w->index].key) == key)
        {
            target = dynamic_cast<juce::Component*> (w);
            if (auto* select = dynamic_cast<ui::Select*> (w))
                target = &select->combo;
            break;
        }
    if (target == nullptr)
    {
        error = "no widget for " + key;
        return false;
    }
    editor.addToDesktop (0);
    editor.setVisible (true);
    editor.toFront (true);
    const auto settle = [] (int ms) {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
        while (juce::Time::getMillisecondCounter() < end)
        {
            while (juce::dispatchNextMessageOnSystemQueue (true))
            {}
            juce::Thread::sleep (5);
        }
    };
    settle (300);
    ui::access::setKeyboardNavigation (true);
    target->grabKeyboardFocus();
    settle (300);
    return true;
}
/** SETUP after "Test link" on the loopback synthesizer, then the header (twice its size) with both lights lit
    by a fetch and its answer. */
bool writeLinkPictures (KorvidProcessor& processor, KorvidEditor& editor, const juce::File& stem,
                        juce::StringArray& written, juce::String& error)
{
    const auto pump = [] (int ms) {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
        while (juce::Time::getMillisecondCounter() < end)
        {
            while (juce::dispatchNextMessageOnSystemQueue (true))
            {}
            juce::Thread::sleep (5);
        }
    };
    editor.openSetup();
    auto* setup = dynamic_cast<SetupDialog*> (editor.overlay (KorvidEditor::Overlay::setup));
    if (setup == nullptr)
    {
        error = "SETUP did not open";
        return false;
    }
    setup->testButton.onClick();
    pump (300); // the answer is delivered and the dialog takes the line
    if (! setup->testResultLabel.getText().startsWith ("Link OK"))
    {
        error = "the link test said: " + setup->testResultLabel.getText();
        return false;
    }
    editor.updateStatus();
    const auto testFile = stem.getSiblingFile (stem.getFileName() + "-linktest.png");
    if (! writePng (editor.createComponentSnapshot (editor.getLocalBounds()), testFile, error))
        return false;
    editor.openOverlay (KorvidEditor::Overlay::setup, nullptr);

    // Traffic both ways between two steps of the frame poll (which does not run off screen): the lights are
    // on for a moment only.
    editor.tick();
    processor.fetchProgram();
    processor.link().handleAsyncUpdate();
    editor.tick();
    editor.updateStatus();
    const auto headerFile = stem.getSiblingFile (stem.getFileName() + "-header.png");
    const auto header = editor.getLocalBounds().withHeight (editor.content.getBoundsInParent().getY()
                                                            + juce::roundToInt (50.0f * editor.getWidth() / 1280.0f));
    if (! writePng (editor.createComponentSnapshot (header, true, 2.0f), headerFile, error))
        return false;
    written.add (testFile.getFullPathName());
    written.add (headerFile.getFullPathName());
    return true;
}
} // namespace

namespace
{
/** Save of bank 2, holding firmware-2 programs under firmware 3: the question which firmware to write, as
    the menu shows it over the librarian page. */
bool pictureSaveQuestion (KorvidEditor& editor, const juce::File& file, juce::String& error)
{
    // JUCE places a menu by the display it shows on.
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        error = "--save-question needs a display";
        return false;
    }
    auto& view = dynamic_cast<LibrarianView&> (*editor.librarian);
    view.column (1).dropIndex = -1;
    view.column (1).repaint();
    auto asked = false;
    editor.dialogs.showMenu = [&editor, &asked] (const juce::PopupMenu& menu, juce::Component& target,
                                                 std::function<void (int)>) {
        asked = true;
        auto shown = menu;
        shown.showMenuAsync (juce::PopupMenu::Options().withParentComponent (&editor).withTargetComponent (&target));
    };
    view.column (1).save();
    for (int i = 0; i < 20; ++i)
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {}
    if (! asked)
    {
        error = "bank 2 was saved without asking which firmware";
        return false;
    }
    const auto pictured = writePng (editor.createComponentSnapshot (editor.getLocalBounds()), file, error);
    juce::PopupMenu::dismissAllActiveMenus();
    for (int i = 0; i < 5; ++i)
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {}
    return pictured;
}
} // namespace

bool parseSnapshotArguments (const juce::StringArray& args, SnapshotRequest& request, juce::String& error)
{
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        const auto hasValue = i + 1 < args.size();
        const auto value = hasValue ? args[i + 1] : juce::String();
        if (arg == "--advanced" || arg == "--save-question" || arg == "--link-test")
        {
            (arg == "--advanced"            ? request.advanced
                 : arg == "--save-question" ? request.saveQuestion
                                            : request.linkTest) = true;
            continue;
        }
        if (! hasValue)
        {
            error = "missing value after " + arg;
            return false;
        }
        ++i;
        if (arg == "--part" && (value == "A" || value == "B"))
            request.part = value == "B" ? 1 : 0;
        else if (arg == "--firmware" && (value == "2" || value == "3"))
            request.firmware = value.getIntValue();
        else if (arg == "--width" && value.containsOnly ("0123456789") && value.getIntValue() >= 640
                 && value.getIntValue() <= 1920)
            request.width = value.getIntValue();
        else if (arg == "--display-height" && value.containsOnly ("0123456789") && value.getIntValue() >= 400
                 && value.getIntValue() <= 4320)
            request.displayHeight = value.getIntValue();
        else if (arg == "--index" && value.containsOnly ("0123456789") && value.isNotEmpty())
            request.programIndex = value.getIntValue();
        else if (arg == "--locks" && value.isNotEmpty())
            request.locks = value;
        else if (arg == "--hover" && value.isNotEmpty())
            request.hoverKey = value;
        else if (arg == "--focus" && value.isNotEmpty())
            request.focusKey = value;
        else if (arg == "--program")
            request.program = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (arg == "--bank")
            request.bank = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (arg == "--out")
            request.outputStem = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else
        {
            error = "cannot use " + arg + " " + value;
            return false;
        }
    }
    if (request.outputStem == juce::File())
    {
        error = "--out is required";
        return false;
    }
    if (request.saveQuestion && request.bank == juce::File())
    {
        error = "--save-question needs --bank";
        return false;
    }
    return true;
}

bool writeSnapshots (const SnapshotRequest& request, juce::StringArray& written, juce::StringArray& routes,
                     juce::String& error)
{
    // A fresh settings file of its own: the user's banks, clipboard names and folders never show in the
    // pictures (they look the same on every machine), and banks shown for them never reach the user's file.
    struct ScratchFolder
    {
        const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                      .getNonexistentChildFile ("korvid-snapshot", "", false);
        ScratchFolder() { folder.createDirectory(); }
        ~ScratchFolder() { folder.deleteRecursively(); }
    } scratch;
    Library::redirectSettingsFile (scratch.folder.getChildFile ("Korvid.settings"));

    KorvidProcessor processor (request.linkTest ? loopbackSynth() : MidiDevices::none());
    processor.setFirmware (request.firmware);
    processor.setPart (request.part);
    processor.setAdvancedShown (request.advanced);
    processor.setLocks (request.part, mm2::SectionLocks::fromString (request.locks.toStdString()));
    if (request.program != juce::File()
        && ! loadProgram (processor, request.part, request.program, request.programIndex, error))
        return false;
    const ProcessorRows rows (processor);
    for (const auto& r : mmod::routes (rows, request.part))
        routes.add ("slot " + juce::String (r.slot) + ": " + mmod::sourceName (r.source) + " -> "
                    + mmod::destName (r.dest) + " " + juce::String (r.amount));

    KorvidEditor editor (processor);
    // Sized as asked, whatever display this runs on.
    editor.usableDisplayHeight = [h = request.displayHeight] { return h; };
    editor.showAdvanced (request.advanced, request.width);
    editor.updateStatus();
    editor.refreshLocks();
    if (request.hoverKey.isNotEmpty() && ! hoverRing (editor, request.hoverKey, error))
        return false;
    if (request.bank != juce::File() && ! showBankInUse (editor, request.bank, error))
        return false;

    if (request.focusKey.isNotEmpty() && ! focusWidget (editor, request.focusKey, error))
        return false;

    const auto stem = request.outputStem;
    const auto editorFile = stem.getSiblingFile (stem.getFileName() + "-editor.png");
    const auto librarianFile = stem.getSiblingFile (stem.getFileName() + "-librarian.png");
    const auto routesFile = stem.getSiblingFile (stem.getFileName() + "-routes.png");

    editor.showLibrarian (false);
    if (! writePng (editor.createComponentSnapshot (editor.getLocalBounds()), editorFile, error))
        return false;
    auto& view = *editor.routesView;
    // The routes list at twice its size, inside its section, so its texts can be read.
    auto* section = view.getParentComponent();
    const auto area = section->getLocalBounds();
    if (! writePng (section->createComponentSnapshot (area, true, 2.0f), routesFile, error))
        return false;
    // The Program section with its Blend, and the first locked section with its padlock, also at twice
    // their size.
    const auto programFile = stem.getSiblingFile (stem.getFileName() + "-program.png");
    auto* programSection = editor.blendControl->getParentComponent();
    if (! writePng (programSection->createComponentSnapshot (programSection->getLocalBounds(), true, 2.0f), programFile,
                    error))
        return false;
    written.add (programFile.getFullPathName());
    const auto locks = processor.locks (request.part);
    for (const auto& [toggle, lockIndex] : editor.lockToggles)
    {
        if (! locks.isLocked (lockIndex))
            continue;
        const auto lockedFile = stem.getSiblingFile (stem.getFileName() + "-locked.png");
        auto* lockedSection = toggle->getParentComponent();
        if (! writePng (lockedSection->createComponentSnapshot (lockedSection->getLocalBounds(), true, 2.0f),
                        lockedFile, error))
            return false;
        written.add (lockedFile.getFullPathName());
        break;
    }
    editor.showLibrarian (true);
    if (! writePng (editor.createComponentSnapshot (editor.getLocalBounds()), librarianFile, error))
        return false;
    if (request.saveQuestion)
    {
        const auto file = stem.getSiblingFile (stem.getFileName() + "-save-question.png");
        if (! pictureSaveQuestion (editor, file, error))
            return false;
        written.add (file.getFullPathName());
    }
    editor.showLibrarian (false);

    written.add (editorFile.getFullPathName());
    written.add (librarianFile.getFullPathName());
    written.add (routesFile.getFullPathName());
    if (request.bank != juce::File() && ! writeLibrarianShots (editor, stem, written, error))
        return false;
    editor.showLibrarian (false);

    // Each overlay over the EDITOR page, as a click on SETUP, on the oscillator 2 title and on the subtitle
    // opens it.
    // One overlay at a time, each closed before the next opens, as a user sees them.
    const std::tuple<const char*, KorvidEditor::Overlay, std::function<void()>> overlays[] = {
        { "setup", KorvidEditor::Overlay::setup, [&] { editor.openSetup(); } },
        { "clipboard", KorvidEditor::Overlay::clipboard, [&] { editor.openClipboard ("osc", 1); } },
        { "about", KorvidEditor::Overlay::about, [&] { editor.openAbout(); } },
    };
    for (const auto& [name, kind, open] : overlays)
    {
        open();
        const auto file = stem.getSiblingFile (stem.getFileName() + "-" + name + ".png");
        const auto pictured = writePng (editor.createComponentSnapshot (editor.getLocalBounds()), file, error);
        editor.openOverlay (kind, nullptr);
        if (! pictured)
            return false;
        written.add (file.getFullPathName());
    }
    return ! request.linkTest || writeLinkPictures (processor, editor, stem, written, error);
}
