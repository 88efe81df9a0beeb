/*
 * Gives the amount bar, the modulator tags and the route rows their keyboard handling and what
 * they report to a screen reader. An edit of the bar by key or by assistive software is wrapped in
 * onGestureStart and onGestureEnd, which a row uses to open and close an edit step, so it is
 * recorded like a drag. A tag answers both ways in through onPress.
 */
#include "../ui/Access.h"
#include "../ui/AccessHandler.h"
#include "RoutesView.h"

namespace mmod
{
bool AmountBar::keyPressed (const juce::KeyPress& key)
{
    // Combinations with Ctrl, Alt or Command are left unhandled so that they can travel on as
    // shortcuts; Shift alone does not stop a key here.
    if (key.getModifiers().testFlags (juce::ModifierKeys::ctrlAltCommandModifiers))
        return false;
    auto next = ui::access::steppedValue (key, amount, -99, 99);
    if (! next.has_value())
        return false;
    // Page keys move by ten, the tenth of the bar's -99..+99.
    const auto code = key.getKeyCode();
    // From 95, page up asks for 105 and is held at 99. A page key gets this far only if
    // steppedValue returned a value for it.
    if (code == juce::KeyPress::pageUpKey || code == juce::KeyPress::pageDownKey)
        next = juce::jlimit (-99, 99, amount + (code == juce::KeyPress::pageUpKey ? 10 : -10));
    // At a limit the value stays the same, so no empty step is opened, yet the key still counts as
    // handled.
    if (*next != amount)
    {
        if (onGestureStart)
            onGestureStart();
        change (*next);
        if (onGestureEnd)
            onGestureEnd();
    }
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> AmountBar::createAccessibilityHandler()
{
    ui::access::Texts texts;
    texts.title = [this] { return ui::access::controlTitle (*this, -1, getTitle()); };
    ui::access::Value::Functions value;
    // Reads "+5", "0" or "-5": only a positive amount needs its sign added.
    value.text = [this] { return (amount > 0 ? "+" : "") + juce::String (amount); };
    value.current = [this] { return (double) amount; };
    value.range = [] { return juce::Range<double> (-99.0, 99.0); };
    value.set = [this] (double v) {
        if (onGestureStart)
            onGestureStart();
        change (juce::roundToInt (v));
        if (onGestureEnd)
            onGestureEnd();
    };
    return std::make_unique<ui::access::Handler> (*this, juce::AccessibilityRole::slider, std::move (texts),
                                                  juce::AccessibilityActions(),
                                                  ui::access::valueInterface (std::move (value)));
}

bool ModHandle::keyPressed (const juce::KeyPress& key)
{
    if (! ui::access::isPressKey (key) || onPress == nullptr)
        return false;
    onPress();
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> ModHandle::createAccessibilityHandler()
{
    ui::access::Texts texts;
    texts.title = [this] { return sourceName (source) + " modulator"; };
    texts.description = [] { return juce::String ("Press to choose what it modulates"); };
    return std::make_unique<ui::access::Handler> (
        *this, juce::AccessibilityRole::button, std::move (texts),
        juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press, [this] {
            // Tested at the press, since onPress is assigned after the handle is constructed.
            if (onPress != nullptr)
                onPress();
        }));
}

juce::String RoutesView::Row::accessibleTitle() const
{
    return sourceName (route.source) + " to " + destName (route.dest);
}

std::unique_ptr<juce::AccessibilityHandler> RoutesView::Row::createAccessibilityHandler()
{
    ui::access::Texts texts;
    texts.title = [this] { return accessibleTitle(); };
    ui::access::Value::Functions value;
    // Reads the bar and not route.amount: route is const and keeps the amount the row was built
    // with, while the bar takes in later ones.
    value.text = [this] { return (amountBar.amount > 0 ? "+" : "") + juce::String (amountBar.amount); };
    return std::make_unique<ui::access::Handler> (*this, juce::AccessibilityRole::row, std::move (texts),
                                                  juce::AccessibilityActions(),
                                                  ui::access::valueInterface (std::move (value)));
}
} // namespace mmod
