// split, merge, diff and dupes.

#include "Command.h"

#include "synth/DisplayText.h"
#include "synth/Dump.h"
#include "synth/DumpLayout.h"
#include "synth/ProgramCompare.h"

namespace tool
{
namespace
{
/** A file name from a program name: characters no file system takes, and control characters, become
    '_'; a name of only dots or spaces becomes "Program". */
juce::String fileNameFor (int index, const juce::String& name)
{
    juce::String safe;
    for (auto c = name.getCharPointer(); ! c.isEmpty();)
    {
        const auto ch = c.getAndAdvance();
        safe << (ch < 0x20 || ch == 0x7F || juce::String ("/\\:*?\"<>|").containsChar (ch)
                     ? juce::String ("_")
                     : juce::String::charToString (ch));
    }
    safe = safe.trim();
    if (safe.isEmpty() || safe.containsOnly ("."))
        safe = "Program";
    return juce::String (index).paddedLeft ('0', 3) + " " + safe + ".MM2-PGM.syx";
}

juce::String where (const Found& f)
{
    return f.file + " #" + juce::String (f.index);
}
} // namespace

int runSplit (const Args& args)
{
    if (args.files.size() != 1 || ! args.has ("-o") || args.has ("--firmware") || args.has ("--index")
        || args.has ("--b-index"))
        return refuse ("split needs one bank and -o DIR\nUsage: korvid split BANK -o DIR");
    std::vector<Found> found;
    if (! readAll (args.files, found))
        return refused;
    const auto dir = juce::File::getCurrentWorkingDirectory().getChildFile (args.option ("-o"));
    if (dir.existsAsFile() || ! dir.createDirectory())
        return refuse (args.option ("-o") + ": cannot be made a folder");
    for (const auto& f : found)
    {
        auto dump = f.dump;
        dump[mm2::dump::partByte] = 3; // a program file is addressed to no part
        const auto name = fileNameFor (f.index, mm2::dump::readName (f.dump.data()));
        const auto failed = writeAtomically (dir.getChildFile (name).getFullPathName(), dump.data(), dump.size());
        if (failed.isNotEmpty())
            return refuse (failed);
        std::cout << dir.getChildFile (name).getFullPathName() << "\n";
    }
    return done;
}

int runMerge (const Args& args)
{
    const auto firmware = firmwareOption (args);
    if (args.files.isEmpty() || ! args.has ("-o") || firmware < 0 || args.has ("--index") || args.has ("--b-index"))
        return refuse ("merge needs files and -o BANK\nUsage: korvid merge FILE... -o BANK [--firmware 2|3]");
    std::vector<Found> found;
    if (! readAll (args.files, found))
        return refused;
    std::vector<uint8_t> bytes;
    for (const auto& f : found)
    {
        auto dump = firmware == 0 ? f.dump : mm2::dumpInLayout (f.dump.data(), (int) f.dump.size(), firmware);
        dump[mm2::dump::partByte] = 3;
        bytes.insert (bytes.end(), dump.begin(), dump.end());
    }
    const auto failed = writeAtomically (args.option ("-o"), bytes.data(), bytes.size());
    if (failed.isNotEmpty())
        return refuse (failed);
    std::cout << "Merged " << (int) found.size() << (found.size() == 1 ? " program" : " programs") << " into "
              << args.option ("-o") << "\n";
    return done;
}

int runDiff (const Args& args)
{
    if (args.files.size() != 2 || args.has ("-o") || args.has ("--firmware"))
        return refuse ("diff needs two files\nUsage: korvid diff A B [--index N] [--b-index M]");
    const int pick[] = { indexOption (args, "--index", 1), indexOption (args, "--b-index", 1) };
    const Found* chosen[2] {};
    std::vector<Found> found[2];
    for (int k = 0; k < 2; ++k)
    {
        if (pick[k] < 0)
            return refuse (juce::String (k == 0 ? "--index" : "--b-index") + " needs a number from 1");
        if (! readAll (juce::StringArray (args.files[k]), found[k]))
            return refused;
        if (pick[k] > (int) found[k].size())
            return refuse (args.files[k] + ": has no program " + juce::String (pick[k]) + " (it holds "
                           + juce::String ((int) found[k].size()) + ")");
        chosen[k] = &found[k][(size_t) pick[k] - 1];
    }
    const auto& a = chosen[0]->dump;
    const auto& b = chosen[1]->dump;
    const auto differences = mm2::compareDumps (a.data(), (int) a.size(), b.data(), (int) b.size());
    if (differences.empty())
    {
        std::cout << "The programs are the same\n";
        return done;
    }
    const auto count = (int) differences.size();
    std::ostringstream out; // grows geometrically: a juce::String grows by what each append needs
    out << count << (count == 1 ? " parameter differs" : " parameters differ") << " (" << where (*chosen[0]) << ", "
        << where (*chosen[1]) << ")\n";
    for (const auto& d : differences)
        out << juce::String (d.section).paddedRight (' ', 18) << "  " << d.name.paddedRight (' ', 36) << "  "
            << d.a.paddedRight (' ', 12) << "  " << d.b << "\n";
    std::cout << out.str();
    return differ;
}

int runDupes (const Args& args)
{
    if (args.files.isEmpty() || ! args.options.getAllKeys().isEmpty())
        return refuse ("dupes needs one or more files and takes no option\nUsage: korvid dupes FILE...");
    std::vector<Found> found;
    if (! readAll (args.files, found))
        return refused;
    std::vector<mm2::DumpRef> refs;
    refs.reserve (found.size());
    for (const auto& f : found)
        refs.push_back ({ f.dump.data(), (int) f.dump.size() });
    const auto groups = mm2::duplicateGroups (refs);
    std::ostringstream out; // grows geometrically: a juce::String grows by what each append needs
    for (const auto& g : groups)
    {
        out << "Same sound (" << (int) g.size() << " programs):\n";
        for (auto k : g)
            out << "  " << where (found[(size_t) k]).paddedRight (' ', 30) << "  "
                << mm2::dump::readName (found[(size_t) k].dump.data()) << "\n";
    }
    out << (int) groups.size() << (groups.size() == 1 ? " group" : " groups") << " of the same sound among "
        << (int) found.size() << " programs\n";
    std::cout << out.str();
    return done;
}
} // namespace tool
