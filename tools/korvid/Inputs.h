#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

/** Files the tool reads and writes. */
namespace tool
{
/** One program found in an input file. */
struct Found
{
    juce::String file; // as named on the command line
    int index; // 1-based within its file
    juce::int64 offset; // byte offset in its file (-1 for a text)
    std::vector<uint8_t> dump; // 216 or 176 bytes, as stored
};

/** An input that is refused: what to print after the program's name. */
struct InputError
{
    juce::String message; // "FILE: reason" or "FILE:LINE: reason"
};

/** Every program of a bank file, a program file or a program text (".txt"). Damaged stretches between
    dumps are skipped as the librarian skips them; each is reported in `warnings`. False when the file
    cannot be read or holds no program. */
bool readInput (const juce::String& name, std::vector<Found>& out, juce::StringArray& warnings, InputError& error);

/** "firmware-3" or "firmware-2" for a dump size. */
const char* layoutName (size_t size);

/** Writes a whole file through a temporary file beside it, renamed over the target at the end, so a
    failed run leaves no half-written file. Empty on success, else the message. */
juce::String writeAtomically (const juce::String& name, const void* data, size_t size);
} // namespace tool
