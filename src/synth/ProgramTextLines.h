#pragma once

#include "ProgramText.h"

#include <juce_core/juce_core.h>

#include <string>
#include <string_view>
#include <vector>

/** The lines of a program text as the reader sees them: split, checked as UTF-8 text and parsed into
    key and value, before any of them is matched against the catalogue. */
namespace mm2::textlines
{
// The reader works on views of the input's bytes and makes juce::Strings only for a name and for
// messages: a program's text is read in microseconds.
using View = std::string_view;

enum class Kind
{
    bare,
    quoted,
    raw
};

struct Entry
{
    int line;
    View key;
    std::string value; // UTF-8, escapes resolved
    Kind kind;
};

juce::String str (View v);
bool fail (TextError& error, int line, const juce::String& message);
View trim (View v);
/** A whole number of at most six digits with an optional sign, or up to four hexadecimal digits after "0x". */
bool parseInt (View t, int& out);
/** One "key = value" line; false with the reason in `why`. */
bool parseLine (View text, int number, Entry& e, const char*& why);
/** Splits the bytes into lines, refusing what is not UTF-8 text. */
bool splitLines (const char* data, size_t size, std::vector<View>& lines, TextError& error);
} // namespace mm2::textlines
