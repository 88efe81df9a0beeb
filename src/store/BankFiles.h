#pragma once

#include "Library.h"

#include <juce_core/juce_core.h>

#include <vector>

/** Bank and program files as the librarian reads and writes them. */
namespace librarian
{
/** About 38,000 programs; anything larger is not a bank and is not read into memory. */
constexpr juce::int64 largestBankFile = juce::int64 { 8 } * 1024 * 1024;

const juce::String bankSuffix { ".MM2-BANK.syx" };
const juce::String programSuffix { ".MM2-PGM.syx" };

/** Appends every whole program found in a bank or program file (a program text gives one). Returns an empty text when at least one
    was found, else the status line for the user; `programs` then holds nothing new. Dumps refused for
    bytes above 0x7F inside are counted in `refused`. */
juce::String readBankFile (const juce::File& file, std::vector<Library::BankProgram>& programs, int* refused = nullptr);

/** A program's readable text (".mm2.txt", or any ".txt") rather than a SysEx file: told by its name, as
    the choosers offer both. */
bool isProgramText (const juce::File& file);

/** Reads a program text file into the dump it describes. Returns an empty text on success, else the
    status line for the user, naming the file and the line at fault; `dump` is then untouched. */
juce::String readProgramText (const juce::File& file, std::vector<uint8_t>& dump);

/** Replaces a file's content; an existing file stays as it was when the write fails. Returns an empty
    text on success, else the status line for the user. */
juce::String writeWholeFile (const juce::File& file, const void* data, size_t size);

/** A bank's name taken from its file: "My Bank.MM2-BANK.syx" gives "My Bank". */
juce::String bankNameOf (const juce::File& file);
} // namespace librarian
