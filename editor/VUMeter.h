// The needle meter: one cell of a sprite sheet of 210 needle positions.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The needle position for a linear level: 0 at 0.1 (-20 dB), 133 at 1.0,
// 194 at 1.4125 (+3 dB); negative below about 0.0932, past the sheet's last
// (209) above 1.52, and 0 for a level that is not finite.
int vuMeterFrame (float value);

class VUMeter : public juce::Component
{
public:
    VUMeter();
    void paint (juce::Graphics&) override;

    float value = 0.0f;
    bool modeFlag = false;

private:
    juce::Image modernSheet, vintageSheet, vintageMask;
};
