#pragma once

namespace mm2
{
/** How one catalogue row travels as NRPN to a synthesizer of a firmware generation. */
struct Wire
{
    int number = -1; // NRPN number, -1 when that firmware has no such parameter
    int value = 0;
    bool wide = false;
};

/** The NRPN number, value and width of row `index` at raw value `value` for firmware 2 or 3. */
Wire wireFor (int firmware, int index, int value);

/** The nearest value firmware 2 can hold for a row (unchanged where firmware 2 has no limit). */
int snapForV2 (int index, int value);
} // namespace mm2
