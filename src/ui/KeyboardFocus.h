#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** Keeps the keyboard with a plug-in window, so that its shortcut keys work wherever the user clicked. The
    window takes the focus when it comes on screen, and back after every click on something that does not
    keep the keyboard for itself: a click on a knob ends typing in a text field. Keys a child does not use
    then rise to the window's `keyPressed`.
    The window is also where Tab starts: it is the container of the Tab order (`ui::TabOrder`), and Tab or
    Shift+Tab while the window itself holds the keyboard go to its first or last control. */
class KeyboardFocus final : private juce::ComponentMovementWatcher,
                            private juce::MouseListener,
                            private juce::KeyListener
{
public:
    explicit KeyboardFocus (juce::Component& window);
    ~KeyboardFocus() override;

private:
    void take();
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;
    using juce::ComponentMovementWatcher::componentMovedOrResized;
    using juce::ComponentMovementWatcher::componentVisibilityChanged;
    void componentMovedOrResized (bool, bool) override {}
    void componentPeerChanged() override { take(); }
    void componentVisibilityChanged() override { take(); }

    juce::Component& window;

    JUCE_DECLARE_NON_COPYABLE (KeyboardFocus)
};
} // namespace ui
