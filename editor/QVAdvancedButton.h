// An invisible toggle that takes the clicks over the header's mode switch.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class QVAdvancedButton : public juce::ImageButton
{
public:
    QVAdvancedButton();

    juce::Image pressedImage, releasedImage;
};
