#include "Snapshot.h"

#include "editor/PluginEditor.h"
#include "plugin/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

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

bool loadProgram (KorvidProcessor& processor, int part, const juce::File& file, juce::String& error)
{
    juce::MemoryBlock bytes;
    auto program = mm2::scratchProgram();
    if (! file.loadFileAsData (bytes)
        || ! program.fromSysEx (static_cast<const unsigned char*> (bytes.getData()), (int) bytes.getSize()))
    {
        error = "not a program file: " + file.getFullPathName();
        return false;
    }
    processor.loadProgram (part, program, true);
    return true;
}
} // namespace

bool parseSnapshotArguments (const juce::StringArray& args, SnapshotRequest& request, juce::String& error)
{
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        const auto hasValue = i + 1 < args.size();
        const auto value = hasValue ? args[i + 1] : juce::String();
        if (arg == "--advanced")
        {
            request.advanced = true;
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
        else if (arg == "--program")
            request.program = juce::File::getCurrentWorkingDirectory().getChildFile (value);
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
    return true;
}

bool writeSnapshots (const SnapshotRequest& request, juce::StringArray& written, juce::String& error)
{
    KorvidProcessor processor (MidiDevices::none());
    processor.firmware = request.firmware;
    processor.part = request.part;
    processor.advancedShown = request.advanced;
    if (request.program != juce::File() && ! loadProgram (processor, request.part, request.program, error))
        return false;

    KorvidEditor editor (processor);
    // Sized as asked, whatever display this runs on.
    editor.usableDisplayHeight = [] { return 0; };
    editor.showAdvanced (request.advanced, request.width);
    editor.updateStatus();

    const auto stem = request.outputStem;
    const auto editorFile = stem.getSiblingFile (stem.getFileName() + "-editor.png");
    const auto librarianFile = stem.getSiblingFile (stem.getFileName() + "-librarian.png");

    editor.showLibrarian (false);
    if (! writePng (editor.createComponentSnapshot (editor.getLocalBounds()), editorFile, error))
        return false;
    editor.showLibrarian (true);
    if (! writePng (editor.createComponentSnapshot (editor.getLocalBounds()), librarianFile, error))
        return false;
    editor.showLibrarian (false);

    written.add (editorFile.getFullPathName());
    written.add (librarianFile.getFullPathName());

    // Each overlay over the EDITOR page, as a click on SETUP, on the oscillator 2 title and on the subtitle
    // opens it.
    const std::pair<const char*, std::function<void()>> overlays[] = {
        { "setup", [&] { editor.openSetup(); } },
        { "clipboard", [&] { editor.openClipboard ("osc", 1); } },
        { "about", [&] { editor.openAbout(); } },
    };
    for (const auto& [name, open] : overlays)
    {
        open();
        const auto file = stem.getSiblingFile (stem.getFileName() + "-" + name + ".png");
        if (! writePng (editor.createComponentSnapshot (editor.getLocalBounds()), file, error))
            return false;
        written.add (file.getFullPathName());
    }
    for (auto kind : { KorvidEditor::Overlay::setup, KorvidEditor::Overlay::clipboard, KorvidEditor::Overlay::about })
        editor.openOverlay (kind, nullptr);
    return true;
}
