#pragma once

#include "Program.h"
#include "SectionLocks.h"

namespace mm2
{
/** The program `t` of the way from `from` to `to` (t limited to 0..1). Numeric rows move between the two
    values; rows with a value list (modulation sources and destinations among them) and the name switch to
    `to` at the half. The musical repairs of the randomiser apply where both programs satisfy them, with
    their least values, so a blend of two playable programs stays playable and the ends stay the programs.
    Rows of locked sections keep `from`'s values. With `firmware` 2 every value is one firmware 2 can hold
    (the nearest one, as for an edit). */
Program blend (const Program& from, const Program& to, float t, int firmware, const SectionLocks& locks = {});
} // namespace mm2
