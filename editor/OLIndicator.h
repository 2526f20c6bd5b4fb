// The overload lamp; unlit, the lamp printed on the panel shows through.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class OLIndicator : public juce::Component
{
public:
    OLIndicator();
    void paint (juce::Graphics&) override;

    float value = 0.0f;
    bool modeFlag = false;

private:
    juce::Image vintageLamp, modernLamp;
};
