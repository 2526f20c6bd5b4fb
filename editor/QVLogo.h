// The maker's word mark as a button: it opens the menu and fades in while hovered.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class QVLogo : public juce::ImageButton
{
public:
    explicit QVLogo (const juce::String& unusedName);
    void resized() override {}

    juce::Image logoImage;
    float normalAlpha = 0.8f, overAlpha = 1.0f, downAlpha = 1.0f;
};
