#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** Copies of the banks kept as ordinary bank files in a "Backups" folder, so a cleared or emptied bank can
    be loaded back. One backup is one file per bank, all named with the same date and time; the newest
    `kept` backups stay. */
class BankBackups final
{
public:
    static constexpr int kept = 30;
    static constexpr const char* suffix = ".MM2-BANK.syx";

    /** One bank's content: its name and its bank data. */
    struct Bank
    {
        juce::String name;
        juce::MemoryBlock data;
    };

    explicit BankBackups (const juce::File& folder);

    /** The folder beside the settings file that holds the backups. */
    static juce::File folderBeside (const juce::File& settingsFile);
    juce::File folder() const { return dir; }

    /** Writes one backup of every bank, then removes the oldest beyond `kept`. False, with the reason in
        `problem`, when a file could not be written; the files of that backup that were written are
        removed again, so no half backup is kept. */
    bool write (const std::vector<Bank>& banks, juce::Time when, juce::String& problem);

    /** When the newest backup was written, or a zero time when there is none. */
    juce::Time newest() const;
    /** The time names of the backups kept, oldest first. */
    juce::StringArray stamps() const;
    /** The files of one backup, in bank order. */
    juce::Array<juce::File> filesOf (const juce::String& stamp) const;

    /** The date-and-time name of a moment, in an order that sorts as time does. */
    static juce::String stampOf (juce::Time when);

private:
    juce::File dir;
};
