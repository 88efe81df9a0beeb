#pragma once

#include <juce_core/juce_core.h>

/** juce::JSON writes every character beyond ASCII as a \u escape, and one beyond U+FFFF as two escaped
    UTF-16 halves that its own reader turns into two lone surrogates (invalid UTF-8). Clipboard texts are
    passed through this on the way out, so they hold the characters themselves as UTF-8, and on the way in,
    so that texts written with escapes (older exports included) read back as the characters they were.
    Escapes of ASCII characters (quotes, control characters) and lone surrogates stay as they are. */
juce::String withUnicodeUnescaped (const juce::String& json);
