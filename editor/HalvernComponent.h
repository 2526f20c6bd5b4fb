// The whole 3000 by 740 canvas: it builds, places and wires every part of the
// editor, and repaints when the mode changes.
#pragma once

#include "HalvernEditor.h"
#include "QVFooter.h"
#include "QVHeader.h"

#include <juce_audio_processors/juce_audio_processors.h>

class HalvernL470Processor;

class HalvernComponent : public juce::Component,
                         public juce::ActionListener,
                         public juce::AudioProcessorListener,
                         public juce::Value::Listener,
                         private juce::AsyncUpdater
{
public:
    explicit HalvernComponent (HalvernL470Processor& processor);
    ~HalvernComponent() override;

    void paint (juce::Graphics&) override {}
    void resized() override;

    // A knob's help text.
    void actionListenerCallback (const juce::String& message) override;
    // Any thread: repaints on the message thread when MODE changed.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue) override;
    void audioProcessorChanged (juce::AudioProcessor*, const juce::AudioProcessorListener::ChangeDetails&) override {}
    // The update status arrived.
    void valueChanged (juce::Value& value) override;

    HalvernL470Processor& processor;
    QVFooter footer;
    QVHeader header;
    juce::GenericAudioProcessorEditor genericEditor;
    HalvernEditor editor;

private:
    void handleAsyncUpdate() override { repaint(); }
    juce::PropertiesFile* settingsFile();

    juce::Value updateStatus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HalvernComponent)
};
