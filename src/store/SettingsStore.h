#pragma once

#include "SettingsLock.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <memory>

/** The settings file as several processes share it: every read-modify-write runs under the inter-process
    lock and starts from what the file holds at that moment. The file is only re-read when another writer
    replaced it since this store last read or wrote it, which one stat call tells. */
class SettingsStore final
{
public:
    static constexpr int lockTimeoutMs = 5000;

    explicit SettingsStore (const juce::File& file);
    ~SettingsStore();

    /** The values as this store last read or wrote them. */
    juce::PropertiesFile& values() { return *props; }
    juce::File file() const { return settingsFile; }
    SettingsLock& lock() { return fileLock; }

    /** True when another writer replaced the file since this store last read or wrote it. One stat
        call, no reading: cheap enough for an idle timer. */
    bool changedOutside() const;

    /** With the lock held: re-reads the file when it changed outside; true when it did. */
    bool refresh();
    /** With the lock held: writes the values atomically (a whole new file moved over the old one). On
        failure the values stay unsaved here and nothing is written behind the caller's back later. */
    bool write();

    /** Makes the next refresh() read the file whatever its stamp (after a failed write the values
        here are no longer what the file holds). */
    void forget() { stale = true; }

    /** Where the last read set a damaged file aside (its values were taken over and, with the lock
        held, written back at once); a non-existent file when the file read whole. */
    juce::File setAside() const { return damagedCopy; }

    /** Re-reads and writes so far, to show that an undisturbed store never reads its own writes back. */
    int rereads() const { return rereadCount; }
    int writes() const { return writeCount; }

    /** What identifies one version of the file: every write makes a new file, so its identity changes
        even when its size and time do not. */
    struct Stamp
    {
        bool exists = false;
        juce::int64 id = 0, size = 0, modifiedNs = 0;
        bool operator== (const Stamp& o) const
        {
            return exists == o.exists && id == o.id && size == o.size && modifiedNs == o.modifiedNs;
        }
        bool operator!= (const Stamp& o) const { return ! operator== (o); }
        static Stamp of (const juce::File& file);
    };

private:
    void read();
    void removeAbandonedTemporaries() const;

    juce::File settingsFile;
    SettingsLock fileLock;
    std::unique_ptr<juce::PropertiesFile> props;
    juce::File damagedCopy;
    Stamp known;
    bool stale = false;
    int rereadCount = 0, writeCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsStore)
};
