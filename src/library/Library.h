#pragma once

#include "../synth/Program.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

/** The process-wide store of banks and clipboards, shared by every plug-in instance through
    juce::SharedResourcePointer and kept in the per-user settings file. Message thread only. */
class Library final : public juce::ChangeBroadcaster
{
public:
    static constexpr int numBanks = 3;
    static constexpr int dumpSize = 216;
    static constexpr int entriesPerSection = 8;

    /** One stored program: a firmware-3 dump, whatever it came as. */
    struct BankProgram
    {
        std::array<uint8_t, dumpSize> data {};
        uint8_t selected = 0; // never saved

        /** Name bytes 8-15 up to the first zero byte, trailing white space removed. */
        juce::String name() const;
        /** The category byte. */
        int category() const { return data[16]; }
        /** Rewrites the name bytes: padded with spaces to 8 characters, the low 7 bits of each. */
        void setName (const juce::String& newName);
        /** Rewrites the category byte. */
        void setCategory (int category);
    };

    struct Bank
    {
        juce::String name;
        std::vector<BankProgram> programs;
        int anchor = -1; // fixed end of a shift-click range, never saved
    };

    /** A named snapshot of one group of a clip section's keys; empty values = nothing stored. */
    struct ClipEntry
    {
        juce::String name;
        std::vector<int> values;
    };

    /** Opens the settings file that `settingsFile()` names. */
    Library();
    /** Opens the given settings file (tests and tools). */
    explicit Library (const juce::File& file);
    ~Library() override;

    /** The options of the settings file. */
    static juce::PropertiesFile::Options settingsOptions();
    /** The settings file a default-constructed Library opens: the per-user one, unless redirected. */
    static juce::File settingsFile();
    /** Makes every Library created from now on in this process use `file` instead of the per-user
        settings file; an empty file restores the per-user one. Lets tests keep away from real data. */
    static void redirectSettingsFile (const juce::File& file);

    //==============================================================================
    /** Writes every bank's name and programs and rewrites the file at once. */
    void saveBanks();

    /** A bank's programs as concatenated dumps: firmware 2 gives 176-byte dumps, anything else 216. */
    juce::MemoryBlock bankData (int bank, int firmware) const;

    /** Appends every program dump found in the bytes (either firmware, stray bytes skipped), stored
        as firmware-3 dumps; returns how many were appended. */
    static int readPrograms (const unsigned char* data, unsigned long size, std::vector<BankProgram>& programs);

    /** Stable sorts of a bank: by name in natural order, or by category then name. */
    void sortByName (int bank);
    void sortByCategory (int bank);

    /** Appends a program received from the synthesizer to the receiving bank as a dump not addressed to
        a part, saves and announces it. Returns the status text for the user, or an empty text when no
        bank is receiving. */
    juce::String storeReceived (const mm2::Program& program);

    //==============================================================================
    /** Puts every clip section back to eight empty entries; saves when asked. */
    void resetClipboards (bool save);
    /** Merges clipboards from JSON; false (nothing changed) when the text is not a JSON object. */
    bool loadClipboards (const juce::String& json);
    /** All clipboards as one line of JSON, sections in map order. */
    juce::String clipboardsJson() const;
    /** Writes the clipboards, rewrites the file at once and announces the change. */
    void saveClipboards();

    //==============================================================================
    int receiveBank = -1; // never saved
    std::unique_ptr<juce::PropertiesFile> props;
    std::map<juce::String, std::vector<ClipEntry>> clipboards;
    std::array<Bank, numBanks> banks;

private:
    void loadBanks();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Library)
};

/** A bank or program name made safe to use as a file name (any character may be in a name). */
juce::String legalFileName (const juce::String& name);
