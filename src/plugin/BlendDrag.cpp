#include "BlendDrag.h"

#include "PluginProcessor.h"

#include "../synth/Blend.h"

BlendDrag::BlendDrag (KorvidProcessor& p) : processor (p)
{}

BlendDrag::~BlendDrag()
{
    end();
}

void BlendDrag::begin (int p, const mm2::Program& to)
{
    end();
    if (p < 0 || p >= KorvidProcessor::numParts)
        return;
    drag = Drag { p, processor.program (p), to, 0 };
    processor.history().begin (p, stepTitle);
}

void BlendDrag::moveTo (float t)
{
    if (! drag.has_value())
        return;
    const auto p = drag->part;
    const auto result = mm2::blend (drag->from, drag->to, t, processor.firmware());
    int changed = 0;
    for (int i = 0; i < mm2::numParams; ++i)
    {
        const auto v = result.values[(size_t) i];
        if (processor.getValue (p, i) == v)
            continue;
        processor.setValue (p, i, v);
        ++changed;
    }
    if (result.name != processor.getPartName (p))
        processor.setPartName (p, result.name);

    // Many rows at once go out as one dump where a port can carry it; the reference program stays what it
    // was (a Blend is an edit, not a send).
    if (changed > KorvidProcessor::maxChangesPerScan && processor.hasUsbOutput())
    {
        const ProgramHistory::Untracked sending (processor.history());
        processor.sendProgram (p);
        ++drag->dumps;
    }
}

void BlendDrag::end()
{
    if (! drag.has_value())
        return;
    const auto p = drag->part;
    drag.reset();
    processor.history().end (p);
    processor.changes().sendChangeMessage();
}
