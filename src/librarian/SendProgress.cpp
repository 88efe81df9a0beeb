/*
 * Polls the host for the bank being sent and draws its progress as a bar with text, hiding itself
 * when there is none. The timer and the Cancel button both lead to update(), which keeps the text
 * and fraction that paint() draws.
 */
#include "SendProgress.h"

#include "../ui/Palette.h"

SendProgress::SendProgress (LibrarianHost& h) : host (h)
{
    cancelButton.setTooltip ("Stop sending this bank; the programs sent so far stay on the MicroMonsta 2");
    cancelButton.onClick = [this] {
        host.cancelBank();
        update();
    };
    addAndMakeVisible (cancelButton);
    setVisible (false);
    update();
    startTimer (200);
}

SendProgress::~SendProgress()
{
    stopTimer();
}

void SendProgress::update()
{
    const auto progress = host.bankProgress();
    // During construction areaFor is still unset, so the bar stays hidden until the owner has set
    // it.
    const bool show = progress.active() && progress.fromBank >= 0 && areaFor != nullptr;
    if (! show)
    {
        // Forgetting the bank makes the next send place the bar afresh, even when it comes from
        // the same column.
        shownBank = -1;
        setVisible (false);
        return;
    }
    const auto next = progress.countText() + ", " + progress.timeText();
    const auto nextFraction = (double) progress.done / (double) progress.total;
    if (shownBank != progress.fromBank)
    {
        shownBank = progress.fromBank;
        setBounds (areaFor (shownBank));
    }
    // Polling goes on all the time, so a repaint is asked for only when the drawn values differ.
    if (next != shownText || nextFraction != fraction)
    {
        shownText = next;
        fraction = nextFraction;
        repaint();
    }
    setTitle ("Sending bank " + juce::String (shownBank + 1) + ": " + shownText);
    setVisible (true);
}

void SendProgress::resized()
{
    cancelButton.setBounds (getLocalBounds().removeFromRight (64));
}

void SendProgress::paint (juce::Graphics& g)
{
    // The button takes the right 64 pixels, which leaves a gap of 6 beside the bar.
    auto bar = getLocalBounds().withTrimmedRight (70).toFloat();
    g.setColour (ui::Palette::panelDeep);
    g.fillRoundedRectangle (bar, 4.0f);
    g.setColour (ui::Palette::partA.withAlpha (0.75f));
    g.fillRoundedRectangle (bar.withWidth ((float) (bar.getWidth() * juce::jlimit (0.0, 1.0, fraction))), 4.0f);
    g.setColour (ui::Palette::text);
    g.setFont (ui::font (13.5f, true));
    g.drawText (shownText, bar.reduced (6.0f, 0.0f), juce::Justification::centred);
}
