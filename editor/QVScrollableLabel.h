// A one-line label whose text, when wider than the label, scrolls sideways
// while the mouse rests on it.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class QVScrollableLabel : public juce::Label, public juce::Timer
{
public:
    QVScrollableLabel();

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void timerCallback() override;

    float scrollProgress = 0.0f;
    int scrollDelayMs = 500;
    bool textOverflows = false;

    static constexpr int scrollIntervalMs = 41;
    static constexpr float scrollStep = 0.02f;
};
