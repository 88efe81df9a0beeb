#include "LibraryTestSupport.h"

#include "store/ClipboardLimits.h"
#include "support/AllocationCounter.h"
#include "support/HostileInput.h"

#include <climits>
#include <string>

// Clipboard JSON from outside (an imported file, the settings file): shapes that crashed, hung or
// silently replaced entries, each beside neighbours that must still load.
namespace
{
using ClipboardJson = LibraryFolder;

struct Case
{
    const char* shape;
    juce::String json;
    juce::String report; // what the import says
    std::vector<juce::String> oscNames {}; // entries 1-5 of "osc" afterwards, when something loaded
    std::vector<int> oscValues {}; // the values of "osc" entry 1 afterwards, when checked
};

const std::vector<juce::String> untouched { "K1", "K2", "K3", "K4", "K5" };

juce::String withValue (const char* number)
{
    return R"({"osc": [{"name": "N", "values": [)" + juce::String (number) + "]}]}";
}

/** Exactly `bytes` long: an entry, then spaces. */
juce::String paddedTo (int bytes)
{
    const juce::String head = R"({"osc": [{"name": "Big"}])";
    return head + juce::String::repeatedString (" ", bytes - head.length() - 1) + "}";
}

juce::String keysThenEntry (int keys)
{
    return hostile::objectOfKeys (keys).dropLastCharacters (1) + R"(, "osc": [{"name": "A"}]})";
}

/** Bytes as they are, whether UTF-8 or not, as a file's text reaches the Library. */
juce::String rawText (const std::string& bytes)
{
    return juce::String::fromUTF8 (bytes.data(), (int) bytes.size());
}

std::vector<Case> cases()
{
    const auto refusedDeep = "it nests deeper than clipboards ever do";
    const auto nothing = "it holds no clipboard entries";
    const auto beyond64 = "it holds a number beyond 64 bits";
    const auto oneEntry = "Imported 1 entry; 0 skipped";
    return {
        // Depth behind a string: either quote kind, escaped quotes inside, brackets inside as text.
        { "depth after '\"'", hostile::depthBehindQuote ("'\"'", 100000), refusedDeep },
        { "depth after \"'\"", hostile::depthBehindQuote ("\"'\"", 100000), refusedDeep },
        { "depth after '\\''", hostile::depthBehindQuote ("'\\''", 100000), refusedDeep },
        { "depth after \"\\\"\"", hostile::depthBehindQuote ("\"\\\"\"", 100000), refusedDeep },
        { "depth after '\\\\'", hostile::depthBehindQuote ("'\\\\'", 100000), refusedDeep },
        { "depth unclosed", R"({"osc": )" + juce::String::repeatedString ("[", 100000), refusedDeep },
        { "64 levels with an entry",
          R"({"osc": [{"name": 'it\'s "[["'}], "pad": )" + hostile::nestedArrays (63) + "}",
          "Imported 1 entry; 1 skipped",
          { "it's \"[[\"", "K2", "K3", "K4", "K5" } },
        { "65 levels", R"({"osc": [{"name": "A"}], "pad": )" + hostile::nestedArrays (64) + "}", refusedDeep },
        { "brackets in a single-quoted name",
          R"({"osc": [{"name": ')" + juce::String::repeatedString ("[{", 200) + "'}]}",
          oneEntry,
          { juce::String::repeatedString ("[{", 200), "K2", "K3", "K4", "K5" } },

        // A character cut short: JUCE's reader takes "\xf0\x80\xa2" for a quote, and steps past what
        // follows it in some places and not in others.
        { "cut-short character before hidden depth",
          rawText (std::string (R"({"osc": [{"name": "A)") + "\xf0\x80\xa2" + R"("}], "x": )")
              + hostile::nestedArrays (100000) + "}",
          "it is not readable JSON" },
        { "Latin-1 name", rawText (std::string (R"({"osc": [{"name": "Caf)") + "\xe9" + R"("}]})"),
          "it is not readable JSON" },
        { "UTF-8 name",
          rawText (std::string (R"({"osc": [{"name": "Caf)") + "\xc3\xa9" + R"("}]})"),
          oneEntry,
          { juce::String::fromUTF8 ("Caf\xc3\xa9"), "K2", "K3", "K4", "K5" } },

        // Size and members: refused before parsing, whatever they hold.
        { "200,000 keys", hostile::objectOfKeys (200000), "it is larger than 1 MB" },
        { "1 MB + 1 byte", paddedTo (ClipboardLimits::maxJsonBytes + 1), "it is larger than 1 MB" },
        { "1 MB exactly", paddedTo (ClipboardLimits::maxJsonBytes), oneEntry, { "Big", "K2", "K3", "K4", "K5" } },
        { "257 members", keysThenEntry (256), "an object in it has more than 256 members" },
        { "256 members", keysThenEntry (255), "Imported 1 entry; 255 skipped", { "A", "K2", "K3", "K4", "K5" } },

        // Numbers: the parser gathers integers in 64 bits and exponents in an int, unchecked.
        { "2^63 - 1", withValue ("9223372036854775807"), oneEntry, { "N", "K2", "K3", "K4", "K5" }, { INT_MAX } },
        { "2^63", withValue ("9223372036854775808"), beyond64 },
        { "-2^63", withValue ("-9223372036854775808"), beyond64 },
        { "30 digits", withValue ("123456789012345678901234567890"), beyond64 },
        { "21 digits before a point", withValue ("123456789012345678901.5"), beyond64 },
        { "exponent of 5 digits", withValue ("1e99999"), beyond64 },
        { "exponent of 4 digits", withValue ("1e-9999"), oneEntry, { "N", "K2", "K3", "K4", "K5" }, { 0 } },
        { "exponent with leading zeros",
          withValue ("1.5e0000000000000002"),
          oneEntry,
          { "N", "K2", "K3", "K4", "K5" },
          { 150 } },
        { "minus, space, digits", withValue ("- 5"), oneEntry, { "N", "K2", "K3", "K4", "K5" }, { -5 } },
        { "minus at the end", R"({"osc": [{"values": [-)", "it is not readable JSON" },
        { "minus before a letter", withValue ("-x"), "it is not readable JSON" },

        // What is not an entry is skipped, the entry at its place kept.
        { "not entries",
          R"({"osc": [1, null, {}, {"name": {"a": 1}}, {"name": "B"}]})",
          "Imported 1 entry; 4 skipped",
          { "K1", "K2", "K3", "K4", "B" } },
        { "values not an array", R"({"osc": [{"name": "A", "values": 7}, {"name": [1]}, true]})", nothing },
        { "nine and ten",
          R"({"osc": [{"name": "A"}, {}, {}, {}, {}, {}, {}, {}, {"name": "I"}, {"name": "J"}]})",
          "Imported 1 entry; 9 skipped",
          { "A", "K2", "K3", "K4", "K5" } },
        { "unknown section beside a known one",
          R"({"unknown": [{"name": "U"}, 2], "osc": [{"name": "A"}]})",
          "Imported 1 entry; 2 skipped",
          { "A", "K2", "K3", "K4", "K5" } },
        { "empty object", "{}", nothing },
        { "an array", "[1, 2]", "it is not a clipboards file" },
        { "text after the object", R"({"osc": [{"name": "A"}]} and more)", oneEntry, { "A", "K2", "K3", "K4", "K5" } },
    };
}
} // namespace

TEST_F (ClipboardJson, HostileShapesAreRefusedOrSkippedAndNeighboursLoad)
{
    Library library (settings());
    for (const auto& c : cases())
    {
        SCOPED_TRACE (c.shape);
        library.resetClipboards (false);
        for (int i = 0; i < 5; ++i)
            library.clipboards["osc"][(size_t) i] = { untouched[(size_t) i], { i } };
        library.clipboards["env"][0] = { "Env", { 5 } };
        const auto before = library.clipboardsJson();

        long allocations = 0;
        const auto load = [&] {
            const AllocationCounter counter;
            auto result = library.loadClipboards (c.json);
            allocations = counter.count();
            return result;
        }();
        EXPECT_EQ (load.report(), c.report);
        if (load.refusal != JsonRefusal::none)
        {
            EXPECT_EQ (allocations, 0) << "refused before anything is parsed or copied";
        }
        if (c.oscNames.empty())
        {
            EXPECT_FALSE (load);
            EXPECT_EQ (library.clipboardsJson(), before) << "nothing changes";
            continue;
        }
        EXPECT_TRUE (load);
        for (size_t i = 0; i < c.oscNames.size(); ++i)
            EXPECT_EQ (library.clipboards["osc"][i].name, c.oscNames[i].substring (0, cliplimits::longestName)) << i;
        for (size_t i = 0; i < c.oscNames.size(); ++i)
            if (c.oscNames[i] == untouched[i])
            {
                EXPECT_EQ (library.clipboards["osc"][i].values, (std::vector<int> { (int) i })) << "kept " << i;
            }
        if (! c.oscValues.empty())
        {
            EXPECT_EQ (library.clipboards["osc"][0].values, c.oscValues);
        }
        EXPECT_EQ (library.clipboards["env"][0], (Library::ClipEntry { "Env", { 5 } })) << "other sections kept";
    }
}

// The largest text Korvid itself writes loads whole, well within the size limit.
TEST_F (ClipboardJson, EverythingKorvidWritesIsWithinTheLimits)
{
    Library library (settings());
    const auto longName = juce::String::repeatedString (juce::String::fromUTF8 ("\xf0\x9f\x8e\x9b"), 24);
    for (auto& [id, entries] : library.clipboards)
        for (auto& entry : entries)
            entry = { longName, std::vector<int> (41, -2147483647 - 1) };
    const auto json = library.clipboardsJson();
    EXPECT_LT (json.getNumBytesAsUTF8(), (size_t) ClipboardLimits::maxJsonBytes / 4);

    Library copy (folder.getChildFile ("copy.settings"));
    const auto load = copy.loadClipboards (json);
    EXPECT_EQ (load.report(), "Imported 112 entries; 0 skipped");
    EXPECT_EQ (copy.clipboardsJson(), json);
}

// Through the settings file the same text used to take down the first Library of the process.
TEST_F (ClipboardJson, SettingsFileWithHiddenDepthOpensWithDefaultClipboards)
{
    juce::StringPairArray values;
    values.set ("clipboards", hostile::depthBehindQuote ("'\"'", 100000));
    writeSettings (values);
    Library library (settings());
    EXPECT_EQ (library.clipboards.size(), 14u);
    EXPECT_EQ (library.clipboards["osc"][0], (Library::ClipEntry { "Entry 1", {} }));
}
