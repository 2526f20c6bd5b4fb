#include "PresetFiles.h"

#include <algorithm>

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

// Follows the framework's JSON parser: strings open with either quote, a
// backslash escapes the next character, and arrays and objects nest. The
// parser stops at its first syntax error, so this depth is never less than the
// one it reaches. It also reads the digits of an integer and of an exponent
// without overflow checks, so longer digit runs than an int holds are refused
// too: a favourites file has no numbers.
bool jsonIsSafe (const juce::String& text, int maximumDepth)
{
    constexpr int maximumDigits = 9;
    int depth = 0, digits = 0;
    juce::juce_wchar quote = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (quote != 0)
        {
            if (c == '\\' && ! p.isEmpty())
                ++p;
            else if (c == quote)
                quote = 0;
            continue;
        }
        digits = juce::CharacterFunctions::isDigit (c) ? digits + 1 : 0;
        if (digits > maximumDigits)
            return false;
        if (c == '"' || c == '\'')
            quote = c;
        else if (c == '[' || c == '{')
        {
            if (++depth > maximumDepth)
                return false;
        }
        else if (c == ']' || c == '}')
            --depth;
    }
    return true;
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
    if (! file.existsAsFile() || file.getSize() > maximumSize)
        return std::nullopt;

    juce::MemoryBlock data;
    if (! file.loadFileAsData (data) || (juce::int64) data.getSize() > maximumSize)
        return std::nullopt;
    return utf8Text (data.getData(), data.getSize());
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
    return juce::JSON::parse (text);
}
} // namespace presetfiles
