#pragma once

#include "ValueLists.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mm2
{
/** One editable parameter of a MicroMonsta 2 program. The row index is the parameter index everywhere. */
struct Def
{
    const char* key;
    int32_t nrpn; // firmware-3 NRPN number
    int32_t pos; // byte in the 216-byte dump, -1 when the row has none
    bool wide; // two 7-bit bytes in the dump and in NRPN
    const char* label;
    const char* name;
    int32_t min;
    int32_t max;
    int32_t offset; // shown number = raw value - offset
    int32_t defaultValue;
    const List* values; // value names, or null for numeric rows
};

/** The 176 catalogue rows in catalogue order. */
const std::vector<Def>& params();

/** Number of catalogue rows. */
constexpr int numParams = 176;

/** Row index of a key, or -1. */
int indexOf (const char* key);

/** Row of a key, or null. */
const Def* find (const char* key);

/** Lowest and highest raw value of a row (list rows: the list's indices). */
int lowOf (const Def& d);
int highOf (const Def& d);

/** A raw value limited to the row's range. */
int clampTo (const Def& d, int value);

/** The text a user sees for a raw value: the list entry, or the number minus the row's offset. */
const char* listEntry (const Def& d, int value);
} // namespace mm2
