/*
 * Supplies a fixed table of clipboard sections and a lookup by id. A section holds one or more
 * groups of catalogue keys, kept as text rather than row indices, so nothing here checks them
 * against the catalogue. Sections may overlap: the delay and reverb keys also sit in the effects
 * section. The lookup scans the same static table that the list function returns, so both hand out
 * the same objects.
 */
#include "ClipSections.h"

#include <cstring>

namespace mm2
{
// Built on the first call and kept until the program ends, so references into it stay usable.
// Groups of one section line up key by key: o1a, o2a and o3a share position 0, so a key added to
// one group needs its partner at the same place in the others. The 36 matrix keys appear twice, as
// 12 groups of 3 under "matrix" and as one group of 36 under "matrices".
const std::vector<ClipSection>& clipSections()
{
    // clang-format off
    static const std::vector<ClipSection> sections {
        { "voice", "Voice", { { "vde", "ode", "gld", "bdo", "bup", "osx", "vmo", "vun" } } },
        { "osc", "Oscillator", { { "o1a", "o1s", "o1c", "o1f", "mx1" },
                                 { "o2a", "o2s", "o2c", "o2f", "mx2" },
                                 { "o3a", "o3s", "o3c", "o3f", "mx3" } } },
        { "filter", "Filter (excl. Mix)", { { "cut", "res", "fen", "fkb", "ffm", "fty", "fch" } } },
        { "fx", "Effects", { { "xdm", "xdt", "xdf", "xdl", "xrt", "xrm", "xrl", "psp", "psm", "xch" } } },
        { "delay", "Delay", { { "xdm", "xdt", "xdf", "xdl" } } },
        { "reverb", "Reverb", { { "xrt", "xrm", "xrl" } } },
        { "matrix", "Matrix", { { "m1s", "m1d", "m1a" },
                                { "m2s", "m2d", "m2a" },
                                { "m3s", "m3d", "m3a" },
                                { "m4s", "m4d", "m4a" },
                                { "m5s", "m5d", "m5a" },
                                { "m6s", "m6d", "m6a" },
                                { "m7s", "m7d", "m7a" },
                                { "m8s", "m8d", "m8a" },
                                { "m9s", "m9d", "m9a" },
                                { "m0s", "m0d", "m0a" },
                                { "mas", "mad", "maa" },
                                { "mbs", "mbd", "mba" } } },
        { "matrices", "Matrices 1-12", { { "m1s", "m1d", "m1a", "m2s", "m2d", "m2a",
                                           "m3s", "m3d", "m3a", "m4s", "m4d", "m4a",
                                           "m5s", "m5d", "m5a", "m6s", "m6d", "m6a",
                                           "m7s", "m7d", "m7a", "m8s", "m8d", "m8a",
                                           "m9s", "m9d", "m9a", "m0s", "m0d", "m0a",
                                           "mas", "mad", "maa", "mbs", "mbd", "mba" } } },
        { "knobs", "Knobs", { { "knf", "knq", "knm", "en1", "en2", "en3", "en4" } } },
        { "env", "Envelope", { { "e1a", "e1d", "e1s", "e1r", "e1x" },
                               { "e2a", "e2d", "e2s", "e2r", "e2x" },
                               { "e3a", "e3d", "e3s", "e3r", "e3x" } } },
        { "lfo", "LFO", { { "l1w", "l1s", "l1m" },
                          { "l2w", "l2s", "l2m" },
                          { "l3w", "l3s", "l3m" } } },
        { "ops", "Operators", { { "g1s", "g1a", "t1a", "t1b", "t2a", "t2b" } } },
        { "arp", "Arpeggiator", { { "aen", "ala", "aos", "ale", "ast", "agl", "asp", "asd", "asg",
                                    "a01", "a02", "a03", "a04", "a05", "a06", "a07", "a08",
                                    "a09", "a10", "a11", "a12", "a13", "a14", "a15", "a16",
                                    "s01", "s02", "s03", "s04", "s05", "s06", "s07", "s08",
                                    "s09", "s10", "s11", "s12", "s13", "s14", "s15", "s16" } } },
        { "keyboard", "Keyboard", { { "kmi", "kky", "kce", "kot", "ksc",
                                      "c1", "c2", "c3", "c4", "c5", "c6", "c7" } } },
    };
    // clang-format on
    return sections;
}

// Compares the text and not the pointer, so an id held in another buffer matches too; case
// matters. The id must not be null, because strcmp reads it. The result points into the static
// table and is not the caller's to free.
const ClipSection* findClipSection (const char* id)
{
    // The loop variable has to stay a reference: with a copy, the returned address would belong to
    // a local that is gone after the return.
    for (const auto& s : clipSections())
        if (std::strcmp (s.id, id) == 0)
            return &s;
    return nullptr;
}
} // namespace mm2
