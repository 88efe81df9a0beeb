/*
 * Keeps one folder path per kind of file under its own key in the shared settings file, and checks
 * on reading that the folder still exists.
 */
#include "RecentFolders.h"

namespace
{
const char* keyFor (RecentFolders::FileKind kind)
{
    switch (kind)
    {
        case RecentFolders::FileKind::program:
            return "folderPrograms";
        case RecentFolders::FileKind::bank:
            return "folderBanks";
        case RecentFolders::FileKind::clipboards:
            return "folderClipboards";
    }
    // Reached only by a value outside the enumerators.
    return "folderPrograms";
}

juce::File documents()
{
    const auto docs = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    return docs.isDirectory() ? docs : juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}
} // namespace

RecentFolders::RecentFolders (Library& l) : library (l)
{}

juce::File RecentFolders::folderFor (FileKind kind) const
{
    // The library refreshes from the file if it gets the lock, so a folder chosen in another
    // process counts too.
    const auto path = library.sharedValue (keyFor (kind));
    // Only a full path is taken: anything else would be read relative to the working folder.
    if (juce::File::isAbsolutePath (path))
    {
        juce::File folder (path);
        if (folder.isDirectory())
            return folder;
    }
    return documents();
}

void RecentFolders::remember (FileKind kind, const juce::File& chosen)
{
    if (chosen == juce::File())
        return;
    // A file not yet saved is no directory either, so its parent is stored.
    const auto folder = chosen.isDirectory() ? chosen : chosen.getParentDirectory();
    library.storeSharedValue (keyFor (kind), folder.getFullPathName());
}
