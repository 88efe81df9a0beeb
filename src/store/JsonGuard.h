#pragma once

#include <juce_core/juce_core.h>

/** Why a JSON text must not be handed to juce::JSON::parse, or `none`. */
enum class JsonRefusal
{
    none,
    tooLarge, // more bytes than ClipboardLimits::maxJsonBytes
    tooDeep, // nested beyond ClipboardLimits::maxJsonNesting
    tooManyMembers, // an object with more than ClipboardLimits::maxObjectMembers members
    numberTooLarge, // an integer beyond 64 bits, or an exponent of more than four digits
    malformed // juce::JSON would refuse it or read it past its end, or it is not well-formed UTF-8
};

/** Reads a text exactly as juce::JSON::parse would (an object or array first; strings in either quote,
    with escapes; numbers, true, false, null; what follows the first value is never read), without
    recursion and in one pass, and says whether it is safe to parse. Only well-formed UTF-8 is read:
    in a character cut short JUCE's reader and this one would part ways. */
JsonRefusal checkJson (const juce::String& text);

/** A short reason for the user, e.g. "it is larger than 1 MB". */
juce::String describe (JsonRefusal refusal);
