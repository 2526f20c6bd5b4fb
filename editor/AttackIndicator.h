// The threshold lamp: lit while the signal is above the compressor's threshold.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Lamps light above half their value range; 0.5 itself and NaN stay dark.
inline bool isLampLit (float value) { return value > 0.5f; }

class AttackIndicator : public juce::Component
{
public:
    AttackIndicator();
    void paint (juce::Graphics&) override;

    float value = 0.0f;
    bool modeFlag = false;

private:
    juce::Image modernLamp, vintageStrip;
};
