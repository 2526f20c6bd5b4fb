// Binds a knob to its parameter as the framework's slider attachment does, but
// the knob always shows the value the parameter holds: the framework passes a
// parameter's listeners the value it was sent even when the parameter refused
// it, and a slider set to NaN never settles.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class KnobAttachment : private juce::Slider::Listener
{
public:
    KnobAttachment (juce::RangedAudioParameter& parameter, juce::Slider& slider, juce::UndoManager* undoManager);
    ~KnobAttachment() override;

private:
    void showStoredValue();
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override { attachment.beginGesture(); }
    void sliderDragEnded (juce::Slider*) override { attachment.endGesture(); }

    juce::RangedAudioParameter& parameter;
    juce::Slider& slider;
    juce::ParameterAttachment attachment;
    bool showingStoredValue = false;

    JUCE_DECLARE_NON_COPYABLE (KnobAttachment)
};
