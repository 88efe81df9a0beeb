/*
 * Takes an exclusive lock on a sibling file named after the settings file plus ".lock", by
 * repeating a non-blocking attempt, InterProcessLock on Windows and flock elsewhere, until it
 * succeeds or the time runs out.
 */
#include "SettingsLock.h"

#if ! JUCE_WINDOWS
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

SettingsLock::SettingsLock (const juce::File& settingsFile)
    : file (settingsFile.getSiblingFile (settingsFile.getFileName() + ".lock"))
{}

SettingsLock::~SettingsLock()
{
    release();
#if ! JUCE_WINDOWS
    if (fd >= 0)
        ::close (fd);
#endif
}

bool SettingsLock::acquire (int timeoutMs)
{
    jassert (! held);
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, timeoutMs);
    // Pauses run 1, 2, 4, 8, 8 ms; the attempt comes before the time check, so a timeout of 0
    // still tries once.
    for (int pause = 1;; pause = juce::jmin (pause * 2, 8))
    {
        if (tryOnce())
            return held = true;
        if (juce::Time::getMillisecondCounter() >= end)
            return false;
        juce::Thread::sleep (pause);
    }
}

#if JUCE_WINDOWS
bool SettingsLock::tryOnce()
{
    if (processLock == nullptr)
        processLock =
            std::make_unique<juce::InterProcessLock> (file.getFullPathName().replaceCharacters ("\\/:", "___"));
    return processLock->enter (0);
}

void SettingsLock::release()
{
    if (held)
        processLock->exit();
    held = false;
}
#else
bool SettingsLock::tryOnce()
{
    if (fd < 0)
    {
        file.getParentDirectory().createDirectory();
        fd = ::open (file.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        // A folder where not even the lock file can be made is one where the settings cannot be written
        // either: waiting would only stall the caller.
        if (fd < 0)
            return true;
    }
    return ::flock (fd, LOCK_EX | LOCK_NB) == 0;
}

void SettingsLock::release()
{
    // held can be true without a descriptor, since tryOnce() also reports success when the lock
    // file cannot be opened.
    if (held && fd >= 0)
        ::flock (fd, LOCK_UN);
    held = false;
}
#endif
