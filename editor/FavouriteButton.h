// The heart of the preset bar: filled while the current preset is a
// favourite, an outline otherwise; a click flips it.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class FavouriteButton : public juce::ImageButton
{
public:
    FavouriteButton();

    juce::Image favouriteImage;
    juce::Image notFavouriteImage;
    float normalAlpha = 0.8f, overAlpha = 1.0f, downAlpha = 1.0f;
};
