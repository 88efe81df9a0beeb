/*
 * Supplies the names shown for raw parameter values. The position of a name is its raw value, so
 * inserting, removing or moving an entry changes what stored programs display; a new name belongs
 * at the end. The list functions without arguments build their list on the first call and then
 * return a reference to that same object. Lists hold plain pointers to literals or to the labels
 * kept by numbered, so copying a list does not copy text. concat and numbered build the mixed
 * lists, and opSource is cut from matSource.
 */
#include "ValueLists.h"

#include <algorithm>
#include <string>

namespace mm2
{
// clang-format off
List numbered (int count)
{
    // The labels live as long as the process: the lists hand out raw pointers into them.
    static const std::vector<std::string> labels = []
    {
        // Pointers are taken only after this table is complete; growing it later could move the
        // strings and leave earlier lists with dangling pointers.
        std::vector<std::string> texts;
        texts.reserve (128);
        for (int i = 0; i < 128; ++i)
            texts.push_back (std::to_string (i));
        return texts;
    }();

    List list;
    // A negative count gives an empty list and 200 gives 128 labels; 3 gives "0", "1", "2".
    const auto n = std::clamp (count, 0, (int) labels.size());
    for (int i = 0; i < n; ++i)
        list.push_back (labels[(size_t) i].c_str());
    return list;
}

List concat (List first, const List& second)
{
    // `first` is the function's own copy, so passing one list for both arguments works and the
    // caller's list stays unchanged.
    first.insert (first.end(), second.begin(), second.end());
    return first;
}

const List& categories()
{
    static const List list {
        "Bass", "Lead", "Pad", "Keys", "Organ", "Strings", "Brass", "Percussion", "Drone", "Noise", "SFX",
        "Arp", "Misc", "User1", "User2", "User3"
    };
    return list;
}

// Shapes and tunes alternate here (Shape 1 is 6, Tune 1 is 7), and envelope entries are grouped by
// envelope: 21 to 24 belong to the first. matDest orders the same names differently, so raw values
// cannot be carried from one list to the other.
const List& knobAssign()
{
    static const List list {
        "SYSTEM", "Mod Knob", "Tempo", "Volume", "Pan", "Glide", "Shape 1", "Tune 1", "Shape 2", "Tune 2",
        "Shape 3", "Tune 3", "Mix 1", "Mix 2", "Mix 3", "Noise", "Cutoff", "Resonance", "Filter Env",
        "Filter FM", "Drive", "Attack 1", "Decay 1", "Sustain 1", "Release 1", "Attack 2", "Decay 2",
        "Sustain 2", "Release 2", "Attack 3", "Decay 3", "Sustain 3", "Release 3", "LFO 1 Speed",
        "LFO 2 Speed", "LFO 3 Speed", "Matrix 1", "Matrix 2", "Matrix 3", "Matrix 4", "Matrix 5",
        "Matrix 6", "Matrix 7", "Matrix 8", "Matrix 9", "Matrix 10", "Matrix 11", "Matrix 12", "Lag",
        "Delay Time", "Delay Feedb", "Delay Level", "Rev Decay", "Rev Mod", "Rev Level", "Arp Enable",
        "Arp Latch", "Arp Gate", "Arp Octaves", "Arp Speed"
    };
    return list;
}

const List& osc1Algo()
{
    static const List list {
        "Sine", "Sine Full", "Sine Half", "Triangle to Pulse", "Triangle to Saw", "Triangle to Square",
        "Sawtooth", "Supersaw 1", "Supersaw 2", "Synced Saw", "Square to Pulse", "Synced Square",
        "FM Sine", "FM Triangle", "FM Sawtooth", "FM Square"
    };
    return list;
}

// Entries 0 to 11 match osc1Algo; from 12 on the lists differ, so raw 12 is "Wavetable 1" here and
// "FM Sine" there.
const List& osc23Algo()
{
    static const List list {
        "Sine", "Sine Full", "Sine Half", "Triangle to Pulse", "Triangle to Saw", "Triangle to Square",
        "Sawtooth", "Supersaw 1", "Supersaw 2", "Synced Saw", "Square to Pulse", "Synced Square",
        "Wavetable 1", "Wavetable 2", "Wavetable 3", "Wavetable 4", "Wavetable 5", "Wavetable 6",
        "Wavetable 7", "Wavetable 8"
    };
    return list;
}

// The unipolar forms are not next to the bipolar ones: "S&H Bipolar" is 4 and "S&H Unipolar" is
// 17.
const List& lfoWave()
{
    static const List list {
        "Sine", "Triangle", "Sawtooth", "Square", "S&H Bipolar", "Random Bipolar", "Attack A", "Attack B",
        "Attack C", "Decay A", "Decay B", "Decay C", "Attack-Decay A", "Attack-Decay B", "Attack-Decay C",
        "Square 1 > 0", "Square 0 > 1", "S&H Unipolar", "Random Unipolar"
    };
    return list;
}

const List& lfoMode()
{
    static const List list {
        "Voice", "Once", "Key", "Free"
    };
    return list;
}

// Raw 0 to 127 show as plain numbers and the note lengths follow from 128, longest first: "32/1"
// is 128, "1/4" is 144 and the last, "64t", is 157.
const List& lfoSpeed()
{
    static const List list = concat (numbered (128), List {
        "32/1", "24/1", "16/1", "12/1", "8/1", "6/1", "4/1", "3/1", "2/1", "3/2", "1/1", "2d", "1t", "1/2",
        "4d", "2t", "1/4", "8d", "4t", "1/8", "16d", "8t", "1/16", "32d", "16t", "1/32", "64d", "32t",
        "1/64", "64t"
    });
    return list;
}

// The first 41 entries are shared with opSource, which copies them by count. An entry added or
// removed before "Lag" therefore also needs a change to the 41 there.
const List& matSource()
{
    static const List list {
        "Off", "Note", "Note+Bend", "Velocity", "Aftertouch", "Mod Wheel", "Mod Knob", "Pitch Bend",
        "Random 1", "Rnd1*Mod", "Random 2", "Rnd2*Knob", "Env1", "Env1*Vel", "Env2", "Env2*Vel", "Env3",
        "Env3*Vel", "LFO1", "LFO1*Vel", "LFO1*Aft", "LFO1*Wheel", "LFO1*Knob", "LFO1*Env1", "LFO2",
        "LFO2*Vel", "LFO2*Aft", "LFO2*Wheel", "LFO2*Knob", "LFO2*Env2", "LFO3", "LFO3*Vel", "LFO3*Aft",
        "LFO3*Wheel", "LFO3*Knob", "LFO3*Env3", "Arp Seq", "Arp*Vel", "Arp*Aft", "Arp*Wheel", "Arp*Knob",
        "Lag", "Mult 1", "Mult 2", "Offset"
    };
    return list;
}

// From 20 on, the envelope stages come in blocks of four, three single envelopes and then the
// group: "Attack 1" is 20 and "Attacks" is 23, "Decay 1" is 24 and "Decays" is 27.
const List& matDest()
{
    static const List list {
        "Off", "Pitch", "Tune 1", "Tune 2", "Tune 3", "Shape 1", "Shape 2", "Shape 3", "Shapes", "Mix 1",
        "Mix 2", "Mix 3", "Noise", "Cutoff", "Resonance", "Filter FM", "Drive", "Glide", "VCA", "Pan",
        "Attack 1", "Attack 2", "Attack 3", "Attacks", "Decay 1", "Decay 2", "Decay 3", "Decays",
        "Sustain 1", "Sustain 2", "Sustain 3", "Sustains", "Release 1", "Release 2", "Release 3",
        "Releases", "LFO 1", "LFO 2", "LFO 3", "LFOs", "Delay Time", "Delay Feedb", "Delay Level",
        "Reverb Level", "Arp Gate"
    };
    return list;
}

// Raw values 0 to 40 mean the same as in matSource; "Lag", "Mult 1", "Mult 2" and "Offset" are cut
// off. Calling matSource() here makes sure that list exists before it is copied.
const List& opSource()
{
    // The operators take every matrix source up to "Arp*Knob", but not their own outputs.
    static const List list (matSource().begin(), matSource().begin() + 41);
    return list;
}

// The note lengths start at 128 as in lfoSpeed but run from short to long, so "1/4" is 133 here
// and 144 there.
const List& delayTime()
{
    static const List list = concat (numbered (128), List {
        "1/16", "1/8t", "1/8", "1/4t", "1/8d", "1/4"
    });
    return list;
}

const List& arpStyle()
{
    static const List list {
        "Up", "3 Up", "Down", "3 Down", "Up/Down", "Random", "As Played"
    };
    return list;
}

// The raw value is a position and not the divisor: 5 stands for "1/8".
const List& arpSpeed()
{
    static const List list {
        "1/1", "1/2", "1/3", "1/4", "1/6", "1/8", "1/12", "1/16", "1/24", "1/32"
    };
    return list;
}

const List& arpSeqDest()
{
    static const List list {
        "Program", "Voice"
    };
    return list;
}

const List& arpSeqPolarity()
{
    static const List list {
        "Unipolar", "Bipolar"
    };
    return list;
}

const List& voiceMode()
{
    static const List list {
        "Modern", "Vintage", "Mono", "Legato"
    };
    return list;
}

// The raw value is not the number in the label: 1 shows "2" and 3 shows "6".
const List& unison()
{
    static const List list {
        "Off", "2", "3", "6"
    };
    return list;
}

const List& panMode()
{
    static const List list {
        "Diffused", "Balanced"
    };
    return list;
}

const List& offOn()
{
    static const List list {
        "Off", "On"
    };
    return list;
}

const List& filterType()
{
    static const List list {
        "Lowpass 1", "Lowpass 2", "Lowpass 3", "Lowpass 4", "Highpass 2", "Bandpass 2", "Notch", "Phaser"
    };
    return list;
}

const List& filterChar()
{
    static const List list {
        "MM2", "Vintage"
    };
    return list;
}

// "Mean" must stay at 3, the value that SameSound.cpp enters for firmware-3 dumps.
const List& filterResponseV2()
{
    static const List list {
        "Soft", "Mild", "Hard", "Mean"
    };
    return list;
}

// The raw value reads like two flags: 1 is the first type, 2 the second and 3 both.
const List& chorusMode()
{
    static const List list {
        "Off", "Type 1", "Type 2", "Type 1+2"
    };
    return list;
}

const List& delayMode()
{
    static const List list {
        "Digital", "Lowpass 1", "Lowpass 2", "Modulated 1", "Modulated 2"
    };
    return list;
}

// Raw 0 is "Auto" and not "Off", so a step filled with zero is not silent by its label. The
// numbered notes sit three above their number: "1st" is 4 and "6th" is 9.
const List& arpStep()
{
    static const List list {
        "Auto", "Off", "Tie", "< -1", "1st", "2nd", "3rd", "4th", "5th", "6th", "> +1", "Chord"
    };
    return list;
}

const List& arpStepMod()
{
    static const List list {
        "Low", "Mid", "High", "Rnd"
    };
    return list;
}

// The position is the number of semitones above C, so "A" is 9.
const List& keyNames()
{
    static const List list {
        "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"
    };
    return list;
}

// Three families of seven modes, starting at 0, 7 and 14. raw / 7 gives the family and raw % 7 the
// degree: 18 is 14 + 4, the fifth mode of harmonic minor, "Phrygian dom".
const List& scales()
{
    static const List list {
        "Ionian", "Dorian", "Phrygian", "Lydian", "Mixolydian", "Aeolian", "Locrian", "Melodic minor",
        "Dorian b2", "Lydian aug", "Lydian dom", "Mixolydian b6", "Locrian #2", "Altered",
        "Harmonic minor", "Locrian nat6", "Ionian aug", "Dorian #4", "Phrygian dom", "Lydian #2",
        "Super Loc bb7"
    };
    return list;
}

// 64 entries, raw 0 to 63. They are grouped loosely by kind, but "Open 3-1-4" stands last, apart
// from the other open chords; sorting it in would renumber the chords after it.
const List& chords()
{
    static const List list {
        "Off", "Triad", "Triad inv1", "Triad inv2", "Open 1-5-3", "Open 3-1-5", "Open 5-3-1",
        "Triad + oct", "Root-5th-oct", "Power low 5th", "Power doubled", "Root-3rd-oct", "Low oct + 3rd",
        "Sus2", "Open sus2", "Sus4", "Open sus4", "Sus2 + 7th", "Sus9", "Sus4 + 7th", "Sus11", "Sixth",
        "Sixth inv1", "Sixth no5", "Open 1-6-3", "Sixth no3", "6/9 shell", "6/9 no5", "Seventh",
        "Seventh inv1", "Seventh inv2", "Seventh inv3", "Shell 1-3-7", "Open 3-1-7", "Shell 1-5-7",
        "Open 1-5-7-3", "Open 1-3-7-5", "Drop 2", "Drop 3", "Open 3-7-1-5", "Add9 no5", "Add9",
        "Ninth no5", "Open ninth", "Shell 1-7-9", "Add11", "11th shell", "13th shell", "13th no3",
        "Rootless 9 A", "Rootless 9 B", "Rootless 13 A", "Rootless 13 B", "Fourth stack", "4ths + 3rd",
        "4ths + 9th", "Fifths 4-note", "Cluster 123", "Cluster 1234", "Cluster 1235", "Cluster 124",
        "Cluster 1245", "Cluster 1246", "Open 3-1-4"
    };
    return list;
}
// clang-format on
} // namespace mm2
