/*
 * Draws the undo and redo arrows and applies them either to the shown part's history or to that of
 * the banks. Which of the two is asked anew at each use, so a page change takes effect at once.
 * Clicks and keys meet in takeStep(), which makes the step, tells the owner through a callback and
 * refreshes the arrows. A cheap check of three flags catches changes on the banks' side; a change
 * in a part's own history needs a call to refresh() from outside.
 */
#include "HistoryButtons.h"

#include "../store/BankHistory.h"
#include "../ui/Palette.h"
#include "StepText.h"

namespace ui
{
namespace
{
/** A small header button that shows a curved arrow, pointing back (undo) or forward (redo). */
class ArrowButton final : public juce::TextButton
{
public:
    explicit ArrowButton (bool pointsBack) : back (pointsBack) {}

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override
    {
        getLookAndFeel().drawButtonBackground (g, *this, {}, highlighted, down);

        const auto w = (float) getWidth(), h = (float) getHeight();
        const auto cx = w / 2.0f, cy = h / 2.0f + 2.0f, r = juce::jmin (w, h) * 0.26f;
        juce::Path arc;
        // Angles run clockwise from twelve o'clock, so the open arc goes from -144 to 81 degrees.
        arc.addCentredArc (cx, cy, r, r, 0.0f, -juce::MathConstants<float>::halfPi * 1.6f,
                           juce::MathConstants<float>::halfPi * 0.9f, true);
        juce::Path head;
        const auto tip = juce::Point<float> (cx - r * 1.02f, cy - r * 0.62f);
        head.addTriangle (tip.x - 3.5f, tip.y - 3.0f, tip.x + 3.5f, tip.y - 4.5f, tip.x + 0.5f, tip.y + 3.5f);
        juce::Path arrow;
        arrow.addPath (arc);
        // Both paths are built pointing back and mirrored about the centre for redo: a head at cx
        // - 1.02 r lands at cx + 1.02 r.
        if (! back)
        {
            arrow.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f, cx, cy));
            head.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f, cx, cy));
        }
        const auto colour = isEnabled() ? Palette::text : Palette::textDim.withAlpha ((juce::uint8) 0x80);
        g.setColour (colour);
        g.strokePath (arrow, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.fillPath (head);
    }

private:
    bool back;
};

void setTooltipIfChanged (juce::Button& b, const juce::String& text)
{
    if (b.getTooltip() != text)
        b.setTooltip (text);
}
} // namespace

HistoryButtons::HistoryButtons (const ui::PartRows& rows, ProgramHistory& h)
    : program (rows), history (h), undoArrow (std::make_unique<ArrowButton> (true)),
      redoArrow (std::make_unique<ArrowButton> (false))
{
    undoArrow->setTitle ("Undo");
    redoArrow->setTitle ("Redo");
    undoArrow->onClick = [this] { undo(); };
    redoArrow->onClick = [this] { redo(); };
    addAndMakeVisible (*undoArrow);
    addAndMakeVisible (*redoArrow);
    // The bank members are still null here, so this first refresh shows the part's history.
    refresh();
}

HistoryButtons::~HistoryButtons() = default;

void HistoryButtons::resized()
{
    const auto half = getWidth() / 2;
    undoArrow->setBounds (0, 0, half - 2, getHeight());
    // Takes the spare pixel of an odd width: at 97, half is 48, so the arrows cover 0 to 46 and 50
    // to 97.
    redoArrow->setBounds (half + 2, 0, getWidth() - half - 2, getHeight());
}

void HistoryButtons::followBanks()
{
    const auto on = onBanks();
    // The banks are read only while their page is on, as the pointer may be null otherwise. Off
    // the page all three flags are false, equal to the empty array refresh() stores there, so a
    // shown part causes no repeated refresh.
    const std::array<bool, 3> now { on, on && banks->bankHistory().canUndo(), on && banks->bankHistory().canRedo() };
    if (now != followedBanks)
        refresh();
}

void HistoryButtons::refresh()
{
    if (onBanks())
    {
        const auto& bankSteps = banks->bankHistory();
        followedBanks = { true, bankSteps.canUndo(), bankSteps.canRedo() };
        undoArrow->setEnabled (bankSteps.canUndo());
        redoArrow->setEnabled (bankSteps.canRedo());
        setTooltipIfChanged (
            *undoArrow, bankSteps.canUndo() ? "Undo the last change of the banks" : "Nothing to undo in the banks");
        setTooltipIfChanged (
            *redoArrow, bankSteps.canRedo() ? "Redo the last change of the banks" : "Nothing to redo in the banks");
        return;
    }
    followedBanks = {};
    const auto& steps = history.steps (program.part());
    const auto* next = steps.nextUndo();
    const auto* again = steps.nextRedo();
    undoArrow->setEnabled (next != nullptr);
    redoArrow->setEnabled (again != nullptr);
    setTooltipIfChanged (*undoArrow, next != nullptr ? "Undo: " + stepText (*next) : juce::String ("Nothing to undo"));
    setTooltipIfChanged (*redoArrow,
                         again != nullptr ? "Redo: " + stepText (*again) : juce::String ("Nothing to redo"));
}

void HistoryButtons::undo()
{
    takeStep (true);
}

void HistoryButtons::redo()
{
    takeStep (false);
}

void HistoryButtons::takeStep (bool back)
{
    if (onBanks())
    {
        // The outcome is passed on even when no step was possible; for a part, onChange runs only
        // if the history returns true.
        const auto outcome = back ? banks->undoBankChange() : banks->redoBankChange();
        if (onBankStep != nullptr)
            onBankStep (outcome);
    }
    else if ((back ? history.undo (program.part()) : history.redo (program.part())) && onChange != nullptr)
        onChange();
    refresh();
}

bool HistoryButtons::keyPressed (const juce::KeyPress& key)
{
    const auto command = juce::ModifierKeys::commandModifier;
    const auto shift = juce::ModifierKeys::shiftModifier;
    // Key presses match only with the same modifiers, so Ctrl+Shift+Z falls through to redo. The
    // key counts as handled even when there is nothing to undo.
    if (key == juce::KeyPress ('z', command, 0))
    {
        undo();
        return true;
    }
    if (key == juce::KeyPress ('z', command | shift, 0) || key == juce::KeyPress ('y', command, 0))
    {
        redo();
        return true;
    }
    return false;
}
} // namespace ui
