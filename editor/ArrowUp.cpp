/*
 * Fetches the up-arrow picture through the image cache and gives it to every button state, varying
 * only the opacity.
 */
#include "ArrowUp.h"
#include "ButtonFade.h"

#include "BinaryData.h"

ArrowUp::ArrowUp() : juce::ImageButton ("")
{
    arrowImage = juce::ImageCache::getFromMemory (BinaryData::arrow_up_png, BinaryData::arrow_up_pngSize);
    setUpFadingImageButton (*this, arrowImage, arrowImage, normalAlpha, overAlpha, downAlpha);
}
