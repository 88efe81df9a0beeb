#pragma once

#include "Program.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

/** The readable text form of one program dump ("mm2-program 1", described in docs/program-text.md):
    a header, then one catalogue row a line with the value as the editor shows it. The text of a dump
    reads back to the same bytes, in either layout. */
namespace mm2
{
/** Suffix of a program text file. */
constexpr const char* programTextSuffix = ".mm2.txt";

/** Longest text the reader takes; a program's text is about 10 KB. */
constexpr size_t largestProgramText = size_t { 256 } * 1024;

/** The text of a 216- or 176-byte dump. False, with the reason in `error`, when the bytes are not a
    dump or hold a byte above 0x7F between its first and last byte. */
bool dumpToText (const unsigned char* data, int size, juce::String& text, juce::String& error);

/** The text of a program in the layout of a firmware generation (2, else 3), addressed to no part. */
juce::String programToText (const Program& program, int firmware);

/** What the reader made of a text. */
struct ReadText
{
    std::vector<uint8_t> dump; // in the layout the text names
    Program program; // the dump decoded over a scratch program
};

/** A refusal: the line it concerns (1-based; 0 for the text as a whole) and what is wrong. */
struct TextError
{
    int line = 0;
    juce::String message;
};

/** Reads a text. False, with `out` unchanged and the first fault in `error`, for an unknown key, a
    value its row cannot hold, a malformed or duplicate line, a missing header, bytes that are not
    UTF-8 text, or more than `largestProgramText` bytes. */
bool textToDump (const char* data, size_t size, ReadText& out, TextError& error);
} // namespace mm2
