#include "PresetFiles.h"
#include "CheckedFiles.h"

#include <algorithm>

namespace presetfiles
{
namespace
{
constexpr int maximumJsonDepth = 16;

// The framework's XML parser recurses once per nested element, and every
// element opens with a '<' that is not followed by '/', so their count bounds
// the depth. Each attribute it reads takes one '=' of the text.
bool holdsFewElementsAndAttributes (const juce::String& text)
{
    int elements = 0, attributes = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (c == '<' && *p != '/')
            ++elements;
        else if (c == '=')
            ++attributes;
    }
    return elements <= maximumXmlElements && attributes <= maximumXmlAttributes;
}

bool isAsciiDigit (juce::juce_wchar c) { return c >= '0' && c <= '9'; }

// The parser gathers a number's integer digits in a 64-bit integer and its
// exponent's digits in an int, with no overflow checks; the digits of a
// fraction go to the C library, which takes any number of them.
constexpr int maximumIntegerDigits = 18;
constexpr int maximumExponentDigits = 9;

// Walks JSON text as the framework's parser splits it and tells whether the
// parser can take it without harm. The parser stops at its first syntax
// error, and up to there it agrees with this walk.
class JsonGuard
{
public:
    static bool admits (const juce::String& text)
    {
        JsonGuard guard (text);
        while (! guard.rest.isEmpty())
            if (! guard.step())
                return false;
        return true;
    }

private:
    explicit JsonGuard (const juce::String& text) : rest (text.getCharPointer()) {}

    bool step()
    {
        const auto c = *rest;
        if (c == '"' || c == '\'')
            return skipString();
        if (c == '-' || isAsciiDigit (c))
            return takeNumber();

        ++rest;
        switch (c)
        {
            // The parser recurses once per level of arrays and objects.
            case '[':
            case '{':
                return ++depth <= maximumJsonDepth;
            case ']':
            case '}':
                --depth;
                return true;
            // A member's name ends at its colon, and elements and members
            // are parted by commas.
            case ':':
                return ++members <= maximumJsonMembers;
            case ',':
                return ++separators < maximumJsonElements;
            default:
                return true;
        }
    }

    // A string opens with either quote, and a backslash escapes the character
    // after it.
    bool skipString()
    {
        const auto quote = rest.getAndAdvance();
        while (! rest.isEmpty())
        {
            const auto c = rest.getAndAdvance();
            if (c == quote)
                break;
            if (c == '\\' && ! rest.isEmpty())
                ++rest;
        }
        return true;
    }

    // After a minus sign the parser takes the next character (past any
    // whitespace) as a digit, whatever it is, reading past the text's end
    // when there is none.
    bool takeNumber()
    {
        if (*rest == '-')
        {
            rest = (rest + 1).findEndOfWhitespace();
            if (! isAsciiDigit (*rest))
                return false;
        }
        if (skipDigits() > maximumIntegerDigits)
            return false;
        if (*rest == '.')
        {
            ++rest;
            skipDigits();
        }
        if (*rest != 'e' && *rest != 'E')
            return true;
        ++rest;
        if (*rest == '+' || *rest == '-')
            ++rest;
        return skipDigits() <= maximumExponentDigits;
    }

    int skipDigits()
    {
        int digits = 0;
        for (; isAsciiDigit (*rest); ++rest)
            ++digits;
        return digits;
    }

    juce::String::CharPointerType rest;
    int depth = 0, members = 0, separators = 0;
};

bool isHighSurrogate (juce::juce_wchar c) { return c >= 0xd800 && c <= 0xdbff; }
bool isLowSurrogate (juce::juce_wchar c) { return c >= 0xdc00 && c <= 0xdfff; }

// The framework's JSON writer escapes a character beyond U+FFFF as a UTF-16
// surrogate pair, and its parser decodes each half as a character of its own:
// this puts the character each pair of halves stands for in their place. A
// lone half stays as it is.
juce::String withSurrogatePairsJoined (const juce::String& text)
{
    juce::MemoryOutputStream joined;
    bool anyJoined = false;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        auto c = p.getAndAdvance();
        if (isHighSurrogate (c) && isLowSurrogate (*p))
        {
            c = 0x10000 + ((c - 0xd800) << 10) + (p.getAndAdvance() - 0xdc00);
            anyJoined = true;
        }
        joined.appendUTF8Char (c);
    }
    return anyJoined ? joined.toUTF8() : text;
}

// The same in every string of a parsed value, member names included.
void joinSurrogatePairs (juce::var& value)
{
    if (value.isString())
        value = withSurrogatePairsJoined (value.toString());
    else if (auto* array = value.getArray())
        for (auto& element : *array)
            joinSurrogatePairs (element);
    else if (auto* object = value.getDynamicObject())
    {
        const juce::var joined (new juce::DynamicObject());
        for (auto member : object->getProperties())
        {
            joinSurrogatePairs (member.value);
            joined.getDynamicObject()->setProperty (withSurrogatePairsJoined (member.name.toString()), member.value);
        }
        value = joined;
    }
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

    return holdsFewElementsAndAttributes (text);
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
    if (! JsonGuard::admits (text))
        return {};
    auto parsed = juce::JSON::parse (text);
    joinSurrogatePairs (parsed);
    return parsed;
}
} // namespace presetfiles
