/*
 * Dims what lies behind it and shows a panel listing where two programs differ, with buttons to
 * send either one to part A or B. The constructor compares the two dumps once into diffs, which
 * sets the height of the list and supplies its lines. Lines draws the list inside the viewport,
 * while the overlay's own paint draws the title and headings above it. Sending and closing are
 * left to onSend and onClose, which are skipped when not set.
 */
#include "CompareOverlay.h"

#include "../ui/Palette.h"

#include <algorithm>

namespace
{
constexpr int panelWidth = 820;
// The headings and the list lines both cut their first two columns by these widths, which keeps
// them aligned.
constexpr int sectionWidth = 170;
constexpr int parameterWidth = 270;
constexpr int titleHeight = 40;
constexpr int headerHeight = 26;
constexpr int buttonHeight = 28;
} // namespace

CompareOverlay::CompareOverlay (Side first, Side second) : sides { std::move (first), std::move (second) }
{
    // Read from `sides`, because `first` and `second` have already been moved from.
    const auto& a = sides[0].dump;
    const auto& b = sides[1].dump;
    diffs = mm2::compareDumps (a.data(), (int) a.size(), b.data(), (int) b.size());

    // Lets the overlay hold the keyboard focus, so that Escape can reach keyPressed.
    setWantsKeyboardFocus (true);
    setTitle (title());
    for (int s = 0; s < 2; ++s)
        for (int part = 0; part < 2; ++part)
        {
            auto& button = sendButtons[(size_t) s][(size_t) part];
            const auto partName = juce::String (part == 0 ? "A" : "B");
            button.setButtonText (sides[(size_t) s].name + " to " + partName);
            button.setTooltip ("Send " + sides[(size_t) s].label + " to editor/MM2 part " + partName);
            // The side and the part are captured by value, as the loop variables are gone by the
            // time of a click.
            button.onClick = [this, s, part] {
                if (onSend != nullptr)
                    onSend (s, part);
            };
            addAndMakeVisible (button);
        }
    closeButton.onClick = [this] {
        if (onClose != nullptr)
            onClose();
    };
    addAndMakeVisible (closeButton);

    // With no differences the list is still one line high, which leaves room for the message that
    // the programs are the same.
    lines.setSize (panelWidth - 24, juce::jmax (1, (int) diffs.size()) * lineHeight);
    // The false keeps the viewport from deleting `lines`, which is a member of this overlay.
    viewport.setViewedComponent (&lines, false);
    viewport.setScrollBarsShown (true, false);
    addAndMakeVisible (viewport);
}

juce::String CompareOverlay::titleFor (const std::vector<mm2::Difference>& differences)
{
    // A differing name is listed but is no parameter: Name and two others give "2 parameters
    // differ", Name alone gives "No parameter differs".
    const auto count = (int) std::count_if (differences.begin(), differences.end(),
                                            [] (const mm2::Difference& d) { return d.name != "Name"; });
    if (count == 0)
        return "No parameter differs";
    return juce::String (count) + (count == 1 ? " parameter differs" : " parameters differ");
}

juce::Rectangle<int> CompareOverlay::panelArea() const
{
    // A window 1000 wide gets the full 820 starting at x 90; one 600 wide gets 580 starting at x
    // 10.
    const auto w = juce::jmin (panelWidth, getWidth() - 20);
    return { (getWidth() - w) / 2, 10, w, juce::jmax (0, getHeight() - 20) };
}

void CompareOverlay::resized()
{
    auto area = panelArea().reduced (12, 0);
    // Leaves out the strip where paint draws the title and headings. Both methods use the same
    // inset and heights, so a change to one needs the other.
    area.removeFromTop (titleHeight + headerHeight);
    auto bottom = area.removeFromBottom (buttonHeight + 12).withTrimmedTop (6).withTrimmedBottom (6);
    viewport.setBounds (area);
    // The width leaves room for the scroll bar; the height stays as the constructor set it from
    // the number of differences.
    lines.setSize (juce::jmax (0, area.getWidth() - viewport.getScrollBarThickness()), lines.getHeight());

    closeButton.setBounds (bottom.removeFromRight (90));
    bottom.removeFromRight (16);
    // Four equal buttons with three gaps between them. A full panel has 796 inside its insets, 690
    // after the close button and its gap, and so 168 for each button.
    const auto each = juce::jmax (0, (bottom.getWidth() - 3 * 6) / 4);
    for (auto& side : sendButtons)
        for (auto& button : side)
        {
            button.setBounds (bottom.removeFromLeft (each));
            bottom.removeFromLeft (6);
        }
}

void CompareOverlay::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (0.55f));
    const auto panel = panelArea();
    g.setColour (ui::Palette::panelRaised);
    g.fillRoundedRectangle (panel.toFloat(), 6.0f);
    g.setColour (ui::Palette::border);
    g.drawRoundedRectangle (panel.toFloat().reduced (0.5f), 6.0f, 1.0f);

    auto area = panel.reduced (12, 0);
    g.setColour (ui::Palette::text);
    g.setFont (ui::font (18.0f, true));
    g.drawText (title(), area.removeFromTop (titleHeight), juce::Justification::centredLeft);

    auto header = area.removeFromTop (headerHeight);
    g.setFont (ui::font (14.0f, true));
    g.setColour (ui::Palette::textDim);
    g.drawText ("Section", header.removeFromLeft (sectionWidth), juce::Justification::centredLeft);
    g.drawText ("Parameter", header.removeFromLeft (parameterWidth), juce::Justification::centredLeft);
    const auto half = header.getWidth() / 2;
    g.setColour (ui::Palette::partA);
    g.drawText (sides[0].label, header.removeFromLeft (half).reduced (4, 0), juce::Justification::centredLeft);
    g.setColour (ui::Palette::partB);
    g.drawText (sides[1].label, header.reduced (4, 0), juce::Justification::centredLeft);
}

void CompareOverlay::Lines::paint (juce::Graphics& g)
{
    const auto& differences = owner.diffs;
    g.setFont (ui::font (14.0f, false));
    if (differences.empty())
    {
        g.setColour (ui::Palette::textDim);
        g.drawText ("The two programs are the same.", getLocalBounds().withHeight (lineHeight),
                    juce::Justification::centredLeft);
        return;
    }
    const auto clip = g.getClipBounds();
    const auto first = juce::jmax (0, clip.getY() / lineHeight);
    const auto last = juce::jmin ((int) differences.size(), clip.getBottom() / lineHeight + 1);
    for (int i = first; i < last; ++i)
    {
        const auto& d = differences[(size_t) i];
        auto row = juce::Rectangle<int> (0, i * lineHeight, getWidth(), lineHeight);
        // Striped by the place in the list, not on the screen, so a line keeps its shade while
        // scrolling.
        if (i % 2 == 1)
        {
            g.setColour (ui::Palette::panel);
            g.fillRect (row);
        }
        g.setColour (ui::Palette::textDim);
        g.drawText (d.section, row.removeFromLeft (sectionWidth).withTrimmedLeft (2), juce::Justification::centredLeft);
        g.setColour (ui::Palette::text);
        g.drawText (d.name, row.removeFromLeft (parameterWidth), juce::Justification::centredLeft, true);
        const auto half = row.getWidth() / 2;
        g.drawText (d.a, row.removeFromLeft (half).reduced (4, 0), juce::Justification::centredLeft, true);
        g.drawText (d.b, row.reduced (4, 0), juce::Justification::centredLeft, true);
    }
}

void CompareOverlay::mouseDown (const juce::MouseEvent& e)
{
    // Only a press on the dimmed area closes; one on a bare spot of the panel does nothing.
    if (! panelArea().contains (e.getPosition()) && onClose != nullptr)
        onClose();
}

bool CompareOverlay::keyPressed (const juce::KeyPress& key)
{
    // Other keys are returned as unused, so a parent component may handle them. Escape counts as
    // used even when onClose is not set.
    if (key != juce::KeyPress::escapeKey)
        return false;
    if (onClose != nullptr)
        onClose();
    return true;
}
