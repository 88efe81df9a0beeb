#pragma once

#include <juce_core/juce_core.h>

/** An exclusive lock shared by every process that uses one settings file: a lock file beside it, held
    with an advisory file lock. The system drops the lock when its holder dies, so a killed host never
    leaves the file locked. Not re-entrant; one holder per object. */
class SettingsLock final
{
public:
    explicit SettingsLock (const juce::File& settingsFile);
    ~SettingsLock();

    /** Waits up to the given time for the lock; false when another holder kept it that long. */
    bool acquire (int timeoutMs);
    void release();
    bool isHeld() const { return held; }

    juce::File lockFile() const { return file; }

    /** Holds the lock for a scope, as far as it could be taken. */
    struct Scoped
    {
        Scoped (SettingsLock& l, int timeoutMs) : lock (l), locked (l.acquire (timeoutMs)) {}
        ~Scoped()
        {
            if (locked)
                lock.release();
        }
        SettingsLock& lock;
        const bool locked;
        JUCE_DECLARE_NON_COPYABLE (Scoped)
    };

private:
    bool tryOnce();

    juce::File file;
    bool held = false;
#if JUCE_WINDOWS
    std::unique_ptr<juce::InterProcessLock> processLock;
#else
    int fd = -1;
#endif

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsLock)
};
