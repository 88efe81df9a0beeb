#pragma once

#include "GuiPump.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace host
{
/** The plug-in's editor inside a host's own window at (40, 40) on the display, as a host opens it, closed
    again with the object. The pointer is parked in the screen's far corner first, over nothing of it. */
class HostWindow
{
public:
    explicit HostWindow (juce::AudioPluginInstance& plugin) : editor (plugin.createEditorIfNeeded())
    {
        if (editor == nullptr)
            return;
        if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
            juce::Desktop::setMousePosition (display->totalArea.getBottomRight() - juce::Point<int> (1, 1));
        window.setOpaque (true);
        window.setBounds (40, 40, editor->getWidth(), editor->getHeight());
        window.addAndMakeVisible (*editor);
        window.addToDesktop (0);
        window.setVisible (true);
        window.toFront (true);
        pumpFor (400);
        // JUCE's LV2 hosting embeds the plug-in's window in a container window that can miss the plug-in's
        // first size and stay 1 x 1, hiding the whole editor (always so here with the LV2 standard's
        // bundles in /usr/lib/lv2, at times without). The plug-in's window has its size and paints; a
        // resize from the host, as a user dragging the window makes, has the container take it.
        editor->setSize (editor->getWidth(), editor->getHeight() + 1);
        pumpFor (100);
        editor->setSize (editor->getWidth(), editor->getHeight() - 1);
        pumpFor (300);
    }

    ~HostWindow()
    {
        if (editor == nullptr)
            return;
        window.removeChildComponent (editor.get());
        window.removeFromDesktop();
        editor.reset();
    }

    /** A point of the editor's 1280-wide layout, on the screen at the window's scale. */
    juce::Point<int> onScreen (float x, float y) const
    {
        return editor->getScreenPosition()
            + juce::Point<int> (juce::roundToInt (x * scale()), juce::roundToInt (y * scale()));
    }

    /** The window's size over the editor's 1280-wide layout. */
    float scale() const { return (float) editor->getWidth() / 1280.0f; }

    std::unique_ptr<juce::AudioProcessorEditor> editor;

private:
    juce::Component window;

    JUCE_DECLARE_NON_COPYABLE (HostWindow)
};
} // namespace host
