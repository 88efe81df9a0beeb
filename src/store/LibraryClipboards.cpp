/*
 * Turns the clipboards into JSON and back, and saves them. Loading checks the text, parses it and
 * overwrites entries of an existing map in place; it adds neither sections nor entries, so the map
 * must have its places first, as defaultClipboards makes them. Writing walks the map and gives an
 * entry without values a null, which loading accepts as empty. Loading changes memory only, and
 * saveClipboards has to follow for the result to be stored and announced.
 */
#include "Library.h"

#include "BankHistory.h"

#include "JsonGuard.h"
#include "JsonText.h"

#include "../synth/ClipSections.h"

#include <cmath>
#include <limits>

namespace
{
/** Any JSON value as an int, numbers beyond the int range limited to it. */
int toInt (const juce::var& v)
{
    if (v.isDouble())
    {
        const double d = v;
        // NaN would pass through the limits below unchanged, and converting it to int is
        // undefined.
        if (std::isnan (d))
            return 0;
        // Limited before the cast, since an out-of-range double has no defined int value: 1e12
        // gives 2147483647, while 2.9 is simply cut to 2.
        return (int) juce::jlimit ((double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max(),
                                   d);
    }
    if (v.isInt64())
        return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                                   (juce::int64) std::numeric_limits<int>::max(), (juce::int64) v);
    if (v.isString())
        return v.toString().getIntValue();
    if (v.isInt() || v.isBool())
        return (int) v;
    // Null, arrays and objects count as 0 instead of being dropped, so the values after them keep
    // their positions.
    return 0;
}

/** An object with a name (text or a number) or values (an array, or null for none), and nothing of
    another kind in either. Anything else in a section's array is skipped, its entry left as it was. */
bool isEntry (const juce::var& element)
{
    const auto* fields = element.getDynamicObject();
    if (fields == nullptr)
        return false;
    const bool hasName = fields->hasProperty ("name");
    const bool hasValues = fields->hasProperty ("values");
    if (hasName)
    {
        const auto& name = fields->getProperty ("name");
        if (! (name.isString() || name.isInt() || name.isInt64() || name.isDouble()))
            return false;
    }
    if (hasValues)
    {
        const auto& values = fields->getProperty ("values");
        if (! (values.isArray() || values.isVoid()))
            return false;
    }
    // An empty object is no entry; accepting it would wipe the stored entry at its place.
    return hasName || hasValues;
}

juce::String defaultEntryName (int index)
{
    return "Entry " + juce::String (index + 1);
}
} // namespace

Library::ClipMap Library::defaultClipboards()
{
    ClipMap map;
    for (const auto& section : mm2::clipSections())
    {
        auto& entries = map[section.id];
        for (int i = 0; i < entriesPerSection; ++i)
            entries.push_back ({ defaultEntryName (i), {} });
    }
    return map;
}

void Library::resetClipboards (bool save)
{
    clipboards = defaultClipboards();
    if (save)
        saveClipboards();
}

Library::ClipLoad Library::loadClipboards (const juce::String& json)
{
    return mergeClipboardJson (clipboards, json);
}

Library::ClipLoad Library::mergeClipboardJson (ClipMap& map, const juce::String& json)
{
    ClipLoad result;
    // Checked before and after the escapes are read: reading them walks the text, and writes the
    // characters they stand for.
    result.refusal = checkJson (json);
    if (result.refusal != JsonRefusal::none)
        return result;
    const auto text = withUnicodeUnescaped (json);
    result.refusal = checkJson (text);
    if (result.refusal != JsonRefusal::none)
        return result;

    juce::var root;
    if (juce::JSON::parse (text, root).failed())
    {
        result.refusal = JsonRefusal::malformed;
        return result;
    }
    // A top-level array parses but is no object: isObject stays false, which report() tells apart
    // from an object without entries. Every refusal of the whole text happens before the loop, so
    // the map is still untouched here.
    auto* object = root.getDynamicObject();
    if (object == nullptr)
        return result;
    result.isObject = true;

    for (const auto& property : object->getProperties())
    {
        const auto found = map.find (property.name.toString());
        const auto* elements = property.value.getArray();
        if (found == map.end() || elements == nullptr)
        {
            // An unknown section with five elements adds 5 to the count; a property that is no
            // array adds 1, even under a known section's name.
            result.skipped += elements != nullptr ? elements->size() : 1;
            continue;
        }

        auto& entries = found->second;
        for (int i = 0; i < elements->size(); ++i)
        {
            const auto& element = elements->getReference (i);
            // With eight entries in the section, an array of ten has its elements 8 and 9 skipped.
            if (i >= (int) entries.size() || ! isEntry (element))
            {
                ++result.skipped;
                continue;
            }
            auto& entry = entries[(size_t) i];
            const auto* fields = element.getDynamicObject();
            // The entry is replaced whole, not field by field: an element with only values gets
            // the default name for its place, "Entry 3" at index 2, and one with only a name loses
            // its old values.
            entry.name = fields->hasProperty ("name") ? fields->getProperty ("name").toString() : defaultEntryName (i);
            entry.name = entry.name.substring (0, cliplimits::longestName);
            entry.values.clear();
            // A missing or null list gives no array here, so the values stay cleared. Numbers past
            // the limit are dropped without adding to skipped.
            if (const auto* values = fields->getProperty ("values").getArray())
                for (int v = 0; v < juce::jmin (values->size(), cliplimits::mostValues); ++v)
                    entry.values.push_back (toInt (values->getReference (v)));
            ++result.loaded;
        }
    }
    return result;
}

juce::String Library::ClipLoad::report() const
{
    // Tested first because a refused text also leaves isObject false and loaded at 0, and would
    // get a less exact reason below.
    if (refusal != JsonRefusal::none)
        return describe (refusal);
    if (! isObject)
        return "it is not a clipboards file";
    if (loaded == 0)
        return "it holds no clipboard entries";
    return "Imported " + juce::String (loaded) + (loaded == 1 ? " entry; " : " entries; ") + juce::String (skipped)
        + " skipped";
}

juce::String Library::clipboardsJson() const
{
    return jsonOf (clipboards);
}

juce::String Library::jsonOf (const ClipMap& map)
{
    auto* root = new juce::DynamicObject();
    // Takes shared ownership of the raw object, which is freed with the last var that refers to
    // it; root stays usable while rootVar lives.
    const juce::var rootVar (root);
    for (const auto& [id, entries] : map)
    {
        juce::Array<juce::var> list;
        for (const auto& entry : entries)
        {
            auto* fields = new juce::DynamicObject();
            fields->setProperty ("name", entry.name);
            if (entry.values.empty())
            {
                fields->setProperty ("values", juce::var());
            }
            else
            {
                juce::Array<juce::var> values;
                for (int v : entry.values)
                    values.add (v);
                fields->setProperty ("values", values);
            }
            list.add (juce::var (fields));
        }
        root->setProperty (id, list);
    }
    return withUnicodeUnescaped (juce::JSON::toString (rootVar, true, 15));
}

bool Library::saveClipboards()
{
    const bool saved = sync (Keys::clipboards, SettingsStore::lockTimeoutMs);
    // The sync may have brought in another process's bank changes; settling keeps them out of the
    // next undo step.
    if (tookInOutside)
        history->settle (banks);
    // Sent even when the save failed, as the clipboards in memory may have changed all the same.
    sendChangeMessage();
    return saved;
}
