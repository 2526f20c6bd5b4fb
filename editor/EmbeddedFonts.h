// The typefaces compiled into the module, each made once per process.
#pragma once

#include <juce_graphics/juce_graphics.h>

juce::Typeface::Ptr interMediumTypeface();
juce::Typeface::Ptr interLightTypeface();
juce::Typeface::Ptr interLightItalicTypeface();
juce::Typeface::Ptr interBoldTypeface();

// Whether the platform's font lookup finds a face loaded from memory by its
// name: macOS, iOS and Windows register such faces with the system; Linux
// and Android do not.
#if JUCE_MAC || JUCE_IOS || JUCE_WINDOWS
constexpr bool fontLookupFindsEmbeddedFaces = true;
#else
constexpr bool fontLookupFindsEmbeddedFaces = false;
#endif

// `base` in the style that `styleFlags` name, drawn from `styledFace`, the
// embedded face of that style. The framework restyles a font by looking its
// family up again by name. Where that lookup can find the embedded face, its
// answer is kept when it draws as `styledFace` does; elsewhere the answer
// would be the system's face of that family (another weight or another
// version) or a fallback, so `styledFace` is used as it is.
juce::Font embeddedFontInStyle (const juce::Font& base, int styleFlags, const juce::Typeface::Ptr& styledFace);
