/*
 * Gives the About card and its link their keyboard and screen reader behaviour. A press key on the
 * link and the press action of its accessibility handler both end in open(), which hands
 * makerPage() to the owner's openLink, the same call a mouse press on the card makes.
 */
#include "AboutOverlay.h"

#include "../ui/Access.h"
#include "../ui/AccessHandler.h"

AboutOverlay::Link::Link (AboutOverlay& o) : owner (o)
{
    // The link is a child lying over the card, so taking clicks here would keep the pointer from
    // the owner's mouseMove and mouseDown.
    setInterceptsMouseClicks (false, false);
    ui::access::makeTabStop (*this);
}

void AboutOverlay::Link::open()
{
    if (owner.openLink != nullptr)
        owner.openLink (makerPage());
}

bool AboutOverlay::Link::keyPressed (const juce::KeyPress& key)
{
    if (! ui::access::isPressKey (key))
        return false;
    open();
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> AboutOverlay::Link::createAccessibilityHandler()
{
    ui::access::Texts texts;
    texts.title = [] { return juce::String ("korvid.audio"); };
    texts.help = [] { return juce::String ("Opens the maker's web page"); };
    return std::make_unique<ui::access::Handler> (
        *this, juce::AccessibilityRole::hyperlink, std::move (texts),
        juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press, [this] { open(); }));
}

std::unique_ptr<juce::AccessibilityHandler> AboutOverlay::createAccessibilityHandler()
{
    ui::access::Texts texts;
    texts.title = [this] { return getTitle(); };
    texts.description = [this] {
        return "Korvid, version " + version
            + ". Editor and librarian for the Audiothingies MicroMonsta 2. Made by the Korvid developers. "
              "Independent editor, not affiliated with Audiothingies. Escape closes.";
    };
    return std::make_unique<ui::access::Handler> (*this, juce::AccessibilityRole::dialogWindow, std::move (texts));
}
