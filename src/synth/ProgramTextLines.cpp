/*
 * Cuts a program text into lines and each line into key, value and kind, without knowing which
 * keys exist. Lines and keys are views into the caller's bytes, so those bytes must outlive them;
 * values are copies, because resolving escapes changes them. splitLines has to run first, since it
 * checks the UTF-8 that str later relies on. Failures come back as false with a reason, and the
 * caller adds the line number to those from parseLine.
 */
#include "ProgramTextLines.h"

namespace mm2::textlines
{
juce::String str (View v)
{
    return juce::String::fromUTF8 (v.data(), (int) v.size());
}

// Returns false in every case, so a caller can record the error and leave in one statement.
bool fail (TextError& error, int line, const juce::String& message)
{
    error.line = line;
    error.message = message;
    return false;
}

static bool isBlank (char c)
{
    // Carriage return counts as blank, so trimming a line also removes what is left of a CR LF
    // ending.
    return c == ' ' || c == '\t' || c == '\r';
}

View trim (View v)
{
    while (! v.empty() && isBlank (v.front()))
        v.remove_prefix (1);
    while (! v.empty() && isBlank (v.back()))
        v.remove_suffix (1);
    return v;
}

static int hexDigit (char c)
{
    return c >= '0' && c <= '9' ? c - '0'
        : c >= 'a' && c <= 'f'  ? c - 'a' + 10
        : c >= 'A' && c <= 'F'  ? c - 'A' + 10
                                : -1;
}

/** A whole number of at most six digits with an optional sign, or up to four hexadecimal digits after "0x". */
bool parseInt (View t, int& out)
{
    t = trim (t);
    // A bare "0x" is too short for this branch and fails below at the 'x'. So does a signed
    // "-0x10", as the prefix is looked for before any sign is removed.
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X'))
    {
        t.remove_prefix (2);
        if (t.size() > 4)
            return false;
        int n = 0;
        for (auto c : t)
        {
            if (hexDigit (c) < 0)
                return false;
            n = n * 16 + hexDigit (c);
        }
        return (out = n), true;
    }
    const bool negative = ! t.empty() && t[0] == '-';
    if (! t.empty() && (t[0] == '-' || t[0] == '+'))
        t.remove_prefix (1);
    // The sign is already gone, so it does not count towards the six digits, and a sign alone is
    // refused as empty. At most 999999 can result, which an int holds without overflow.
    if (t.empty() || t.size() > 6)
        return false;
    int n = 0;
    for (auto c : t)
    {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    return (out = negative ? -n : n), true;
}

/** A line's value: a quoted text with escapes, "raw" and a number, or bare words. A comment starts at a
    '#' with white space before it and after it (list entries such as "C#" and "Dorian #4" keep theirs). */
static bool parseValue (View rest, Entry& e, const char*& why)
{
    if (! rest.empty() && rest.front() == '"')
    {
        std::string out;
        size_t k = 1;
        for (;; ++k)
        {
            if (k >= rest.size())
                return (why = "the quoted text has no closing quote"), false;
            const auto c = rest[k];
            if (c == '"')
                break;
            if (c != '\\')
            {
                out += c;
                continue;
            }
            // A backslash at the very end yields a null character here and so ends as an unknown
            // escape. "\x41" adds the letter A, while "\xE9" adds the two UTF-8 bytes of that code
            // point.
            const auto next = ++k < rest.size() ? rest[k] : '\0';
            if (next == '"' || next == '\\')
            {
                out += next;
            }
            else if (next == 'x' && k + 2 < rest.size() && hexDigit (rest[k + 1]) >= 0 && hexDigit (rest[k + 2]) >= 0)
            {
                // A code point below 256, as the writer escapes it.
                out += juce::String::charToString (
                           (juce::juce_wchar) (hexDigit (rest[k + 1]) * 16 + hexDigit (rest[k + 2])))
                           .toStdString();
                // Stops on the second digit; the loop's own step moves past it.
                k += 2;
            }
            else
            {
                return (why = next == 'x' ? "\\x needs two hexadecimal digits" : "unknown escape in the quoted text"),
                       false;
            }
        }
        // k stands on the closing quote. Unlike after a bare value, a comment here needs no white
        // space before its '#'.
        const auto after = trim (rest.substr (k + 1));
        if (! after.empty() && after.front() != '#')
            return (why = "unexpected text after the closing quote"), false;
        e.value = std::move (out);
        e.kind = Kind::quoted;
        return true;
    }
    if (rest.empty() || rest.front() == '#')
        return (why = "the value is missing"), false;
    auto value = rest;
    // Starts at 1 because a leading '#' was refused above, which also keeps rest[k - 1] in range.
    // In "C# # root" the first '#' follows a letter and stays, the second stands between blanks
    // and cuts the value to "C#".
    for (size_t k = 1; k < rest.size(); ++k)
        if (rest[k] == '#' && isBlank (rest[k - 1]) && (k + 1 == rest.size() || isBlank (rest[k + 1])))
        {
            value = rest.substr (0, k);
            break;
        }
    value = trim (value);
    // The word must stand alone or be followed by a blank, so "rawer" remains a bare value. "raw"
    // without a number is accepted here with an empty value, which parseInt refuses later.
    if (value == "raw" || value.substr (0, 4) == "raw " || value.substr (0, 4) == "raw\t")
    {
        e.value = std::string (trim (value.substr (3)));
        e.kind = Kind::raw;
        return true;
    }
    e.value = std::string (value);
    e.kind = Kind::bare;
    return true;
}

static bool isKeyChar (char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// Expects a trimmed line: a leading blank would make the key empty and the line malformed.
bool parseLine (View text, int number, Entry& e, const char*& why)
{
    size_t k = 0;
    while (k < text.size() && isKeyChar (text[k]))
        ++k;
    e.key = text.substr (0, k);
    e.line = number;
    const auto rest = trim (text.substr (k));
    if (e.key.empty() || rest.empty() || rest.front() != '=')
        return (why = "expected key = value"), false;
    return parseValue (trim (rest.substr (1)), e, why);
}

/** Splits the bytes into lines, refusing what is not UTF-8 text. */
bool splitLines (const char* data, size_t size, std::vector<View>& lines, TextError& error)
{
    size_t start = 0;
    int number = 1;
    // Runs one step past the last byte so that the end of the data closes a line as a newline
    // does. "a\nb" gives two lines, and "a\n" gives "a" and an empty one.
    for (size_t k = 0; k <= size; ++k)
    {
        if (k < size && data[k] != '\n')
        {
            // Unsigned, because with a signed char the bytes of multi-byte characters would be
            // negative and be refused as control characters.
            const auto b = (unsigned char) data[k];
            if (b < 0x20 && b != '\t' && b != '\r')
                return fail (error, number,
                             "not text (byte " + juce::String::toHexString ((int) b).paddedLeft ('0', 2) + ")");
            continue;
        }
        const View line (data + start, k - start);
        // Checking line by line is enough, since a newline byte cannot occur inside a multi-byte
        // UTF-8 character.
        if (! juce::CharPointer_UTF8::isValidString (line.data(), (int) line.size()))
            return fail (error, number, "not UTF-8 text");
        lines.push_back (line);
        start = k + 1;
        ++number;
    }
    return true;
}
} // namespace mm2::textlines
