/*
 * Passes one cached picture and three opacities to the shared fading set-up; the constructor's
 * argument is ignored.
 */
#include "QVLogo.h"
#include "ButtonFade.h"

#include "BinaryData.h"

QVLogo::QVLogo (const juce::String&) : juce::ImageButton ("")
{
    logoImage = juce::ImageCache::getFromMemory (BinaryData::logo_png, BinaryData::logo_pngSize);
    setUpFadingImageButton (*this, logoImage, logoImage, normalAlpha, overAlpha, downAlpha);
}
