// The top bar: the logo, the update button, the preset bar and the mode switch.
#pragma once

#include "QVAdvancedButton.h"
#include "QVLogo.h"
#include "QVPresetPanel.h"

class HalvernL470Processor;

class QVHeader : public juce::Component, public juce::Value::Listener
{
public:
    explicit QVHeader (HalvernL470Processor& processor);
    ~QVHeader() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void valueChanged (juce::Value&) override { resized(); }

    std::unique_ptr<QVLogo> logo;
    std::unique_ptr<QVAdvancedButton> modeButton;
    std::unique_ptr<QVPresetPanel> presetPanel;
    std::unique_ptr<juce::ImageButton> updateButton;
    // The layout takes the update button's proportions from this picture.
    juce::Image updateBadge;

private:
    bool vintage() const;

    juce::Value updateStatus;
    juce::Font font;
    HalvernL470Processor* processor;
};
