#pragma once

// The changes the multi-process tests make, shared by the worker process that makes them and the test
// that checks the file afterwards. Each process has a tag (A or B); both change all three banks and every
// clip section, interleaved, so their saves touch the same keys of the settings file.

#include "store/Library.h"
#include "synth/ClipSections.h"

#include <algorithm>

namespace churnplan
{
inline Library::BankProgram programNamed (const juce::String& name)
{
    auto program = mm2::scratchProgram();
    program.name = name;
    const auto dump = program.toSysEx (-1);
    std::vector<Library::BankProgram> read;
    Library::readPrograms (dump.data(), dump.size(), read);
    return read.front();
}

inline juce::String nameOf (char tag, int change)
{
    return juce::String::charToString (tag) + juce::String (change).paddedLeft ('0', 3);
}

inline juce::String saveLoopName (int n)
{
    return "K" + juce::String (n).paddedLeft ('0', 5);
}

inline int bankOf (int change)
{
    return change % Library::numBanks;
}

inline int find (const Library& library, int bank, const juce::String& name)
{
    const auto& programs = library.banks[(size_t) bank].programs;
    for (size_t i = 0; i < programs.size(); ++i)
        if (programs[i].name() == name)
            return (int) i;
    return -1;
}

inline int count (const Library& library, int bank, const juce::String& name)
{
    const auto& programs = library.banks[(size_t) bank].programs;
    return (int) std::count_if (programs.begin(), programs.end(), [&] (const auto& p) { return p.name() == name; });
}

inline bool holds (const Library& library, const juce::String& name)
{
    for (int b = 0; b < Library::numBanks; ++b)
        if (find (library, b, name) >= 0)
            return true;
    return false;
}

/** Change i of a decade of ten: eight appends (to the banks in turn), then the decade's first program
    renamed in place, then its second program deleted. False when the program to change is not there. */
inline bool changeBank (Library& library, char tag, int i)
{
    const int first = i - i % 10;
    switch (i % 10)
    {
        case 8:
        {
            const int at = find (library, bankOf (first), nameOf (tag, first));
            if (at < 0)
                return false;
            library.banks[(size_t) bankOf (first)].programs[(size_t) at].setName (nameOf (tag, first).toLowerCase());
            return true;
        }
        case 9:
        {
            auto& programs = library.banks[(size_t) bankOf (first + 1)].programs;
            const int at = find (library, bankOf (first + 1), nameOf (tag, first + 1));
            if (at < 0)
                return false;
            programs.erase (programs.begin() + at);
            return true;
        }
        default:
            library.banks[(size_t) bankOf (i)].programs.push_back (programNamed (nameOf (tag, i)));
            return true;
    }
}

/** The clipboard entries a process owns: four of the eight of every section. */
inline int slotOf (char tag, int i)
{
    return (tag == 'A' ? 0 : 4) + (i / (int) mm2::clipSections().size()) % 4;
}

inline void changeClipboard (Library& library, char tag, int i)
{
    const auto& sections = mm2::clipSections();
    auto& entry = library.clipboards[sections[(size_t) i % sections.size()].id][(size_t) slotOf (tag, i)];
    entry.name = juce::String::charToString (tag) + " clip";
    entry.values.push_back (i);
}

/** What of a process's `changes` bank and clipboard changes the Library does not show, empty when
    every one of them is there (and nothing it deleted). */
inline juce::String missing (const Library& library, char tag, int changes)
{
    juce::StringArray wrong;
    for (int i = 0; i < changes; ++i)
    {
        if (i % 10 >= 8)
            continue;
        const int first = i - i % 10;
        const bool renamed = i % 10 == 0 && first + 8 < changes;
        const bool deleted = i % 10 == 1 && first + 9 < changes;
        const auto name = nameOf (tag, i);
        const int expectOriginal = renamed || deleted ? 0 : 1;
        if (count (library, bankOf (i), name) != expectOriginal)
            wrong.add (name);
        if (renamed && count (library, bankOf (i), name.toLowerCase()) != 1)
            wrong.add (name.toLowerCase());
    }

    std::vector<int> values;
    for (const auto& section : mm2::clipSections())
        for (int slot = (tag == 'A' ? 0 : 4); slot < (tag == 'A' ? 4 : 8); ++slot)
        {
            const auto& found = library.clipboards.at (section.id)[(size_t) slot].values;
            values.insert (values.end(), found.begin(), found.end());
        }
    std::sort (values.begin(), values.end());
    std::vector<int> expected ((size_t) changes);
    for (int i = 0; i < changes; ++i)
        expected[(size_t) i] = i;
    if (values != expected)
        wrong.add ("clipboards (" + juce::String ((int) values.size()) + " of " + juce::String (changes) + " values)");
    return wrong.joinIntoString (" ");
}
} // namespace churnplan
