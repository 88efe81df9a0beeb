// The program Load of an editor with its own dialogs: JUCE's file chooser box in a window of its own (no
// desktop's chooser on these machines), a file picked in it and opened with its button.

#include "GuiHelpers.h"

#include "editor/PluginEditor.h"
#include "plugin/PluginProcessor.h"
#include "support/VirtualMidi.h"

#include <gtest/gtest.h>

namespace
{
// Returns nullptr when the modal component is anything but JUCE's own chooser box, which also
// serves as the sign that the box has closed.
juce::FileChooserDialogBox* openChooser()
{
    return dynamic_cast<juce::FileChooserDialogBox*> (juce::Component::getCurrentlyModalComponent());
}

// Searches depth first: a child is tested, then everything below it, then its next sibling. An
// empty match accepts the first component of the type, and the parent itself is not tested.
template <typename T>
T* findChild (juce::Component& parent, const std::function<bool (T&)>& match = {})
{
    for (auto* child : parent.getChildren())
    {
        if (auto* t = dynamic_cast<T*> (child); t != nullptr && (match == nullptr || match (*t)))
            return t;
        if (auto* inner = findChild<T> (*child, match))
            return inner;
    }
    return nullptr;
}
} // namespace

TEST (RealFileChooser, LoadOffersDumpsAndTextsAndOpensThePickedProgram)
{
    // Where the platform has its own chooser, JUCE would show that one and there would be no
    // component to search.
    if (! gui::haveDisplay() || juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "needs a display without a desktop's own chooser";
    KorvidProcessor proc { VirtualDevices::empty() };
    auto editor = std::make_unique<KorvidEditor> (proc);
    editor->usableDisplayHeight = [] { return 0; };

    // TemporaryFile only picks an unused path, so the directory has to be created here.
    juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());
    auto source = mm2::initialProgram();
    source.name = "Picked";
    // The value 41 is the mark that the wait on part 0 looks for later.
    source.values[(size_t) mm2::indexOf ("cut")] = 41;
    const auto dump = source.toSysEx (-1);
    const auto file = folder.getFile().getChildFile ("picked.syx");
    ASSERT_TRUE (file.replaceWithData (dump.data(), dump.size()));

    editor->loadProgramFile();
    gui::pump (50);
    auto* box = openChooser();
    ASSERT_NE (box, nullptr) << "no chooser box";
    auto* browser = findChild<juce::FileBrowserComponent> (*box);
    ASSERT_NE (browser, nullptr);
    EXPECT_TRUE (browser->isFileSuitable (file));
    // Neither program.txt nor song.wav is written: the filter judges by name alone.
    EXPECT_TRUE (browser->isFileSuitable (folder.getFile().getChildFile ("program.txt")));
    EXPECT_FALSE (browser->isFileSuitable (folder.getFile().getChildFile ("song.wav")));

    // The root comes first, because the file name is then looked up in it.
    browser->setRoot (folder.getFile());
    browser->setFileName (file.getFileName());
    auto* open = findChild<juce::TextButton> (*box, [] (juce::TextButton& b) { return b.getButtonText() == "Open"; });
    ASSERT_NE (open, nullptr);
    open->triggerClick();
    // Closing the box and loading the program both happen through later messages, so each gets its
    // own wait.
    ASSERT_TRUE (gui::pumpUntil ([] { return openChooser() == nullptr; }, 3000)) << "the box stayed open";
    ASSERT_TRUE (gui::pumpUntil ([&proc] { return proc.getValue (0, mm2::indexOf ("cut")) == 41; }, 3000))
        << proc.status();
    EXPECT_EQ (proc.getPartName (0), "Picked");
    editor.reset();
    folder.getFile().deleteRecursively();
}
