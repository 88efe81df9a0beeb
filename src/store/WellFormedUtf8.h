#pragma once

#include <cstddef>

/** True when every byte of 0x80 and above, up to the first zero byte or `size`, belongs to a complete
    character in its shortest form: a lead byte 0xC2-0xF7 followed by exactly as many continuation bytes
    as it announces. Everything JUCE writes is such text. JUCE's UTF-8 reader steps over the bytes a lead
    byte announces without looking at them where it elsewhere stops at the first that does not belong, so
    in text cut short the parsers and any check before them part ways (a quote or '<' stepped over, the
    terminating zero passed); and a character written longer than needed ("\xc0\xbc" for '<') is read as
    the character while JUCE's string copies reserve room for the shorter form. */
bool isWellFormedUtf8 (const void* bytes, size_t size);
