/*
 * Lets a knob be worked from the keyboard and by a screen reader. Both ways end in sendStep(), and
 * the spoken texts are built when asked for, so they follow the current part, value and routes.
 */
#include "Knob.h"

#include "../modview/Routing.h"
#include "../plugin/PluginProcessor.h"
#include "../ui/Access.h"
#include "../ui/AccessHandler.h"

namespace ui
{
int Knob::leftEnd() const
{
    return def().values != nullptr ? low() : mm2::clampTo (def(), def().min);
}

int Knob::rightEnd() const
{
    return def().values != nullptr ? high() : mm2::clampTo (def(), def().max);
}

bool Knob::keyPressed (const juce::KeyPress& key)
{
    // Any of Ctrl, Alt or Cmd leaves the key to the parents, which is how undo still works while a
    // knob has the focus.
    if (key.getModifiers().testFlags (juce::ModifierKeys::ctrlAltCommandModifiers))
        return false;
    const auto next = access::steppedValue (key, current(), leftEnd(), rightEnd());
    if (! next.has_value())
        return false;
    // At an end of the range the value stays the same: nothing is sent, yet the key is still
    // taken.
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
    const auto dest = mmod::destForKey (def().key);
    if (dest < 0)
        return {};
    juce::StringArray by;
    // Positive amounts get a plus sign, so two routes read like "X, +12; Y, -5".
    for (const auto& r : mmod::routes (processor, processor.part()))
        if (r.dest == dest)
            by.add (mmod::sourceName (r.source) + ", " + (r.amount > 0 ? "+" : "") + juce::String (r.amount));
    if (by.isEmpty())
        return {};
    return juce::String (def().label) + ": modulated by " + by.joinIntoString ("; ");
}

std::unique_ptr<juce::AccessibilityHandler> Knob::createAccessibilityHandler()
{
    access::Texts texts;
    texts.title = [this] { return access::controlTitle (*this, processor.part(), def().label); };
    texts.description = [this] { return routesText(); };
    access::Value::Functions value;
    value.text = [this] { return valueText (current()); };
    value.current = [this] { return (double) current(); };
    value.range = [this] { return juce::Range<double> ((double) low(), (double) high()); };
    // Rounds first, then limits: 3.6 becomes 4, and a value beyond the range becomes its nearer
    // end.
    value.set = [this] (double v) { sendStep (juce::jlimit (low(), high(), juce::roundToInt (v))); };
    return std::make_unique<access::Handler> (*this, juce::AccessibilityRole::slider, std::move (texts),
                                              juce::AccessibilityActions(), access::valueInterface (std::move (value)));
}
} // namespace ui
