// The plug-in window: fixed aspect, remembers its size, scales the canvas onto itself.
#pragma once

#include "HalvernComponent.h"

class HalvernL470Processor;
class SettingsStore;

class HalvernAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int canvasWidth = 3000, canvasHeight = 740;

    explicit HalvernAudioProcessorEditor (HalvernL470Processor& processorToEdit);
    ~HalvernAudioProcessorEditor() override;

    void resized() override;

    HalvernComponent component;

private:
    SettingsStore* properties;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HalvernAudioProcessorEditor)
};
