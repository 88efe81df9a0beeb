#include "LibraryTestSupport.h"

#include "store/SettingsFile.h"
#include "store/SettingsText.h"

// Settings files shaped to crash, stall or silently empty the Library: nested far beyond what Korvid
// writes, full of unfinished tags, with attributes JUCE's reader copies again and again, cut inside a
// bank. Each opens without a crash, is refused before JUCE's reader sees it where that reader would
// recurse or stall, keeps every value that can be kept, and says what it had to mend.

namespace
{
using HostileSettings = LibraryFolder;

juce::String repeated (const char* piece, int times)
{
    juce::MemoryOutputStream out;
    for (int i = 0; i < times; ++i)
        out << piece;
    return out.toString();
}

const juce::String head { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                          "  <VALUE name=\"bank0name\" val=\"Kept\"/>\n" };
const juce::String tail { "</PROPERTIES>\n" };

/** An old clipboards value: the JSON itself as an attribute, one entry holding `count` numbers. */
juce::String oldClipboardsValue (int count)
{
    juce::MemoryOutputStream json;
    json << "{&quot;osc&quot;: [{&quot;name&quot;: &quot;Long&quot;, &quot;values&quot;: [";
    for (int i = 0; i < count; ++i)
        json << (i > 0 ? ", " : "") << (i % 100);
    json << "]}]";
    for (int i = 0; i < 400; ++i) // the quotes of the other entries, as a saved file holds them
        json << ", &quot;x" << i << "&quot;: null";
    json << "}";
    return "  <VALUE name=\"clipboards\" val=\"" + json.toString() + "\"/>\n";
}

struct Shape
{
    const char* what;
    juce::String text;
    bool refused; // JUCE's reader is not given the file
    bool setAside; // a damaged copy is kept and the notice says so
    bool keepsName; // the complete value before the damage is kept
};

std::vector<Shape> shapes()
{
    return {
        { "100,000 nested elements", head + repeated ("<a>", 100000) + repeated ("</a>", 100000) + tail, true, true,
          true },
        { "33 levels: one beyond the limit",
          head + "<VALUE name=\"x\">" + repeated ("<a>", 31) + repeated ("</a>", 31) + "</VALUE>" + tail, true, true,
          true },
        { "32 levels: the limit",
          head + "<VALUE name=\"x\">" + repeated ("<a>", 30) + repeated ("</a>", 30) + "</VALUE>" + tail, false, false,
          true },
        { "nesting hidden behind '/>' in quotes", head + repeated ("<a x=\"/>\">", 100000) + tail, true, true, true },
        { "nesting hidden behind single quotes", head + repeated ("<a x='\"/>'>", 100000) + tail, true, true, true },
        { "nesting behind a gap after '<'", head + repeated ("< a>", 100000) + tail, true, true, true },
        { "nesting behind an instruction", head + repeated ("<a<?x?>>", 100000) + tail, true, true, true },
        { "50,000 unfinished VALUE tags", head + repeated ("<VALUE ", 50000) + "/>" + tail, true, true, true },
        { "50,000 VALUE tags cut after their name", head + repeated ("<VALUE name=\"k\" ", 50000) + tail, true, true,
          true },
        { "a DOCTYPE with entities",
          "<?xml version=\"1.0\"?><!DOCTYPE p [<!ENTITY a \"<a><a>\">]>"
              + head.fromFirstOccurrenceOf ("?>", false, false) + "&a;" + tail,
          true, true, true },
        { "an unknown entity", head + "<VALUE name=\"x\" val=\"&zz\"/>" + tail, true, true, true },
        { "a cut character reference", head + "<VALUE name=\"x\" val=\"&#x", true, true, true },
        { "1,100 values", head + repeated ("<VALUE name=\"k\" val=\"v\"/>", 1100) + tail, true, true, true },
        { "1,000 values", head + repeated ("<VALUE name=\"k\" val=\"v\"/>", 1000) + tail, false, false, true },
        { "an old clipboards attribute of 300,000 numbers", head + oldClipboardsValue (300000) + tail, true, true,
          true },
        { "an old clipboards attribute of 41 numbers", head + oldClipboardsValue (41) + tail, false, false, true },
        { "a value of 100,000 levels of escaped XML",
          head + "<VALUE name=\"x\" val=\"" + repeated ("&lt;a&gt;", 100000) + "\"/>" + tail, true, true, true },
        { "a value of 40 levels of escaped XML",
          head + "<VALUE name=\"x\" val=\"" + repeated ("&lt;a&gt;", 40) + "\"/>" + tail, false, false, true },
        { "a binary properties file", "PROP\x01\x00\x00\x00", true, true, false },
        { "plain garbage", "not xml at all", false, true, false },
    };
}
} // namespace

TEST_F (HostileSettings, EveryShapeOpensWithoutACrashKeepsWhatItCanAndSaysSo)
{
    for (const auto& shape : shapes())
    {
        SCOPED_TRACE (shape.what);
        const auto bytes = shape.text.toStdString();
        ASSERT_TRUE (settings().replaceWithData (bytes.data(), bytes.size()));
        EXPECT_EQ (prefs::refusalOf (bytes.data(), bytes.size()).isNotEmpty(), shape.refused);

        {
            Library library (settings());
            EXPECT_EQ (library.banks[0].name, shape.keepsName ? "Kept" : "Bank 1");
            EXPECT_EQ (library.clipboards.size(), 14u);
            for (const auto& [id, entries] : library.clipboards)
                for (const auto& entry : entries)
                    EXPECT_LE (entry.values.size(), (size_t) cliplimits::mostValues) << id;
            EXPECT_EQ (
                library.notice().startsWith ("The settings file was damaged: a copy is kept as \"Korvid (damaged)"),
                shape.setAside)
                << library.notice();

            const auto copies = folder.findChildFiles (juce::File::findFiles, false, "*damaged*");
            ASSERT_EQ (copies.size(), shape.setAside ? 1 : 0);
            if (shape.setAside)
            {
                EXPECT_EQ (copies[0].loadFileAsString().toStdString(), bytes); // nothing lost
            }
        }

        // What was kept went back to the file at once: the next open reads it whole and quietly.
        Library reopened (settings());
        EXPECT_EQ (reopened.banks[0].name, shape.keepsName ? "Kept" : "Bank 1");
        EXPECT_EQ (reopened.notice(), "");
        EXPECT_TRUE (prefs::refusalOf (settings().loadFileAsString().toRawUTF8(),
                                       settings().loadFileAsString().getNumBytesAsUTF8())
                         .isEmpty());
        for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "*"))
            if (f.getFileName().contains ("damaged"))
                f.deleteFile();
    }
}

TEST_F (HostileSettings, AFileBeyondTheSizeLimitIsSetAsideUnread)
{
    {
        juce::FileOutputStream out (settings());
        ASSERT_TRUE (out.openedOk());
        out << head;
        const std::string spaces (1 << 20, ' ');
        for (juce::int64 written = 0; written <= prefs::largestSettingsFile; written += (juce::int64) spaces.size())
            out.write (spaces.data(), spaces.size());
        out << tail;
    }
    const auto size = settings().getSize();
    Library library (settings());
    EXPECT_EQ (library.banks[0].name, "Bank 1"); // not read at all
    EXPECT_TRUE (library.notice().startsWith ("The settings file was damaged")) << library.notice();
    EXPECT_EQ (prefs::damagedCopyOf (settings()).getSize(), size);
    EXPECT_LT (settings().getSize(), 16384); // what was read: the defaults
}

TEST_F (HostileSettings, ACutInsideABankKeepsEveryWholeProgramBeforeItAndSaysSo)
{
    std::vector<juce::String> names;
    {
        Library library (settings());
        for (int i = 0; i < 50; ++i)
        {
            names.push_back ("P" + juce::String (i));
            const auto d = dumpOf (names.back());
            Library::readPrograms (d.data(), d.size(), library.banks[1].programs);
        }
        library.banks[1].name = "Pads";
        library.banks[2].programs = programsNamed ({ "After" });
        ASSERT_TRUE (library.saveBanks());
    }
    const auto whole = settings().loadFileAsString();
    const int start = whole.indexOf ("name=\"bank1v3\" val=\"") + 20;
    const int dot = whole.indexOfChar (start, '.');
    ASSERT_GT (dot, start);

    struct Cut
    {
        const char* what;
        int at; // characters of the value kept
        int programs; // whole programs before the cut
    };
    const auto charsPerProgram = 216 * 4 / 3;
    const Cut cuts[] = {
        { "in the middle", dot + 1 - start + 24 * charsPerProgram + 100, 24 },
        { "at a program's end", dot + 1 - start + 24 * charsPerProgram, 24 },
        { "one character before it", dot + 1 - start + 24 * charsPerProgram - 1, 23 },
        { "after the size", dot + 1 - start, 0 },
        { "inside the size", 2, 0 },
    };
    for (const auto& cut : cuts)
    {
        SCOPED_TRACE (cut.what);
        ASSERT_TRUE (settings().replaceWithText (whole.substring (0, start + cut.at)));
        {
            Library library (settings());
            EXPECT_EQ (library.banks[0].name, "Bank 1");
            EXPECT_EQ (library.banks[1].name, "Pads");
            EXPECT_EQ (namesOf (library.banks[1]),
                       std::vector<juce::String> (names.begin(), names.begin() + cut.programs));
            EXPECT_TRUE (library.banks[2].programs.empty()); // written after the cut
            EXPECT_TRUE (library.notice().contains ("Bank 2 recovered in part: " + juce::String (cut.programs)
                                                    + " programs kept"))
                << library.notice();
            EXPECT_TRUE (library.notice().startsWith ("The settings file was damaged")) << library.notice();
        }
        // The live file holds them now, not only the damaged copy.
        Library reopened (settings());
        EXPECT_EQ (reopened.banks[1].programs.size(), (size_t) cut.programs);
        EXPECT_EQ (reopened.notice(), "");
        for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "*damaged*"))
            f.deleteFile();
    }
}

TEST_F (HostileSettings, SalvageTakesEveryValueInOnePass)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::vector<std::pair<const char*, bool>> values; // value text, whole
    };
    static const char withZero[] = "<VALUE name=\"a\" val=\"1\"/>\0<VALUE name=\"b\" val=\"2\"/>";
    const Case cases[] = {
        { "complete", "<VALUE name=\"a\" val=\"1\"/><VALUE val='2' name='b'/>", { { "1", true }, { "2", true } } },
        { "entities", "<VALUE name=\"a\" val=\"&lt;&amp;&quot;&#65;&#x42;&zz\"/>", { { "<&\"AB&zz", true } } },
        { "cut in the value",
          "<VALUE name=\"a\" val=\"1\"/><VALUE name=\"b\" val=\"12",
          { { "1", true }, { "12", false } } },
        { "cut before the value", "<VALUE name=\"a\" val=\"1\"/><VALUE name=\"b\" va", { { "1", true } } },
        { "unfinished tags before a whole one", "<VALUE <VALUE name=<VALUE name=\"c\" val=\"3\"/>", { { "3", true } } },
        { "a zero byte ends the text", std::string (withZero, sizeof (withZero) - 1), { { "1", true } } },
        { "a name that only starts like the tag", "<VALUES name=\"a\" val=\"1\"/>", {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto found = prefs::salvage (c.text.data(), c.text.size());
        ASSERT_EQ (found.size(), c.values.size());
        for (size_t i = 0; i < found.size(); ++i)
        {
            EXPECT_EQ (found[i].value, juce::String (c.values[i].first));
            EXPECT_EQ (found[i].whole, c.values[i].second);
        }
    }
}

TEST_F (HostileSettings, ClipboardsHoldNoMoreThanKorvidProducesAndAreStoredToReadBackInOnePass)
{
    Library library (settings());
    juce::String json = "{\"osc\": [{\"name\": \"" + repeated ("n", 1000) + "\", \"values\": [";
    for (int i = 0; i < 1000; ++i)
        json << (i > 0 ? ", " : "") << i;
    json << "]}, {\"name\": \"Q\\\"uote<&>\", \"values\": [1, 2]}]}";
    ASSERT_TRUE (library.loadClipboards (json));
    const auto& entry = library.clipboards["osc"][0];
    EXPECT_EQ (entry.name, repeated ("n", cliplimits::longestName));
    ASSERT_EQ (entry.values.size(), (size_t) cliplimits::mostValues);
    EXPECT_EQ (entry.values.back(), cliplimits::mostValues - 1);
    ASSERT_TRUE (library.saveClipboards());

    // Stored without a single entity, so JUCE's reader copies the value once.
    const auto text = settings().loadFileAsString();
    const auto value = text.fromFirstOccurrenceOf ("name=\"clipboards\" val=\"", false, false)
                           .upToFirstOccurrenceOf ("\"", false, false);
    EXPECT_FALSE (value.containsChar ('&'));
    EXPECT_EQ (Library::clipboardJsonIn (value), library.clipboardsJson());

    Library reopened (settings());
    EXPECT_EQ (reopened.clipboards, library.clipboards);
    EXPECT_EQ (reopened.clipboards["osc"][1].name, "Q\"uote<&>");
}

TEST_F (HostileSettings, AnOldFileWithTheJsonAsItsValueStillReads)
{
    juce::StringPairArray values;
    values.set ("clipboards", R"({"lfo": [{"name": "Old", "values": [4, 5, 6]}]})");
    values.set ("bank0name", "Old bank");
    writeSettings (values);
    Library library (settings());
    EXPECT_EQ (library.notice(), "");
    EXPECT_EQ (library.clipboards["lfo"][0], (Library::ClipEntry { "Old", { 4, 5, 6 } }));
    EXPECT_EQ (library.banks[0].name, "Old bank");
}

TEST_F (HostileSettings, BrokenUtf8ThatWouldWalkJucesReaderPastTheTextIsSetAside)
{
    // Found by the settings fuzz target: JUCE's reader stepped beyond the text over 0xFF bytes in the
    // declaration. Refused before that reader sees it; the values after it are kept.
    const std::string text = "<?xml version=\"1.\xff\xff\xff\xff"
                             "0\"?>\n<PROPERTIES>\n  <VALUE name=\"bank0name\" val=\"Kept\"/>\n</PROPERTIES>\n";
    EXPECT_EQ (prefs::refusalOf (text.data(), text.size()), "not UTF-8 text");
    ASSERT_TRUE (settings().replaceWithData (text.data(), text.size()));
    Library library (settings());
    EXPECT_EQ (library.banks[0].name, "Kept");
    EXPECT_TRUE (library.notice().startsWith ("The settings file was damaged")) << library.notice();
}
