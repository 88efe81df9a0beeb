/*
 * Holds the clipboard entries of each section in a map and converts that map to and from JSON.
 * `defaultClipboards` decides which sections exist and how many entries each has;
 * `mergeClipboardJson` only fills those places, so a map must be set up with the defaults before
 * text is merged into it. Text passes the nesting check before it reaches the parser.
 * `saveClipboards` stores the entries and then tells the listeners.
 */
#include "Library.h"

#include "JsonText.h"

#include "../synth/ClipSections.h"

#include <cmath>
#include <limits>

namespace
{
// The stored text nests four levels deep; far deeper text is not ours and would only exhaust the
// recursive JSON parser's stack.
constexpr int maxJsonNesting = 64;

// Counts open brackets outside strings and gives up at the first one beyond the limit: 64 nested
// arrays pass, the 65th bracket returns true. It does not check that the brackets match.
bool nestsTooDeeply (const juce::String& text)
{
    // Byte by byte: brackets, quotes and backslashes are ASCII and never part of a multi-byte character,
    // and a damaged multi-byte sequence cannot carry the scan past the end of the text.
    int depth = 0;
    bool inString = false;
    for (const char* p = text.toRawUTF8(); *p != 0; ++p)
    {
        const char c = *p;
        if (inString)
        {
            if (c == '\\')
            {
                // Skips the escaped character, so an escaped quote does not end the string. The
                // test for zero keeps a text that ends in a backslash from being read past its
                // end.
                if (*++p == 0)
                    break;
            }
            else if (c == '"')
            {
                inString = false;
            }
        }
        else if (c == '"')
        {
            inString = true;
        }
        else if (c == '[' || c == '{')
        {
            if (++depth > maxJsonNesting)
                return true;
        }
        else if (c == ']' || c == '}')
        {
            --depth;
        }
    }
    return false;
}

/** Any JSON value as an int, numbers beyond the int range limited to it. */
int toInt (const juce::var& v)
{
    if (v.isDouble())
    {
        const double d = v;
        // NaN has no place in a range and casting it to int is undefined.
        if (std::isnan (d))
            return 0;
        // Limited before the cast, because casting a double outside the int range is undefined.
        // 1e12 becomes 2147483647, and 2.9 becomes 2.
        return (int) juce::jlimit ((double) std::numeric_limits<int>::min(),
                                   (double) std::numeric_limits<int>::max(), d);
    }
    if (v.isInt64())
        return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                                   (juce::int64) std::numeric_limits<int>::max(), (juce::int64) v);
    if (v.isString())
        return v.toString().getIntValue();
    if (v.isInt() || v.isBool())
        return (int) v;
    // Null, arrays and objects count as 0, so a wrong element keeps its position and the values
    // after it do not shift.
    return 0;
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
    // Without `save` only the map in memory changes: nothing is stored and no change message is
    // sent from here.
    clipboards = defaultClipboards();
    if (save)
        saveClipboards();
}

bool Library::loadClipboards (const juce::String& json)
{
    return mergeClipboardJson (clipboards, json);
}

// Returns false with the map untouched when the text is too deep, does not parse or is not an
// object. True means the text was readable, even if no section in it matched.
bool Library::mergeClipboardJson (ClipMap& map, const juce::String& json)
{
    if (nestsTooDeeply (json))
        return false;

    juce::var root;
    if (juce::JSON::parse (withUnicodeUnescaped (json), root).failed())
        return false;
    auto* object = root.getDynamicObject();
    if (object == nullptr)
        return false;

    for (const auto& property : object->getProperties())
    {
        // Unknown sections and values that are not arrays are passed over; sections the text does
        // not mention keep their entries.
        const auto found = map.find (property.name.toString());
        const auto* elements = property.value.getArray();
        if (found == map.end() || elements == nullptr)
            continue;

        auto& entries = found->second;
        // The list never changes its length: three stored elements overwrite the first three
        // entries and leave the rest, and surplus elements are ignored.
        const int count = juce::jmin (elements->size(), (int) entries.size());
        for (int i = 0; i < count; ++i)
        {
            const auto& element = elements->getReference (i);
            auto& entry = entries[(size_t) i];
            const auto* fields = element.getDynamicObject();
            entry.name = fields != nullptr && fields->hasProperty ("name") ? fields->getProperty ("name").toString()
                                                                           : defaultEntryName (i);
            entry.name = entry.name.substring (0, cliplimits::longestName);
            // Cleared before reading, so an entry with missing or null values ends up empty
            // instead of keeping its old ones. An element that is not an object gets the default
            // name and no values.
            entry.values.clear();
            if (fields != nullptr)
                if (const auto* values = fields->getProperty ("values").getArray())
                    for (int v = 0; v < juce::jmin (values->size(), cliplimits::mostValues); ++v)
                        entry.values.push_back (toInt (values->getReference (v)));
        }
    }
    return true;
}

juce::String Library::clipboardsJson() const
{
    return jsonOf (clipboards);
}

juce::String Library::jsonOf (const ClipMap& map)
{
    auto* root = new juce::DynamicObject();
    // This reference keeps the counted object alive while it is filled and frees it on return.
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
                // An empty entry is written as null, which the merge reads back as no values.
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
    // The message goes out whether or not the sync succeeded; the caller learns of a failure only
    // from the return value.
    const bool saved = sync (Keys::clipboards, SettingsStore::lockTimeoutMs);
    sendChangeMessage();
    return saved;
}
