#include "LibraryTestSupport.h"

#include "synth/Catalogue.h"
#include "synth/ClipSections.h"

#include <cstring>

namespace
{
using Clipboards = LibraryFolder;

void expectDefault (const std::vector<Library::ClipEntry>& entries, const char* id)
{
    ASSERT_EQ (entries.size(), 8u) << id;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        EXPECT_EQ (entries[i].name, "Entry " + juce::String ((int) i + 1)) << id;
        EXPECT_TRUE (entries[i].values.empty()) << id;
    }
}
} // namespace

TEST (ClipSections, FourteenSectionsOfEqualLengthGroupsOfCatalogueKeys)
{
    const auto& sections = mm2::clipSections();
    const char* const ids[] = { "voice",    "osc",   "filter", "fx",  "delay", "reverb", "matrix",
                                "matrices", "knobs", "env",    "lfo", "ops",   "arp",    "keyboard" };
    ASSERT_EQ (sections.size(), std::size (ids));
    for (size_t s = 0; s < sections.size(); ++s)
    {
        const auto& section = sections[s];
        EXPECT_STREQ (section.id, ids[s]);
        ASSERT_FALSE (section.groups.empty()) << section.id;
        for (const auto& group : section.groups)
        {
            EXPECT_EQ (group.size(), section.groups[0].size()) << section.id;
            for (const auto* key : group)
                EXPECT_NE (mm2::find (key), nullptr) << section.id << " " << key;
        }
    }
    EXPECT_STREQ (mm2::findClipSection ("filter")->title, "Filter (excl. Mix)");
    EXPECT_EQ (mm2::findClipSection ("matrix")->groups.size(), 12u);
    EXPECT_STREQ (mm2::findClipSection ("matrix")->groups[11][2], "mba");
    EXPECT_EQ (mm2::findClipSection ("matrices")->groups[0].size(), 36u);
    EXPECT_EQ (mm2::findClipSection ("arp")->groups[0].size(), 41u);
    EXPECT_EQ (mm2::findClipSection ("osc")->groups.size(), 3u);
    EXPECT_STREQ (mm2::findClipSection ("osc")->groups[2][4], "mx3");
    EXPECT_EQ (mm2::findClipSection ("Osc"), nullptr);
}

TEST_F (Clipboards, StartAsEightEmptyEntriesPerSectionAndResetSavesAndAnnounces)
{
    Library library (settings());
    EXPECT_EQ (library.clipboards.size(), 14u);
    for (const auto& [id, entries] : library.clipboards)
        expectDefault (entries, id.toRawUTF8());

    library.clipboards["osc"][0] = { "Kept", { 1, 2, 3 } };
    library.clipboards["stray"] = {};
    ChangeCounter changes (library);
    library.resetClipboards (true);
    EXPECT_EQ (library.clipboards.size(), 14u);
    expectDefault (library.clipboards["osc"], "osc");
    EXPECT_EQ (changes.delivered(), 1);
    EXPECT_EQ (Library::clipboardJsonIn (storedValue ("clipboards")), library.clipboardsJson());
}

TEST_F (Clipboards, JsonIsOneLineInSectionOrder)
{
    Library library (settings());
    library.clipboards["arp"][1] = { "Entry 2", { 21, 16, 200 } };
    const auto json = library.clipboardsJson();

    EXPECT_TRUE (json.startsWith (
        R"({"arp": [{"name": "Entry 1", "values": null}, {"name": "Entry 2", "values": [21, 16, 200]}, )"))
        << json;
    EXPECT_FALSE (json.containsAnyOf ("\r\n"));
    int last = -1;
    for (const auto* id : { "arp", "delay", "env", "filter", "fx", "keyboard", "knobs", "lfo", "matrices", "matrix",
                            "ops", "osc", "reverb", "voice" })
    {
        const int at = json.indexOf ("\"" + juce::String (id) + "\": [");
        EXPECT_GT (at, last) << id;
        last = at;
    }
    EXPECT_TRUE (json.endsWith (R"({"name": "Entry 8", "values": null}]})"));
}

TEST_F (Clipboards, LoadingMergesWhatMatchesAndRefusesWhatIsNotAnObject)
{
    Library library (settings());
    library.clipboards["osc"][0] = { "Old", { 9 } };
    library.clipboards["osc"][2] = { "Third", { 7, 7 } };
    library.clipboards["env"][0] = { "Env", { 5 } };
    const auto before = library.clipboardsJson();

    for (const auto* refused : { "[1, 2]", "not json", "", "\"text\"", "12", "{\"osc\": " })
    {
        EXPECT_FALSE (library.loadClipboards (refused)) << refused;
        EXPECT_EQ (library.clipboardsJson(), before) << refused;
    }

    // An object that holds no entry loads nothing, and says so.
    for (const auto* ignored :
         { R"({"Osc": [{"name": "A"}]})", R"({"unknown": [{"name": "A"}]})", R"({"osc": {"name": "A"}})", "{}" })
    {
        const auto load = library.loadClipboards (ignored);
        EXPECT_FALSE (load) << ignored;
        EXPECT_EQ (load.report(), "it holds no clipboard entries") << ignored;
        EXPECT_EQ (library.clipboardsJson(), before) << ignored;
    }

    EXPECT_TRUE (library.loadClipboards (R"({"osc": [{"name": "A"}, {"values": [1, 2]}]})"));
    const auto& osc = library.clipboards["osc"];
    EXPECT_EQ (osc[0].name, "A");
    EXPECT_TRUE (osc[0].values.empty());
    EXPECT_EQ (osc[1].name, "Entry 2"); // no name given
    EXPECT_EQ (osc[1].values, (std::vector<int> { 1, 2 })); // fewer than the group's five keys: kept as given
    EXPECT_EQ (osc[2].name, "Third"); // beyond the array: untouched
    EXPECT_EQ (osc[2].values, (std::vector<int> { 7, 7 }));
    EXPECT_EQ (library.clipboards["env"][0].name, "Env");
}

TEST_F (Clipboards, LoadingUsesAtMostEightEntriesAndStoresValuesUnchecked)
{
    Library library (settings());
    juce::String tenEntries = R"({"lfo": [)";
    for (int i = 0; i < 10; ++i)
        tenEntries << (i > 0 ? ", " : "") << R"({"name": "L)" << i << R"(", "values": [)" << i << "]}";
    tenEntries << "]}";
    ASSERT_TRUE (library.loadClipboards (tenEntries));
    ASSERT_EQ (library.clipboards["lfo"].size(), 8u);
    EXPECT_EQ (library.clipboards["lfo"][7].name, "L7");

    library.clipboards["ops"][1] = { "Mine", { 4 } };
    ASSERT_TRUE (library.loadClipboards (
        R"({"ops": [{"name": 12, "values": [99999, -5, 1e300, -1e300, "7", true, null, [1], 2.9]}, 5]})"));
    EXPECT_EQ (library.clipboards["ops"][0].name, "12");
    EXPECT_EQ (library.clipboards["ops"][0].values,
               (std::vector<int> { 99999, -5, 2147483647, -2147483647 - 1, 7, 1, 0, 0, 2 }));
    EXPECT_EQ (library.clipboards["ops"][1], (Library::ClipEntry { "Mine", { 4 } })); // 5 is no entry: left as it was
}

TEST_F (Clipboards, DeeplyNestedTextIsRefusedInsteadOfExhaustingTheStack)
{
    Library library (settings());
    const auto before = library.clipboardsJson();
    EXPECT_FALSE (library.loadClipboards (R"({"osc": )" + juce::String::repeatedString ("[", 100000)));
    EXPECT_EQ (library.clipboardsJson(), before);
    // A damaged multi-byte character next to brackets must not carry the scan past the end of the text.
    EXPECT_FALSE (
        library.loadClipboards (juce::String::fromUTF8 ("1[[\xff\xff\xff\xff\xff\xff\xff\xa4\xa4\xa4\xa4\xff]", 16)));
    EXPECT_EQ (library.clipboardsJson(), before);
    // Brackets inside names do not count as nesting.
    EXPECT_TRUE (
        library.loadClipboards (R"({"osc": [{"name": ")" + juce::String::repeatedString ("[{", 200) + R"("}]})"));
}

TEST_F (Clipboards, RoundTripThroughTheSettingsFile)
{
    {
        Library library (settings());
        library.clipboards["matrix"][4] = { juce::String::fromUTF8 ("Wob\xc3\xa9 \"q\""), { 21, 16, 200 } };
        ChangeCounter changes (library);
        library.saveClipboards();
        EXPECT_EQ (changes.delivered(), 1);
    }
    Library reloaded (settings());
    EXPECT_EQ (reloaded.clipboards["matrix"][4].name, juce::String::fromUTF8 ("Wob\xc3\xa9 \"q\""));
    EXPECT_EQ (reloaded.clipboards["matrix"][4].values, (std::vector<int> { 21, 16, 200 }));

    Library copy (folder.getChildFile ("other.settings"));
    EXPECT_TRUE (copy.loadClipboards (reloaded.clipboardsJson()));
    EXPECT_EQ (copy.clipboardsJson(), reloaded.clipboardsJson());
}

TEST_F (Clipboards, NamesOfAnyUnicodeAreWrittenAsUtf8AndComeBackFromFileAndExport)
{
    const juce::String names[] = {
        juce::String::fromUTF8 ("B\xc3\xa4sse \xc3\xa9t\xc3\xa9"), // Latin-1
        juce::String::fromUTF8 ("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x83\x91\xe3\x83\x83\xe3\x83\x89"), // CJK
        juce::String::fromUTF8 ("\xf0\x9f\x8e\xb9 Keys \xf0\x9d\x84\x9e"), // beyond U+FFFF
        juce::String::repeatedString (juce::String::fromUTF8 ("\xf0\x9f\x8e\x9b"), 24), // 24 of them
        juce::String ("\\u00e9 is typed, not escaped"),
    };
    const auto exported = folder.getChildFile ("quillmere-clipboards.json");
    {
        Library library (settings());
        for (size_t i = 0; i < std::size (names); ++i)
            library.clipboards["osc"][i].name = names[i];
        library.saveClipboards();

        const auto json = library.clipboardsJson();
        const auto* utf8 = json.toRawUTF8();
        EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (utf8, (int) std::strlen (utf8)));
        for (size_t i = 0; i < 4; ++i)
            EXPECT_TRUE (std::strstr (utf8, names[i].toRawUTF8()) != nullptr) << i; // the characters themselves
        ASSERT_TRUE (exported.replaceWithText (json));
    }
    Library reloaded (settings());
    Library imported (folder.getChildFile ("other.settings"));
    ASSERT_TRUE (imported.loadClipboards (exported.loadFileAsString()));
    for (size_t i = 0; i < std::size (names); ++i)
    {
        EXPECT_EQ (reloaded.clipboards["osc"][i].name, names[i]) << i;
        EXPECT_EQ (imported.clipboards["osc"][i].name, names[i]) << i;
    }
}

TEST_F (Clipboards, EscapedTextsReadBackAsTheCharactersTheyStandFor)
{
    struct Case
    {
        const char* json;
        juce::String name;
    };
    const Case cases[] = {
        { R"({"osc": [{"name": "\ud83c\udfb9 Keys"}]})", juce::String::fromUTF8 ("\xf0\x9f\x8e\xb9 Keys") },
        { R"({"osc": [{"name": "\u00e9t\u00E9"}]})", juce::String::fromUTF8 ("\xc3\xa9t\xc3\xa9") },
        { R"({"osc": [{"name": "\\u00e9"}]})", juce::String ("\\u00e9") },
        { R"({"osc": [{"name": "tab\there \"q\""}]})", juce::String ("tab\there \"q\"") },
    };
    for (const auto& c : cases)
    {
        Library library (settings());
        ASSERT_TRUE (library.loadClipboards (c.json)) << c.json;
        EXPECT_EQ (library.clipboards["osc"][0].name, c.name) << c.json;
    }
}
