/*
 * Builds one table per dump layout: where each catalogue row is stored, which bytes belong to
 * nothing, and the initial program. Row values are then written, read and tested through that
 * table. Callers pass firmware-3 values; writing converts them for firmware 2, while reading
 * returns the stored number unconverted.
 */
#include "ProgramTextLayout.h"

#include "Dump.h"
#include "Firmware2.h"
#include "Firmware2Rules.h"
#include "Program.h"

#include <algorithm>

namespace mm2
{
namespace
{
TextLayout build (int firmware)
{
    TextLayout t;
    t.firmware = firmware;
    t.size = firmware == 2 ? dump::sizeV2 : dump::sizeV3;
    t.name = firmware == 2 ? "firmware-2" : "firmware-3";
    t.pos.assign ((size_t) numParams, -1);
    t.wide.assign ((size_t) numParams, false);
    for (int i = 0; i < numParams; ++i)
    {
        const auto* d = firmware == 2 ? v2DefFor (i) : &params()[(size_t) i];
        if (d != nullptr && d->pos >= 0)
        {
            t.pos[(size_t) i] = d->pos;
            t.wide[(size_t) i] = d->wide;
        }
    }

    std::vector<bool> covered ((size_t) t.size, false);
    // The layout byte is left uncovered on purpose, so it is listed with the unused bytes and the
    // text can carry it.
    for (int b = 0; b < dump::nameStart + dump::nameLength; ++b)
        covered[(size_t) b] = b != dump::layoutByte;
    covered[(size_t) t.size - 1] = true;
    for (size_t i = 0; i < t.pos.size(); ++i)
        if (t.pos[i] >= 0)
        {
            covered[(size_t) t.pos[i]] = true;
            if (t.wide[i])
                covered[(size_t) t.pos[i] + 1] = true;
        }
    for (int b = 0; b < t.size; ++b)
        if (! covered[(size_t) b])
            t.freeBytes.push_back (b);

    if (firmware == 2)
    {
        t.initial = initProgramV2();
        // 3 addresses no part, the same number the reader stores for "part = none".
        t.initial[dump::partByte] = 3;
    }
    else
    {
        const auto d = initialProgram().toSysEx (-1);
        t.initial.assign (d.begin(), d.end());
    }
    return t;
}
} // namespace

void TextLayout::write (uint8_t* dump, int index, int value) const
{
    const auto i = (size_t) index;
    // For firmware 2 this also guards the pointer below: a row has a position only if v2DefFor
    // gave a definition for it.
    if (pos[i] < 0)
        return;
    if (firmware == 2)
    {
        const auto* d = v2DefFor (index);
        value = std::clamp (v3ToV2 (v2RuleOf (index), value), lowOf (*d), highOf (*d));
    }
    dump::writeValue (dump, pos[i], wide[i], value);
}

int TextLayout::stored (const uint8_t* dump, int index) const
{
    const auto i = (size_t) index;
    return pos[i] < 0 ? 0 : dump::readValue (dump, pos[i], wide[i]);
}

bool TextLayout::holds (int index, int value) const
{
    if (pos[(size_t) index] < 0)
        return false;
    // Under firmware 2 a value is held only if projecting it gives the same value back. Firmware 3
    // accepts whatever it is given here, so range checks are the caller's task.
    return firmware != 2 || v2Projection (index, value) == value;
}

const TextLayout& textLayout (int firmware)
{
    // Both tables are built on the first call, whichever is asked for, and the references stay
    // valid until the program ends.
    static const TextLayout v2 = build (2);
    static const TextLayout v3 = build (3);
    return firmware == 2 ? v2 : v3;
}

const TextLayout* textLayoutForSize (int size)
{
    if (size == dump::sizeV2)
        return &textLayout (2);
    if (size == dump::sizeV3)
        return &textLayout (3);
    return nullptr;
}
} // namespace mm2
