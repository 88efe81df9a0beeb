#include "Library.h"

#include "BankHistory.h"
#include "ListMerge.h"
#include "SettingsFile.h"

#include <algorithm>

// Keeping this process's banks and clipboards and the shared settings file in step: merge on save,
// take in other processes' changes when idle, back up before programs are removed.

namespace
{
juce::String bankKey (int bank, const char* suffix)
{
    return "bank" + juce::String (bank) + suffix;
}

bool sameProgram (const Library::BankProgram& a, const Library::BankProgram& b)
{
    return a.size() == b.size() && std::equal (a.bytes(), a.bytes() + a.size(), b.bytes());
}

bool samePrograms (const std::vector<Library::BankProgram>& a, const std::vector<Library::BankProgram>& b)
{
    return listmerge::sameLists (a, b, sameProgram);
}

/** Whether any program of `before` is missing from `after` (as many times as it occurs). Only the
    stretch that differs is compared, so a change at one end of a long bank stays cheap. */
bool losesPrograms (const std::vector<Library::BankProgram>& before, const std::vector<Library::BankProgram>& after)
{
    const auto edit = listmerge::editBetween (before, after, sameProgram);
    std::vector<const Library::BankProgram*> gone, came;
    for (size_t i = edit.from; i < edit.to; ++i)
        gone.push_back (&before[i]);
    for (size_t i = edit.from; i < edit.newTo; ++i)
        came.push_back (&after[i]);
    if (gone.size() > came.size())
        return true;
    const auto less = [] (const Library::BankProgram* a, const Library::BankProgram* b) {
        return std::lexicographical_compare (a->bytes(), a->bytes() + a->size(), b->bytes(), b->bytes() + b->size());
    };
    std::sort (gone.begin(), gone.end(), less);
    std::sort (came.begin(), came.end(), less);
    return ! std::includes (came.begin(), came.end(), gone.begin(), gone.end(), less);
}

juce::MemoryBlock bytesOf (const std::vector<Library::BankProgram>& programs)
{
    // Sized once: appending program by program would grow the block once per program.
    size_t total = 0;
    for (const auto& p : programs)
        total += (size_t) p.size();
    juce::MemoryBlock block (total);
    auto* out = static_cast<uint8_t*> (block.getData());
    for (const auto& p : programs)
        out = std::copy (p.bytes(), p.bytes() + p.size(), out); // each dump in its own layout: nothing is converted
    return block;
}

/** The clipboards as a settings value: their JSON in base64, so that reading the file back is one pass
    over it (as an attribute, every quote of the JSON would be an entity, which JUCE's reader handles
    by copying everything read so far). */
juce::String storedFormOf (const juce::String& json)
{
    juce::MemoryBlock utf8 (json.toRawUTF8(), json.getNumBytesAsUTF8());
    return utf8.toBase64Encoding();
}

template <typename T>
const T& pickChanged (const T& base, const T& mine, const T& theirs)
{
    return mine != base ? mine : theirs;
}
} // namespace

Library::Stored Library::readStored (juce::PropertiesFile& values)
{
    Stored s;
    s.clipboards = defaultClipboards();
    mergeClipboardJson (s.clipboards, clipboardJsonIn (values.getValue ("clipboards")));
    for (int b = 0; b < numBanks; ++b)
    {
        auto name = values.getValue (bankKey (b, "name"));
        s.names[(size_t) b] = name.isNotEmpty() ? name : "Bank " + juce::String (b + 1);

        auto text = values.getValue (bankKey (b, "v3"));
        if (text.isEmpty())
            text = values.getValue (bankKey (b, "data"));
        bool whole = true;
        const auto bytes = prefs::decodeBase64 (text, &whole);
        int refused = 0;
        auto& programs = s.programs[(size_t) b];
        readPrograms (static_cast<const unsigned char*> (bytes.getData()), bytes.getSize(), programs, &refused);

        const auto bank = "Bank " + juce::String (b + 1);
        if (text.isNotEmpty() && ! whole)
            s.notes.add (bank + " recovered in part: " + juce::String ((int) programs.size()) + " programs kept");
        if (refused > 0)
            s.notes.add (bank + ": " + juce::String (refused)
                         + (refused == 1 ? " damaged program" : " damaged programs") + " left out");
    }
    return s;
}

juce::String Library::clipboardJsonIn (const juce::String& storedValue)
{
    if (storedValue.trimStart().startsWithChar ('{'))
        return storedValue; // the JSON itself, as earlier versions stored it
    const auto utf8 = prefs::decodeBase64 (storedValue);
    return juce::String::fromUTF8 (static_cast<const char*> (utf8.getData()), (int) utf8.getSize());
}

Library::Stored Library::current() const
{
    Stored s;
    for (size_t b = 0; b < (size_t) numBanks; ++b)
    {
        s.names[b] = banks[b].name;
        s.programs[b] = banks[b].programs;
    }
    s.clipboards = clipboards;
    return s;
}

Library::Stored Library::merged (const Stored& base, const Stored& mine, const Stored& theirs)
{
    Stored out;
    for (size_t b = 0; b < (size_t) numBanks; ++b)
    {
        out.names[b] = pickChanged (base.names[b], mine.names[b], theirs.names[b]);
        out.programs[b] = listmerge::threeWay (base.programs[b], mine.programs[b], theirs.programs[b], sameProgram);
    }

    // Clipboards change one entry at a time: the entries this process changed win, the rest are theirs.
    out.clipboards = theirs.clipboards;
    for (auto& [id, entries] : out.clipboards)
    {
        const auto b = base.clipboards.find (id);
        const auto m = mine.clipboards.find (id);
        if (b == base.clipboards.end() || m == mine.clipboards.end())
            continue;
        for (size_t i = 0; i < entries.size() && i < b->second.size() && i < m->second.size(); ++i)
            if (m->second[i] != b->second[i])
                entries[i] = m->second[i];
    }
    return out;
}

bool Library::backupBeforeWriting (const Stored& theirs, Stored& result)
{
    bool removes = false, changes = false, anythingStored = false;
    for (size_t b = 0; b < (size_t) numBanks; ++b)
    {
        anythingStored = anythingStored || ! theirs.programs[b].empty();
        const bool same = samePrograms (theirs.programs[b], result.programs[b]);
        changes = changes || ! same || theirs.names[b] != result.names[b];
        removes = removes || (! same && losesPrograms (theirs.programs[b], result.programs[b]));
    }
    if (! changes || ! anythingStored)
        return true;

    const auto now = juce::Time::getCurrentTime();
    if (lastBackup == juce::Time())
        lastBackup = backups.newest();
    const bool hourDue = now - lastBackup >= juce::RelativeTime::hours (1);
    if (! removes && ! hourDue)
        return true;

    std::vector<BankBackups::Bank> files;
    for (size_t b = 0; b < (size_t) numBanks; ++b)
        files.push_back ({ theirs.names[b], bytesOf (theirs.programs[b]) });
    juce::String why;
    if (backups.write (files, now, why))
    {
        lastBackup = now;
        return true;
    }
    if (! removes)
    {
        problemText = why;
        return true;
    }
    // Better no change than programs gone without a copy: the banks stay as stored.
    result.names = theirs.names;
    result.programs = theirs.programs;
    problemText = why + ". Nothing was removed from the banks.";
    return false;
}

void Library::writeDifferences (const Stored& theirs, const Stored& result, Keys keys, bool& anyWritten)
{
    auto& values = store->values();
    // A key the save is for is written when missing too, so a first save leaves a complete file.
    const auto set = [&] (const juce::String& key, bool differs, bool saveIsFor, auto textOf) {
        if (differs || (saveIsFor && values.getValue (key).isEmpty()))
        {
            values.setValue (key, textOf());
            anyWritten = true;
        }
    };
    for (int b = 0; b < numBanks; ++b)
    {
        const auto i = (size_t) b;
        set (bankKey (b, "name"), result.names[i] != theirs.names[i], keys == Keys::banks,
             [&] { return result.names[i]; });
        set (bankKey (b, "v3"), ! samePrograms (result.programs[i], theirs.programs[i]), keys == Keys::banks,
             [&] { return bytesOf (result.programs[i]).toBase64Encoding(); });
    }
    set ("clipboards", result.clipboards != theirs.clipboards, keys == Keys::clipboards,
         [&] { return storedFormOf (jsonOf (result.clipboards)); });
}

void Library::rewriteAfterDamage()
{
    // The values of a damaged file were taken over as they stood (an oversized clipboards text, a bank
    // cut short); they are written again as this version writes them, bounded and whole.
    const SettingsLock::Scoped held (store->lock(), SettingsStore::lockTimeoutMs);
    if (! held.locked || store->refresh())
        return;
    auto& values = store->values();
    for (int b = 0; b < numBanks; ++b)
    {
        values.setValue (bankKey (b, "name"), lastStored.names[(size_t) b]);
        values.setValue (bankKey (b, "v3"), bytesOf (lastStored.programs[(size_t) b]).toBase64Encoding());
    }
    values.setValue ("clipboards", storedFormOf (jsonOf (lastStored.clipboards)));
    store->write();
}

bool Library::takeIn (const Stored& result)
{
    bool changed = false;
    for (size_t b = 0; b < (size_t) numBanks; ++b)
    {
        auto& bank = banks[b];
        if (bank.name != result.names[b])
        {
            bank.name = result.names[b];
            changed = true;
        }
        if (samePrograms (bank.programs, result.programs[b]))
            continue;

        // The selection stays on the unchanged programs before and after the stretch that changed.
        auto programs = result.programs[b];
        const auto edit = listmerge::editBetween (bank.programs, programs, sameProgram);
        for (size_t i = 0; i < edit.from; ++i)
            programs[i].selected = bank.programs[i].selected;
        for (size_t i = edit.to, j = edit.newTo; i < bank.programs.size(); ++i, ++j)
            programs[j].selected = bank.programs[i].selected;
        bank.programs = std::move (programs);
        bank.anchor = -1;
        changed = true;
    }
    if (clipboards != result.clipboards)
    {
        clipboards = result.clipboards;
        changed = true;
    }
    return changed;
}

bool Library::sync (Keys keys, int lockTimeoutMs)
{
    tookInOutside = false;
    const SettingsLock::Scoped held (store->lock(), lockTimeoutMs);
    if (! held.locked)
    {
        problemText = "The settings file is in use by another program; the change will be saved shortly.";
        savePending = savePending || keys != Keys::none;
        return false;
    }

    const bool reread = store->refresh();
    // A file damaged since it was last read says nothing reliable about the banks: merging with what
    // could be salvaged from it would take programs away from every bank it lost. What this process
    // holds is written again in full; the damaged file stays aside.
    const bool damaged = reread && store->setAside() != juce::File();
    auto theirs = reread && ! damaged ? readStored (store->values()) : lastStored;
    auto result = merged (lastStored, current(), theirs);

    problemText.clear();
    const bool kept = backupBeforeWriting (theirs, result);

    bool anyWritten = false;
    if (damaged)
    {
        auto& values = store->values();
        for (int b = 0; b < numBanks; ++b)
        {
            values.setValue (bankKey (b, "name"), result.names[(size_t) b]);
            values.setValue (bankKey (b, "v3"), bytesOf (result.programs[(size_t) b]).toBase64Encoding());
        }
        values.setValue ("clipboards", storedFormOf (jsonOf (result.clipboards)));
        anyWritten = true;
        problemText = "The settings file was damaged: a copy is kept as \"" + store->setAside().getFileName()
            + "\" and the banks were written again";
    }
    else
        writeDifferences (theirs, result, keys, anyWritten);
    if (anyWritten && ! store->write())
    {
        problemText = "Could not write the settings file " + store->file().getFullPathName()
            + "; the change will be saved when it can be.";
        // The file still holds theirs; this process keeps the merged result and writes it later.
        lastStored = theirs;
        store->forget();
        savePending = true;
        tookInOutside = takeIn (result);
        if (tookInOutside)
            sendChangeMessage();
        return false;
    }

    savePending = false;
    lastStored = std::move (result);
    tookInOutside = takeIn (lastStored);
    if (tookInOutside)
        sendChangeMessage();
    return kept;
}

bool Library::takeOutsideChanges()
{
    if (! savePending && ! store->changedOutside())
        return false;
    const auto before = current();
    // A short wait: the message thread must not stall on another process's save, the next tick retries.
    sync (Keys::none, 50);
    if (tookInOutside)
        history->settle (banks);
    const auto after = current();
    return before.clipboards != after.clipboards || before.names != after.names
        || ! std::equal (before.programs.begin(), before.programs.end(), after.programs.begin(), samePrograms);
}

void Library::timerCallback()
{
    // A save that failed is retried every few seconds; the stat of the file costs next to nothing.
    if (savePending && ++ticksSinceRetry < 10)
        return;
    ticksSinceRetry = 0;
    takeOutsideChanges();
}

juce::String Library::sharedValue (const juce::String& key)
{
    const SettingsLock::Scoped held (store->lock(), SettingsStore::lockTimeoutMs);
    if (held.locked)
        store->refresh();
    return store->values().getValue (key);
}

bool Library::storeSharedValue (const juce::String& key, const juce::String& value)
{
    const SettingsLock::Scoped held (store->lock(), SettingsStore::lockTimeoutMs);
    if (! held.locked)
        return false;
    // Only this key is written; every other key stays as the file holds it.
    const bool reread = store->refresh();
    if (store->values().getValue (key) == value)
        return true;
    store->values().setValue (key, value);
    const bool written = store->write();
    if (reread)
        store->forget(); // the banks and clipboards read just now are taken in by the next sync
    return written;
}
