/*
 * Holds the fixed table of a program's parameters and answers questions about single entries.
 * params() turns the constant rows once into a vector of Def, fetching each value list on the way,
 * and hands out that same vector from then on. indexOf() and find() look entries up in it by key.
 * lowOf() and highOf() derive the permitted range from the list or the bounds, clampTo() builds on
 * both, and listEntry() on clampTo(). A row's place in the table is its parameter index, so the
 * order matters to code that indexes by it.
 */
#include "Catalogue.h"

#include <algorithm>
#include <cstring>

namespace mm2
{
namespace
{
using ListFn = const List& (*) ();

// One parameter as written in the table below. The entries are filled by position, so the fields
// must stay in the order the table's heading names. Rows come in two kinds: numeric ones with
// bounds and no list, and list ones with both bounds at 0. The list is held as a function here,
// and params() replaces it with a pointer to the list itself.
struct Row
{
    // What indexOf() compares, so it has to be unique: of two equal keys only the first row would
    // be found. The label cannot serve for this, because it repeats; "Attack" stands in the rows
    // e1a, e2a and e3a.
    const char* key;
    // Neither number can be worked out from the row's index, because both skip values: between ffm
    // and drv, nrpn goes from 47 to 50 and pos from 57 to 60. The last row, fcv, has -1 in both,
    // so code that uses them has to test for a negative number first.
    int32_t nrpn, pos;
    // Marks a row that takes up two positions: bpm is wide at pos 25 and the next row starts at
    // 27, while the narrow vde at 27 is followed by 28. Numeric rows that go above 127, such as
    // cut with 0 to 255, are all wide.
    bool wide;
    const char* label;
    const char* name;
    // min, max and defaultValue are on the scale a program stores; offset is only passed on here
    // and plays no part in clamping. Row mix runs from 40 to 88 with an offset of 64, which is 24
    // steps to either side. In a list row the default is an index counted from 0, so xdt starts at
    // entry 129, and the bounds are ignored.
    int32_t min, max, offset, defaultValue;
    // Null makes the row numeric. Taking the list away from a row without giving it bounds would
    // leave the range 0 to 0, and clampTo() would then turn every value into 0.
    ListFn list;
};

// key, nrpn, pos, wide, label, name, min, max, offset, default, value list
const Row rows[] = {
    { "cat", 9, 16, false, "Category", "Layer category", 0, 0, 0, 13, categories },
    { "knf", 10, 17, false, "F Knob", "Layer pot 1 assignment", 0, 0, 0, 0, knobAssign },
    { "knq", 11, 18, false, "Q Knob", "Layer pot 2 assignment", 0, 0, 0, 0, knobAssign },
    { "knm", 12, 19, false, "M Knob", "Layer pot 3 assignment", 0, 0, 0, 0, knobAssign },
    { "en1", 13, 20, false, "Enc 1", "Layer encoder 1 assignment", 0, 0, 0, 0, knobAssign },
    { "en2", 14, 21, false, "Enc 2", "Layer encoder 2 assignment", 0, 0, 0, 0, knobAssign },
    { "en3", 15, 22, false, "Enc 3", "Layer encoder 3 assignment", 0, 0, 0, 0, knobAssign },
    { "en4", 16, 23, false, "Enc 4", "Layer encoder 4 assignment", 0, 0, 0, 0, knobAssign },
    { "mix", 17, 24, false, "Mix", "Layer master volume", 40, 88, 64, 64, nullptr },
    { "bpm", 18, 25, true, "Tempo", "Layer tempo", 0, 255, -40, 80, nullptr },
    { "vde", 19, 27, false, "Vc Det", "Voice detune", 0, 127, 0, 24, nullptr },
    { "ode", 20, 28, false, "Osc Det", "Oscillator detune", 0, 127, 0, 24, nullptr },
    { "psp", 21, 29, false, "Spread", "Voice pan spread", 0, 127, 0, 24, nullptr },
    { "gld", 22, 30, false, "Time", "Voice glide", 0, 127, 0, 0, nullptr },
    { "bdo", 23, 31, false, "Down", "Voice pitch bend range down", 52, 64, 64, 62, nullptr },
    { "bup", 24, 32, false, "Up", "Voice pitch bend range up", 0, 12, 0, 2, nullptr },
    { "vcs", 25, 33, false, "Vel", "Envelope 1 VCA velocity sensitivity", 0, 127, 0, 0, nullptr },
    { "fes", 26, 34, false, "Env Vel", "Envelope 2 filter velocity sensitivity", 0, 127, 0, 0, nullptr },
    { "o1a", 27, 35, false, "Algo", "Oscillator 1 algorithm", 0, 0, 0, 6, osc1Algo },
    { "o1s", 28, 36, false, "Shape", "Oscillator 1 shape", 0, 127, 0, 0, nullptr },
    { "o1c", 29, 37, false, "Coarse", "Oscillator 1 tune", 40, 88, 64, 64, nullptr },
    { "o1f", 30, 38, false, "Fine", "Oscillator 1 fine tune", 39, 89, 64, 64, nullptr },
    { "o2a", 31, 39, false, "Algo", "Oscillator 2 algorithm", 0, 0, 0, 6, osc23Algo },
    { "o2s", 32, 40, false, "Shape", "Oscillator 2 shape", 0, 127, 0, 0, nullptr },
    { "o2c", 33, 41, false, "Coarse", "Oscillator 2 tune", 40, 88, 64, 64, nullptr },
    { "o2f", 34, 42, false, "Fine", "Oscillator 2 fine tune", 39, 89, 64, 64, nullptr },
    { "o3a", 35, 43, false, "Algo", "Oscillator 3 algorithm", 0, 0, 0, 6, osc23Algo },
    { "o3s", 36, 44, false, "Shape", "Oscillator 3 shape", 0, 127, 0, 0, nullptr },
    { "o3c", 37, 45, false, "Coarse", "Oscillator 3 tune", 40, 88, 64, 64, nullptr },
    { "o3f", 38, 46, false, "Fine", "Oscillator 3 fine tune", 39, 89, 64, 64, nullptr },
    { "mx1", 39, 47, false, "Mix", "Mixer oscillator 1", 0, 127, 0, 127, nullptr },
    { "mx2", 40, 48, false, "Mix", "Mixer oscillator 2", 0, 127, 0, 0, nullptr },
    { "mx3", 41, 49, false, "Mix", "Mixer oscillator 3", 0, 127, 0, 0, nullptr },
    { "nze", 42, 50, false, "Noise", "Mixer noise", 0, 127, 0, 0, nullptr },
    { "cut", 43, 51, true, "Cutoff", "Filter frequency", 0, 255, 0, 255, nullptr },
    { "res", 44, 53, false, "Reso", "Filter resonance", 0, 127, 0, 0, nullptr },
    { "fen", 45, 54, true, "Env", "Filter envelope 2", 29, 227, 128, 128, nullptr },
    { "fkb", 46, 56, false, "Keyb", "Filter tracking", 0, 100, 0, 0, nullptr },
    { "ffm", 47, 57, false, "FM", "Filter FM", 0, 127, 0, 0, nullptr },
    { "drv", 50, 60, false, "Drive", "Voice drive", 0, 127, 0, 0, nullptr },
    { "e1a", 51, 61, false, "Attack", "Envelope 1 attack", 0, 127, 0, 0, nullptr },
    { "e1d", 52, 62, false, "Decay", "Envelope 1 decay", 0, 127, 0, 0, nullptr },
    { "e1s", 53, 63, false, "Sustain", "Envelope 1 sustain", 0, 127, 0, 127, nullptr },
    { "e1r", 54, 64, false, "Release", "Envelope 1 release", 0, 127, 0, 0, nullptr },
    { "e2a", 55, 65, false, "Attack", "Envelope 2 attack", 0, 127, 0, 0, nullptr },
    { "e2d", 56, 66, false, "Decay", "Envelope 2 decay", 0, 127, 0, 0, nullptr },
    { "e2s", 57, 67, false, "Sustain", "Envelope 2 sustain", 0, 127, 0, 127, nullptr },
    { "e2r", 58, 68, false, "Release", "Envelope 2 release", 0, 127, 0, 0, nullptr },
    { "e3a", 59, 69, false, "Attack", "Envelope 3 attack", 0, 127, 0, 0, nullptr },
    { "e3d", 60, 70, false, "Decay", "Envelope 3 decay", 0, 127, 0, 0, nullptr },
    { "e3s", 61, 71, false, "Sustain", "Envelope 3 sustain", 0, 127, 0, 127, nullptr },
    { "e3r", 62, 72, false, "Release", "Envelope 3 release", 0, 127, 0, 0, nullptr },
    { "l1w", 63, 73, false, "Wave", "LFO 1 wave", 0, 0, 0, 0, lfoWave },
    { "l1m", 64, 74, false, "Mode", "LFO 1 mode", 0, 0, 0, 0, lfoMode },
    { "l1s", 65, 75, true, "Speed", "LFO 1 speed", 0, 0, 0, 48, lfoSpeed },
    { "l2w", 66, 77, false, "Wave", "LFO 2 wave", 0, 0, 0, 0, lfoWave },
    { "l2m", 67, 78, false, "Mode", "LFO 2 mode", 0, 0, 0, 0, lfoMode },
    { "l2s", 68, 79, true, "Speed", "LFO 2 speed", 0, 0, 0, 48, lfoSpeed },
    { "l3w", 69, 81, false, "Wave", "LFO 3 wave", 0, 0, 0, 0, lfoWave },
    { "l3m", 70, 82, false, "Mode", "LFO 3 mode", 0, 0, 0, 0, lfoMode },
    { "l3s", 71, 83, true, "Speed", "LFO 3 speed", 0, 0, 0, 48, lfoSpeed },
    { "m1s", 72, 85, false, "Source", "Modulation slot 1 source", 0, 0, 0, 0, matSource },
    { "m1d", 73, 86, false, "Dest", "Modulation slot 1 destination", 0, 0, 0, 0, matDest },
    { "m2s", 74, 87, false, "Source", "Modulation slot 2 source", 0, 0, 0, 0, matSource },
    { "m2d", 75, 88, false, "Dest", "Modulation slot 2 destination", 0, 0, 0, 0, matDest },
    { "m3s", 76, 89, false, "Source", "Modulation slot 3 source", 0, 0, 0, 0, matSource },
    { "m3d", 77, 90, false, "Dest", "Modulation slot 3 destination", 0, 0, 0, 0, matDest },
    { "m4s", 78, 91, false, "Source", "Modulation slot 4 source", 0, 0, 0, 0, matSource },
    { "m4d", 79, 92, false, "Dest", "Modulation slot 4 destination", 0, 0, 0, 0, matDest },
    { "m5s", 80, 93, false, "Source", "Modulation slot 5 source", 0, 0, 0, 0, matSource },
    { "m5d", 81, 94, false, "Dest", "Modulation slot 5 destination", 0, 0, 0, 0, matDest },
    { "m6s", 82, 95, false, "Source", "Modulation slot 6 source", 0, 0, 0, 0, matSource },
    { "m6d", 83, 96, false, "Dest", "Modulation slot 6 destination", 0, 0, 0, 0, matDest },
    { "m7s", 84, 97, false, "Source", "Modulation slot 7 source", 0, 0, 0, 0, matSource },
    { "m7d", 85, 98, false, "Dest", "Modulation slot 7 destination", 0, 0, 0, 0, matDest },
    { "m8s", 86, 99, false, "Source", "Modulation slot 8 source", 0, 0, 0, 0, matSource },
    { "m8d", 87, 100, false, "Dest", "Modulation slot 8 destination", 0, 0, 0, 0, matDest },
    { "m9s", 88, 101, false, "Source", "Modulation slot 9 source", 0, 0, 0, 0, matSource },
    { "m9d", 89, 102, false, "Dest", "Modulation slot 9 destination", 0, 0, 0, 0, matDest },
    { "m0s", 90, 103, false, "Source", "Modulation slot 10 source", 0, 0, 0, 0, matSource },
    { "m0d", 91, 104, false, "Dest", "Modulation slot 10 destination", 0, 0, 0, 0, matDest },
    { "mas", 92, 105, false, "Source", "Modulation slot 11 source", 0, 0, 0, 0, matSource },
    { "mad", 93, 106, false, "Dest", "Modulation slot 11 destination", 0, 0, 0, 0, matDest },
    { "mbs", 94, 107, false, "Source", "Modulation slot 12 source", 0, 0, 0, 0, matSource },
    { "mbd", 95, 108, false, "Dest", "Modulation slot 12 destination", 0, 0, 0, 0, matDest },
    { "m1a", 96, 109, true, "Amount", "Modulation slot 1 amount", 29, 227, 128, 128, nullptr },
    { "m2a", 97, 111, true, "Amount", "Modulation slot 2 amount", 29, 227, 128, 128, nullptr },
    { "m3a", 98, 113, true, "Amount", "Modulation slot 3 amount", 29, 227, 128, 128, nullptr },
    { "m4a", 99, 115, true, "Amount", "Modulation slot 4 amount", 29, 227, 128, 128, nullptr },
    { "m5a", 100, 117, true, "Amount", "Modulation slot 5 amount", 29, 227, 128, 128, nullptr },
    { "m6a", 101, 119, true, "Amount", "Modulation slot 6 amount", 29, 227, 128, 128, nullptr },
    { "m7a", 102, 121, true, "Amount", "Modulation slot 7 amount", 29, 227, 128, 128, nullptr },
    { "m8a", 103, 123, true, "Amount", "Modulation slot 8 amount", 29, 227, 128, 128, nullptr },
    { "m9a", 104, 125, true, "Amount", "Modulation slot 9 amount", 29, 227, 128, 128, nullptr },
    { "m0a", 105, 127, true, "Amount", "Modulation slot 10 amount", 29, 227, 128, 128, nullptr },
    { "maa", 106, 129, true, "Amount", "Modulation slot 11 amount", 29, 227, 128, 128, nullptr },
    { "mba", 107, 131, true, "Amount", "Modulation slot 12 amount", 29, 227, 128, 128, nullptr },
    { "t1a", 108, 133, false, "Mult 1 Source A", "Multiplier A 1", 0, 0, 0, 0, opSource },
    { "t1b", 109, 134, false, "Mult 1 Source B", "Multiplier B 1", 0, 0, 0, 0, opSource },
    { "t2a", 110, 135, false, "Mult 2 Source A", "Multiplier A 2", 0, 0, 0, 0, opSource },
    { "t2b", 111, 136, false, "Mult 2 Source B", "Multiplier B 2", 0, 0, 0, 0, opSource },
    { "g1s", 112, 137, false, "Lag Source", "Lag source 1", 0, 0, 0, 0, opSource },
    { "g1a", 113, 138, false, "Time", "Lag amount 1", 0, 127, 0, 0, nullptr },
    { "mrp", 114, 139, false, "Morph", "Morph knob", 0, 127, 0, 0, nullptr },
    { "xdf", 115, 140, false, "Feedb", "Delay feedback", 0, 127, 0, 32, nullptr },
    { "xdl", 116, 141, false, "Send", "Delay level", 0, 127, 0, 0, nullptr },
    { "xrt", 117, 142, false, "Decay", "Reverb decay", 0, 127, 0, 48, nullptr },
    { "xrm", 118, 143, false, "Mod", "Reverb modulation", 0, 127, 0, 36, nullptr },
    { "xrl", 119, 144, false, "Send", "Reverb level", 0, 127, 0, 0, nullptr },
    { "xeq", 120, 145, true, "EQ", "Insert effect EQ", 29, 227, 128, 128, nullptr },
    { "xdt", 121, 147, true, "Time", "Delay time", 0, 0, 0, 129, delayTime },
    { "ast", 122, 149, false, "Style", "Arpeggiator type", 0, 0, 0, 0, arpStyle },
    { "asp", 123, 150, false, "Speed", "Arpeggiator speed", 0, 0, 0, 0, arpSpeed },
    { "asd", 124, 151, false, "Seq Mod", "Arpeggiator step sequence destination", 0, 0, 0, 0, arpSeqDest },
    { "asg", 125, 152, false, "Seq Polarity", "Arpeggiator step sequence polarity", 0, 0, 0, 1, arpSeqPolarity },
    { "agl", 126, 153, false, "Gate", "Arpeggiator gate", 0, 127, 0, 64, nullptr },
    { "vmo", 127, 154, false, "Assign Mode", "Voice mode", 0, 0, 0, 0, voiceMode },
    { "vun", 128, 155, false, "Unison", "Voice unison", 0, 0, 0, 0, unison },
    { "psm", 129, 156, false, "Spread", "Pan mode", 0, 0, 0, 0, panMode },
    { "e1x", 130, 157, false, "Reset to Zero", "Envelope 1 reset", 0, 0, 0, 0, offOn },
    { "e2x", 131, 158, false, "Reset to Zero", "Envelope 2 reset", 0, 0, 0, 0, offOn },
    { "e3x", 132, 159, false, "Reset to Zero", "Envelope 3 reset", 0, 0, 0, 0, offOn },
    { "osx", 134, 161, false, "Phase Reset", "Oscillator phase reset", 0, 0, 0, 0, offOn },
    { "fty", 135, 162, false, "Type", "Filter algorithm", 0, 0, 0, 0, filterType },
    { "fch", 136, 163, false, "Response", "Filter character", 0, 0, 0, 0, filterChar },
    { "xch", 137, 164, false, "Mode", "Insert effect chorus", 0, 0, 0, 0, chorusMode },
    { "xdm", 138, 165, false, "Mode", "Delay type", 0, 0, 0, 0, delayMode },
    { "aen", 140, 167, false, "Enable", "Arpeggiator enabled", 0, 0, 0, 0, offOn },
    { "ala", 141, 168, false, "Latch", "Arpeggiator latch", 0, 0, 0, 0, offOn },
    { "aos", 142, 169, false, "Octs", "Arpeggiator octave", 0, 3, 0, 0, nullptr },
    { "ale", 143, 170, false, "Length", "Arpeggiator pattern length", 0, 15, -1, 15, nullptr },
    { "a01", 144, 171, false, "1", "Arpeggiator pattern step 1", 0, 0, 0, 0, arpStep },
    { "a02", 145, 172, false, "2", "Arpeggiator pattern step 2", 0, 0, 0, 0, arpStep },
    { "a03", 146, 173, false, "3", "Arpeggiator pattern step 3", 0, 0, 0, 0, arpStep },
    { "a04", 147, 174, false, "4", "Arpeggiator pattern step 4", 0, 0, 0, 0, arpStep },
    { "a05", 148, 175, false, "5", "Arpeggiator pattern step 5", 0, 0, 0, 0, arpStep },
    { "a06", 149, 176, false, "6", "Arpeggiator pattern step 6", 0, 0, 0, 0, arpStep },
    { "a07", 150, 177, false, "7", "Arpeggiator pattern step 7", 0, 0, 0, 0, arpStep },
    { "a08", 151, 178, false, "8", "Arpeggiator pattern step 8", 0, 0, 0, 0, arpStep },
    { "a09", 152, 179, false, "9", "Arpeggiator pattern step 9", 0, 0, 0, 0, arpStep },
    { "a10", 153, 180, false, "10", "Arpeggiator pattern step 10", 0, 0, 0, 0, arpStep },
    { "a11", 154, 181, false, "11", "Arpeggiator pattern step 11", 0, 0, 0, 0, arpStep },
    { "a12", 155, 182, false, "12", "Arpeggiator pattern step 12", 0, 0, 0, 0, arpStep },
    { "a13", 156, 183, false, "13", "Arpeggiator pattern step 13", 0, 0, 0, 0, arpStep },
    { "a14", 157, 184, false, "14", "Arpeggiator pattern step 14", 0, 0, 0, 0, arpStep },
    { "a15", 158, 185, false, "15", "Arpeggiator pattern step 15", 0, 0, 0, 0, arpStep },
    { "a16", 159, 186, false, "16", "Arpeggiator pattern step 16", 0, 0, 0, 0, arpStep },
    { "s01", 160, 187, false, "1", "Arpeggiator pattern step modifier 1", 0, 0, 0, 1, arpStepMod },
    { "s02", 161, 188, false, "2", "Arpeggiator pattern step modifier 2", 0, 0, 0, 1, arpStepMod },
    { "s03", 162, 189, false, "3", "Arpeggiator pattern step modifier 3", 0, 0, 0, 1, arpStepMod },
    { "s04", 163, 190, false, "4", "Arpeggiator pattern step modifier 4", 0, 0, 0, 1, arpStepMod },
    { "s05", 164, 191, false, "5", "Arpeggiator pattern step modifier 5", 0, 0, 0, 1, arpStepMod },
    { "s06", 165, 192, false, "6", "Arpeggiator pattern step modifier 6", 0, 0, 0, 1, arpStepMod },
    { "s07", 166, 193, false, "7", "Arpeggiator pattern step modifier 7", 0, 0, 0, 1, arpStepMod },
    { "s08", 167, 194, false, "8", "Arpeggiator pattern step modifier 8", 0, 0, 0, 1, arpStepMod },
    { "s09", 168, 195, false, "9", "Arpeggiator pattern step modifier 9", 0, 0, 0, 1, arpStepMod },
    { "s10", 169, 196, false, "10", "Arpeggiator pattern step modifier 10", 0, 0, 0, 1, arpStepMod },
    { "s11", 170, 197, false, "11", "Arpeggiator pattern step modifier 11", 0, 0, 0, 1, arpStepMod },
    { "s12", 171, 198, false, "12", "Arpeggiator pattern step modifier 12", 0, 0, 0, 1, arpStepMod },
    { "s13", 172, 199, false, "13", "Arpeggiator pattern step modifier 13", 0, 0, 0, 1, arpStepMod },
    { "s14", 173, 200, false, "14", "Arpeggiator pattern step modifier 14", 0, 0, 0, 1, arpStepMod },
    { "s15", 174, 201, false, "15", "Arpeggiator pattern step modifier 15", 0, 0, 0, 1, arpStepMod },
    { "s16", 175, 202, false, "16", "Arpeggiator pattern step modifier 16", 0, 0, 0, 1, arpStepMod },
    { "kmi", 176, 203, false, "MIDI In", "Keyboard MIDI input", 0, 0, 0, 0, offOn },
    { "kky", 177, 204, false, "Key", "Keyboard key", 0, 0, 0, 0, keyNames },
    { "kce", 178, 205, false, "Chord Expand", "Keyboard chord expand", 0, 0, 0, 0, offOn },
    { "kot", 179, 206, false, "Octave", "Keyboard octave", 61, 67, 64, 64, nullptr },
    { "ksc", 180, 207, false, "Scale", "Keyboard scale", 0, 0, 0, 0, scales },
    { "c1", 181, 208, false, "Degree 1", "Chord type 1", 0, 0, 0, 0, chords },
    { "c2", 182, 209, false, "Degree 2", "Chord type 2", 0, 0, 0, 0, chords },
    { "c3", 183, 210, false, "Degree 3", "Chord type 3", 0, 0, 0, 0, chords },
    { "c4", 184, 211, false, "Degree 4", "Chord type 4", 0, 0, 0, 0, chords },
    { "c5", 185, 212, false, "Degree 5", "Chord type 5", 0, 0, 0, 0, chords },
    { "c6", 186, 213, false, "Degree 6", "Chord type 6", 0, 0, 0, 0, chords },
    { "c7", 187, 214, false, "Degree 7", "Chord type 7", 0, 0, 0, 0, chords },
    { "fcv", -1, -1, false, "Response", "Filter response (firmware 2)", 0, 0, 0, 0, filterResponseV2 },
};

// Adding or removing a row stops the build until numParams is changed to match. Code that walks
// params() and a program's values with one index up to numParams, as blend() does, relies on this.
// Only the count is checked: swapped rows still compile, although they change which parameter each
// stored value belongs to.
static_assert (sizeof (rows) / sizeof (rows[0]) == numParams);
} // namespace

// The finished table, shared by all callers. The reference stays valid until static objects are
// destroyed at the end of the program, so callers may keep pointers into it.
const std::vector<Def>& params()
{
    // The lambda runs on the first call only. C++ makes other threads that arrive meanwhile wait
    // until the table is complete, and it is const afterwards, so reading needs no lock.
    static const std::vector<Def> table = [] {
        std::vector<Def> defs;
        defs.reserve (numParams);
        // The values go over in the order of Def's fields, so a change to either struct has to be
        // mirrored here. The list's address is stored, not a copy, which means each list function
        // has to return a reference to something that outlives the table.
        for (const auto& r : rows)
            defs.push_back ({ r.key, r.nrpn, r.pos, r.wide, r.label, r.name, r.min, r.max, r.offset, r.defaultValue,
                              r.list != nullptr ? &r.list() : nullptr });
        return defs;
    }();
    return table;
}

// Gives the position of a key in params(), which is also its position in a program's values: "cat"
// gives 0, "knf" gives 1 and "fcv" gives numParams - 1. A null or unknown key gives -1, so the
// result has to be tested before it is used as an index. The search is linear and case-sensitive.
int indexOf (const char* key)
{
    if (key == nullptr)
        return -1;
    const auto& defs = params();
    for (size_t i = 0; i < defs.size(); ++i)
        if (std::strcmp (defs[i].key, key) == 0)
            return (int) i;
    return -1;
}

// The same lookup with the entry itself as the result, or null when indexOf() finds nothing. The
// pointer leads into the shared table, so the caller does not own it.
const Def* find (const char* key)
{
    const auto i = indexOf (key);
    // The test has to come before the cast: -1 as a size_t would be a huge index.
    return i < 0 ? nullptr : &params()[(size_t) i];
}

// The smallest value a row may hold. List rows count from 0 whatever their bounds say. For numeric
// rows the smaller bound is taken, so bounds written the wrong way round would still give
// std::clamp() a low end that is not above the high one.
int lowOf (const Def& d)
{
    return d.values != nullptr ? 0 : std::min (d.min, d.max);
}

// The largest value, itself permitted. A list of 4 entries gives 3, the index of its last one. The
// size is cast to int before the subtraction, so an empty list gives -1 instead of wrapping round
// to a huge unsigned number.
int highOf (const Def& d)
{
    return d.values != nullptr ? (int) d.values->size() - 1 : std::max (d.min, d.max);
}

// Brings a value to the nearest one the row permits. For mix, 100 becomes 88 and 10 becomes 40,
// while 64 stays; in a list row an index past the end becomes the last entry. std::clamp()
// requires the low end not to exceed the high one, so a list row needs at least one entry.
int clampTo (const Def& d, int value)
{
    return std::clamp (value, lowOf (d), highOf (d));
}

// Gives the text for a value of a list row, and an empty string for a numeric row, whose numbers
// the caller has to format. An index outside the list gives the first or last text rather than
// failing.
const char* listEntry (const Def& d, int value)
{
    // An empty list has to leave here too, because highOf() would be -1 and there would be no
    // entry to clamp to.
    if (d.values == nullptr || d.values->empty())
        return "";
    return (*d.values)[(size_t) clampTo (d, value)];
}
} // namespace mm2
