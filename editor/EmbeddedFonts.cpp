/*
 * Creates each embedded typeface on its first request and hands out the same shared pointer
 * afterwards. Restyling a font either accepts the platform's lookup, once it is shown to match the
 * embedded face, or builds the font directly from that face.
 */
#include "EmbeddedFonts.h"

#include "BinaryData.h"

namespace
{
juce::Typeface::Ptr typefaceFrom (const char* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
}

// Same family, style and metrics: the embedded face as the platform's lookup
// gives it back, not another version of it installed on the system.
bool drawsAlike (juce::Typeface& a, juce::Typeface& b)
{
    // Letters, digits and punctuation together, so that a face with other glyph widths is likely
    // to give another total even where its names and vertical metrics agree.
    const juce::String probe { "Halvern 470 Levelwright v1.0.3 *No Preset Loaded" };
    return a.getName() == b.getName() && a.getStyle() == b.getStyle() && a.getAscent() == b.getAscent()
           && a.getDescent() == b.getDescent() && a.getStringWidth (probe) == b.getStringWidth (probe);
}
} // namespace

juce::Typeface::Ptr interMediumTypeface()
{
    // A function-local static is initialised once, even when several threads make the first call
    // together; the other three getters work the same way.
    static const auto typeface = typefaceFrom (BinaryData::InterMedium_otf, BinaryData::InterMedium_otfSize);
    return typeface;
}

juce::Typeface::Ptr interLightTypeface()
{
    static const auto typeface = typefaceFrom (BinaryData::InterLight_otf, BinaryData::InterLight_otfSize);
    return typeface;
}

juce::Typeface::Ptr interLightItalicTypeface()
{
    static const auto typeface = typefaceFrom (BinaryData::InterLightItalic_otf, BinaryData::InterLightItalic_otfSize);
    return typeface;
}

juce::Typeface::Ptr interBoldTypeface()
{
    static const auto typeface = typefaceFrom (BinaryData::InterBold_otf, BinaryData::InterBold_otfSize);
    return typeface;
}

juce::Font embeddedFontInStyle (const juce::Font& base, int styleFlags, const juce::Typeface::Ptr& styledFace)
{
    if (fontLookupFindsEmbeddedFaces)
    {
        // The lookup can only find a face that is already loaded; taking styledFace as an argument
        // ensures that it is.
        const auto lookedUp = base.withStyle (styleFlags);
        if (drawsAlike (*lookedUp.getTypefacePtr(), *styledFace))
            return lookedUp;
    }

    // A font made from a typeface starts with default settings, so height, horizontal scale and
    // kerning are carried over from base by hand.
    return juce::Font (styledFace)
        .withHeight (base.getHeight())
        .withHorizontalScale (base.getHorizontalScale())
        .withExtraKerningFactor (base.getExtraKerningFactor());
}
