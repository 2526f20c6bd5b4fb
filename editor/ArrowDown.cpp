/*
 * Fetches the down-arrow picture through the image cache and uses it for every button state, so
 * only opacity tells them apart.
 */
#include "ArrowDown.h"
#include "ButtonFade.h"

#include "BinaryData.h"

ArrowDown::ArrowDown() : juce::ImageButton ("")
{
    arrowImage = juce::ImageCache::getFromMemory (BinaryData::arrow_down_png, BinaryData::arrow_down_pngSize);
    setUpFadingImageButton (*this, arrowImage, arrowImage, normalAlpha, overAlpha, downAlpha);
}
