#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ui::access
{
/** The texts a control gives a screen reader, read each time they are asked for: titles carry the part
    shown, values the text shown. */
struct Texts
{
    std::function<juce::String()> title, description, help;
    /** Adds to the default state (focusable, focused): checked, selected, expanded. */
    std::function<juce::AccessibleState (juce::AccessibleState)> state;
};

/** An accessibility handler whose texts and state come from functions of the control. */
class Handler final : public juce::AccessibilityHandler
{
public:
    Handler (juce::Component& c, juce::AccessibilityRole r, Texts t, juce::AccessibilityActions a = {},
             Interfaces i = {});

    juce::String getTitle() const override;
    juce::String getDescription() const override;
    juce::String getHelp() const override;
    juce::AccessibleState getCurrentState() const override;

private:
    Texts texts;
};

/** A control's value: the text it shows, and for ranged controls the number, its range and a setter. */
class Value final : public juce::AccessibilityValueInterface
{
public:
    struct Functions
    {
        std::function<juce::String()> text;
        /** Ranged values only: the raw number, its range (step 1) and the edit. */
        std::function<double()> current;
        std::function<juce::Range<double>()> range;
        std::function<void (double)> set;
    };
    explicit Value (Functions f) : functions (std::move (f)) {}

    bool isReadOnly() const override { return functions.set == nullptr; }
    double getCurrentValue() const override { return functions.current != nullptr ? functions.current() : 0.0; }
    juce::String getCurrentValueAsString() const override
    {
        return functions.text != nullptr ? functions.text() : juce::String();
    }
    void setValue (double v) override;
    void setValueAsString (const juce::String& text) override;
    AccessibleValueRange getRange() const override;

private:
    Functions functions;
};

/** The interfaces of a handler with this value. */
juce::AccessibilityHandler::Interfaces valueInterface (Value::Functions functions);

/** A drop-down list that tells screen readers its title and its value apart (JUCE's own list gives its
    value as its title). */
class NamedCombo final : public juce::ComboBox
{
public:
    using juce::ComboBox::ComboBox;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
};
} // namespace ui::access
