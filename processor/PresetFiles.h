// Reading preset and favourites files that may hold anything: the framework's
// parsers are safe only on text of sane size and nesting, so every file is
// checked before it reaches them.
#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

namespace presetfiles
{
// A preset is a small document; a larger file is not one.
constexpr juce::int64 maximumPresetFileSize = 1 << 20;
// Favourites are an array of paths; this holds many thousands of them.
constexpr juce::int64 maximumFavouritesFileSize = 2 << 20;

// The file's whole text, or nothing when it is missing, no regular file,
// unreadable, larger than maximumSize or not valid UTF-8 (a leading byte-order
// mark is dropped). Read as checkedfiles::readBounded reads.
std::optional<juce::String> readText (const juce::File& file, juce::int64 maximumSize);

// Whether the bytes are UTF-8 as the standard defines it: besides what the
// framework's test refuses, no overlong forms, surrogates or code points above
// U+10FFFF, which the framework keeps as bytes that no longer read back alike.
bool isStrictUtf8 (const char* bytes, int size);

// The bytes as text up to their first zero byte, or nothing when that is not
// valid UTF-8 (a leading byte-order mark is dropped).
std::optional<juce::String> utf8Text (const void* data, size_t size);

// The preset document in the text: its root element when the text parses and
// the root's tag is "Parameters" (ignoring case, as the framework's tag test
// does), else null. Text that isSafeXmlText refuses is not parsed.
std::unique_ptr<juce::XmlElement> parsePresetDocument (const juce::String& text);

// Whether the framework's XML parser can take the text without harm: it has
// no document type declaration, no processing instruction but a leading XML
// declaration (the parser loops forever on one followed by text inside an
// element) and no more elements than a parameter state could hold.
bool isSafeXmlText (const juce::String& text);

// The same, for a file.
std::unique_ptr<juce::XmlElement> readPresetDocument (const juce::File& file);

// The text as JSON, or a void value when it does not parse, nests deeper than
// a favourites file or an update answer ever does (the framework's parser
// recurses per level), holds a number with more than 18 integer or 9 exponent
// digits (the parser gathers them without overflow checks) or a minus sign
// that begins no number. Escaped surrogate pairs give the characters beyond
// U+FFFF they stand for, as the framework's JSON writer makes them.
juce::var parseShallowJson (const juce::String& text);
} // namespace presetfiles
