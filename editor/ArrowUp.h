// The upper of the preset bar's two arrows: the previous preset.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ArrowUp : public juce::ImageButton
{
public:
    ArrowUp();

    juce::Image arrowImage;
    float normalAlpha = 0.8f, overAlpha = 1.0f, downAlpha = 1.0f;
};
