/*
 * Builds the host's parameters from catalogue rows and writes raw values to them. Parameters hold
 * the raw value, and the row's offset is applied only in the text shown to or typed by the user.
 */
#include "HostParameters.h"

#include "../synth/Catalogue.h"

std::unique_ptr<juce::RangedAudioParameter> makeHostParameter (char partLetter, int index)
{
    const auto& d = mm2::params()[(size_t) index];
    const juce::String prefix = juce::String::charToString ((juce::juce_wchar) partLetter);
    // Part 'A' and key "cut" give "A_cut". Hosts and saved projects find a parameter by this ID,
    // so changing its form would break their links.
    const juce::ParameterID id { prefix + "_" + d.key, 1 };
    const auto name = prefix + " " + d.name;
    const auto initial = mm2::clampTo (d, d.defaultValue);

    if (d.values != nullptr)
    {
        juce::StringArray choices;
        // Added in list order, so that the choice index equals the raw value.
        for (auto* entry : *d.values)
            choices.add (entry);
        return std::make_unique<juce::AudioParameterChoice> (id, name, choices, initial);
    }

    const auto offset = d.offset;
    const bool offAtZero = juce::String (d.key) == "drv";
    const auto low = mm2::lowOf (d), high = mm2::highOf (d);
    auto attributes = juce::AudioParameterIntAttributes()
                          .withStringFromValueFunction ([offset, offAtZero] (int v, int) {
                              return offAtZero && v == 0 ? juce::String ("Off") : juce::String (v - offset);
                          })
                          .withValueFromStringFunction ([offset, low, high] (const juce::String& text) {
                              // Undoes the shift of the shown text: with an offset of 128, raw 178
                              // shows as "50" and typing 50 gives 178 again. The limit applies to
                              // the raw value, after the shift.
                              return juce::jlimit (low, high, text.trim().getIntValue() + offset);
                          });
    return std::make_unique<juce::AudioParameterInt> (id, name, low, high, initial, attributes);
}

void setRawValue (juce::RangedAudioParameter& p, int value)
{
    // JUCE expects a value from 0 to 1 here, so the raw value is first scaled by the parameter's
    // own range.
    p.setValueNotifyingHost (p.convertTo0to1 ((float) value));
}
