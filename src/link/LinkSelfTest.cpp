#include "LinkSelfTest.h"

namespace
{
juce::String partLetter (int p)
{
    return p == 1 ? "B" : "A";
}

/** What a program becomes after a trip through a dump of the given layout: rows a layout lacks arrive as
    their defaults, so only a round trip tells what may honestly be expected back. */
mm2::Program throughDump (const mm2::Program& p, int firmware, int part)
{
    auto out = mm2::scratchProgram();
    if (firmware == 2)
    {
        const auto bytes = p.toSysExV2 (part);
        out.fromSysEx (bytes.data(), (int) bytes.size());
    }
    else
    {
        const auto bytes = p.toSysEx (part);
        out.fromSysEx (bytes.data(), (int) bytes.size());
    }
    return out;
}
} // namespace

void LinkSelfTest::begin (int part, const mm2::Program& held, int firmware, juce::uint32 nowMs)
{
    testedPart = part == 1 ? 1 : 0;
    late = false;
    layout = firmware == 2 ? 2 : 3;
    started = nowMs;
    expected = throughDump (held, layout, testedPart);
}

juce::String LinkSelfTest::nothingCame()
{
    late = true;
    return "Link test: nothing came back: check the USB cable, the MIDI channel, and that the MicroMonsta 2 runs "
           "firmware 2.7 or later";
}

juce::String LinkSelfTest::damaged()
{
    testedPart = -1;
    return "Link test: the answer came back damaged: check the USB cable";
}

juce::String LinkSelfTest::judge (const std::vector<uint8_t>& dump, juce::uint32 nowMs)
{
    const auto part = testedPart;
    testedPart = -1;
    const auto size = (int) dump.size();
    const auto answerLayout = size == 176 ? 2 : 3;
    if (answerLayout != layout)
        return "Link test: the answer came in the firmware " + juce::String (answerLayout)
            + " layout; the firmware setting is now " + juce::String (answerLayout);
    // The dump names the part it holds (1 or 2; 3 for a stored program): another part is told as such, any
    // other naming is left to the comparison of the values.
    const auto from = size > 6 ? dump[6] - 1 : -1;
    if ((from == 0 || from == 1) && from != part)
        return "Link test: the answer came from part " + partLetter (from) + ", not part " + partLetter (part);

    auto got = mm2::scratchProgram();
    int limited = 0;
    if (! got.fromSysEx (dump.data(), size, limited))
        return "Link test: the answer came back damaged";

    juce::StringArray differ;
    for (int i = 0; i < mm2::numParams; ++i)
        if (got.values[(size_t) i] != expected.values[(size_t) i])
            differ.add (mm2::params()[(size_t) i].name);
    if (got.name.trimEnd() != expected.name.trimEnd())
        differ.add ("name");

    const auto ms = (int) (nowMs - started);
    if (differ.isEmpty())
        return "Link OK: all " + juce::String (mm2::numParams) + " parameters came back, " + juce::String (ms) + " ms";

    // One line: the first few names, then how many more.
    constexpr int shown = 4;
    auto names = juce::StringArray (differ.begin(), juce::jmin (shown, differ.size())).joinIntoString (", ");
    if (differ.size() > shown)
        names << " and " << (differ.size() - shown) << " more";
    return "Link test: " + juce::String (differ.size()) + (differ.size() == 1 ? " parameter" : " parameters")
        + " came back different: " + names;
}
