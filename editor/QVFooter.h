// The bottom bar: the help text of the knob under the pointer, and the emblem.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class HalvernL470Processor;

class QVFooter : public juce::Component
{
public:
    explicit QVFooter (HalvernL470Processor& processor);

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Image emblem;
    std::unique_ptr<juce::ImageComponent> emblemView;
    std::unique_ptr<juce::Label> helpLabel;

private:
    juce::Font font;
    [[maybe_unused]] HalvernL470Processor* processor;
};
