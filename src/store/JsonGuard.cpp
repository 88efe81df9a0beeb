#include "JsonGuard.h"

#include "ClipboardLimits.h"
#include "WellFormedUtf8.h"

#include <array>
#include <cstdint>
#include <limits>

namespace
{
using Pointer = juce::String::CharPointerType;

bool isDigit (juce::juce_wchar c)
{
    return c >= '0' && c <= '9';
}

/** Walks the text character by character with the same reads as JUCE's JSON parser, keeping the open
    arrays and objects on a fixed stack of its own. Never reads past the terminating zero, where the
    parser's number reader would (a '-' at the end of the text). */
class Scanner
{
public:
    explicit Scanner (Pointer text) : p (text) {}

    JsonRefusal run()
    {
        p = p.findEndOfWhitespace();
        const auto first = *p;
        if (first == 0)
            return JsonRefusal::none; // read as nothing, which is no object
        if (first != '{' && first != '[')
            return JsonRefusal::malformed;
        ++p;
        if (! push (first == '{'))
            return JsonRefusal::tooDeep;

        // One step per member or element; each step ends after a value or a closing bracket.
        bool expectingFirst = true;
        while (depth > 0)
        {
            auto& level = levels[(size_t) depth - 1];
            p = p.findEndOfWhitespace();
            if (! expectingFirst)
            {
                // After a value: a separator, or the end of this container.
                const auto c = *p;
                if (c == ',')
                {
                    ++p;
                    expectingFirst = true;
                    continue;
                }
                if (c != (level.object ? '}' : ']'))
                    return JsonRefusal::malformed;
                ++p;
                --depth;
                continue;
            }

            // At the start of a member or element: the end of the container (a trailing comma is read
            // too), or the next one.
            const auto c = *p;
            if (c == (level.object ? '}' : ']'))
            {
                ++p;
                --depth;
                expectingFirst = false;
                continue;
            }
            if (level.object)
            {
                if (c != '"')
                    return JsonRefusal::malformed;
                ++p;
                int length = 0;
                if (! string ('"', length) || length == 0)
                    return JsonRefusal::malformed;
                if (++level.members > ClipboardLimits::maxObjectMembers)
                    return JsonRefusal::tooManyMembers;
                p = p.findEndOfWhitespace();
                if (*p != ':')
                    return JsonRefusal::malformed;
                ++p;
            }
            else if (c == 0)
            {
                return JsonRefusal::malformed;
            }

            const auto refusal = value (expectingFirst);
            if (refusal != JsonRefusal::none)
                return refusal;
        }
        return JsonRefusal::none; // whatever follows the first value is never read
    }

private:
    struct Level
    {
        bool object = false;
        int members = 0;
    };

    bool push (bool object)
    {
        if (depth >= ClipboardLimits::maxJsonNesting)
            return false;
        levels[(size_t) depth++] = { object, 0 };
        return true;
    }

    /** One value. An array or object only opens: `expectingFirst` then stays true for its contents;
        anything else is read whole and leaves it false. */
    JsonRefusal value (bool& expectingFirst)
    {
        p = p.findEndOfWhitespace();
        const auto c = *p;
        if (c == 0)
            return JsonRefusal::malformed;
        ++p;
        expectingFirst = false;
        switch (c)
        {
            case '{':
            case '[':
                expectingFirst = true;
                return push (c == '{') ? JsonRefusal::none : JsonRefusal::tooDeep;
            case '"':
            case '\'':
            {
                int length = 0;
                return string (c, length) ? JsonRefusal::none : JsonRefusal::malformed;
            }
            case '-':
                p = p.findEndOfWhitespace();
                return isDigit (*p) ? number() : JsonRefusal::malformed;
            case 't':
                return literal ("rue");
            case 'f':
                return literal ("alse");
            case 'n':
                return literal ("ull");
            default:
                if (! isDigit (c))
                    return JsonRefusal::malformed;
                --p;
                return number();
        }
    }

    JsonRefusal literal (const char* rest)
    {
        for (; *rest != 0; ++rest, ++p)
            if (*p != (juce::juce_wchar) *rest)
                return JsonRefusal::malformed;
        return JsonRefusal::none;
    }

    /** The rest of a string after its opening quote; `length` counts its characters. Read with
        getAndAdvance as the parser reads it: stepping with ++ would skip the bytes a cut-short
        character announces, a closing quote among them. */
    bool string (juce::juce_wchar quote, int& length)
    {
        for (;;)
        {
            if (*p == 0)
                return false;
            auto c = p.getAndAdvance();
            if (c == quote)
                return true;
            if (c == '\\')
            {
                if (*p == 0)
                    return false;
                c = p.getAndAdvance();
                if (c == 'u')
                {
                    c = 0;
                    for (int i = 0; i < 4; ++i)
                    {
                        const auto digit = juce::CharacterFunctions::getHexDigitValue (*p);
                        if (digit < 0)
                            return false;
                        p.getAndAdvance();
                        c = (c << 4) + (juce::juce_wchar) digit;
                    }
                    if (c == 0)
                        return false; // the parser takes an escaped zero for the end of the text
                }
            }
            ++length;
        }
    }

    /** A number from its first digit. The parser gathers the digits before any '.' or exponent into a
        64-bit integer without checking for overflow, then reads the whole again as a double. */
    JsonRefusal number()
    {
        const auto start = p;
        constexpr auto largest = std::numeric_limits<int64_t>::max();
        int64_t whole = 0;
        for (; isDigit (*p); ++p)
        {
            const auto digit = (int64_t) (*p - '0');
            if (whole > (largest - digit) / 10)
                return JsonRefusal::numberTooLarge;
            whole = whole * 10 + digit;
        }
        const auto c = *p;
        if (c == '.' || c == 'e' || c == 'E')
        {
            p = start;
            return decimal();
        }
        if (c == 0 || c == ',' || c == '}' || c == ']' || juce::CharacterFunctions::isWhitespace (c))
            return JsonRefusal::none;
        return JsonRefusal::malformed;
    }

    /** What juce::CharacterFunctions::readDoubleValue takes from a number: digits with at most one
        '.', then an exponent only when it has digits. Its exponent is summed in an int. */
    JsonRefusal decimal()
    {
        bool point = false;
        for (;;)
        {
            if (isDigit (*p))
                ++p;
            else if (! point && *p == '.')
            {
                point = true;
                ++p;
            }
            else
                break;
        }
        if (*p != 'e' && *p != 'E')
            return JsonRefusal::none;
        const auto exponentStart = p;
        ++p;
        if (*p == '-' || *p == '+')
            ++p;
        const auto digitsStart = p;
        int significant = 0;
        for (; isDigit (*p); ++p)
            if (significant > 0 || *p != '0')
                if (++significant > ClipboardLimits::maxExponentDigits)
                    return JsonRefusal::numberTooLarge;
        if (p == digitsStart)
            p = exponentStart;
        return JsonRefusal::none;
    }

    std::array<Level, (size_t) ClipboardLimits::maxJsonNesting> levels {};
    int depth = 0;
    Pointer p;
};
} // namespace

JsonRefusal checkJson (const juce::String& text)
{
    const auto bytes = text.getNumBytesAsUTF8();
    if (bytes > (size_t) ClipboardLimits::maxJsonBytes)
        return JsonRefusal::tooLarge;
    if (! isWellFormedUtf8 (text.toRawUTF8(), bytes))
        return JsonRefusal::malformed; // the scan below could part ways with the parser in it
    return Scanner (text.getCharPointer()).run();
}

juce::String describe (JsonRefusal refusal)
{
    switch (refusal)
    {
        case JsonRefusal::none:
            return {};
        case JsonRefusal::tooLarge:
            return "it is larger than " + juce::String (ClipboardLimits::maxJsonBytes / (1024 * 1024)) + " MB";
        case JsonRefusal::tooDeep:
            return "it nests deeper than clipboards ever do";
        case JsonRefusal::tooManyMembers:
            return "an object in it has more than " + juce::String (ClipboardLimits::maxObjectMembers) + " members";
        case JsonRefusal::numberTooLarge:
            return "it holds a number beyond 64 bits";
        case JsonRefusal::malformed:
            break;
    }
    return "it is not readable JSON";
}
