// The lower of the preset bar's two arrows: the next preset.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ArrowDown : public juce::ImageButton
{
public:
    ArrowDown();

    juce::Image arrowImage;
    float normalAlpha = 0.8f, overAlpha = 1.0f, downAlpha = 1.0f;
};
