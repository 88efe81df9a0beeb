/*
 * Writes each bank to its own file and treats files sharing a leading time stamp as one backup. No
 * index is kept: listing, finding the newest and pruning all read the folder again and go by file
 * names. That works because the stamp has a fixed length and sorts as text in time order.
 */
#include "BankBackups.h"

#include "Library.h"

namespace
{
constexpr int stampLength = 23; // "2026-12-16 11.20.05.123"

// Checks only length and character set, not that the date is real. Files that fail it are not
// listed as backups, so pruning leaves them alone.
bool isStamp (const juce::String& s)
{
    return s.length() == stampLength && s.containsOnly ("0123456789-. ");
}

// Sorting by name puts stamps in time order and, within one stamp, the bank numbers in order.
juce::Array<juce::File> backupFiles (const juce::File& dir)
{
    auto files = dir.findChildFiles (juce::File::findFiles, false, juce::String ("*") + BankBackups::suffix);
    files.sort();
    return files;
}
} // namespace

BankBackups::BankBackups (const juce::File& folder) : dir (folder)
{}

juce::File BankBackups::folderBeside (const juce::File& settingsFile)
{
    return settingsFile.getSiblingFile ("Backups");
}

juce::String BankBackups::stampOf (juce::Time when)
{
    // Zero padding keeps the length fixed and the text order right: 5 ms becomes "005", which
    // sorts before "012".
    return when.formatted ("%Y-%m-%d %H.%M.%S.") + juce::String (when.getMilliseconds()).paddedLeft ('0', 3);
}

juce::StringArray BankBackups::stamps() const
{
    juce::StringArray result;
    for (const auto& f : backupFiles (dir))
    {
        const auto stamp = f.getFileName().substring (0, stampLength);
        // The files of one backup share a stamp, so it is added once.
        if (isStamp (stamp) && ! result.contains (stamp))
            result.add (stamp);
    }
    result.sort (false);
    return result;
}

juce::Array<juce::File> BankBackups::filesOf (const juce::String& stamp) const
{
    juce::Array<juce::File> result;
    for (const auto& f : backupFiles (dir))
        if (f.getFileName().startsWith (stamp + " "))
            result.add (f);
    return result;
}

juce::Time BankBackups::newest() const
{
    const auto all = stamps();
    juce::Time latest;
    if (all.isEmpty())
        return latest;
    for (const auto& f : filesOf (all[all.size() - 1]))
        latest = juce::jmax (latest, f.getLastModificationTime());
    return latest;
}

bool BankBackups::write (const std::vector<Bank>& banks, juce::Time when, juce::String& problem)
{
    if (! dir.createDirectory())
    {
        problem = "Could not create the backup folder " + dir.getFullPathName();
        return false;
    }

    // A second backup in the same millisecond gets the next free name, so none overwrites another.
    auto stamp = stampOf (when);
    const auto existing = stamps();
    while (existing.contains (stamp))
    {
        when = when + juce::RelativeTime::milliseconds (1);
        stamp = stampOf (when);
    }

    juce::Array<juce::File> written;
    for (size_t b = 0; b < banks.size(); ++b)
    {
        // The space after the stamp is what filesOf matches on, and the number after it gives the
        // bank order.
        const auto file =
            dir.getChildFile (stamp + " " + juce::String (b + 1) + " " + legalFileName (banks[b].name) + suffix);
        // An empty bank is kept as an empty file, so every backup shows all three banks.
        const bool ok = banks[b].data.isEmpty()
            ? file.deleteFile() && file.create().wasOk()
            : file.replaceWithData (banks[b].data.getData(), banks[b].data.getSize());
        if (! ok)
        {
            for (const auto& f : written)
                f.deleteFile();
            problem = "Could not write the backup " + file.getFullPathName();
            return false;
        }
        written.add (file);
    }

    auto all = stamps();
    // With 32 stamps the two oldest go; with 30 or fewer the bound is zero or negative and nothing
    // is deleted.
    for (int i = 0; i < all.size() - kept; ++i)
        for (const auto& f : filesOf (all[i]))
            f.deleteFile();
    return true;
}
