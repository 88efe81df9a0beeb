#pragma once

#include "../synth/ProgramCompare.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

/** Two programs side by side: every parameter that differs, with its section and both values as the
    editor shows them, and buttons that put either program into part A or B. It covers the librarian page
    and closes on Close, Escape or a click beside its panel. */
class CompareOverlay final : public juce::Component
{
public:
    /** One of the programs compared: what the column header calls it and its dump (either layout). */
    struct Side
    {
        juce::String label;
        juce::String name;
        std::vector<uint8_t> dump;
    };

    CompareOverlay (Side first, Side second);

    /** "17 parameters differ", "1 parameter differs", "No parameter differs": the name is listed but
        not counted. */
    static juce::String titleFor (const std::vector<mm2::Difference>& differences);

    const std::vector<mm2::Difference>& differences() const { return diffs; }
    juce::String title() const { return titleFor (diffs); }
    const Side& side (int i) const { return sides[(size_t) i]; }

    /** Program `side` (0 or 1) to part `part` (0 = A, 1 = B). */
    std::function<void (int side, int part)> onSend;
    std::function<void()> onClose;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;

    /** The send buttons: [side][part]. */
    std::array<std::array<juce::TextButton, 2>, 2> sendButtons;
    juce::TextButton closeButton { "Close" };

    static constexpr int lineHeight = 22;

private:
    juce::Rectangle<int> panelArea() const;

    /** The lines of differences, painted; scrolled by the viewport. */
    class Lines final : public juce::Component
    {
    public:
        explicit Lines (const CompareOverlay& o) : owner (o) {}
        void paint (juce::Graphics&) override;

    private:
        const CompareOverlay& owner;
    };

    std::array<Side, 2> sides;
    std::vector<mm2::Difference> diffs;
    Lines lines { *this };
    juce::Viewport viewport;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompareOverlay)
};
