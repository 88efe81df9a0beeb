#include "synth/ProgramText.h"

#include <cstddef>
#include <cstdint>

// Any bytes as a program text: the reader either refuses with a line inside the text or gives a dump of
// its layout's size that decodes, and whose own text reads back to the same bytes.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    mm2::ReadText out;
    mm2::TextError error;
    if (! mm2::textToDump (reinterpret_cast<const char*> (data), size, out, error))
    {
        if (error.line < 0 || (size_t) error.line > size + 1 || error.message.isEmpty() || ! out.dump.empty())
            __builtin_trap();
        return 0;
    }
    if (out.dump.size() != 216 && out.dump.size() != 176)
        __builtin_trap();
    juce::String text, why;
    if (! mm2::dumpToText (out.dump.data(), (int) out.dump.size(), text, why))
        __builtin_trap();
    mm2::ReadText again;
    const auto utf8 = text.toStdString();
    if (! mm2::textToDump (utf8.data(), utf8.size(), again, error) || again.dump != out.dump)
        __builtin_trap();
    return 0;
}
