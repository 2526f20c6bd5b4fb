#include "FavouriteButton.h"
#include "ButtonFade.h"

#include "BinaryData.h"

FavouriteButton::FavouriteButton() : juce::ImageButton ("")
{
    favouriteImage = juce::ImageCache::getFromMemory (BinaryData::heart_filled_png, BinaryData::heart_filled_pngSize);
    notFavouriteImage =
        juce::ImageCache::getFromMemory (BinaryData::heart_outline_png, BinaryData::heart_outline_pngSize);
    setClickingTogglesState (true);
    setToggleState (false, juce::dontSendNotification);
    // The image button shows the pressed picture while toggled on as well.
    setUpFadingImageButton (*this, notFavouriteImage, favouriteImage, normalAlpha, overAlpha, downAlpha);
}
