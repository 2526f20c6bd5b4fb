#include "EmbeddedFonts.h"

#include "BinaryData.h"

juce::Typeface::Ptr interMediumTypeface()
{
    static const auto typeface =
        juce::Typeface::createSystemTypefaceFor (BinaryData::InterMedium_otf, (size_t) BinaryData::InterMedium_otfSize);
    return typeface;
}

juce::Typeface::Ptr interLightTypeface()
{
    static const auto typeface =
        juce::Typeface::createSystemTypefaceFor (BinaryData::InterLight_otf, (size_t) BinaryData::InterLight_otfSize);
    return typeface;
}
