/*
 * Loads bank programs from SysEx or program text files, writes files back and derives bank names
 * from file names. readBankFile is the entry point for loading and hands text files to
 * readProgramText. Results travel as status texts, where an empty string means success, and the
 * output lists are changed only once nothing more can fail.
 */
#include "BankFiles.h"

#include "../synth/ProgramFile.h"
#include "../synth/ProgramText.h"

namespace librarian
{
juce::String readBankFile (const juce::File& file, std::vector<Library::BankProgram>& programs, int* refused)
{
    juce::String notSysEx { "Not a MicroMonsta 2 SysEx file" };
    if (! file.existsAsFile())
        return notSysEx;
    // Decided before the bank size check, because program texts have their own, separate limit in
    // readProgramText.
    if (isProgramText (file))
    {
        std::vector<uint8_t> dump;
        auto refusal = readProgramText (file, dump);
        if (refusal.isNotEmpty())
            return refusal;
        programs.push_back (Library::BankProgram::fromDump (dump.data(), (int) dump.size()));
        return {};
    }
    if (file.getSize() > largestBankFile)
        return "File too large for a bank (over 8 MB)";

    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes) || bytes.isEmpty())
        return notSysEx;

    // Parsed into a list of its own, so that a file without a usable program leaves the caller's
    // list as it was.
    std::vector<Library::BankProgram> found;
    int damaged = 0;
    Library::readPrograms (static_cast<const unsigned char*> (bytes.getData()), (unsigned long) bytes.getSize(), found,
                           &damaged);
    // Added rather than assigned, so one counter can run over several files; the caller has to
    // start it at zero.
    if (refused != nullptr)
        *refused += damaged;
    // Damaged dumps beside at least one good program do not fail the load; they show up only in
    // the count.
    if (found.empty())
        return damaged > 0 ? "No program loaded: " + mm2::refusedNotice (damaged) : notSysEx;
    programs.insert (programs.end(), found.begin(), found.end());
    return {};
}

bool isProgramText (const juce::File& file)
{
    return file.getFileName().endsWithIgnoreCase (".txt");
}

juce::String readProgramText (const juce::File& file, std::vector<uint8_t>& dump)
{
    const auto name = file.getFileName();
    if (! file.existsAsFile())
        return name + ": no such file";
    // Checked before reading, so that a huge file is never taken into memory.
    if (file.getSize() > (juce::int64) mm2::largestProgramText)
        return name + ": too large for a program text (over " + juce::String ((int) (mm2::largestProgramText / 1024))
            + " KB)";
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return name + ": could not be read";
    mm2::ReadText read;
    mm2::TextError error;
    // A line number of 0 or less means the error belongs to no particular line, and the message
    // then leaves the line out.
    if (! mm2::textToDump (static_cast<const char*> (bytes.getData()), bytes.getSize(), read, error))
        return name + (error.line > 0 ? ": line " + juce::String (error.line) : juce::String()) + ": " + error.message;
    dump = std::move (read.dump);
    return {};
}

juce::String writeWholeFile (const juce::File& file, const void* data, size_t size)
{
    // replaceWithData writes a temporary file beside the target and renames it over, so a failed write
    // leaves the old file whole.
    if (file.isDirectory() || ! file.replaceWithData (data, size))
        return "Could not write " + file.getFileName();
    return {};
}

juce::String bankNameOf (const juce::File& file)
{
    // Cuts at the first dot, not the last, because the suffixes contain two; a name without a dot
    // is returned whole.
    return file.getFileName().upToFirstOccurrenceOf (".", false, false);
}
} // namespace librarian
