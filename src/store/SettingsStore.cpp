#include "SettingsStore.h"

#include "SettingsFile.h"

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

SettingsStore::Stamp SettingsStore::Stamp::of (const juce::File& file)
{
    Stamp s;
#if JUCE_WINDOWS
    s.exists = file.existsAsFile();
    s.size = file.getSize();
    s.modifiedNs = file.getLastModificationTime().toMilliseconds() * 1000000;
    s.id = file.getCreationTime().toMilliseconds();
#else
    struct stat info
    {};
    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return s;
    s.exists = true;
    s.id = (juce::int64) info.st_ino;
    s.size = (juce::int64) info.st_size;
#if JUCE_MAC
    s.modifiedNs = (juce::int64) info.st_mtimespec.tv_sec * 1000000000 + info.st_mtimespec.tv_nsec;
#else
    s.modifiedNs = (juce::int64) info.st_mtim.tv_sec * 1000000000 + info.st_mtim.tv_nsec;
#endif
#endif
    return s;
}

SettingsStore::SettingsStore (const juce::File& file) : settingsFile (file), fileLock (file)
{
    // Read under the lock as well, so the stamp belongs to the version read.
    const SettingsLock::Scoped held (fileLock, lockTimeoutMs);
    read();
}

SettingsStore::~SettingsStore()
{
    // Every write goes through write() under the lock; an unlocked save on the way out could undo
    // another process's changes.
    props->setNeedsToBeSaved (false);
}

void SettingsStore::read()
{
    if (fileLock.isHeld())
        removeAbandonedTemporaries();
    known = Stamp::of (settingsFile);
    stale = false;
    auto opened = prefs::open (settingsFile);
    props = std::move (opened.props);
    damagedCopy = opened.setAside;
    if (! damagedCopy.existsAsFile())
        return;
    // What was taken over from a damaged file goes back at once, so that every process reads it
    // instead of the damaged file (or of none, when it was moved aside).
    if (! fileLock.isHeld() || ! write())
        known = Stamp::of (settingsFile);
}

bool SettingsStore::changedOutside() const
{
    return stale || Stamp::of (settingsFile) != known;
}

bool SettingsStore::refresh()
{
    jassert (fileLock.isHeld());
    if (! changedOutside())
        return false;
    props->setNeedsToBeSaved (false);
    read();
    ++rereadCount;
    return true;
}

bool SettingsStore::write()
{
    jassert (fileLock.isHeld());
    removeAbandonedTemporaries();
    if (! props->save())
    {
        props->setNeedsToBeSaved (false);
        return false;
    }
    known = Stamp::of (settingsFile);
    ++writeCount;
    return true;
}

void SettingsStore::removeAbandonedTemporaries() const
{
    // Writers make a temporary file beside the settings file and move it over; one killed in between
    // leaves it behind. Every writer holds the lock while its temporary exists, so with the lock held
    // no live process is writing one: whatever is there is left from a writer that died.
    jassert (fileLock.isHeld());
    const auto pattern = settingsFile.getFileNameWithoutExtension() + "_temp*" + settingsFile.getFileExtension();
    for (const auto& f : settingsFile.getParentDirectory().findChildFiles (juce::File::findFiles, false, pattern))
        f.deleteFile();
}
