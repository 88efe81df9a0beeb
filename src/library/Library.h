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
    static constexpr int v2DumpSize = 176;
    static constexpr int entriesPerSection = 8;

    /** One stored program: the dump exactly as it came, in its own layout (216 bytes, or 176 for a
        firmware-2 dump held in the first 176 bytes of `data`), so that storing never changes a sound.
        Name and category sit at the same bytes in both layouts. */
    struct BankProgram
    {
        std::array<uint8_t, dumpSize> data {};
        uint8_t selected = 0; // never saved
        uint8_t layoutSize = dumpSize; // 216, or 176 for a firmware-2 dump

        /** A program as it came: `size` must be 216 or 176; anything else gives an empty record. */
        static BankProgram fromDump (const uint8_t* dump, int size);
        /** A part's program, in the layout of the firmware it is edited for, addressed to no part. */
        static BankProgram fromProgram (const mm2::Program& program, int firmware);

        /** The stored bytes. */
        const uint8_t* bytes() const { return data.data(); }
        int size() const { return layoutSize; }
        bool isFirmware2() const { return layoutSize == v2DumpSize; }

        /** The dump in a firmware's layout (2: 176 bytes, else 216): the stored bytes when the layout
            matches, converted otherwise; a stored dump that cannot be converted comes back unchanged. */
        std::vector<uint8_t> dumpFor (int firmware) const;
        /** The same addressed to no part: a program file, or one dump of a bank being sent. */
        std::vector<uint8_t> fileBytes (int firmware) const;
        /** Decodes over a scratch program; counts the values limited to the editor's ranges. */
        bool toProgram (mm2::Program& out, int& limited) const;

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

    /** A bank's programs one dump each in a firmware's layout, addressed to no part: what goes to the
        synthesizer when a bank is sent. */
    std::vector<std::vector<uint8_t>> bankDumps (int bank, int firmware) const;

    /** Appends every program dump found in the bytes (either firmware, stray bytes skipped), each kept
        byte for byte in its own layout; returns how many were appended. */
    static int readPrograms (const unsigned char* data, unsigned long size, std::vector<BankProgram>& programs);

    /** Stable sorts of a bank: by name in natural order, or by category then name. */
    void sortByName (int bank);
    void sortByCategory (int bank);

    /** Appends a program received from the synthesizer to the receiving bank as a dump not addressed to
        a part, saves and announces it. Returns the status text for the user, or an empty text when no
        bank is receiving. */
    juce::String storeReceived (const mm2::Program& program);
    /** The same for a dump as it arrived: kept byte for byte, only its part byte set to "no part". */
    juce::String storeReceived (const uint8_t* dump, int size);
    /** The same for several dumps at once, in order, with one save. */
    juce::String storeReceived (const std::vector<std::vector<uint8_t>>& dumps);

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
