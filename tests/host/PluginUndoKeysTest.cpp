#include "AudioThread.h"
#include "GuiPump.h"
#include "HostFormats.h"
#include "HostWindow.h"
#include "support/RealInput.h"
#include "synth/Catalogue.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class PluginUndoKeys : public host::PerFormat
{};
} // namespace

// The editor as a host shows it: inside the host's own window, reached by the X server's real mouse and
// keyboard. A drag of the cutoff knob is one step; Ctrl+Z and Ctrl+Y take it back and do it again.
TEST_P (PluginUndoKeys, RealDragThenUndoAndRedoKeysInAHostWindow)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr || ! realinput::available())
        GTEST_SKIP() << "needs an X display with XTest";

    const host::AudioThread audio (plugin());
    const host::HostWindow window (plugin());
    ASSERT_NE (window.editor, nullptr);

    auto* cut = host::hostParameter (plugin(), 'A', mm2::indexOf ("cut"));
    ASSERT_NE (cut, nullptr);
    const auto start = host::rawOf (mm2::indexOf ("cut"), cut->getValue());

    // The cutoff dial's centre in the editor's 1280-wide layout.
    const auto at = window.onScreen (86.0f, 391.0f);
    ASSERT_TRUE (realinput::dragDown (at.x, at.y, 30, 2, host::pumpFor));
    const auto cutNow = [cut] { return host::rawOf (mm2::indexOf ("cut"), cut->getValue()); };
    ASSERT_TRUE (host::pumpUntil ([&] { return cutNow() != start; }, 3000)) << "the real drag did not reach the knob";
    host::pumpFor (200);
    const auto dragged = cutNow();

    const struct
    {
        const char* key;
        std::initializer_list<const char*> mods;
        int expected;
    } presses[] = {
        { "z", { "Control_L" }, start },
        { "y", { "Control_L" }, dragged },
        { "z", { "Control_L" }, start },
        { "z", { "Control_L", "Shift_L" }, dragged },
    };
    for (const auto& p : presses)
    {
        ASSERT_TRUE (realinput::tap (p.key, p.mods));
        host::pumpUntil ([&] { return cutNow() == p.expected; }, 3000);
        EXPECT_EQ (cutNow(), p.expected) << p.key;
    }
}

KORVID_FOR_EACH_FORMAT (PluginUndoKeys);
