#pragma once

#include "../synth/Program.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

/** The link's self-test: a part's program went out as a dump and was asked for back; the answer is
    compared row by row and the outcome told in one line. It never touches the part. */
class LinkSelfTest final
{
public:
    /** `held` is what the part holds, sent in the layout of `firmware` at `nowMs`. */
    void begin (int part, const mm2::Program& held, int firmware, juce::uint32 nowMs);
    void cancel() noexcept { testedPart = -1; }
    bool running() const noexcept { return testedPart >= 0; }

    /** The line for an answer that came back at `nowMs`; the test is over. */
    juce::String judge (const std::vector<uint8_t>& dump, juce::uint32 nowMs);
    /** The line for an answer that did not come in time. A late one is still judged if it comes within one
        more wait (`lateWindowOpen`); after that the test ends, so a program the user sends from the
        synthesizer later is not taken for the answer. */
    juce::String nothingCame();
    /** The first deadline passed and a late answer may still come. */
    bool lateWindowOpen() const noexcept { return running() && late; }
    /** The line for an answer refused as damaged; the test is over. */
    juce::String damaged();

private:
    int testedPart = -1, layout = 3;
    bool late = false;
    juce::uint32 started = 0;
    mm2::Program expected;
};
