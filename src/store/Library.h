#pragma once

#include "../synth/Program.h"
#include "BankBackups.h"
#include "ClipboardLimits.h"
#include "JsonGuard.h"
#include "SettingsStore.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class BankHistory;

/** The process-wide store of banks and clipboards, shared by every plug-in instance through
    juce::SharedResourcePointer and kept in the per-user settings file. Message thread only.

    Several processes (sandboxed plug-ins, two hosts) may share the file: every save merges this process's
    changes into what the file holds at that moment, under an inter-process lock, and an idle check picks
    up the other processes' changes and announces them with a change message. */
class Library final : public juce::ChangeBroadcaster,
                      private juce::Timer
{
public:
    static constexpr int numBanks = 3;
    static constexpr int dumpSize = 216;
    static constexpr int v2DumpSize = 176;
    static constexpr int entriesPerSection = cliplimits::entriesPerSection;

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
            matches, converted otherwise; empty when the stored bytes are no whole dump and cannot be
            converted, so that a dump never leaves in a layout the firmware cannot take. */
        std::vector<uint8_t> dumpFor (int firmware) const;
        /** The same addressed to no part: a program file, or one dump of a bank being sent; empty when
            it cannot be made. */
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

        bool operator== (const ClipEntry& o) const { return name == o.name && values == o.values; }
        bool operator!= (const ClipEntry& o) const { return ! operator== (o); }
    };
    using ClipMap = std::map<juce::String, std::vector<ClipEntry>>;

    /** What loading clipboard JSON did: refused before parsing, or how many entries it replaced and how
        many elements it skipped (not entries, beyond the eighth, or in a section Korvid does not have). */
    struct ClipLoad
    {
        JsonRefusal refusal = JsonRefusal::none;
        bool isObject = false;
        int loaded = 0;
        int skipped = 0;

        /** True when at least one entry was replaced. */
        explicit operator bool() const { return loaded > 0; }
        /** "Imported 12 entries; 3 skipped", or why nothing was imported ("it is larger than 1 MB"). */
        juce::String report() const;
    };

    /** How often the settings file is checked for other processes' changes. */
    static constexpr int idleCheckMs = 500;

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
    /** Writes every bank's name and programs and rewrites the file at once, merged into what other
        processes stored meanwhile. Before programs leave a bank (and at least hourly while banks change)
        the banks as stored are backed up; when that backup cannot be written the bank change is undone
        and `problem()` says why. False when the change was undone or could not be written yet (it is
        kept and written later). */
    bool saveBanks();

    /** A bank's programs as concatenated dumps: firmware 2 gives 176-byte dumps, anything else 216.
        Programs that cannot be had in that layout are left out and counted in `skipped`. */
    juce::MemoryBlock bankData (int bank, int firmware, int* skipped = nullptr) const;

    /** A bank's programs one dump each in a firmware's layout, addressed to no part: what goes to the
        synthesizer when a bank is sent. Programs that cannot be had in that layout are left out and
        counted in `skipped`. */
    std::vector<std::vector<uint8_t>> bankDumps (int bank, int firmware, int* skipped = nullptr) const;

    /** The status text for programs left out of a save or a send: "2 programs skipped: ...". */
    static juce::String skippedNotice (int skipped, int firmware);

    /** Appends every program dump found in the bytes (either firmware, stray bytes skipped), each kept
        byte for byte in its own layout; returns how many were appended. A frame of a dump's length
        whose data bytes are not all below 0x80 is no program: it is left out and counted in `refused`. */
    static int readPrograms (const unsigned char* data, unsigned long size, std::vector<BankProgram>& programs,
                             int* refused = nullptr);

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

    /** Takes back the newest bank change of this process (any editor), after taking in what other
        processes changed: saved and announced like any change. Returns the status text; when another
        process changed the banks where the step worked, nothing changes and the text says so. */
    juce::String undoBankChange();
    /** Does the change last taken back again, on the same terms. */
    juce::String redoBankChange();
    /** The librarian's history of bank changes, shared by every editor of the process. */
    const BankHistory& bankHistory() const { return *history; }

    //==============================================================================
    /** Puts every clip section back to eight empty entries; saves when asked. */
    void resetClipboards (bool save);
    /** Merges clipboards from JSON: each element of a known section's array that is an entry replaces
        the entry at its place, anything else is skipped. False (nothing changed) when the text is refused
        before parsing, is not a JSON object or holds no entry. */
    ClipLoad loadClipboards (const juce::String& json);
    /** All clipboards as one line of JSON, sections in map order. */
    juce::String clipboardsJson() const;
    /** Writes the clipboards, merged like the banks, rewrites the file at once and announces the
        change. False when it could not be written yet (it is kept and written later). */
    bool saveClipboards();

    //==============================================================================
    /** What opening the settings file had to mend (a damaged file set aside, a bank recovered in
        part, damaged programs left out), for the status line; empty when it read whole. */
    juce::String notice() const { return openingNotice; }

    /** The clipboards JSON held in a settings value: the stored form, or the JSON text itself as
        earlier versions stored it. */
    static juce::String clipboardJsonIn (const juce::String& storedValue);

    /** Why the last save fell short, empty when it went through. */
    juce::String problem() const { return problemText; }

    /** Takes in what other processes wrote to the settings file since this one last read or wrote it,
        and announces it. Runs by itself twice a second; true when something changed here. */
    bool takeOutsideChanges();

    /** The folder of bank backups, beside the settings file. */
    juce::File backupsFolder() const { return backups.folder(); }
    BankBackups& bankBackups() { return backups; }

    /** The settings file as shared with other processes (re-read and write counts). */
    const SettingsStore& settingsStore() const { return *store; }
    /** A plain value of the settings file beside the banks and clipboards (remembered folders); read
        from what the file holds now. */
    juce::String sharedValue (const juce::String& key);
    /** Stores such a value under the inter-process lock, leaving every other key as the file holds it. */
    bool storeSharedValue (const juce::String& key, const juce::String& value);

    //==============================================================================
    int receiveBank = -1; // never saved
    ClipMap clipboards;
    std::array<Bank, numBanks> banks;

private:
    /** Banks and clipboards as one version of the settings file holds them. */
    struct Stored
    {
        std::array<juce::String, numBanks> names;
        std::array<std::vector<BankProgram>, numBanks> programs;
        ClipMap clipboards;
        juce::StringArray notes; // what reading them had to leave out
    };

    /** Which keys a save must write even when merging left them as the file has them. */
    enum class Keys
    {
        none,
        banks,
        clipboards
    };

    static Stored readStored (juce::PropertiesFile& values);
    static ClipMap defaultClipboards();
    static ClipLoad mergeClipboardJson (ClipMap& map, const juce::String& json);
    static juce::String jsonOf (const ClipMap& map);

    Stored current() const;
    static Stored merged (const Stored& base, const Stored& mine, const Stored& theirs);
    bool backupBeforeWriting (const Stored& theirs, Stored& result);
    void writeDifferences (const Stored& theirs, const Stored& result, Keys keys, bool& anyWritten);
    bool takeIn (const Stored& result);
    void rewriteAfterDamage();
    bool sync (Keys keys, int lockTimeoutMs);
    void timerCallback() override;

    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<BankHistory> history;
    bool replaying = false; // an undo or redo being saved is no new step
    bool tookInOutside = false; // the last sync took in another process's changes
    BankBackups backups;
    Stored lastStored; // the common start of the next merge
    juce::String problemText, openingNotice;
    juce::Time lastBackup;
    bool savePending = false;
    int ticksSinceRetry = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Library)
};

/** A bank or program name made safe to use as a file name (any character may be in a name). */
juce::String legalFileName (const juce::String& name);
