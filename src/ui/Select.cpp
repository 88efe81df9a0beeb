#include "Select.h"

#include "../synth/Firmware2.h"
#include "Access.h"
#include "Palette.h"

namespace ui
{
Select::Select (PartRows& p, const char* key, int share)
    : Bound (p, key), label (def().label), combo (juce::String()), labelShare (share)
{
    for (int v = low(); v <= high(); ++v)
    {
        const auto text = valueText (v);
        // Empty list entries get no item; their ids stay unused.
        if (def().values != nullptr && text.isEmpty())
            continue;
        combo.addItem (text, v - low() + 1);
    }
    combo.setTooltip (def().name);
    combo.onChange = [this] {
        if (combo.getSelectedId() > 0)
            send (combo.getSelectedId() + low() - 1);
    };
    access::makeTabStop (combo);
    addAndMakeVisible (combo);
}

void Select::paint (juce::Graphics& g)
{
    if (labelShare < 1)
        return;
    g.setColour (Palette::textDim);
    g.setFont (font (15.0f, false));
    g.drawFittedText (label, 0, 0, labelShare * getWidth() / 100 - 4, getHeight(), juce::Justification::centredLeft, 1,
                      0.8f);
}

void Select::resized()
{
    const auto w = juce::jmin (getWidth(), (100 - labelShare) * getWidth() / 100);
    combo.setBounds (getWidth() - w, 0, w, getHeight());
}

void Select::enableItemsFor (int firmware)
{
    const juce::String key (def().key);
    for (int v = low(); v <= high(); ++v)
    {
        const auto id = v - low() + 1;
        if (combo.indexOfItemId (id) < 0)
            continue;
        const auto survives = mm2::v2ToV3 (key, mm2::v3ToV2 (key, v)) == v;
        combo.setItemEnabled (id, firmware != 2 || survives || key == "fch");
    }
}

void Select::refresh()
{
    const auto fw = partRows.firmware();
    if (fw != itemsFirmware)
    {
        itemsFirmware = fw;
        enableItemsFor (fw);
    }
    // The id the box holds, read without the item search and text comparison of getSelectedId(): this
    // runs for every list on every poll.
    const auto id = current() - low() + 1;
    if ((int) combo.getSelectedIdAsValue().getValue() != id)
    {
        combo.setSelectedId (id, juce::dontSendNotification);
        access::valueChanged (combo);
    }
    if (const auto part = partRows.part(); part != titledPart)
    {
        titledPart = part;
        // A list whose label is not painted beside it is named in full: its caption stands elsewhere.
        combo.setTitle (access::controlTitle (*this, part, labelShare > 0 ? label : juce::String (def().name)));
    }
}
} // namespace ui
