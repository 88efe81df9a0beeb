/*
 * Answers screen reader queries by calling functions supplied by the control, so the answers
 * follow its present state. `Handler` covers texts and state and falls back to JUCE's answers
 * where a function is empty, while `Value` covers the value and treats an empty setter as
 * read-only. `NamedCombo` joins the two for a drop-down list. The functions capture the control,
 * so they must not be called after it is gone.
 */
#include "AccessHandler.h"

namespace ui::access
{
Handler::Handler (juce::Component& c, juce::AccessibilityRole r, Texts t, juce::AccessibilityActions a, Interfaces i)
    : juce::AccessibilityHandler (c, r, std::move (a), std::move (i)), texts (std::move (t))
{}

juce::String Handler::getTitle() const
{
    return texts.title != nullptr ? texts.title() : juce::AccessibilityHandler::getTitle();
}

juce::String Handler::getDescription() const
{
    return texts.description != nullptr ? texts.description() : juce::AccessibilityHandler::getDescription();
}

juce::String Handler::getHelp() const
{
    if (texts.help != nullptr)
        return texts.help();
    // Without a help function, the tooltip serves as help. The cast is needed because this const
    // method sees its component as const.
    if (auto* tip = dynamic_cast<juce::SettableTooltipClient*> (const_cast<juce::Component*> (&getComponent())))
        return tip->getTooltip();
    return juce::AccessibilityHandler::getHelp();
}

juce::AccessibleState Handler::getCurrentState() const
{
    // The default state is worked out first and passed in, so the control's function only has to
    // add to it.
    auto state = juce::AccessibilityHandler::getCurrentState();
    return texts.state != nullptr ? texts.state (state) : state;
}

void Value::setValue (double v)
{
    if (functions.set != nullptr)
        functions.set (v);
}

void Value::setValueAsString (const juce::String& text)
{
    // Text with no digit would parse as 0, so a word such as "Off" is ignored instead of being
    // sent as an edit to 0.
    if (functions.set != nullptr && text.containsAnyOf ("0123456789"))
        functions.set (text.getDoubleValue());
}

juce::AccessibilityValueInterface::AccessibleValueRange Value::getRange() const
{
    if (functions.range == nullptr)
        return {};
    const auto r = functions.range();
    // An empty or reversed range, such as 0 to 0 for a single entry, is reported as no range.
    if (r.getEnd() <= r.getStart())
        return {};
    return { { r.getStart(), r.getEnd() }, 1.0 };
}

juce::AccessibilityHandler::Interfaces valueInterface (Value::Functions functions)
{
    return { std::unique_ptr<juce::AccessibilityValueInterface> (std::make_unique<Value> (std::move (functions))) };
}

std::unique_ptr<juce::AccessibilityHandler> NamedCombo::createAccessibilityHandler()
{
    auto actions = juce::AccessibilityActions()
                       .addAction (juce::AccessibilityActionType::press, [this] { showPopup(); })
                       .addAction (juce::AccessibilityActionType::showMenu, [this] { showPopup(); });
    Texts texts;
    texts.title = [this] { return getTitle(); };
    texts.help = [this] { return getTooltip(); };
    // The state is read from the popup on each query, so it reports expanded only while the list
    // is open.
    texts.state = [this] (juce::AccessibleState s) {
        s = s.withExpandable();
        return isPopupActive() ? s.withExpanded() : s.withCollapsed();
    };
    // Only the text function is filled in, so the value is read-only here and the choice is made
    // through the popup that both actions open.
    return std::make_unique<Handler> (*this, juce::AccessibilityRole::comboBox, std::move (texts), std::move (actions),
                                      valueInterface (Value::Functions { [this] { return getText(); }, {}, {}, {} }));
}
} // namespace ui::access
