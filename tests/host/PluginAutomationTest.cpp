#include "AudioThread.h"
#include "GuiPump.h"
#include "HostFormats.h"
#include "HostWindow.h"
#include "support/XWindows.h"
#include "synth/Catalogue.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class PluginAutomation : public host::PerFormat
{};

bool uniform (const std::vector<unsigned long>& pixels)
{
    return std::all_of (pixels.begin(), pixels.end(), [&] (unsigned long p) { return p == pixels.front(); });
}
} // namespace

// A host's automation lane moves the cutoff while the plug-in's window is open: the knob, as the X server
// shows it, turns with the values the host sets and comes back with them.
TEST_P (PluginAutomation, TheOpenEditorShowsValuesTheHostSets)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "needs an X display";

    const host::AudioThread audio (plugin());
    const host::HostWindow window (plugin());
    ASSERT_NE (window.editor, nullptr);

    // The cutoff dial's centre in the editor's 1280-wide layout.
    const auto centre = window.onScreen (86.0f, 391.0f);
    const auto r = juce::roundToInt (60.0f * window.scale()); // the dial's arc, not just its empty middle
    const auto knob = [&] { return xwindows::screenPixels (centre.x - r, centre.y - r, 2 * r, 2 * r); };

    // The window's first paints are over once the dial is drawn and holds still.
    std::vector<unsigned long> atStart;
    ASSERT_TRUE (host::pumpUntil (
        [&] {
            auto now = knob();
            const auto still = ! now.empty() && ! uniform (now) && now == atStart;
            atStart = std::move (now);
            return still;
        },
        5000))
        << "the dial was never drawn";

    const auto row = mm2::indexOf ("cut");
    auto* cut = host::hostParameter (plugin(), 'A', row);
    ASSERT_NE (cut, nullptr);
    const auto start = host::rawOf (row, cut->getValue());
    cut->setValueNotifyingHost (host::normalisedOf (row, start > 127 ? 20 : 235));
    EXPECT_TRUE (host::pumpUntil ([&] { return knob() != atStart; }, 3000)) << "the dial did not follow the host";
    cut->setValueNotifyingHost (host::normalisedOf (row, start));
    EXPECT_TRUE (host::pumpUntil ([&] { return knob() == atStart; }, 3000)) << "the dial did not come back";
}

KORVID_FOR_EACH_FORMAT (PluginAutomation);
