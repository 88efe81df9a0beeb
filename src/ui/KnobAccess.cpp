/*
 * Gives the knob its keyboard and screen reader side. Both change the value through `sendStep`, as
 * the wheel does, and both read it live from `current`, so they agree with what the dial shows.
 */
#include "Knob.h"

#include "Access.h"
#include "AccessHandler.h"

namespace ui
{
int Knob::leftEnd() const
{
    // Numeric rows take `min` as the left end even where it lies above `max`, because the dial's
    // sweep starts at `min`. Rows with a value list use their index limits.
    return def().values != nullptr ? low() : mm2::clampTo (def(), def().min);
}

int Knob::rightEnd() const
{
    return def().values != nullptr ? high() : mm2::clampTo (def(), def().max);
}

bool Knob::keyPressed (const juce::KeyPress& key)
{
    // Key presses with Ctrl, Alt or Command are left for others to handle, such as the window's
    // shortcuts.
    if (key.getModifiers().testFlags (juce::ModifierKeys::ctrlAltCommandModifiers))
        return false;
    const auto next = access::steppedValue (key, current(), leftEnd(), rightEnd());
    if (! next.has_value())
        return false;
    // At an end the value stays put and nothing is sent, yet the key still counts as used and does
    // not travel on to the parent.
    if (*next != current())
        sendStep (*next);
    refresh();
    return true;
}

void Knob::focusGained (FocusChangeType)
{
    repaint();
}

void Knob::focusLost (FocusChangeType)
{
    repaint();
}

juce::String Knob::routesText() const
{
    const auto by = partRows.routesTo (partRows.part(), index);
    if (by.isEmpty())
        return {};
    return juce::String (def().label) + ": modulated by " + by.joinIntoString ("; ");
}

std::unique_ptr<juce::AccessibilityHandler> Knob::createAccessibilityHandler()
{
    access::Texts texts;
    texts.title = [this] { return access::controlTitle (*this, partRows.part(), def().label); };
    texts.description = [this] { return routesText(); };
    access::Value::Functions value;
    value.text = [this] { return valueText (current()); };
    value.current = [this] { return (double) current(); };
    // The range is given low to high even on inverted rows.
    value.range = [this] { return juce::Range<double> ((double) low(), (double) high()); };
    value.set = [this] (double v) { sendStep (juce::jlimit (low(), high(), juce::roundToInt (v))); };
    return std::make_unique<access::Handler> (*this, juce::AccessibilityRole::slider, std::move (texts),
                                              juce::AccessibilityActions(), access::valueInterface (std::move (value)));
}
} // namespace ui
