#include "PresetFiles.h"
#include "CheckedFiles.h"

#include <algorithm>
#include <limits>

namespace presetfiles
{
namespace
{
// The framework's XML parser recurses once per nested element. Every element
// opens with a '<' that is not followed by '/', so their count bounds the depth;
// a parameter state has a dozen.
constexpr int maximumElements = 256;
constexpr int maximumJsonDepth = 16;

int countElementOpenings (const juce::String& text)
{
    int count = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (p.getAndAdvance() == '<' && *p != '/')
            ++count;
    return count;
}

bool isAsciiDigit (juce::juce_wchar c) { return c >= '0' && c <= '9'; }
bool isExponentMark (juce::juce_wchar c) { return c == 'e' || c == 'E'; }

// Walks JSON text as the framework's parser splits it: strings open with
// either quote and a backslash escapes the character after it. outside (c,
// rest) sees each character outside strings, opening quotes included, and ends
// the walk by returning false; escape (at) sees each backslash inside a string
// and returns where the walk goes on. The parser stops at its first syntax
// error, and up to there it agrees with this walk.
template <typename Outside, typename Escape>
bool walkJson (const juce::String& text, Outside&& outside, Escape&& escape)
{
    juce::juce_wchar quote = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto at = p;
        const auto c = p.getAndAdvance();
        if (quote == 0)
        {
            if (! outside (c, p))
                return false;
            if (c == '"' || c == '\'')
                quote = c;
        }
        else if (c == '\\' && ! p.isEmpty())
            p = escape (at);
        else if (c == quote)
            quote = 0;
    }
    return true;
}

// The parser gathers a number's integer digits in a 64-bit integer and its
// exponent's digits in an int, with no overflow checks; the digits of a
// fraction go to the C library, which takes any number of them.
constexpr int maximumIntegerDigits = 18;
constexpr int maximumExponentDigits = 9;

// How many digits a run may hold, from the two characters before it.
int digitBound (juce::juce_wchar before, juce::juce_wchar beforeThat)
{
    if (before == '.')
        return std::numeric_limits<int>::max();
    if (isExponentMark (before) || ((before == '+' || before == '-') && isExponentMark (beforeThat)))
        return maximumExponentDigits;
    return maximumIntegerDigits;
}

// Whether the framework's parser can take the text without harm: it recurses
// once per level of arrays and objects, and after a minus sign it takes the
// next character (past any whitespace) as a digit, whatever it is, reading
// past the text's end when there is none. A minus sign right after an
// exponent mark is the exponent's.
bool jsonIsSafe (const juce::String& text, int maximumDepth)
{
    int depth = 0, digits = 0, digitsAllowed = 0;
    juce::juce_wchar before = 0, beforeThat = 0;
    const auto outside = [&] (juce::juce_wchar c, juce::String::CharPointerType rest) {
        if (! isAsciiDigit (c))
            digits = 0;
        else if (digits++ == 0)
            digitsAllowed = digitBound (before, beforeThat);

        if (c == '[' || c == '{')
            ++depth;
        else if (c == ']' || c == '}')
            --depth;

        const bool minusBeginsNoNumber = c == '-' && ! isExponentMark (before)
                                         && ! isAsciiDigit (*rest.findEndOfWhitespace());
        beforeThat = before;
        before = c;
        return digits <= digitsAllowed && depth <= maximumDepth && ! minusBeginsNoNumber;
    };
    return walkJson (text, outside, [] (juce::String::CharPointerType at) { return at + 2; });
}

// The code unit of the "\uXXXX" escape at p, or -1 when none begins there.
int escapedCodeUnit (juce::String::CharPointerType p)
{
    if (p.getAndAdvance() != '\\' || p.getAndAdvance() != 'u')
        return -1;
    int unit = 0;
    for (int i = 0; i < 4; ++i)
    {
        const auto digit = juce::CharacterFunctions::getHexDigitValue (p.getAndAdvance());
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// The framework's JSON writer escapes a character beyond U+FFFF as a UTF-16
// surrogate pair, and its parser decodes each half on its own: this puts the
// character of each escaped pair in its place. A lone half stays escaped.
juce::String joinEscapedSurrogatePairs (const juce::String& text)
{
    constexpr int escapeLength = 6;
    juce::MemoryOutputStream joined;
    auto copied = text.getCharPointer();
    const auto copyUpTo = [&] (const char* end) {
        joined.write (copied.getAddress(), (size_t) (end - copied.getAddress()));
    };
    const auto escape = [&] (juce::String::CharPointerType at) {
        // The second escape is looked for only after a whole first one.
        const auto high = escapedCodeUnit (at);
        if (high < 0xd800 || high > 0xdbff)
            return at + 2;
        const auto low = escapedCodeUnit (at + escapeLength);
        if (low < 0xdc00 || low > 0xdfff)
            return at + 2;

        copyUpTo (at.getAddress());
        joined.appendUTF8Char ((juce::juce_wchar) (0x10000 + ((high - 0xd800) << 10) + (low - 0xdc00)));
        copied = at + 2 * escapeLength;
        return copied;
    };
    walkJson (text, [] (juce::juce_wchar, juce::String::CharPointerType) { return true; }, escape);

    if (copied == text.getCharPointer())
        return text;
    copyUpTo (text.toRawUTF8() + text.getNumBytesAsUTF8());
    return joined.toUTF8();
}
} // namespace

bool isStrictUtf8 (const char* bytes, int size)
{
    const auto* p = reinterpret_cast<const juce::uint8*> (bytes);
    const auto* end = p + juce::jmax (0, size);
    while (p < end)
    {
        const auto lead = *p++;
        // Text ends at its first zero byte, as the framework reads it.
        if (lead == 0)
            return true;
        if (lead < 0x80)
            continue;

        // The first continuation byte's range rules out overlong forms,
        // surrogates and code points past U+10FFFF.
        int continuations = 0;
        juce::uint8 low = 0x80, high = 0xbf;
        if (lead >= 0xc2 && lead <= 0xdf)
            continuations = 1;
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            continuations = 2;
            low = lead == 0xe0 ? 0xa0 : 0x80;
            high = lead == 0xed ? 0x9f : 0xbf;
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            continuations = 3;
            low = lead == 0xf0 ? 0x90 : 0x80;
            high = lead == 0xf4 ? 0x8f : 0xbf;
        }
        else
            return false;

        if (end - p < continuations || *p < low || *p > high)
            return false;
        for (int i = 0; i < continuations; ++i, ++p)
            if ((*p & 0xc0) != 0x80)
                return false;
    }
    return true;
}

std::optional<juce::String> readText (const juce::File& file, juce::int64 maximumSize)
{
    const auto content = checkedfiles::readBounded (file, maximumSize);
    if (content.status != checkedfiles::ReadStatus::read)
        return std::nullopt;
    return utf8Text (content.bytes.getData(), content.bytes.getSize());
}

std::optional<juce::String> utf8Text (const void* data, size_t length)
{
    // The framework's parsers read past the end of text that is not valid UTF-8.
    auto* bytes = static_cast<const char*> (data);
    auto size = (int) length;
    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes))
    {
        bytes += 3;
        size -= 3;
    }
    // Text ends at its first zero byte, as the parsers would read it.
    size = (int) (std::find (bytes, bytes + size, '\0') - bytes);
    if (! isStrictUtf8 (bytes, size))
        return std::nullopt;
    return juce::String::fromUTF8 (bytes, size);
}

bool isSafeXmlText (const juce::String& text)
{
    // Entities of a document type declaration expand without bound, and can
    // name other files.
    if (text.contains ("<!DOCTYPE"))
        return false;

    const auto body = text.trimStart();
    const int firstInstruction = body.indexOf ("<?");
    if (body.indexOf (firstInstruction == 0 ? 2 : 0, "<?") >= 0)
        return false;

    return countElementOpenings (text) <= maximumElements;
}

std::unique_ptr<juce::XmlElement> parsePresetDocument (const juce::String& text)
{
    if (! isSafeXmlText (text))
        return nullptr;

    auto xml = juce::parseXML (text);
    if (xml == nullptr || ! xml->hasTagName ("Parameters"))
        return nullptr;
    return xml;
}

std::unique_ptr<juce::XmlElement> readPresetDocument (const juce::File& file)
{
    if (const auto text = readText (file, maximumPresetFileSize))
        return parsePresetDocument (*text);
    return nullptr;
}

juce::var parseShallowJson (const juce::String& text)
{
    if (! jsonIsSafe (text, maximumJsonDepth))
        return {};
    return juce::JSON::parse (joinEscapedSurrogatePairs (text));
}
} // namespace presetfiles
