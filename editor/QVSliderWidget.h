// The knob base: a rotary slider without a text box that hides the pointer
// while dragging and broadcasts its help text while the pointer is over it.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class QVSliderWidget : public juce::Slider, public juce::ActionBroadcaster
{
public:
    QVSliderWidget (juce::ActionListener& listener, juce::Slider::SliderStyle style,
                    juce::Slider::TextEntryBoxPosition textBoxPosition);
    ~QVSliderWidget() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    juce::ActionListener& actionListener;
};
