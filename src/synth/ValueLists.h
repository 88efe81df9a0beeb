#pragma once

#include <vector>

namespace mm2
{
/** A list of value names, indexed by raw value. */
using List = std::vector<const char*>;

/** Decimal labels "0", "1", ... for the first `count` values (at most 128). */
List numbered (int count);

/** The first list with the entries of the second appended. */
List concat (List first, const List& second);

const List& categories();
const List& knobAssign();
const List& osc1Algo();
const List& osc23Algo();
const List& lfoWave();
const List& lfoMode();
const List& lfoSpeed();
const List& matSource();
const List& matDest();
const List& opSource();
const List& delayTime();
const List& arpStyle();
const List& arpSpeed();
const List& arpSeqDest();
const List& arpSeqPolarity();
const List& voiceMode();
const List& unison();
const List& panMode();
const List& offOn();
const List& filterType();
const List& filterChar();
const List& filterResponseV2();
const List& chorusMode();
const List& delayMode();
const List& arpStep();
const List& arpStepMod();
const List& keyNames();
const List& scales();
const List& chords();
} // namespace mm2
